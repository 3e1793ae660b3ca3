#!/usr/bin/env python3
"""The game run from an assets folder whose shipped promotion list is missing, in the way or
damaged, end to end.

usage: shipped_list_check.py ZKGAME ASSETS SCRIPT WORK

Each case copies the game's assets folder ASSETS into WORK, breaks the promotion list
resources/SelfAds/SelfAds.xml there, and runs the UI script SCRIPT on the copy (ZKGAME_ASSETS)
from a fresh data folder: the classic menu's promo icon and more-games panel are dumped, a game
on the panel tapped, and a level played to its end. The run must pass its script (the game
starts and plays), and its game log must report the failure as the case says: a list the game
cannot read fails the promotion's start-up (its log line and analytics events, never a success)
and the promotions show no game; a list damaged after its first game keeps that game, which the
promotions show and open, and the asset check refuses that list before it ships."""
import os
import re
import shutil
import subprocess
import sys

ZKGAME, ASSETS, SCRIPT, WORK = sys.argv[1:5]
LIST = os.path.join("resources", "SelfAds", "SelfAds.xml")

START_FAILED = [
    'SelfAds: Init Error: no text resource "SelfAds/SelfAds"',
    "Firebase Event: InitSDK_InitSelfAds_Failed\n",
    "Firebase Event: InitSDK_InitSelfAds_Failed_ZkSDK_SelfAds_MissingResource\n",
]
NO_GAME = {"icon": "none", "panel": "none"}


def remove(path):
    os.remove(path)


def folder_in_its_place(path):
    os.remove(path)
    os.mkdir(path)


def damaged_after_first_game(path):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    # The second game's weight is no number: parsing stops there.
    first, rest = text.split("<Weight>50</Weight>", 1)
    with open(path, "w", encoding="utf-8") as f:
        f.write(first + "<Weight>50</Weight>" + rest.replace("<Weight>50</Weight>", "<Weight>lots</Weight>", 1))


# name, how the list is broken, log lines the run must hold, texts it must not, pictures shown,
# and the refusal `zkgame --check-assets` gives the copy (None: not asked).
CASES = [
    ("missing", remove, START_FAILED, ["InitSDK_InitSelfAds_Success", "OpenGooglePlay:", "SelfAds: Get Self Ad:"],
     NO_GAME, None),
    ("folder in its place", folder_in_its_place, START_FAILED,
     ["InitSDK_InitSelfAds_Success", "OpenGooglePlay:", "SelfAds: Get Self Ad:"], NO_GAME, None),
    ("damaged after its first game", damaged_after_first_game,
     ['SelfAds: Weight "lots" is not a number',
      "Firebase Event: SelfAds_ParsingXMLData_Failed_ZkSDK_SelfAds_FormatError\n",
      "Firebase Event: InitSDK_InitSelfAds_Success\n",
      "OpenGooglePlay: com.zkgame.snipercity\n"],
     ["Init Error", "Zombie Hunt", "zombiehunt"],
     {"icon": "IconSniperCity", "panel": "ImageSniperCity"},
     'zkgame: check-assets: resources/SelfAds/SelfAds.xml: Weight "lots" is not a number'),
]

failures = []
for name, breaks, holds, lacks, pictures, refusal in CASES:
    folder = os.path.join(WORK, re.sub(r"\W+", "_", name))
    shutil.rmtree(folder, ignore_errors=True)
    assets, data = os.path.join(folder, "assets"), os.path.join(folder, "data")
    shutil.copytree(ASSETS, assets)
    breaks(os.path.join(assets, LIST))
    env = dict(os.environ, ZKGAME_ASSETS=assets)
    run = subprocess.run([ZKGAME, "--script", SCRIPT, "--data", data, "--seed", "1"], env=env,
                         capture_output=True, text=True, timeout=600)

    def fail(why):
        failures.append(f"{name}: {why}")

    if refusal:
        check = subprocess.run([ZKGAME, "--check-assets"], env=env, capture_output=True, text=True, timeout=600)
        if check.returncode != 1 or refusal not in check.stderr:
            fail(f"--check-assets exited {check.returncode}, not 1 with {refusal!r}: {check.stderr[-600:]}")
    if run.returncode != 0:
        fail(f"the run failed (exit {run.returncode}): {run.stderr[-600:]}")
        continue
    with open(os.path.join(data, "zkgame.log"), encoding="utf-8", errors="replace") as f:
        log = f.read()
    for line in holds:
        if line not in log:
            fail(f"the game log lacks {line!r}")
    for text in lacks:
        if text in log:
            fail(f"the game log holds {text!r}")
    shown = {
        "icon": re.findall(r"Menu/Canvas/BtnSelfAds\(Clone\)/ImgIcon: raw image (\S+)", run.stdout),
        "panel": re.findall(r"MoreSelfAdsPanelHorizontal/ImgBg/BtnGame1/Img: raw image (\S+)", run.stdout),
    }
    for where, picture in pictures.items():
        if not shown[where] or any(p != picture for p in shown[where]):
            fail(f"the {where} shows {shown[where]}, not {picture}")

if failures:
    sys.exit("\n".join(failures))
print("the game ran as each broken list asks")
