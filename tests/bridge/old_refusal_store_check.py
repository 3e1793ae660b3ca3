#!/usr/bin/env python3
"""A player's refusal of personalised ads, stored by the older version, governs the ad requests.

usage: old_refusal_store_check.py ZKGAME FIXTURE SCRIPT DATA

The older version stored a No on the game's consent panel ("mShowNonPersonalizedAdRequestsStr"
"true") without the ad layer's answer, which could stay "EU_AcceptPersonalizedAds" 1. The
fixture FIXTURE (JSON: key -> [kind, value]) is written into a fresh data folder DATA as that
version wrote its preferences store (its table, without the later row checksums), and the UI
script SCRIPT is run on it. Every ad request of the start must go out non-personalised, and the
store must read back with the two answers agreeing and every other key of the fixture as it was."""
import json
import os
import shutil
import sqlite3
import subprocess
import sys

ZKGAME, FIXTURE, SCRIPT, DATA = sys.argv[1:5]

with open(FIXTURE, encoding="utf-8") as f:
    rows = {k: tuple(v) for k, v in json.load(f).items() if not k.startswith("//")}

shutil.rmtree(DATA, ignore_errors=True)
os.makedirs(DATA)
store = os.path.join(DATA, "prefs.sqlite")
with sqlite3.connect(store) as db:
    db.execute("CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value) WITHOUT ROWID")
    db.executemany("INSERT INTO prefs (key, kind, value) VALUES (?, ?, ?)",
                   [(k, kind, value) for k, (kind, value) in rows.items()])
db.close()

run = subprocess.run([ZKGAME, "--script", SCRIPT, "--data", DATA, "--seed", "1"], capture_output=True, text=True,
                     timeout=600)
failures = []
if run.returncode != 0:
    sys.exit(f"the run failed (exit {run.returncode}): {run.stderr[-600:]}")
with open(os.path.join(DATA, "zkgame.log"), encoding="utf-8", errors="replace") as f:
    log = f.read()
if "Ad Request Npa True" not in log:
    failures.append("no ad was requested non-personalised")
if "Ad Request Npa false" in log:
    at = log.index("Ad Request Npa false")
    failures.append("an ad was requested personalised: " + log[max(0, at - 300):at + 20])

with sqlite3.connect(store) as db:
    stored = {k: (kind, value) for k, kind, value in db.execute("SELECT key, kind, value FROM prefs")}
db.close()
want = dict(rows, EU_AcceptPersonalizedAds=("int", 0))
for key, (kind, value) in want.items():
    got = stored.get(key)
    if got is None or got[0] != kind or (got[1] != value and not (kind == "float" and abs(got[1] - value) < 1e-6)):
        failures.append(f"{key}: stored {got}, not {(kind, value)}")

if failures:
    sys.exit("\n".join(failures))
print("the stored refusal governed every request, and the store agrees")
