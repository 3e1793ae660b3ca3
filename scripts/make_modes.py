#!/usr/bin/env python3
"""Writes the mode set's menu scene assets/scenes/Modes.json: the game root,
the menu sounds, the top bar, the mode select and the hub with its four tabs
(weapons, equipment, item packs, attributes), laid out on the 800 by 480
reference screen, with the screens of modes_b.screens() under the same UI
root. Also writes the set's atlases (UI/Modes, and UI/Guns, the gun pictures'
reference atlas with "ak47_gold") and the upgrade effect's template.

Every button carries the router (BtnClick), which records the clicked name
first, and then calls its screen's handler by name on the UI root, where the
screens' components live; their fields point at their objects by path."""
import modes_b
import scenelib
from scenelib import obj

GUNS = "UI/Guns"
kit = scenelib.Kit("UI/Modes")
sprite, label, text, panel, bar, ref = kit.sprite, kit.label, kit.text, kit.panel, kit.bar, kit.ref


def button(name, pos, handler, w=120, h=44, value=None, art="button", children=(), active=True):
    """A button whose click reaches `handler` on the UI root after the router's recording."""
    return kit.button(name, pos, w, h, value, art, children, active, kit.calls("click", handler), caption_depth=1)


# ---- Top bar (CommonUI) ---------------------------------------------------------
def top(name, pos, value, w=110):
    return button(name, pos, "CommonBtnResponse", w, 40, value)


# Above the mode select (which blocks the hub under it), under the dialogs.
top_bar = panel("Top", 31, [
    obj("Bg", (0, 215), [sprite("top_bg", 800, 50)]),
    obj("ModeSprite", (-340, 215), [sprite("competive", 90, 44, depth=1)]),
    text("Mode", (-260, 215), "", 80, 30),
    # The coin stays round on a screen of other proportions than the reference one.
    obj("CoinIcon", (150, 215), [sprite("coin", 28, 28, depth=1), {"type": "SFY"}]),
    text("Coins", (215, 215), "0", 100, 30),
    top("CoinsBtn", (310, 215), "+", 44),
    top("LiBao", (-150, 215), "Gift", 80),
    top("NewPLiBao", (-60, 215), "New Gift", 90),
    top("SwitchMode", (40, 215), "Mode", 90),
    top("BeginButtom", (320, -205), "Begin", 130),
])

# ---- Mode select (ModeUI) -----------------------------------------------------------
MODES = [("competivebtn", "Competitive", "competive"), ("zombiebtn", "Zombie", "zombie 1"), ("elitebtn", "Elite", "elite")]
mode_select = panel("ModeSelect", 30, [
    obj("Bg", components=[sprite("panel_bg", 800, 380), {"type": "UiBlocker"}]),
] + [
    # The mode's name above its picture, the selection mark below it.
    button(name, (-240 + 240 * k, 20), "ModeBtnResponse", 200, 240, art=art,
           children=[obj("Label", (0, 100), [label(title, 190, 30, depth=2)]),
                     obj("Mark", (0, -100), [sprite("selected", 200, 30, depth=2)], active=False)])
    for k, (name, title, art) in enumerate(MODES)
] + [
    button("BeginButtom", (0, -160), "ModeBtnResponse", 160, 50, "Begin"),
], active=False)


# ---- Enemy-count setting (GCountAndAiUI, state 11): hidden on its first frame; nothing opens it ----
ai_count = panel("QAiCountSetting", 35, [
    obj("Bg", components=[sprite("panel_bg", 360, 200)]),
    text("Title", (0, 50), "Enemies", 200, 30),
    button("QAiCountOk", (0, -50), "ResponseShowQAiCountSettingBtn", 120, 40, "OK"),
])


# ---- Weapon tab (WeaponUI) ------------------------------------------------------------
def wp(name, pos, value, w=130, h=40, **kw):
    return button(name, pos, "WeaponBtnResponse", w, h, value, **kw)


FILTERS = [("0All", "All"), ("1HeavyWeapon", "Heavy"), ("2Pace", "Rifle"), ("3Scatter", "Shotgun"),
           ("4Snipe", "Sniper"), ("5HandGun", "Pistol"), ("6MainGun", "Main"), ("7SubGun", "Sub")]
W = "Hub/WeaponTab/"
# The list's window ends above the hub's bottom row of buttons, and the fifth entry's
# middle stays inside it, clear of those buttons.
# Five rows of the list stand whole in its clip window (320 high) above the bottom bar.
weapon_item = obj("WeaponItem", (0, 125), [
    sprite("row", 220, 58),
    {"type": "UiButton", "fields": kit.calls("click", "WeaponBtnResponse")},
    {"type": "BtnClick"},
], [obj("GunSprite", components=[sprite("ak47", 130, 52, depth=1, atlas=GUNS)])], active=False)
# name, caption, and where the number stands (its caption to its left)
STATS = [("Damage", "Damage", 30, -10), ("FRate", "Fire Rate", 210, -10), ("Reload", "Reload", 30, -38),
         ("ClipCapacity", "Clip", 210, -38), ("ClipSize", "Clips", 30, -66), ("AttackSlider", "Power", 210, -66)]
weapon_tab = panel("WeaponTab", 11, [
    # The list's clip window ends above the bottom bar. It is in the root's units, which
    # keep the whole 800 x 480 screen in view at every size, so it needs no rescaling of
    # its own (the clip-scaling components are for panels laid out in screen pixels).
    obj("List", (-250, 0), [
        {"type": "UiPanel", "fields": {"depth": 12, "clipping": True, "clipRange": [0, 0, 230, 320]}},
        {"type": "UiScrollView", "fields": {"movement": 1}},
    ], [weapon_item]),
    obj("Grid", (-250, 0), [{"type": "UiGrid", "fields": {"cellHeight": 62, "perLine": 1}}]),
] + [
    wp(n, (-90, 140 - 36 * k), t, 60, 32) for k, (n, t) in enumerate(FILTERS)
] + [
    obj("SelectedWp", (140, 100), [sprite("ak47_gold", 300, 120, depth=1, atlas=GUNS)]),
    text("WpName", (140, 20), "", 200, 28),
] + [
    # The gun's numbers, each beside the word that says what it counts.
    obj(name + "Caption", (x - 60, y), [label(caption, 90, 20)]) for name, caption, x, y in STATS
] + [
    text(name, (x + 20, y), "", 56, 22) for name, caption, x, y in STATS if name != "AttackSlider"
] + [
    bar("AttackSlider", (250, -66), W + "AttackSlider", 90, 14),
] + [
    obj("Lv%d" % k, (60 + 30 * k, 150), [sprite("star", 24, 24, depth=1)]) for k in range(5)
] + [
    obj("UnlockBlock", (40, -100), children=[
        obj("PriceRow", children=[obj("CoinIcon", (-40, 0), [sprite("coin", 24, 24)]), text("UnlockPrice", (20, 0), "", 90, 28)]),
        text("UnlockPrice2", (20, -24), "", 90, 20),
        wp("UnLockGold", (140, 0), "Unlock"),
    ]),
    obj("UpgradeBlock", (40, -150), children=[
        text("UpgradeTo", (-40, 0), "", 140, 28),
        text("UpgradePrice", (60, 0), "", 80, 28),
        obj("MaxedLv", (0, 0), [label("LV Maxed", 160, 28)]),
        wp("Upgrade", (170, 0), "Upgrade"),
    ]),
    wp("Equip", (40, -200), "Equip"),
    obj("Equiped", (40, -200), [label("Equiped", 130, 40)]),
    # A framed button: the clip's picture beside its words, not under them.
    wp("ClipSprite", (170, -200), None, 140, children=[
        obj("Icon", (-52, 0), [sprite("clip", 28, 28, depth=1, atlas="UI/Hud")]),
        obj("Label", (12, 0), [label("Buy Clips", 104, 32, 1)])]),
], active=False)
weapon_component = {"type": "WeaponUI", "fields": {
    "weaponObj": ref(W[:-1]), "wpParent": ref(W + "List"), "weapon": ref(W + "List/WeaponItem"),
    "uiScrollView": ref(W + "List"), "uiGrid": ref(W + "Grid"),
    "damage": ref(W + "Damage"), "wpName": ref(W + "WpName"), "fRate": ref(W + "FRate"), "reload": ref(W + "Reload"),
    "clipCapacity": ref(W + "ClipCapacity"), "clipSize": ref(W + "ClipSize"),
    "unlockPrice": ref(W + "UnlockBlock/PriceRow/UnlockPrice"), "unlockPrice2": ref(W + "UnlockBlock/UnlockPrice2"),
    "upgradeTo": ref(W + "UpgradeBlock/UpgradeTo"), "upgradePrice": ref(W + "UpgradeBlock/UpgradePrice"),
    "equipBtn": ref(W + "Equip"), "equip": ref(W + "Equiped"), "maxedLv": ref(W + "UpgradeBlock/MaxedLv"),
    "lvs": [ref(W + "Lv%d" % k) for k in range(5)], "selectedWp": ref(W + "SelectedWp"),
    "wpTypeSprites": [ref(W + n) for n, _ in FILTERS],
    "upgradeEf": {"template": "UIPrefs/UpgradeEf"}, "attackSlider": ref(W + "AttackSlider"),
}}


# ---- Equipment tab (EquipUI) ---------------------------------------------------------
def eq(name, pos, value, w=110, h=40, **kw):
    return button(name, pos, "EuipeBtnResponse", w, h, value, **kw)


E = "Hub/EquipTab/"
CLASSES = [("0Glove", "Gloves"), ("1Bulletproof", "Armor"), ("2Item1", "Medkit"), ("3Item2", "Grenade"),
           ("4Item3", "Decoy")]
item_template = obj("ItemTemplate", (0, 120), [sprite("row", 380, 90)], [
    obj("Mine", (-150, 0), [sprite("medical", 64, 64, depth=1)]),
    text("Title", (-40, 25), "", 150, 24), text("desc", (-40, 0), "", 150, 20), text("Num", (-40, -25), "", 100, 20),
    text("price", (60, 25), "", 70, 24),
    eq("ButtonBuy", (120, 15), None, 90, 36),
    obj("buycount", (120, 15), [label("", 80, 30, depth=2)]),
    eq("ButtonEquip", (120, -25), None, 90, 30),
    obj("equip", (120, -25), [label("", 80, 26, depth=2)]),
], active=False)
# The slots' sprites: the item classes', then two gun pictures.
SLOTS = [("gloves1", None), ("armor1", None), ("medical", None), ("grenade1", None), ("decoy", None),
         ("ak47", GUNS), ("usp", GUNS)]
equip_tab = panel("EquipTab", 11, [
    eq(n, (-330, 135 - 50 * k), t) for k, (n, t) in enumerate(CLASSES)
] + [
    obj("Items", (-50, 0), children=[item_template]),
] + [
    obj("Slot%d" % k, (240 + 80 * (k % 2), 150 - 70 * (k // 2)), [sprite("slot", 70, 60)], [
        obj("prop", components=[sprite(art, 56, 48, depth=1, atlas=atlas)]),
        obj("Label", components=[label("Empty", 60, 24, depth=1)]),
    ]) for k, (art, atlas) in enumerate(SLOTS)
] + [
    # Above the bottom row, where the top bar's "Begin" stands.
    eq("5MainWeapon", (220, -150), "Main Gun"),
    eq("6SubWeapon", (340, -150), "Sub Gun"),
], active=False)
equip_component = {"type": "EquipUI", "fields": {
    "equipObj": ref(E[:-1]), "propItemTran": ref(E + "Items/ItemTemplate"),
    "equipProps": [ref(E + "Slot%d" % k) for k in range(7)],
}}

# ---- Item-pack tab (ShopUI) -----------------------------------------------------------
PACKS = [(1, "Luxury Pack\r\n20000"), (2, "Super Pack\r\n15000"), (3, "Big Pack\r\n10000"), (4, "Small Pack\r\n5000")]
shop_tab = panel("ShopTab", 11, [
    button("buy%d" % n, (-240 + 160 * (n - 1), 0), "ShopBtnResponse", 150, 200, t, art="pack%d" % n)
    for n, t in PACKS
], active=False)
shop_component = {"type": "ShopUI", "fields": {"shopObj": ref("Hub/ShopTab")}}

# ---- Attribute tab (AttributeUI) ---------------------------------------------------------
A = "Hub/AttributeTab/"
attribute_tab = panel("AttributeTab", 11, [
    text("CModeTitle", (-200, 120), "Competitive", 160, 30), text("CMode", (-40, 120), "", 140, 30),
    text("EModeTitle", (-200, 70), "Elite", 160, 30), text("EMode", (-40, 70), "", 140, 30),
    text("ZModeTitle", (-200, 20), "Zombie", 160, 30), text("ZMode", (-40, 20), "", 140, 30),
    text("LevelTitle", (-200, -30), "Defense", 160, 30), text("Level", (-80, -30), "", 60, 30),
    bar("Defense", (100, -30), A + "Defense", 200, 18),
    button("UpgradeDefense", (60, -110), "AttributeBtnResponse", 160, 44, "Upgrade"),
], active=False)
attribute_component = {"type": "AttributeUI", "fields": {
    "attributeObj": ref(A[:-1]), "cmode": ref(A + "CMode"), "emode": ref(A + "EMode"), "zmode": ref(A + "ZMode"),
    "level": ref(A + "Level"), "defense": ref(A + "Defense"),
}}

# ---- Hub (AESWComm) ------------------------------------------------------------------------
TABS = [("0Weapon", "Weapons"), ("1Equip", "Equipment"), ("2Shop", "Packs"), ("3Nature", "Attributes")]
tab_underline = sprite("tab_ef", 150, 6, depth=2)
tab_underline["fields"]["pivot"] = [0.5, 3.3]  # its top 14 units below the tab's centre (the tab is 36 high)
tab_row = obj("Tabs", (0, 0), children=[
    button(n, (-300 + 150 * k, 178), "AESWCommBtnResponse", 140, 36, t,
           children=[obj("Pitch", components=[sprite("tab_on", 140, 36, depth=1)], active=False)])
    for k, (n, t) in enumerate(TABS)
] + [
    # The selected tab's underline: the tab handler moves this object to the tab's centre,
    # and the line is drawn under the tab's lower edge, clear of its name.
    obj("TabEf", components=[tab_underline])])
hub = panel("Hub", 10, [
    obj("Bg", components=[sprite("panel_bg", 800, 380)]),
    tab_row,
    weapon_tab, equip_tab, shop_tab, attribute_tab,
] + [
    button(n, (-360 + 70 * k, -205), "AESWCommBtnResponse", 64, 36, t)
    for k, (n, t) in enumerate([("BackButton", "Back"), ("Set", "Set"), ("KeFu", "Help"), ("Exchange", "Code"),
                                ("FeedBack", "Mail"), ("Exit", "Exit")])
], active=False)
hub_component = {"type": "AESWComm", "fields": {
    "aeswObj": ref("Hub"), "pitchSprites": [ref("Hub/Tabs/%s/Pitch" % n) for n, _ in TABS],
    "tabs": [ref("Hub/Tabs/" + n) for n, _ in TABS], "tabEf": ref("Hub/Tabs/TabEf"),
}}

# ---- One-line message ------------------------------------------------------------------------
message = panel("MsgPanel", 60, [obj("Bg", components=[sprite("msg_bg", 460, 40)]), text("Text", (0, 0), "", 440, 30)],
                pos=(0, -120), extra=[{"type": "AlphaTween", "fields": {"from": 0, "to": 1, "duration": 0.5}}])
message["components"][0]["fields"]["alpha"] = 0

ui_root = kit.ui_root(
    components=[
        {"type": "ShowMessage", "fields": {"guiText": ref("MsgPanel/Text"), "msgPanel": ref("MsgPanel"),
                                           "ta": [ref("MsgPanel")]}},
        weapon_component, equip_component, shop_component, attribute_component,
        {"type": "ModeUI", "fields": {"modeUI": ref("ModeSelect"),
                                      "selecteds": [ref("ModeSelect/%s/Mark" % n) for n, _, _ in MODES]}},
        hub_component,
        {"type": "GCountAndAiUI", "fields": {"settingGCAIUI": ref("QAiCountSetting")}},
        {"type": "CommonUI", "fields": {"coins": ref("Top/Coins"), "modeSprite": ref("Top/ModeSprite"),
                                        "mode": ref("Top/Mode")}},
    ],
    children=[hub, mode_select, top_bar, message, ai_count] + list(modes_b.screens(top_bar="Top")),
)

# The game root and the menu sounds as every menu scene has them.
scenelib.write("scenes/Modes.json", {"objects": scenelib.game_objects() + [ui_root]})
scenelib.write("resources/UI/ModeScreens.atlas.json", modes_b.atlas(), indent=2)

# ---- Atlases -----------------------------------------------------------------------------------
sprites = {"button": (120, 44), "row": (220, 70), "coin": (32, 32), "bar": (200, 18), "bar_fill": (196, 14),
           "panel_bg": (800, 380), "top_bg": (800, 50), "msg_bg": (460, 40), "selected": (200, 30), "star": (24, 24),
           "clip": (130, 40), "slot": (70, 60), "tab_on": (140, 36), "tab_ef": (150, 8), "upgrade_ef": (300, 120),
           "competive": (200, 240), "zombie 1": (200, 240), "elite": (200, 240)}
for n in range(1, 5):
    sprites["pack%d" % n] = (150, 200)
for item in ["gloves1", "gloves2", "gloves3", "armor1", "armor2", "armor3", "grenade1", "grenade2", "grenade3",
             "medical", "decoy", "radar"]:
    sprites[item] = (64, 64)
scenelib.write("resources/UI/Modes.atlas.json", scenelib.atlas(sprites), indent=2)

# Gun pictures at their own proportions; "ak47_gold" is the reference the
# weapon tab scales every picture by.
guns = {"ak47_gold": (240, 96), "g36c": (230, 90), "rsass": (260, 84), "mp7": (150, 80), "sl8g": (260, 86),
        "acr": (230, 88), "m590": (240, 70), "awp": (280, 86), "pistol": (110, 76), "bomb": (80, 90),
        "deagle": (120, 80), "usp": (110, 76), "ump45": (180, 86), "p90": (170, 80), "ak47": (240, 96),
        "m4a1": (236, 90), "glodak": (240, 96), "glodhk23": (260, 100), "spas12": (250, 76), "aa12": (230, 90),
        "scarh": (240, 92)}
scenelib.write("resources/UI/Guns.atlas.json", scenelib.atlas(guns), indent=2)

# ---- The upgrade effect, played over the weapon tab for a second ------------------------------------
scenelib.write("resources/UIPrefs/UpgradeEf.template.json", {
    "name": "UpgradeEf",
    "components": [sprite("upgrade_ef", 300, 120, depth=5), {"type": "DestroyEffect", "fields": {"duration": 1}}],
})
