#!/usr/bin/env python3
"""Writes the menu scene assets/scenes/UI2.json: the game root, the menu sounds
and the classic screen set (start-up loading screen, main menu, store with its
five tabs, level select, exit dialog), laid out on the 800 by 480 reference
screen. Every button carries the router (BtnClick); the screens' fields point
at their objects by path."""
import scenelib
from scenelib import obj

kit = scenelib.Kit("UI/Menu")
sprite, label, text, panel, button, ref = kit.sprite, kit.label, kit.text, kit.panel, kit.button, kit.ref


def promo_canvas(depth):
    """Where a screen's promotion icon goes: a pixel canvas among the panels, at its screen's depth
    (the icon anchors itself from the screen's edges in pixels)."""
    return obj("Canvas", components=[{"type": "Canvas", "fields": {"sortOrder": depth, "amongPanels": True}}])


# ---- Start-up loading screen -------------------------------------------------
loading_screen = panel("LoadingScreen", 50, [
    obj("Bg", components=[sprite("loading_bg", 800, 480)]),
    text("Title", (0, 0), "Loading...", 300, 40),
], active=False)

# ---- Main menu ----------------------------------------------------------------
menu = panel("Menu", 10, [
    promo_canvas(10),
    # The left column stands whole inside the 800-wide screen (its buttons are 120 wide), above the
    # promotion icon, which stands 60 pixels in from the left edge and 180 up from the bottom.
    button("Game1", (-330, 131.8), caption="Game"),
    button("More", (-330, 30), caption="More"),
    button("FreeCoins", (-330, 80), caption="Free Gun"),
    button("Rate", (358.7 - 60, -141.52), caption="Rate"),
    button("Set", (357.97 - 60, -64.5), caption="Settings"),
    button("Play", (322.9 - 60, 210.9 - 30), caption="Play"),
    button("Share", (356.2 - 60, 0), caption="Share"),
    # Opens the exit dialog itself (the back key opens the more-games panel with its exit button).
    button("Quit", (298.7, -210), caption="Quit", router=False, fields=kit.calls("click", "ShowExit")),
], active=False)

# ---- Store ----------------------------------------------------------------------
top_bar = obj("Top", (0, 0), children=[
    text("Title", (0, 210), "Map", 200, 36),
    obj("CoinIcon", (230, 210), [sprite("coin", 28, 28)]),
    text("Coins", (300, 210), "0", 100, 30),
    obj("MedkitIcon", (130, 210), [sprite("medkit", 28, 28)]),
    text("Medkits", (170, 210), "0", 50, 30),
] + [
    # The left column stands between the Back button and the promotion icon, which stands 80 pixels
    # in from the left and the bottom edges and 110 across (its top 105 below the centre at 800 x 480).
    button(name, (-330, 168 - 42 * k), 100, 36, caption)
    for k, (name, caption) in enumerate([("TabMap", "Map"), ("Weapon", "Weapon"), ("Shop", "Shop"),
                                         ("Defense", "Defense"), ("Set", "Settings"), ("btnWp", "Free Gun"),
                                         ("FreeCoins", "Free Coins")])
] + [
    button("Back", (-340, 210), 90, 40, "Back"),
])

map_tab = panel("MapTab", 11, [
    button("Map%d" % n, (-200 + 130 * ((n - 1) % 3), 120 - 150 * ((n - 1) // 3)), 120, 110, "Map %d" % n,
           art="map%d" % n)
    for n in range(1, 6)
] + [
    text("Rank%d" % n, (-200 + 130 * ((n - 1) % 3), 50 - 150 * ((n - 1) // 3)), "1", 60, 24)
    for n in range(1, 5)
], active=False)

# The guns 0 to 7; the grenade slot (gun 8) is the grenade stock's, bought as an item.
WEAPON_ROWS = 8
weapon_rows = [
    # Right of the store's left column and of the promotion icon below it.
    obj("LW%d" % n, (-190, 160 - 42 * (n - 1)),
        [sprite("row", 140, 38), {"type": "UiButton"}, {"type": "BtnClick"}],
        [obj("Label", components=[label("", 130, 30)])])
    for n in range(1, WEAPON_ROWS + 1)
]
# name, caption, and where the number stands (its caption to its left)
STATS = [("Force", "Damage", 30, 30), ("FRate", "Fire Rate", 210, 30), ("Reload", "Reload", 30, 5),
         ("Clips", "Clips", 210, 5), ("Capacity", "Clip", 30, -20)]
weapon_tab = panel("WeaponTab", 11, weapon_rows + [
    obj("SelectBg", components=[sprite("select", 144, 42, depth=1)]),
    obj("Gun", (80, 120), [sprite("awp", 220, 90)]),
    text("Name", (80, 60), "", 200, 30),
] + [
    # The gun's numbers, each beside the word that says what it counts.
    obj(name + "Caption", (x - 60, y), [label(caption, 90, 20)]) for name, caption, x, y in STATS
] + [
    text(name, (x + 20, y), "", 56, 22) for name, caption, x, y in STATS
] + [
    # The price and its button show for a gun not owned yet only.
    obj("PriceBlock", (80, -55), children=[obj("Coin", (-75, 0), [sprite("coin", 24, 24)]),
                                           text("Price", (0, 0), "", 120, 28),
                                           button("UnlockButton", (0, -60), 130, 40, "Unlock")]),
    obj("ClipCoin", (185, -110), [sprite("coin", 24, 24)]),
    text("ClipPrice", (250, -110), "", 100, 24),
    button("EquipButton", (0, -170), 130, 40, "Equip"),
    obj("Equipped", (0, -170), [label("Equipped", 130, 40)]),
    button("BuyClipsButton", (250, -170), 130, 40, "Buy Clips"),
], active=False)

shop_tab = panel("ShopTab", 11, [
    button("CoinsButton", (0, 60), 220, 60, "2000 Coins"),
    button("WatchAdButton", (0, -30), 220, 60, "Watch a Video"),
], active=False)

defense_tab = panel("DefenseTab", 11, [
    obj("Medkit", (-60, 120), [sprite("medkit", 60, 60)]),
    button("Reduce", (20, 120), 44, 44, "-"),
    text("Count", (80, 120), "1", 50, 30),
    button("Add", (140, 120), 44, 44, "+"),
    text("MedkitPrice", (220, 120), "", 100, 30),
    button("BuyM", (80, 60), 130, 44, "Buy"),
    text("DefensePoint", (80, -20), "", 200, 30),
    text("UpgradeToNeed", (80, -70), "", 300, 50),
    button("Upgrade", (80, -140), 130, 44, "Upgrade"),
], active=False)


def slider(name, pos, method):
    return kit.bar(name, pos, "Store/SetTab/" + name, 300, 24, "UiSlider", kit.calls("change", method))


set_tab = panel("SetTab", 11, [
    text("SensitivityTitle", (-40, 100), "Sensitivity", 160, 30),
    slider("Sensitivity", (80, 60), "OnSSliderChange"),
    text("SensitivityV", (270, 60), "", 70, 30),
    text("SmoothTitle", (-40, -20), "Smoothing", 160, 30),
    slider("SmoothSpeed", (80, -60), "OnSSliderChange2"),
    text("SmoothSpeedV", (270, -60), "", 70, 30),
], active=False)

store_loading = panel("Loading", 40, [obj("Bg", components=[sprite("loading_bg", 800, 480)]),
                                       text("Text", (0, 0), "Loading...", 300, 40)], active=False)

store = panel("Store", 5, [promo_canvas(5), top_bar, map_tab, weapon_tab, shop_tab, defense_tab, set_tab,
                           store_loading], active=False)
store_component = ({"type": "Store", "fields": {
    "storeObj": ref("Store"), "map": ref("Store/MapTab"), "weapon": ref("Store/WeaponTab"),
    "shop": ref("Store/ShopTab"), "defense": ref("Store/DefenseTab"), "set": ref("Store/SetTab"),
    "loading": ref("Store/Loading"), "labelName": ref("Store/Top/Title"), "coins": ref("Store/Top/Coins"),
    "medical": ref("Store/Top/Medkits"),
    "rankScores": [ref("Store/MapTab/Rank%d" % n) for n in range(1, 5)],
    "wps": [ref("Store/WeaponTab/LW%d" % n) for n in range(1, WEAPON_ROWS + 1)],
    "selectWpBg": ref("Store/WeaponTab/SelectBg"), "selectedWp": ref("Store/WeaponTab/Gun"),
    "force": ref("Store/WeaponTab/Force"), "frate": ref("Store/WeaponTab/FRate"),
    "reload": ref("Store/WeaponTab/Reload"), "clips": ref("Store/WeaponTab/Clips"),
    "capacity": ref("Store/WeaponTab/Capacity"), "wpName": ref("Store/WeaponTab/Name"),
    "wpPrice": ref("Store/WeaponTab/PriceBlock/Price"), "clipPrice": ref("Store/WeaponTab/ClipPrice"),
    "equipBtn": ref("Store/WeaponTab/EquipButton"), "equip": ref("Store/WeaponTab/Equipped"),
    "buyClips": ref("Store/WeaponTab/BuyClipsButton"),
    "medicalCount": ref("Store/DefenseTab/Count"), "medicalPrice": ref("Store/DefenseTab/MedkitPrice"),
    "defensePoint": ref("Store/DefenseTab/DefensePoint"), "updateToNeed": ref("Store/DefenseTab/UpgradeToNeed"),
    "sensitivity": ref("Store/SetTab/Sensitivity"), "smoothSpeedSlider": ref("Store/SetTab/SmoothSpeed"),
    "sensitivityV": ref("Store/SetTab/SensitivityV"), "smoothSpeedLabel": ref("Store/SetTab/SmoothSpeedV"),
}})

# ---- Level select -----------------------------------------------------------------
# Over the store, with the store's left column of buttons (their right edge at x -280) and its
# top bar (down to y 190) still in view and at hand beside it: the panel's content stands right
# of the column and below the bar, out to the screen's right edge at 800 x 480 (the panel itself
# stays at the centre, where it pops in).
LX, LY = 65, -20
levels = obj("Levels", (90 + LX, LY), children=[
    button("Level%d" % i, (-150 + 100 * ((i - 1) % 4), 110 - 80 * ((i - 1) // 4)), 80, 64, str(i), art="box5")
    for i in range(1, 13)
])
level_select = panel("LevelSelect", 20, [
    obj("Bg", (LX, LY), components=[sprite("panel_bg", 640, 410)]),
    obj("MapPicture", (-190 + LX, 120 + LY), [sprite("map1", 160, 110, depth=1)]),
    text("MapName", (-190 + LX, 40 + LY), "", 160, 30),
    levels,
    button("Pre", (-100 + LX, -170 + LY), 90, 40, "Pre"),
    button("Next", (220 + LX, -170 + LY), 90, 40, "Next"),
    button("Back", (-225 + LX, -170 + LY), 100, 44, "Back"),
    button("Play", (60 + LX, -170 + LY), 130, 44, "Play"),
    panel("Loading", 40, [obj("Bg", components=[sprite("loading_bg", 800, 480)]),
                          text("Text", (0, 0), "Loading...", 300, 40)], active=False),
], active=False, extra=[{"type": "UItransform"}])  # pops in whenever it opens
level_component = ({"type": "LevelS", "fields": {
    "levelObj": ref("LevelSelect"), "map": ref("LevelSelect/MapPicture"), "loading": ref("LevelSelect/Loading"),
    "mapName": ref("LevelSelect/MapName"), "level": ref("LevelSelect/Levels"),
}})

# ---- Exit dialog --------------------------------------------------------------------
exit_dialog = panel("ExitDialog", 45, [
    obj("Bg", components=[sprite("panel_bg", 420, 240)]),
    text("Question", (0, 60), "Quit the game?", 300, 40),
    button("Close", (-120, -60), 110, 44, "No"),
    button("Rate", (0, -60), 110, 44, "Rate"),
    button("Exit", (120, -60), 110, 44, "Quit"),
])
exit_dialog["components"].append({"type": "ScaleTween", "fields": {"duration": 0.3}})

ui_root = kit.ui_root(
    components=[
        {"type": "PanelAll"},
        {"type": "UIManager"},
        {"type": "Loading", "fields": {"loadObj": ref("LoadingScreen")}},
        {"type": "WpRecommend"},
        store_component,
        level_component,
        {"type": "Exit", "fields": {"exitObj": ref("ExitDialog"), "rate": ref("ExitDialog/Rate"),
                                    "exit": ref("ExitDialog/Exit"), "ts": ref("ExitDialog")}},
    ],
    children=[menu, store, level_select, exit_dialog, loading_screen, kit.message()],
)
consent_client, consent_panel = scenelib.consent(kit, "ConsentPanel")
ui_root["children"].append(consent_panel)
ui_root["components"].insert(3, {"type": "Menu", "fields": {
    "menuObj": ref("Menu"), "gameObj1": ref("Menu/Game1"), "moreObj": ref("Menu/More"),
    "freeCoinsObj": ref("Menu/FreeCoins"), "rateObj": ref("Menu/Rate"), "setObj": ref("Menu/Set"),
    "playObj": ref("Menu/Play"), "shareObj": ref("Menu/Share"),
}})

scenelib.write("scenes/UI2.json", {"objects": scenelib.game_objects() + [ui_root, scenelib.zk_ads(),
                                                                        scenelib.android_receiver(keeper="LoadLevelUnDestroy"), consent_client]})

sprites = {"button": (120, 44), "row": (140, 38), "select": (144, 42), "coin": (32, 32), "medkit": (60, 60),
           "bar": (300, 24), "bar_fill": (296, 20), "loading_bg": (800, 480), "panel_bg": (760, 440),
           "box5": (80, 64), "box6": (80, 64), "6": (80, 64), "mask": (260, 110)}
for n in range(1, 6):
    sprites["map%d" % n] = (160, 110)
for g in ["g36c", "rsass", "mp7", "sl8g", "acr", "m590", "awp", "pistol", "bomb"]:
    sprites[g] = (220, 90)
scenelib.write("resources/UI/Menu.atlas.json", scenelib.atlas(sprites), indent=2)

# ---- The weapon recommendation panel (a template the panel's component makes) ----------
GUN_NAMES = ["G36C", "RSASS", "MP7", "SL8G", "ACR", "M590", "AWP", "Pistol"]
GUN_SPRITES = ["g36c", "rsass", "mp7", "sl8g", "acr", "m590", "awp", "pistol"]
rows = [
    obj("Gun%d" % k, (-300, 150 - 40 * (k - 1)), [sprite("row", 140, 36), {"type": "UiButton"}, {"type": "BtnClick"}], [
        obj("Label", components=[label(GUN_NAMES[k - 1], 100, 28)]),
        obj("btnEquip", (50, 0), [label("Equip", 50, 24)]),
        obj("equiped", (50, 0), [label("On", 50, 24)]),
    ]) for k in range(1, 9)
]
front = obj("front", children=[
    text("GunName", (60, 150), "", 240, 34),
] + [obj(n, (60, 70), [sprite(s, 260, 110, depth=1)], active=False) for n, s in zip(GUN_NAMES, GUN_SPRITES)] + [
    obj("Bomb", (60, 70), [sprite("bomb", 200, 110, depth=1)], active=False),
    obj("Mask", (60, 70), [sprite("mask", 260, 110, depth=2)]),
    button("TryGun", (-20, -60), 170, 54, children=[
        obj("WatchCount", (0, 10), [label("", 160, 24)]),
        obj("WatchedCount", (0, -12), [label("", 160, 20)]),
    ]),
    button("Watch", (170, -60), 150, 54, "Unlock"),
    button("Equipe", (60, -60), 150, 54, "Equip"),
    obj("Equiped", (60, -60), [label("Equipped", 150, 40)]),
    button("Get", (60, -140), 150, 50, "Get"),
    button("Close", (330, 190), 50, 50, "X"),
    obj("Guns", children=rows),
])
wp_panel = {"name": "WpRecommend",
            "components": [{"type": "UiPanel", "fields": {"depth": 30}}, {"type": "ScaleTween", "fields": {"duration": 0.3}}],
            "children": [obj("Bg1", components=[sprite("panel_bg", 760, 440)]), front]}
scenelib.write("resources/UIPrefs/WpRecommend.template.json", wp_panel)
