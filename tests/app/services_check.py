#!/usr/bin/env python3
"""The classic menu's promotions from the maker's services, end to end.

usage: services_check.py ZKGAME SCRIPT DATA PICTURE

A loopback server stands in for the maker's white-list service: it answers the
list request with promoted games (a picture button for the menu's row, one not
shown in the menu, and a timed full-screen picture) and serves their pictures
(the file PICTURE). The remote configuration (a values file this check writes)
carries a newer cross-promotion list with one game whose pictures the same
server serves. The first run (the UI script SCRIPT, from a fresh data folder
DATA) must send the white-list request a first start sends, its screen must
show both white-list pictures where the list puts them, a tap on the row's
picture must open that game's store page, and the newer
cross-promotion list and its pictures must be kept. A second run on the same
folder, with neither service, must show the row again from the list and the
pictures it cached, and the menu's promo icon must show the remote game."""
import http.server
import json
import os
import re
import shutil
import subprocess
import sys
import threading

ZKGAME, SCRIPT, DATA, PICTURE = sys.argv[1:5]

with open(PICTURE, "rb") as f:
    PNG = f.read()
requests = []


def entry(adtype, package, menu_show=True):
    return ("<ad><adtype>%d</adtype><name>%s</name><package>com.zk.%s</package>"
            "<img>{base}/%s.png</img><filename>%s.png</filename><MenuShow>%s</MenuShow>"
            "<showinterval>60</showinterval><showcount>2</showcount></ad>") % (
        adtype, package, package, package, package, "True" if menu_show else "false")


# The remote cross-promotion list: one game of its own, far heavier than the two shipped ones
# (weights 50 each), so the promo icon shows it.
PROMO = ("<GamesConfig><Version>9</Version><Games><Game><Name>Tank Storm</Name>"
         "<Pacakge>com.zkgame.tankstorm</Pacakge><Icon>IconTankStorm</Icon><IconURL>{base}/IconTankStorm.png</IconURL>"
         "<Image>ImageTankStorm</Image><ImageURL>{base}/ImageTankStorm.png</ImageURL><Weight>1000000</Weight>"
         "</Game></Games></GamesConfig>")

LIST = ("<game><id>7</id><AdmobId>ca-app-pub</AdmobId><MenuShowPos> 40 , 12 </MenuShowPos>"
        "<ads>" + entry(0, "sniper") + entry(0, "hidden", menu_show=False) + entry(1, "full") + "</ads></game>")


class Service(http.server.BaseHTTPRequestHandler):
    def do_POST(self):
        body = self.rfile.read(int(self.headers.get("Content-Length", 0)))
        requests.append((self.path, body.decode("utf-8", "replace")))
        base = "http://127.0.0.1:%d" % self.server.server_port
        self.answer(json.dumps({"rc": 0, "msg": "ok", "data": LIST.replace("{base}", base)}).encode(),
                    "application/json")

    def do_GET(self):
        if re.fullmatch(r"/\w+\.png", self.path):
            self.answer(PNG, "image/png")
        else:
            self.send_error(404)

    def answer(self, body, kind):
        self.send_response(200)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *args):
        pass


def cached(name):
    return os.path.exists(os.path.join(DATA, "cache", name))


def fail(why, out=""):
    sys.exit("services_check: %s\n%s" % (why, out[-3000:]))


def run(args):
    r = subprocess.run([ZKGAME, *args, "--data", DATA], capture_output=True, text=True, timeout=240)
    if r.returncode != 0:
        fail("zkgame %s exited %d" % (" ".join(args), r.returncode), r.stderr)
    return r.stdout


def gui(dump):
    """The items of the last GUI pass in the screen dump."""
    return dump.split("\ngui:\n", 1)[1] if "\ngui:\n" in dump else ""


shutil.rmtree(DATA, ignore_errors=True)
server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Service)
threading.Thread(target=server.serve_forever, daemon=True).start()
base = "http://127.0.0.1:%d" % server.server_port
values = DATA + ".remoteconfig.json"
with open(values, "w") as f:
    json.dump({"SelfGamesConfig": PROMO.replace("{base}", base)}, f)
try:
    first = run(["--script", SCRIPT, "--wl-server", base, "--remote-config", values])
finally:
    server.shutdown()
    os.remove(values)

# A first start asks once, for any list ("-1": it holds none).
asked = [body for path, body in requests if path == "/Tarvik/TarvikWL"]
if len(asked) != 1:
    fail("expected one request to /Tarvik/TarvikWL, got %r" % [p for p, _ in requests])
sent = json.loads(asked[0])
for key, value in {"AdsWLVersion": "-1", "Platform": "Android", "orientation": "landscape", "Test": "False",
                   "Language": 10}.items():
    if sent.get(key) != value:
        fail("the request's %s is %r, not %r: %s" % (key, sent.get(key), value, asked[0]))

# The menu's row starts at the list's position (40, 12) and holds the picture of the one
# entry shown in the menu; the full-screen picture lies over the screen's middle.
row = re.compile(r"^  button \(40,12,[^)]*\) \"\"\n  texture \(40,12,[^)]*\) \S*sniper\.png$", re.M)
full = re.compile(r"^  texture \([^)]*\) \S*full\.png$", re.M)
shown = gui(first)
if not row.search(shown) or not full.search(shown) or "hidden.png" in shown:
    fail("the menu does not show the promoted games as the list says", shown or first)

# A tap on the row's picture opens the promoted game's store page.
with open(os.path.join(DATA, "zkgame.log"), encoding="utf-8", errors="replace") as f:
    started = [l for l in f.read().split("--- log opened")[-1].splitlines()
               if l.startswith(("Android: startActivity", "Android: openUrl"))]
if not any("com.zk.sniper" in l for l in started):
    fail("a tap on the promoted game opened no store page: %r" % started)

# The newer cross-promotion list is kept, and its game's two pictures with it.
for name in ["RemoteSelfAdsXMLData", "SelfAdsPicture.IconTankStorm", "SelfAdsPicture.ImageTankStorm"]:
    if not cached(name):
        fail("the first start did not keep %s: the cache holds %s" % (name, sorted(os.listdir(os.path.join(DATA, "cache")))))

# Without a service, the next start shows the row from the list and the pictures it kept.
dump = run(["--headless", "--scene", "UI2", "--seconds", "6", "--dump-ui"])
if not row.search(gui(dump)):
    fail("the second start does not show the cached list's row", gui(dump))
# The menu's promo icon shows the remote game from its kept picture: the served file's 16 by 16
# pixels (a shipped game's picture shows by its resource name).
with open(os.path.join(DATA, "zkgame.log"), encoding="utf-8", errors="replace") as f:
    picked = "Get Self Ad:Tank Storm at Remote Config" in f.read().split("--- log opened")[-1]
if not picked or not re.search(r"BtnSelfAds\(Clone\)/ImgIcon: raw image 16x16$", dump, re.M):
    fail("the menu's promo icon does not show the remote game", dump)
print("services_check: the request, the row, the full-screen picture, the kept lists and pictures are as expected")
