#!/usr/bin/env python3
"""The mode screen set's way into battle and its small dialogs, as scene objects
for the mode menu scene: the recommended loadout, the map selection, the zombie
level list and level information, the pre-battle screen with its hold-to-upgrade
button, the defence upgrade, the level-load progress panel and the settings,
coin-pack, customer-service, exchange-code, gift and new-player gift panels.

screens(top_bar=None) returns the objects to put under the UI root "UI Root"
(the same format as make_ui2.py writes). Each screen's component sits on an
always-active holder object beside the screen ("<Screen>Script"), so it keeps
running while its screen is hidden; every button carries the router (BtnClick)
and has its screen's handler as click receiver. top_bar names the top bar's
object under the UI root; its buttons "LiBao" and "NewPLiBao" are then the
objects that advertise the two gifts (they hide once a gift cannot be had).

message_panel() is the one-line message the screens report purchases in; the
scene needs one such object.

atlas() is the atlas these screens draw from (UI/ModeScreens); make_modes.py
writes it beside the scene."""
import scenelib
from scenelib import obj

# Gun pictures: every gun of the catalogue, with the reference sprite the
# screens scale them against. A picture drawn at the reference size of
# 120 x 48 shows a gun at its own size.
GUN_SPRITES = {
    "ak47_gold": (120, 48),
    "g36c": (110, 44), "rsass": (130, 44), "mp7": (90, 40), "sl8g": (130, 46), "acr": (116, 44),
    "m590": (120, 40), "awp": (140, 46), "pistol": (60, 40), "bomb": (50, 50), "deagle": (64, 42),
    "usp": (60, 40), "ump45": (100, 44), "p90": (100, 44), "ak47": (120, 46), "m4a1": (120, 44),
    "glodak": (120, 46), "glodhk23": (130, 48), "spas12": (124, 42), "aa12": (120, 46), "scarh": (124, 46),
}
SPRITES = dict(GUN_SPRITES)
SPRITES.update({
    "button": (120, 44), "panel_bg": (760, 440), "dialog_bg": (420, 260), "loading_bg": (800, 480),
    "bar": (300, 24), "bar_fill": (296, 20), "coin": (28, 28), "slot": (110, 110), "mark": (96, 96),
    "map1": (400, 250), "map2": (400, 250), "map3": (400, 250), "map4": (400, 250), "map5": (400, 250),
    "LevelLock": (84, 84), "LevelNormal": (84, 84), "NULL": (84, 84), "star": (22, 22), "star_trough": (76, 24),
    "sound_on": (64, 64), "sound_off": (64, 64), "lock": (64, 64), "gift": (300, 160),
    "medical": (60, 60), "decoy": (60, 60), "radar": (60, 60),
    "gloves1": (60, 60), "gloves2": (60, 60), "gloves3": (60, 60),
    "armor1": (60, 60), "armor2": (60, 60), "armor3": (60, 60),
    "grenade1": (60, 60), "grenade2": (60, 60), "grenade3": (60, 60),
})


# ---- Helpers: this set's atlas, sizes from it, panels that start hidden ------------

kit = scenelib.Kit("UI/ModeScreens", label_depth=1, sizes=SPRITES, panel_active=False)
sprite, label, text, panel, ref = kit.sprite, kit.label, kit.text, kit.panel, kit.ref


def button(name, pos, handler_holder, handler, w=120, h=44, caption=None, art="button", children=(), active=True):
    """A button: the router records its name first, then the screen's handler reads it."""
    return kit.button(name, pos, w, h, caption, art, children, active, kit.calls("click", handler, handler_holder),
                      art_depth=1, caption_depth=2)


def holder(name, component):
    return obj(name, components=[component])


def progress_bar(name, pos, path):
    return kit.bar(name, pos, path, depth=1)


def opening_tween():
    return {"type": "ScaleTween", "fields": {"from": [0.8, 0.8, 1], "to": [1, 1, 1], "duration": 0.25}}


# ---- Recommended loadout (state 7) ---------------------------------------------------

SLOT_NAMES = ["Medkit", "Decoy", "Grenade", "Gloves", "Armor"]


def loadout():
    h = "LoadoutScript"
    # The five item slots along the bottom, each with its name above, its count to its right
    # and its add button below; the guns and the offer above them; Back clear of the slots.
    slots = [
        obj("Item%d" % n, (-260 + 110 * (n - 1), -100), [sprite("slot")], [
            text("Title", (0, 48), SLOT_NAMES[n - 1], 100, 22),
            text("no", (0, 0), "No", 60, 26),
            text("Num", (50, 0), "0", 28, 22),
            obj("prop", components=[sprite("medical", 52, 44, depth=1)]),
            button("AddItem", (0, -55), h, "RecommandEquipedResponse", 90, 32, "Add"),
        ]) for n in range(1, 6)
    ]
    screen = panel("Loadout", 12, [
        obj("Bg", components=[sprite("panel_bg")]),
        text("Title", (0, 165), "Loadout", 200, 32),
        obj("MainGun", (-250, 95), [sprite("awp", 200, 80, depth=1)]),
        button("Replace1", (-250, 35), h, "RecommandEquipedResponse", 110, 34, "Replace"),
        obj("SubGun", (-20, 95), [sprite("acr", 200, 80, depth=1)]),
        button("Replace2", (-20, 35), h, "RecommandEquipedResponse", 110, 34, "Replace"),
        obj("Offer", (250, 70), children=[
            obj("Gun", (0, 45), [sprite("awp", 200, 80, depth=1)]),
            text("Name", (0, -10), "", 160, 26),
            obj("Price", (10, -38), [label("", 90, 24)], [obj("coin", (-60, 0), [sprite("coin", 24, 24, depth=2)])]),
            button("UnlockGold", (0, -80), h, "RecommandEquipedResponse", 130, 38, "Unlock"),
        ]),
    ] + slots + [
        button("BackBottom", (-330, -200), h, "RecommandEquipedResponse", 100, 36, "Back"),
    ])
    component = {"type": "RecommandEquiped", "fields": {
        "recommandEquipedObj": ref("Loadout"), "recommandGun": ref("Loadout/Offer/Gun"),
        "recommandGunName": ref("Loadout/Offer/Name"), "recommandGunPrice": ref("Loadout/Offer/Price"),
        "mainGun": ref("Loadout/MainGun"), "subGun": ref("Loadout/SubGun"),
        "props": [ref("Loadout/Item%d" % n) for n in range(1, 6)],
    }}
    return [screen, holder(h, component)]


# ---- Map selection (state 1) ---------------------------------------------------------

def map_select():
    h = "MapScript"
    screen = panel("MapSelect", 12, [
        obj("Bg", components=[sprite("panel_bg")]),
        obj("Picture", (60, 40), [sprite("map1", depth=1)]),
        obj("Locked", (60, 40), [sprite("lock", depth=2)], [text("Desc", (0, -50), "Locked", 200, 30)]),
        button("UnlockMapOne", (-10, -130), h, "MapBtnResponse", 130, 40, "Unlock"),
        button("UnlockAllMap", (140, -130), h, "MapBtnResponse", 150, 40, "Unlock All"),
        # The corner preview wipes to each map a button picks, beside the screen's own picture.
        obj("Preview", (300, 120), [sprite("map1", 150, 90, depth=1), {"type": "MapTween", "fields": {
            "map": ref("MapSelect/Preview")}}]),
    ] + [
        map_button(n, h) for n in range(1, 6)
    ] + [
        button("BackBtn", (-320, -200), h, "MapBtnResponse", 100, 40, "Back"),
    ])
    component = {"type": "MapUI", "fields": {
        "mapUI": ref("MapSelect"), "map": ref("MapSelect/Picture"), "unLockDesc": ref("MapSelect/Locked/Desc"),
        "unlockAllMap": ref("MapSelect/UnlockAllMap"), "unlockOneMap": ref("MapSelect/UnlockMapOne"),
    }}
    return [screen, holder(h, component)]


def map_button(n, h):
    """A map button: the screen's handler reads its name, then the corner preview wipes to its map."""
    b = button("%dMap" % n, (-310, 150 - 68 * (n - 1)), h, "MapBtnResponse", 100, 60, art="map%d" % n,
               children=[obj("Name", (0, -20), [label("Map %d" % n, 90, 18, depth=2)])])
    click = next(c for c in b["components"] if c["type"] == "UiButton")["fields"]
    click["clickTargets"].append(ref("MapSelect/Preview"))
    click["clickMethods"].append("MapChange%d" % n)
    return b


# ---- Zombie level list (state 9) and level information (state 16) ------------------

def level_list():
    h = "LevelScript"
    slots = [
        obj("Level%d" % i, (-300 + 100 * (i - 1), 0), children=[
            button("LevelSprite", (0, 0), h, "LevelBtnResponse", 84, 84, art="LevelNormal"),
            text("LevelNum", (0, 0), str(i), 50, 30),
            obj("StarTrough", (0, -52), [sprite("star_trough", depth=1)], [
                obj(s, (x, 0), [sprite("star", depth=2)])
                for s, x in (("StarLeft", -24), ("StarMid", 0), ("StarRight", 24))
            ]),
        ]) for i in range(1, 8)
    ]
    screen = panel("LevelList", 13, [
        obj("Bg", components=[sprite("panel_bg")]),
        text("Title", (0, 200), "Zombie Levels", 260, 36),
        # The grid keeps a cell for the marker while no level holds it; the pages start one cell down.
        obj("Pages", (0, 240), [{"type": "UiGrid", "fields": {"arrangement": 1, "cellWidth": 760, "cellHeight": 130,
                                                               "perLine": 0}}], [
            obj("Page", children=slots, active=False),
            obj("Selected", components=[sprite("mark", depth=3)]),
        ]),
        button("BackSprite", (-320, -200), h, "LevelBtnResponse", 100, 40, "Back"),
    ])
    component = {"type": "LevelUI", "fields": {
        "levelUI": ref("LevelList"), "mapSprite": ref("LevelList/Pages/Page"), "uiGrid": ref("LevelList/Pages"),
        "selected": ref("LevelList/Pages/Selected"),
    }}
    return [screen, holder(h, component)]


def level_info():
    h = "LevelInfoScript"
    screen = panel("LevelInfo", 20, [
        obj("Bg", components=[sprite("dialog_bg")]),
        text("Title", (0, 100), "", 260, 34),
        text("Task1", (0, 50), "", 300, 28),
        text("Task2", (0, 15), "", 300, 28),
        text("Task3", (0, -20), "", 300, 28),
        button("Start", (-80, -90), h, "LevelSelectedBtnResponse", 130, 44, "Start"),
        button("Close", (80, -90), h, "LevelSelectedBtnResponse", 130, 44, "Close"),
    ], extra=[opening_tween()])
    component = {"type": "LevelInfoUI", "fields": {
        "levelSelectedUI": ref("LevelInfo"), "bgScale": ref("LevelInfo"), "task1": ref("LevelInfo/Task1"),
        "task2": ref("LevelInfo/Task2"), "task3": ref("LevelInfo/Task3"), "title": ref("LevelInfo/Title"),
    }}
    return [screen, holder(h, component)]


# ---- Defence upgrade (state 14) and pre-battle screen (state 17) -------------------------

def upgrade_block(path, name, pos):
    """The labels, the bar and the hold button of a defence screen."""
    hold = path + "/" + name + "/Hold"
    fields = kit.calls("press", "OnPress", hold)
    fields.update(kit.calls("release", "OnPress", hold))
    fields.update(kit.calls("click", "OnClick", hold))
    hold_button = kit.button("Hold", (0, -125), 160, 48, fields=fields, art_depth=1, children=[
        obj("Label", components=[label("Hold To Upgrade", 150, 40, depth=2)])])
    hold_button["components"].append({"type": "UpgradeBtnClick"})
    return obj(name, pos, children=[
        text("LeftTitle", (-120, 90), "Defense", 120, 26),
        text("Left", (-120, 60), "0", 80, 30),
        text("RightTitle", (120, 90), "Next", 120, 26),
        text("Right", (120, 60), "1", 80, 30),
        text("Need", (0, 20), "", 120, 28),
        text("Sentence", (0, -10), "", 340, 28),
        text("Advice", (0, -40), "", 340, 28),
        progress_bar("Bar", (0, -75), path + "/" + name + "/Bar"),
        hold_button,
    ])


def upgrade_fields(path, block):
    b = path + "/" + block
    return {"ts": ref(path), "leftDefenseV": ref(b + "/Left"), "rightDefenseV": ref(b + "/Right"),
            "needCoins": ref(b + "/Need"), "nd": ref(b + "/Sentence"), "tjUpgradeTo": ref(b + "/Advice"),
            "defenseSlider": ref(b + "/Bar")}


def upgrade():
    h = "UpgradeScript"
    screen = panel("Upgrade", 22, [
        obj("Bg", components=[sprite("dialog_bg", 460, 360)]),
        upgrade_block("Upgrade", "Block", (0, 30)),
        button("OK", (0, -150), h, "QUpgradeDefenseBtnResponse", 120, 40, "OK"),
    ], extra=[opening_tween()])
    fields = upgrade_fields("Upgrade", "Block")
    fields["upgradeUI"] = ref("Upgrade")
    return [screen, holder(h, {"type": "UpgradeUI", "fields": fields})]


def pre_battle():
    h = "PreBattleScript"
    screen = panel("PreBattle", 22, [
        obj("Bg", components=[sprite("panel_bg")]),
        upgrade_block("PreBattle", "UpgradeBlock", (-170, 40)),
        obj("Offer", (210, 60), children=[
            text("GunName", (0, 80), "", 200, 30),
            obj("Gun", (0, 20), [sprite("awp", 240, 96, depth=1)]),
            text("Price", (0, -45), "", 160, 28),
            button("Unlock", (0, -95), h, "UpgradeDefenseTjBtnResponse", 130, 40, "Unlock"),
        ]),
        button("OK", (0, -190), h, "UpgradeDefenseTjBtnResponse", 140, 44, "Battle"),
    ], extra=[opening_tween()])
    fields = upgrade_fields("PreBattle", "UpgradeBlock")
    fields.update({"upgradeTjUI": ref("PreBattle"), "upgradeObj": ref("PreBattle/UpgradeBlock"),
                   "tjObj": ref("PreBattle/Offer"), "gunName": ref("PreBattle/Offer/GunName"),
                   "gunSprite": ref("PreBattle/Offer/Gun"), "price": ref("PreBattle/Offer/Price")})
    return [screen, holder(h, {"type": "UpgradeTjUI", "fields": fields})]


def progress():
    screen = panel("Progress", 60, [
        obj("Bg", components=[sprite("loading_bg"), {"type": "UiBlocker"}]),
        text("Text", (0, 40), "Loading...", 300, 40),
        progress_bar("Bar", (0, -20), "Progress/Bar"),
    ])
    component = {"type": "ProgressUI", "fields": {"progressUI": ref("Progress"), "slider": ref("Progress/Bar")}}
    return [screen, holder("ProgressScript", component)]


# ---- Small dialogs ------------------------------------------------------------------

def dialog(name, depth, children, tween=False):
    """A dialog over the screen it opens on: while it is up it takes every press (its
    background blocks the screen beneath), so only its own buttons answer."""
    return panel(name, depth, [obj("Bg", components=[sprite("dialog_bg"), {"type": "UiBlocker"}])] + children,
                 extra=[opening_tween()] if tween else [])


def setting():
    h = "SettingScript"
    screen = dialog("Setting", 32, [
        text("Title", (0, 100), "Settings", 200, 34),
        text("SoundTitle", (-100, 40), "Sound", 120, 30),
        button("MOn", (40, 40), h, "SettingBtnResponse", 64, 64, art="sound_on"),
        button("MOff", (40, 40), h, "SettingBtnResponse", 64, 64, art="sound_off"),
        text("SensitivityTitle", (-100, -20), "Sensitivity", 140, 30),
        kit.bar("Sensitivity", (40, -20), "Setting/Sensitivity", 200, 24, "UiSlider", depth=1),
        button("OK", (0, -90), h, "SettingBtnResponse", 120, 40, "OK"),
    ], tween=True)
    component = {"type": "SettingUI", "fields": {
        "settingUI": ref("Setting"), "ts": ref("Setting"), "soundOn": ref("Setting/MOn"),
        "soundOff": ref("Setting/MOff"), "sensitivity": ref("Setting/Sensitivity"),
    }}
    return [screen, holder(h, component)]


def shop_coins():
    h = "ShopCoinsScript"
    screen = dialog("ShopCoins", 32, [
        text("Title", (0, 100), "Coins", 200, 34),
        obj("Pack", (0, 30), [sprite("coin", 60, 60, depth=1)], [text("Amount", (0, -40), "20000 Coins", 160, 26)]),
        button("buy", (0, -40), h, "ShopCoinsBtnResponse", 120, 40, "Buy"),
        button("Close", (170, 100), h, "ShopCoinsBtnResponse", 44, 44, "X"),
    ])
    return [screen, holder(h, {"type": "ShopCoinsUI", "fields": {"shopCoinsUI": ref("ShopCoins")}})]


def ke_fu():
    h = "KeFuScript"
    screen = dialog("KeFu", 32, [
        text("Title", (0, 100), "Service", 200, 34),
        text("Text", (0, 20), "Write to us from the store page.", 360, 60),
        button("OK", (0, -90), h, "KeFuBtnResponse", 120, 40, "OK"),
    ])
    return [screen, holder(h, {"type": "KeFu", "fields": {"keFuObj": ref("KeFu")}})]


def exchange():
    h = "ExchangeScript"
    screen = dialog("Exchange", 32, [
        text("Title", (0, 100), "Exchange Code", 220, 34),
        obj("Input", (0, 30), [sprite("bar", 260, 36, depth=1), {"type": "UiTextInput"}]),
        button("Exchange", (-80, -60), h, "ExchangeBtnResponse", 130, 40, "Exchange"),
        button("OK", (80, -60), h, "ExchangeBtnResponse", 130, 40, "OK"),
    ])
    component = {"type": "Exchange", "fields": {"exchangeObj": ref("Exchange"), "input": ref("Exchange/Input")}}
    return [screen, holder(h, component)]


def exit_dialog():
    """The set's exit dialog (state 25): the router hands its clicks to Exit, as in the classic set."""
    def routed(name, x, caption):
        return kit.button(name, (x, -70), 120, 44, caption, art_depth=1, caption_depth=2)
    # Modal: its background takes the presses meant for the screen beneath.
    screen = panel("ExitDialog", 32, [
        obj("Bg", components=[sprite("dialog_bg"), {"type": "UiBlocker"}]),
        text("Question", (0, 40), "Quit the game?", 300, 40),
        routed("Close", -90, "No"),
        routed("Exit", 90, "Quit"),
    ], extra=[opening_tween()])
    component = {"type": "Exit", "fields": {
        "exitObj": ref("ExitDialog"), "exit": ref("ExitDialog/Exit"), "ts": ref("ExitDialog")}}
    return [screen, holder("ExitScript", component)]


# The luxury gift's four guns (gun indices): SL8G, G36C, AWP, MP7.
GIFT_GUNS = (3, 0, 6, 2)


def gifts(top_bar):
    gift_h, newp_h = "GiftScript", "NewPGiftScript"
    gift = dialog("Gift", 32, [
        text("Title", (0, 100), "Luxury Gift", 220, 34),
        obj("Picture", (0, 5), [sprite("gift", 130, 130, depth=1)]),
        button("Get", (0, -90), gift_h, "GiftBtnResponse", 130, 44, "Get"),
        button("Close", (170, 100), gift_h, "GiftBtnResponse", 44, 44, "X"),
    ], tween=True)
    newp = dialog("NewPGift", 32, [
        text("Title", (0, 100), "New Player Gift", 240, 34),
        obj("Picture", (0, 5), [sprite("gift", 130, 130, depth=1)]),
        button("Get", (0, -90), newp_h, "NewPGiftBtnResponse", 130, 44, "Get"),
        button("Close", (170, 100), newp_h, "NewPGiftBtnResponse", 44, 44, "X"),
    ], tween=True)
    gift_fields = {"giftUI": ref("Gift"), "giftScale": ref("Gift")}
    for k, g in enumerate(GIFT_GUNS, 1):
        gift_fields["gift3_gun%d" % k] = g
    newp_fields = {"newpGiftUI": ref("NewPGift"), "newpGiftScale": ref("NewPGift")}
    if top_bar:
        gift_fields["liBaoObj"] = [ref(top_bar + "/LiBao")]
        newp_fields["libaoObj"] = ref(top_bar + "/NewPLiBao")
    return [gift, newp, holder(gift_h, {"type": "GiftUI", "fields": gift_fields}),
            holder(newp_h, {"type": "NewPGiftUI", "fields": newp_fields})]


def message_panel():
    """The one-line message, drawn over every screen."""
    return obj("Message", (0, 150), [{"type": "UiPanel", "fields": {"depth": 70, "alpha": 0}},
                                     {"type": "AlphaTween", "fields": {"from": 0, "to": 1, "duration": 0.5}},
                                     {"type": "ShowMessage", "fields": {
                                         "guiText": ref("Message/Text"), "msgPanel": ref("Message"),
                                         "ta": [ref("Message")]}}],
               [text("Text", (0, 0), "", 500, 36)])


def screens(top_bar=None):
    """The objects to put under the UI root."""
    out = []
    for part in (loadout(), map_select(), level_list(), level_info(), pre_battle(), upgrade(), progress(),
                 setting(), shop_coins(), ke_fu(), exchange(), exit_dialog(), gifts(top_bar)):
        out += part
    return out


def atlas():
    return scenelib.atlas(dict(sorted(SPRITES.items())))
