"""The pieces the menu scene writers build their screens from: scene objects,
the UI components on them (sprites, labels, panels, buttons, bars), references
to objects under the UI root, the objects every menu scene starts with, and the
writing of scenes, atlases and templates under assets/.

A Kit holds what differs from one screen set to the next: the atlas its
sprites draw from, the UI root's name, the depth its labels draw at, the sizes
a sprite takes when none is given, and whether a panel starts hidden."""
import json
import os

ROOT = "UI Root"
ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")

# The menu sounds every menu scene loads, by resource name under Sounds/.
SOUNDS = ["button", "kehuanBtn", "menuSound", "upgrade", "buyBullet", "back", "equip", "unlock", "upgrading"]


def obj(name, pos=(0, 0), components=(), children=(), active=True):
    o = {"name": name, "position": [pos[0], pos[1], 0], "components": list(components)}
    if children:
        o["children"] = list(children)
    if not active:
        o["active"] = False
    return o


class Kit:
    def __init__(self, atlas, root=ROOT, label_depth=0, sizes=None, panel_active=True):
        self.atlas = {"resource": atlas}
        self.root = root
        self.label_depth = label_depth
        self.sizes = sizes or {}
        self.panel_active = panel_active

    def size(self, name, w=None, h=None):
        """The size to draw sprite `name` at: as given, else the kit's size for it."""
        if w is not None and h is not None:
            return w, h
        if name not in self.sizes:
            raise ValueError("sprite %r needs a size: the kit has none for it" % name)
        dw, dh = self.sizes[name]
        return (dw if w is None else w), (dh if h is None else h)

    def sprite(self, name, w=None, h=None, depth=0, atlas=None, color=None):
        """`atlas` (a resource name) draws from another atlas than the kit's; `color` (r, g, b, a) tints it."""
        w, h = self.size(name, w, h)
        f = {"atlas": self.atlas if atlas is None else {"resource": atlas}, "sprite": name, "width": w, "height": h}
        if depth:
            f["depth"] = depth
        if color is not None:
            f["color"] = list(color)
        return {"type": "UiSprite", "fields": f}

    def label(self, value, w=160, h=30, depth=None):
        f = {"text": value, "width": w, "height": h}
        depth = self.label_depth if depth is None else depth
        if depth:
            f["depth"] = depth
        return {"type": "UiLabel", "fields": f}

    def ref(self, path=""):
        """The object at `path` under the UI root; the UI root itself without one."""
        return {"ref": self.root + "/" + path if path else self.root}

    def calls(self, event, method, target=""):
        """The fields that make an event ("click", "change", "press"...) call `method` on the object at `target`."""
        return {event + "Targets": [self.ref(target)], event + "Methods": [method]}

    def text(self, name, pos, value="", w=160, h=30):
        return obj(name, pos, [self.label(value, w, h)])

    def panel(self, name, depth, children=(), active=None, pos=(0, 0), extra=()):
        """`extra`: components after the panel's own."""
        active = self.panel_active if active is None else active
        return obj(name, pos, [{"type": "UiPanel", "fields": {"depth": depth}}] + list(extra), children, active)

    def button(self, name, pos, w=120, h=44, caption=None, art="button", children=(), active=True,
               fields=None, router=True, art_depth=0, caption_depth=None):
        """A button drawn with sprite `art`, its caption (if any) inside it.

        `fields` are the UiButton's (see calls()); `router` adds the router (BtnClick), which
        records the clicked name before the button's own receivers run."""
        kids = list(children)
        if caption is not None:
            kids.append(obj("Label", components=[self.label(caption, w - 8, h - 8, caption_depth)]))
        click = {"type": "UiButton"}
        if fields:
            click["fields"] = fields
        components = [self.sprite(art, w, h, art_depth), click]
        if router:
            components.append({"type": "BtnClick"})
        return obj(name, pos, components, kids, active)

    def bar(self, name, pos, path, w=None, h=None, kind="UiProgressBar", fields=None, depth=0, children=()):
        """A bar ("bar" with its "bar_fill" inside) driven by a `kind` component; `path` is the
        bar's own path under the UI root, `fields` the component's further fields."""
        w, h = self.size("bar", w, h)
        f = {"foreground": self.ref(path + "/Fill")}
        f.update(fields or {})
        return obj(name, pos, [self.sprite("bar", w, h, depth), {"type": kind, "fields": f}],
                   [obj("Fill", components=[self.sprite("bar_fill", w - 4, h - 4, depth + 1)])] + list(children))

    def message(self, pos=(0, -150), depth=60, w=500, h=44, bg="panel_bg"):
        """The one-line message (ShowMessage): a transparent panel over the screens that fades
        in with its text."""
        return obj("Message", components=[{"type": "ShowMessage", "fields": {
            "guiText": self.ref("Message/MsgPanel/Text"), "msgPanel": self.ref("Message/MsgPanel"),
            "ta": [self.ref("Message/MsgPanel")]}}],
            children=[obj("MsgPanel", pos, [{"type": "UiPanel", "fields": {"depth": depth, "alpha": 0}},
                                            {"type": "AlphaTween", "fields": {"from": 0, "to": 1}}],
                          [obj("Bg", components=[self.sprite(bg, w, h)]), self.text("Text", (0, 0), "", w - 20, h - 8)])])

    def ui_root(self, components=(), children=()):
        """The UI root on the 800 by 480 reference screen, with the screens' components after its own."""
        return {
            "name": self.root,
            "components": [{"type": "UiRoot", "fields": {"referenceWidth": 800, "referenceHeight": 480}}]
            + list(components),
            "children": list(children),
        }


def game_objects():
    """The game root, the screen-size factors and the menu sounds, which every menu scene starts with."""
    return [
        {"name": "GameR", "components": [{"type": "GameR"}]},
        {"name": "AdjustGui", "components": [{"type": "AdjustGui"}]},
        {"name": "Games", "tag": "Games", "components": [
            {"type": "GameSoundResR", "fields": {s: {"resource": "Sounds/" + s} for s in SOUNDS}},
            {"type": "GameSoundManager"},
        ]},
    ]


def zk_ads():
    """The white-list promotion overlay, which draws its own buttons over every screen."""
    return {"name": "ZkAds", "components": [{"type": "ZkAds", "fields": {
        "gameImg": {"resource": "SelfAds/Image/DefaultIcon"}, "gameClose": {"resource": "SelfAds/Image/Close"}}}]}


def android_receiver(old_ads=False, keeper="LoadLevelUnDestroyZk"):
    """The object the Android side addresses by name (the ad bridge's answers, coin grants by message);
    kept across scene loads, so the answers reach it in a level too. The on-screen debug log is the debug
    scenes' (TestSDK): a player never sees it. `old_ads` adds the older ad bridge, which the Kor1 menu
    asks for its ad on coming back from a level. `keeper` is the keep-alive component that carries it
    across loads: the SDK's own, or the game's (LoadLevelUnDestroy)."""
    components = [{"type": "AndroidRecMsg"}, {"type": "Purchase1"}, {"type": keeper}]
    if old_ads:
        components.append({"type": "Ads"})
    return {"name": "AndroidRecMsg", "components": components}


def consent(kit, panel_path):
    """The EU consent client (the object "Consent") and the panel it opens for a player in the EEA who has
    not chosen yet (under the UI root at `panel_path`, hidden until then)."""
    def choice(name, pos, caption, method):
        return kit.button(name, pos, 140, 44, caption, router=False,
                          fields={"clickTargets": [{"ref": "Consent"}], "clickMethods": [method]})
    panel = kit.panel(panel_path.split("/")[-1], 40, active=False, children=[
        kit.text("Question", (0, 70), "Personalised ads?", 360, 40),
        choice("Yes", (-160, -40), "Yes", "ConsentYes"),
        choice("No", (0, -40), "No", "ConsentNo"),
        choice("About", (160, -40), "About", "ConsentAbout"),
        choice("Close", (300, 120), "X", "ConsentClose"),
    ])
    client = {"name": "Consent", "components": [
        {"type": "ConsentUI", "fields": {"consentObj": kit.ref(panel_path), "closeObj": kit.ref(panel_path + "/Close")}},
        {"type": "ConsentAdmob"}]}
    return client, panel


def atlas(sizes):
    """An atlas of the sprites in `sizes` (name: (width, height)), in its order."""
    return {"sprites": {k: {"width": w, "height": h} for k, (w, h) in sizes.items()}}


def write(rel, data, indent=1):
    """Writes `data` as JSON to `rel` under assets/. The text is made in full before the file is
    touched and replaces it in one step, so a failure leaves the old file as it was."""
    path = os.path.join(ASSETS, rel)
    body = json.dumps(data, indent=indent) + "\n"
    os.makedirs(os.path.dirname(path), exist_ok=True)
    tmp = path + ".tmp"
    try:
        with open(tmp, "w") as f:
            f.write(body)
        os.replace(tmp, path)
    finally:
        if os.path.exists(tmp):
            os.remove(tmp)
