#!/usr/bin/env python3
"""Writes the Kor1 menu scene assets/scenes/Kor1.json and its atlas UI/Kor1:
the game root, the menu sounds and the Kor1 screen set (main menu, the store
with its level, weapon, shop, ranking and settings panels, the level
information, the exit and rate dialogs, the one-line message), laid out on the
800 by 480 reference screen.

These screens read the clicked button's name themselves: every button sends
"OnClick" to the object holding its screen's component. Only the rate dialog's
buttons carry the router (BtnClick), which hands state 26 to PlayRateKor1."""
import os
import xml.etree.ElementTree as ET

import scenelib
from scenelib import obj

# The guns, in gun-index order, from the weapon catalogue.
catalogue = ET.parse(os.path.join(scenelib.ASSETS, "resources", "Weapons.xml")).getroot()
GUNS = [(w.findtext("name"), w.findtext("spriteName")) for w in catalogue.findall("weapon")]


kit = scenelib.Kit("UI/Kor1", label_depth=2)
sprite, label, text, panel, ref = kit.sprite, kit.label, kit.text, kit.panel, kit.ref


def button(screen, name, pos, w=120, h=40, caption=None, art="button", children=(), active=True):
    """A button whose click sends "OnClick" to the object of `screen`."""
    return kit.button(name, pos, w, h, caption, art, children, active, fields=kit.calls("click", "OnClick", screen),
                      router=False)


def mark(name="Selected", w=120, h=40, active=False):
    return obj(name, components=[sprite("mark", w, h, depth=1)], active=active)


def slider(screen, name, pos, path, method):
    """A slider whose changes call `method` on the object of `screen`; `path` is the slider's own."""
    return kit.bar(name, pos, path, 300, 24, "UiSlider", kit.calls("change", method, screen))


def loading(path):
    """A screen's progress bar: over everything, taking every touch while it shows."""
    return obj("Loading", components=[
        {"type": "UiPanel", "fields": {"depth": 40}}, {"type": "UiBlocker"}, sprite("loading_bg", 800, 480),
        {"type": "UiProgressBar", "fields": {"foreground": ref(path + "/Loading/Bar/Fill")}},
    ], children=[
        text("Text", (0, 40), "Loading...", 300, 40),
        obj("Bar", (0, -40), [sprite("bar", 400, 24)], [obj("Fill", components=[sprite("bar_fill", 396, 20, depth=1)])]),
    ], active=False)


def dialog_bg(w, h):
    return obj("Bg", components=[sprite("panel_bg", w, h), {"type": "UiBlocker"}])


def sparks(name, pos):
    """A screen-space particle effect pointing up the screen; its sizes are fractions of the reference width."""
    return {"name": name, "position": [pos[0], pos[1], 0], "rotation": [-90, 0, 0], "components": [
        {"type": "ParticleSystem", "fields": {
            "startLifetime": 1.5, "startSpeed": 0.05, "startSize": 0.015, "startColor": "#ffd070",
            "emissionRate": 8, "maxParticles": 16, "coneAngle": 35}},
        {"type": "EffectAdapte"}]}


# The menu's camera: the point the screens are seen from, in front of the UI root. It draws nothing
# (the UI root draws the screens), so it is not the main camera; the title's billboard finds it by name.
camera = {"name": "MainCamera", "position": [0, 0, -2000], "components": [{"type": "Camera"}]}

# ---- Main menu -------------------------------------------------------------------
M = "MenuKor1"
menu = obj(M, components=[{"type": "MenuKor1", "fields": {"menuKor1": ref(M + "/Menu")}}], children=[
    panel("Menu", 10, [
        obj("Bg", components=[sprite("menu_bg", 800, 480)]),
        # Light rays behind the title, a billboard facing the menu's camera that turns 20 degrees a second.
        obj("TitleRays", (0, 170), [sprite("rays", 240, 240, color=[1, 0.84, 0.3, 0.6]),
                                    {"type": "BBFull", "fields": {"RotSpeed": 20}}]),
        text("Title", (0, 170), "COMBAT KOR", 320, 50),
        # Sparks rising off the title, authored in fractions of the 800-point reference width and made
        # screen-sized by EffectAdapte: 12 points across, 40 points a second on the reference screen.
        sparks("TitleSparks", (0, 170)),
        button(M, "PlayBtn", (0, 60), 180, 50, "Play"),
        button(M, "ShopBtn", (0, 0), 180, 50, "Shop"),
        button(M, "SettingBtn", (0, -60), 180, 50, "Settings"),
        button(M, "ExitBtn", (0, -120), 180, 50, "Exit"),
        button(M, "ShareBtn", (-300, -190), 110, 44, "Share"),
        button(M, "RateBtn", (-170, -190), 110, 44, "Rate"),
        button(M, "MoreBtn", (300, -190), 110, 44, "More"),
    ]),
])

# ---- Store ---------------------------------------------------------------------------
S = "StoreKor1"
P = S + "/Store"
TABS = [("LevelBtn", "Levels"), ("weaponBtn", "Weapons"), ("ShopBtn", "Shop"), ("rankBtn", "Ranking"),
        ("SettingBtn", "Settings")]
top = obj("Top", children=[
    button(S, "ExitBtn", (-340, 210), 100, 40, "Back"),
    text("Title", (0, 210), "STORE", 200, 36),
    button(S, "CoinsBtn", (250, 210), 36, 36, art="coin"),
    text("Coins", (330, 210), "0", 110, 30),
] + [button(S, name, (-330, 150 - 50 * i), 110, 40, caption, children=[mark(w=114, h=44)])
     for i, (name, caption) in enumerate(TABS)])

MAP_NAMES = ["Map 1", "Map 2", "Map 3", "Map 4", "Map 5"]
maps_row = obj("Maps", (40, 150), children=[
    button(S, "mission%02d" % (k + 1), (-220 + 110 * k, 0), 100, 64, art="map%d" % (k + 1), children=[
        obj("Label", (0, -22), [label(MAP_NAMES[k], 96, 20)]),
        mark("Mark", 104, 68),
        obj("lock COIN", components=[sprite("lock", 100, 64, depth=3)], children=[
            obj("Result", (0, -10), [label("", 90, 24, depth=4)])]),
    ]) for k in range(5)
])
MODES = [("01CompetitiveBtn", "Competitive"), ("02BreakBombBtn", "Break Bomb"), ("03RescueHostageBtn", "Hostage")]
modes_row = obj("Modes", (40, 80), children=[
    button(S, name, (-160 + 160 * i, 0), 150, 40, caption, children=[mark(w=154, h=44)])
    for i, (name, caption) in enumerate(MODES)
])
count_and_ai = obj("GangsterAndAiSet", (40, -40), children=[
    text("TargetTitle", (-180, 30), "Target", 120, 30),
    button(S, "Reduce", (-60, 30), 44, 44, "-"),
    text("ECount", (0, 30), "2", 60, 30),
    button(S, "Add", (60, 30), 44, 44, "+"),
    text("AiTitle", (-180, -40), "Difficulty", 120, 30),
    slider(S, "AiSlider", (60, -40), P + "/Levels/GangsterAndAiSet/AiSlider", "AiSliderChange"),
])
levels_grid = obj("Level", (40, -60), children=[
    obj("Level%d" % i, (-100 + 100 * ((i - 1) % 3), 50 - 50 * ((i - 1) // 3)),
        [{"type": "UiButton", "fields": {"size": [90, 44], "clickTargets": [ref(S)], "clickMethods": ["OnClick"]}}], [
        obj("Background", components=[sprite("level_bg", 90, 44)]),
        obj("Num1", (-20, 0), [label(str(i), 40, 30)]),
    ] + [obj("Stars%d" % s, (5 + 14 * s, -10), [sprite("star", 12, 12, depth=3)], active=False) for s in (1, 2, 3)])
    for i in range(1, 10)
])
page_buttons = obj("LR", (40, -60), children=[
    button(S, "PreBtn", (-210, 0), 70, 40, "<"),
    button(S, "NextBtn", (210, 0), 70, 40, ">"),
])
levels_panel = panel("Levels", 11, [
    maps_row, modes_row, text("ModeDesc", (40, 40), "", 300, 30), count_and_ai, levels_grid, page_buttons,
    button(S, "PlayBtn", (300, -190), 140, 50, "Play"),
], active=False)


# The grenade slot (gun 8) is the grenade stock's, not a gun for sale: its entry stays
# hidden and the guns after it close up.
GRENADE_SLOT = 8


def gun_entry(i, name, art):
    k = i - (i > GRENADE_SLOT)
    return button(S, "WeaponW%d" % (i + 1), (-210 + 120 * (k // 10), 170 - 34 * (k % 10)), 114, 32, art="row",
                  active=i != GRENADE_SLOT, children=[
                      obj("Sprite", (-36, 0), [sprite(art, 40, 18, depth=1)]),
                      obj("Name", (14, 6), [label(name, 60, 16)]),
                      obj("Price", (14, -8), children=[obj("Price", components=[label("", 60, 14)])]),
                      mark("lock", 118, 36),
                  ])


weapons_panel = panel("Weapons", 11, [gun_entry(i, n, a) for i, (n, a) in enumerate(GUNS)] + [
    obj("Gun", (220, 130), [sprite("1AK47", 220, 86, depth=1)]),
    text("Name", (220, 70), "", 200, 30),
    text("Power", (160, 40), "", 100, 24), text("FRate", (280, 40), "", 100, 24),
    text("Clips", (160, 10), "", 100, 24),
    text("Price", (220, -30), "", 120, 28),
    button(S, "BuyBtn", (220, -80), 130, 40, "Buy"),
    text("ClipPrice", (300, -170), "", 100, 24),
    button(S, "BuyClipBtn", (300, -130), 130, 40, "Buy Clips"),
    button(S, "EquipBtn", (150, -130), 130, 40, "Equip"),
    obj("Equipped", (150, -130), [label("Equipped", 130, 40)]),
], active=False)

shop_panel = panel("Shop", 11, [
    button(S, "FreeCoinsBtn", (40, 60), 220, 60, "Free Coins"),
    button(S, "WVFreeCoinsBtn", (40, -30), 220, 60, "Watch a Video"),
    button(S, "DHModeBtn", (40, -120), 220, 60, "Exchange"),
], active=False)

RANK_COLUMNS = [("Map1Mode1", "Break Bomb"), ("Map1Mode2", "Competitive Wins"), ("Map1Mode3", "Hostage")]
rank_panel = panel("Rank", 11, [
    text("Head%d" % c, (-20 + 140 * c, 150), caption, 130, 30) for c, (_, caption) in enumerate(RANK_COLUMNS)
] + [
    obj("Map%d" % (k + 1), (0, 100 - 55 * k), children=[text("Name", (-150, 0), MAP_NAMES[k], 100, 30)] + [
        button(S, name, (-20 + 140 * c, 0), 120, 44, children=[obj("Value", components=[label("", 100, 30)])])
        for c, (name, _) in enumerate(RANK_COLUMNS)])
    for k in range(4)
] + [button(S, "ACBtn", (120, -170), 160, 44, "All Maps")], active=False)

settings_panel = panel("Settings", 11, [
    text("SensitivityValue", (80, 160), "", 260, 30),
    slider(S, "Sensitivity", (80, 120), P + "/Settings/Sensitivity", "SensitivityChange"),
    text("SmoothSpeedLabel", (80, 70), "", 260, 30),
    slider(S, "SmoothSpeed", (80, 30), P + "/Settings/SmoothSpeed", "SmoothSpeedChange"),
    text("Defense", (80, -30), "", 260, 30),
    # The defence points to buy: a whole number (content 1) of nine characters at most, so every
    # number it holds is one the store can count.
    obj("Input", (20, -90), [sprite("input", 140, 40), {"type": "UiTextInput", "fields": {
        "value": "", "content": 1, "characterLimit": 9}}]),
    button(S, "Upgrade", (170, -90), 130, 40, "Upgrade"),
], active=False)

store = obj(S, components=[{"type": "StoreKor1", "fields": {
    "storeKor1": ref(P), "wpKor1": ref(P + "/Weapons"), "shopKor1": ref(P + "/Shop"),
    "setKor1": ref(P + "/Settings"), "mapKor1": ref(P + "/Levels"), "rankKor1": ref(P + "/Rank"),
    "selectedTab": [ref(P + "/Top/%s/Selected" % name) for name, _ in TABS],
    "coins": ref(P + "/Top/Coins"),
    "wpList": [ref(P + "/Weapons/WeaponW%d" % (i + 1)) for i in range(len(GUNS))],
    "wpName": ref(P + "/Weapons/Name"), "power": ref(P + "/Weapons/Power"), "frate": ref(P + "/Weapons/FRate"),
    "clips": ref(P + "/Weapons/Clips"), "price": ref(P + "/Weapons/Price"),
    "clipPrice": ref(P + "/Weapons/ClipPrice"), "weapon": ref(P + "/Weapons/Gun"),
    "buyBtn": ref(P + "/Weapons/BuyBtn"), "buyClipBtn": ref(P + "/Weapons/BuyClipBtn"),
    "equipBtn": ref(P + "/Weapons/EquipBtn"), "equip": ref(P + "/Weapons/Equipped"),
    "maps": [ref(P + "/Levels/Maps/mission%02d/Mark" % (k + 1)) for k in range(5)],
    "selectModes": [ref(P + "/Levels/Modes/%s/Selected" % name) for name, _ in MODES],
    "modeDesc": ref(P + "/Levels/ModeDesc"), "gangsterAndAiSet": ref(P + "/Levels/GangsterAndAiSet"),
    "eCount": ref(P + "/Levels/GangsterAndAiSet/ECount"), "eAiSlider": ref(P + "/Levels/GangsterAndAiSet/AiSlider"),
    "level": ref(P + "/Levels/Level"), "lr": ref(P + "/Levels/LR"),
    "levelModes": [ref(P + "/Rank/Map%d/Map1Mode1/Value" % (k + 1)) for k in range(4)],
    "customModes": [ref(P + "/Rank/Map%d/Map1Mode2/Value" % (k + 1)) for k in range(4)],
    "hostageModes": [ref(P + "/Rank/Map%d/Map1Mode3/Value" % (k + 1)) for k in range(4)],
    "sensitivity": ref(P + "/Settings/Sensitivity"), "smoothSpeedSlider": ref(P + "/Settings/SmoothSpeed"),
    "sensitivityValue": ref(P + "/Settings/SensitivityValue"),
    "smoothSpeedLabel": ref(P + "/Settings/SmoothSpeedLabel"), "defense": ref(P + "/Settings/Defense"),
    "input": ref(P + "/Settings/Input"), "slider": ref(P + "/Loading"),
    "wpBtn": ref(P + "/Top/weaponBtn"), "shopBtn": ref(P + "/Top/ShopBtn"), "setBtn": ref(P + "/Top/SettingBtn"),
    "mapBtn": ref(P + "/Top/LevelBtn"), "rankBtn": ref(P + "/Top/rankBtn"), "modes": ref(P + "/Levels/Modes"),
    "wVFreeCoinsBtn": ref(P + "/Shop/WVFreeCoinsBtn"),
}}], children=[
    panel("Store", 5, [obj("Bg", components=[sprite("store_bg", 800, 480)]), top, levels_panel, weapons_panel,
                       shop_panel, rank_panel, settings_panel, loading(P)], active=False),
])

# ---- Level information, exit and rate dialogs ------------------------------------------------
L = "LevelInfoKor1"
level_info = obj(L, components=[{"type": "LevelInfoKor1", "fields": {
    "levelInfo": ref(L + "/LevelInfo"), "task": ref(L + "/LevelInfo/Task"), "task2": ref(L + "/LevelInfo/Task2"),
    "slider": ref(L + "/LevelInfo/Loading"),
}}], children=[
    panel("LevelInfo", 20, [
        dialog_bg(440, 280),
        text("Title", (0, 100), "MISSION", 200, 36),
        text("Task", (0, 40), "", 300, 30),
        text("Task2", (0, 0), "", 300, 30),
        button(L, "CloseBtn", (-90, -90), 130, 44, "Close"),
        button(L, "PlayBtn", (90, -90), 130, 44, "Play"),
        loading(L + "/LevelInfo"),
    ], active=False),
])

E = "ExitKor1"
exit_dialog = obj(E, components=[{"type": "ExitKor1", "fields": {"exitKor1": ref(E + "/Exit")}}], children=[
    panel("Exit", 45, [
        dialog_bg(420, 240),
        text("Question", (0, 60), "Quit the game?", 300, 40),
        button(E, "Close", (-120, -60), 110, 44, "No"),
        button(E, "Rate", (0, -60), 110, 44, "Rate"),
        button(E, "Exit", (120, -60), 110, 44, "Quit"),
    ], active=False),
])

R = "PlayRateKor1"


def routed(name, pos, caption):
    """A button that carries the router (BtnClick) and no receiver of its own."""
    return kit.button(name, pos, 130, 44, caption)


rate_dialog = obj(R, components=[{"type": "PlayRateKor1", "fields": {"playRateKor1": ref(R + "/PlayRate")}}],
                  children=[panel("PlayRate", 46, [
                      dialog_bg(420, 240),
                      text("Question", (0, 60), "Enjoying the game? Rate it!", 340, 40),
                      routed("Close", (-90, -60), "Later"),
                      routed("Rate", (90, -60), "Rate"),
                  ], active=False)])

message = kit.message()

ui_root = kit.ui_root(children=[camera, menu, store, level_info, exit_dialog, rate_dialog, message])

scenelib.write("scenes/Kor1.json", {"objects": scenelib.game_objects() + [ui_root, scenelib.zk_ads(),
                                                                         scenelib.android_receiver(old_ads=True)]})

# ---- The atlas: the screens' art, the reference gun "1AK47" and every gun of the catalogue ----
sprites = {"button": (120, 44), "row": (114, 32), "mark": (120, 44), "coin": (32, 32), "lock": (100, 64),
           "bar": (300, 24), "bar_fill": (296, 20), "loading_bg": (800, 480), "panel_bg": (760, 440),
           "menu_bg": (800, 480), "store_bg": (800, 480), "level_bg": (90, 44), "star": (12, 12),
           "input": (140, 40), "rays": (240, 240), "1AK47": (256, 100)}
for k in range(1, 6):
    sprites["map%d" % k] = (100, 64)
# Pictures keep their guns' proportions: handguns and the grenade are smaller than the rifles.
SMALL = {"pistol": (150, 100), "deagle": (160, 100), "usp": (150, 100), "glodhk23": (160, 100), "bomb": (110, 100)}
for _, art in GUNS:
    sprites.setdefault(art, SMALL.get(art, (256, 100)))
scenelib.write("resources/UI/Kor1.atlas.json", scenelib.atlas(sprites), indent=2)
