#!/usr/bin/python3
"""Draws a picture for every sprite of every atlas under assets/resources/UI: for the atlas
UI/Hud.atlas.json, the sprite "coin" is assets/resources/UI/Hud/coin.png, as wide and as tall as
the atlas says. The window draws these pictures; the asset check reads each one.

Run it from the repository's top folder after changing an atlas (or a map's layout) and commit
what it writes:
    python3 scripts/make_pictures.py        (Debian's python3-pil; scripts/setup.sh installs it)

What a sprite shows follows its name: guns are side views drawn by class (pistol, rifle, shotgun,
sniper, machine gun, knife, grenade), the items have their icons (coin, medical kit, grenade,
armour, gloves, lock, ...), the result titles are their words, the map pictures are the level
layouts of scripts/make_maps.py seen from above, the scope is black round a see-through circle.
Frames (buttons, rows, panels) are plain slate under the white texts, tinted by a widget's colour.
"""
import json
import os
import re
import sys

from PIL import Image, ImageDraw, ImageFont

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_maps  # noqa: E402  (the level layouts, for the map pictures)

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "resources", "UI")
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"

GUN_CLASS = {
    "pistol": ["pistol", "deagle", "usp"],
    "rifle": ["g36c", "acr", "ak47", "m4a1", "glodak", "ak47_gold", "scarh", "1AK47", "gun"],
    "machine": ["mp7", "ump45", "p90", "glodhk23"],
    "shotgun": ["m590", "spas12", "aa12"],
    "sniper": ["rsass", "sl8g", "awp"],
    "grenade": ["bomb"],
    "knife": ["knife"],
}
GUN_OF = {name: cls for cls, names in GUN_CLASS.items() for name in names}

# The result panel's titles, in the game's own words.
TITLES = {"win": ("YOU WIN!", (60, 200, 60)), "lost": ("YOU FAIL", (170, 170, 170))}

DARK = (40, 40, 40, 255)
GOLD = (235, 190, 40, 255)
STEEL = (205, 210, 215, 255)


def font(size):
    return ImageFont.truetype(FONT, max(6, int(size)))


def text_centered(d, w, h, text, color, size=None):
    size = size or h * 0.6
    f = font(size)
    while f.getlength(text) > w * 0.92 and size > 6:
        size -= 1
        f = font(size)
    d.text((w / 2, h / 2), text, fill=color, font=f, anchor="mm")


def frame(d, w, h, fill=(75, 85, 100, 255), rim=(170, 180, 195, 255)):
    r = max(1, min(w, h) // 6)
    d.rounded_rectangle([0, 0, w - 1, h - 1], radius=r, fill=fill, outline=rim, width=max(1, min(w, h) // 20))


def gun(d, w, h, cls, color):
    """A side view, muzzle to the right, in a box of w x h."""
    u = min(w / 10, h / 4)
    cx, cy = w / 2, h / 2
    ox, oy = cx - 5 * u, cy - 2 * u  # the 10 x 4 unit box

    def box(x0, y0, x1, y1):
        d.rectangle([ox + x0 * u, oy + y0 * u, ox + x1 * u, oy + y1 * u], fill=color)

    def poly(pts):
        d.polygon([(ox + x * u, oy + y * u) for x, y in pts], fill=color)

    if cls == "pistol":
        box(2.5, 1, 7.5, 2)
        poly([(3, 2), (4.3, 2), (3.8, 3.8), (2.6, 3.8)])
    elif cls == "knife":
        poly([(1, 1.8), (3.5, 1.6), (3.5, 2.4), (1, 2.3)])
        poly([(3.5, 1.5), (9.5, 1.8), (8, 2.5), (3.5, 2.5)])
    elif cls == "grenade":
        d.ellipse([cx - 1.6 * u, cy - 1.3 * u, cx + 1.6 * u, cy + 1.9 * u], fill=color)
        d.rectangle([cx - 0.5 * u, cy - 1.9 * u, cx + 0.5 * u, cy - 1.2 * u], fill=color)
        d.arc([cx + 0.2 * u, cy - 2.2 * u, cx + 1.4 * u, cy - 1.2 * u], 180, 360, fill=color, width=max(1, int(u / 4)))
    else:
        barrel = {"rifle": 9.6, "machine": 8.2, "shotgun": 9.8, "sniper": 10}[cls]
        box(2.6, 1.2, 7, 2.2)                       # receiver
        box(7, 1.45, barrel, 1.85)                  # barrel
        poly([(0, 1.4), (2.6, 1.2), (2.6, 2.2), (0.3, 3)])  # stock
        poly([(3.2, 2.2), (4.1, 2.2), (3.7, 3.5), (2.9, 3.5)])  # grip
        if cls in ("rifle", "machine"):
            poly([(4.6, 2.2), (5.5, 2.2), (5.9, 3.6), (5.0, 3.7)])  # curved magazine
        if cls == "machine":
            box(5.5, 2.2, 6.6, 2.8)
        if cls == "shotgun":
            box(7, 1.9, 9, 2.3)                     # the pump under the barrel
        if cls == "sniper":
            box(3.8, 0.5, 6.4, 1.0)                 # the telescope
            box(4.4, 1.0, 4.7, 1.2)
            box(5.6, 1.0, 5.9, 1.2)


def icon(d, w, h, name):
    """True when the name has an icon of its own."""
    s = min(w, h)
    cx, cy = w / 2, h / 2
    r = s * 0.45
    lw = max(1, int(s / 12))
    base = re.sub(r"\d+$", "", name)
    if base == "coin":
        d.ellipse([cx - r, cy - r, cx + r, cy + r], fill=GOLD, outline=(150, 110, 0, 255), width=lw)
        text_centered(d, w, h, "$", (150, 100, 0, 255), s * 0.6)
    elif base in ("medkit", "medical"):
        d.rounded_rectangle([cx - r, cy - r * 0.8, cx + r, cy + r * 0.8], radius=s / 8, fill=(245, 245, 245, 255),
                            outline=(200, 30, 30, 255), width=lw)
        a, b = r * 0.55, r * 0.18
        d.rectangle([cx - a, cy - b, cx + a, cy + b], fill=(210, 30, 30, 255))
        d.rectangle([cx - b, cy - a, cx + b, cy + a], fill=(210, 30, 30, 255))
    elif base == "grenade":
        gun(d, w, h, "grenade", (70, 100, 50, 255))
    elif base == "decoy":
        gun(d, w, h, "grenade", (150, 150, 160, 255))
    elif base == "armor":
        d.polygon([(cx - r, cy - r * 0.8), (cx - r * 0.3, cy - r), (cx, cy - r * 0.7), (cx + r * 0.3, cy - r),
                   (cx + r, cy - r * 0.8), (cx + r * 0.8, cy + r), (cx - r * 0.8, cy + r)],
                  fill=(60, 90, 140, 255), outline=(20, 30, 60, 255))
    elif base == "gloves":
        d.rounded_rectangle([cx - r * 0.6, cy - r * 0.2, cx + r * 0.6, cy + r], radius=s / 8, fill=(120, 80, 40, 255))
        for i in range(4):
            x = cx - r * 0.6 + i * r * 0.32
            d.rounded_rectangle([x, cy - r, x + r * 0.26, cy], radius=s / 16, fill=(120, 80, 40, 255))
        d.rounded_rectangle([cx - r * 1.0, cy - r * 0.1, cx - r * 0.55, cy + r * 0.5], radius=s / 16,
                            fill=(120, 80, 40, 255))
    elif base in ("lock", "LevelLock"):
        d.arc([cx - r * 0.5, cy - r, cx + r * 0.5, cy], 180, 360, fill=(90, 90, 90, 255), width=max(2, lw * 2))
        d.line([cx - r * 0.5, cy - r * 0.5, cx - r * 0.5, cy], fill=(90, 90, 90, 255), width=max(2, lw * 2))
        d.line([cx + r * 0.5, cy - r * 0.5, cx + r * 0.5, cy], fill=(90, 90, 90, 255), width=max(2, lw * 2))
        d.rounded_rectangle([cx - r * 0.8, cy - r * 0.1, cx + r * 0.8, cy + r], radius=s / 10, fill=GOLD)
        d.ellipse([cx - r * 0.15, cy + r * 0.25, cx + r * 0.15, cy + r * 0.55], fill=DARK)
    elif base in ("star", "star_trough"):
        import math
        pts = [(cx + (r if i % 2 == 0 else r * 0.45) * math.sin(i * math.pi / 5),
                cy - (r if i % 2 == 0 else r * 0.45) * math.cos(i * math.pi / 5)) for i in range(10)]
        d.polygon(pts, fill=GOLD if base == "star" else (90, 90, 90, 255))
    elif base == "skull":
        d.ellipse([cx - r * 0.8, cy - r, cx + r * 0.8, cy + r * 0.5], fill=(235, 235, 235, 255))
        d.rectangle([cx - r * 0.4, cy + r * 0.3, cx + r * 0.4, cy + r], fill=(235, 235, 235, 255))
        d.ellipse([cx - r * 0.55, cy - r * 0.4, cx - r * 0.1, cy + r * 0.05], fill=DARK)
        d.ellipse([cx + r * 0.1, cy - r * 0.4, cx + r * 0.55, cy + r * 0.05], fill=DARK)
    elif base == "clip":
        d.polygon([(cx - r * 0.4, cy - r), (cx + r * 0.2, cy - r), (cx + r * 0.5, cy + r), (cx - r * 0.1, cy + r)],
                  fill=STEEL)
        for i in range(3):
            y = cy - r * 0.9 + i * r * 0.2
            d.ellipse([cx - r * 0.35, y - r * 0.12, cx + r * 0.15, y + r * 0.12], fill=GOLD)
    elif base in ("radar", "map", "mark"):
        d.ellipse([cx - r, cy - r, cx + r, cy + r], fill=(20, 60, 30, 230), outline=(80, 220, 100, 255), width=lw)
        d.line([cx - r, cy, cx + r, cy], fill=(80, 220, 100, 255), width=1)
        d.line([cx, cy - r, cx, cy + r], fill=(80, 220, 100, 255), width=1)
    elif base == "marker":
        d.ellipse([cx - r, cy - r, cx + r, cy + r], fill=(255, 255, 255, 255))
    elif base == "arrow":
        d.polygon([(cx, cy - r), (cx + r * 0.7, cy + r), (cx, cy + r * 0.5), (cx - r * 0.7, cy + r)],
                  fill=(255, 255, 255, 255))
    elif base == "gift" or base == "pack":
        d.rectangle([cx - r, cy - r * 0.5, cx + r, cy + r], fill=(200, 40, 60, 255))
        d.rectangle([cx - r * 0.15, cy - r * 0.5, cx + r * 0.15, cy + r], fill=GOLD)
        d.rectangle([cx - r, cy - r * 0.1, cx + r, cy + r * 0.1], fill=GOLD)
        d.ellipse([cx - r * 0.6, cy - r, cx, cy - r * 0.4], outline=GOLD, width=lw)
        d.ellipse([cx, cy - r, cx + r * 0.6, cy - r * 0.4], outline=GOLD, width=lw)
    elif base in ("sound_on", "sound_off"):
        d.polygon([(cx - r, cy - r * 0.3), (cx - r * 0.4, cy - r * 0.3), (cx + r * 0.1, cy - r),
                   (cx + r * 0.1, cy + r), (cx - r * 0.4, cy + r * 0.3), (cx - r, cy + r * 0.3)], fill=DARK)
        if base == "sound_off":
            d.line([cx + r * 0.3, cy - r * 0.4, cx + r, cy + r * 0.4], fill=(200, 30, 30, 255), width=lw * 2)
            d.line([cx + r * 0.3, cy + r * 0.4, cx + r, cy - r * 0.4], fill=(200, 30, 30, 255), width=lw * 2)
        else:
            d.arc([cx - r * 0.2, cy - r * 0.6, cx + r * 0.6, cy + r * 0.6], 300, 60, fill=DARK, width=lw)
    elif base in ("cross", "cross_v", "cross_h"):
        d.rectangle([0, 0, w - 1, h - 1], fill=(255, 255, 255, 255))
    elif base in ("stick_bg", "stick"):
        fill = (255, 255, 255, 70) if base == "stick_bg" else (255, 255, 255, 150)
        d.ellipse([cx - r, cy - r, cx + r, cy + r], fill=fill, outline=(255, 255, 255, 200), width=lw)
    elif base == "fire":
        d.ellipse([cx - r, cy - r, cx + r, cy + r], fill=(200, 40, 30, 140), outline=(255, 255, 255, 200), width=lw)
        d.ellipse([cx - r * 0.45, cy - r * 0.45, cx + r * 0.45, cy + r * 0.45], outline=(255, 255, 255, 220), width=lw)
        d.line([cx - r * 0.7, cy, cx + r * 0.7, cy], fill=(255, 255, 255, 220), width=lw)
        d.line([cx, cy - r * 0.7, cx, cy + r * 0.7], fill=(255, 255, 255, 220), width=lw)
    elif base == "scope_icon":
        d.ellipse([cx - r, cy - r, cx + r, cy + r], outline=DARK, width=lw * 2)
        d.line([cx - r, cy, cx + r, cy], fill=DARK, width=lw)
        d.line([cx, cy - r, cx, cy + r], fill=DARK, width=lw)
    elif base == "cool":
        d.ellipse([cx - r, cy - r, cx + r, cy + r], fill=(60, 170, 230, 255))
        text_centered(d, w, h, "*", (255, 255, 255, 255), s * 0.8)
    elif base in ("competive", "zombie", "elite"):
        frame(d, w, h, fill=(60, 70, 80, 255))
        text_centered(d, w, h, {"competive": "VS", "zombie": "Z", "elite": "ELITE"}[base], (250, 250, 250, 255), s * 0.4)
    else:
        return False
    return True


def scope(d, w, h):
    """Black with a see-through circle (a fine cross-hair in it), for the sniper's view."""
    d.rectangle([0, 0, w - 1, h - 1], fill=(0, 0, 0, 255))
    r = min(w, h) * 0.46
    cx, cy = w / 2, h / 2
    d.ellipse([cx - r, cy - r, cx + r, cy + r], fill=(0, 0, 0, 0), outline=(0, 0, 0, 255), width=3)
    d.line([cx - r, cy, cx + r, cy], fill=(0, 0, 0, 255), width=1)
    d.line([cx, cy - r, cx, cy + r], fill=(0, 0, 0, 255), width=1)


def map_picture(img, n):
    """The level's layout from above: ground, wall, buildings and cover, north up."""
    layout = make_maps.LAYOUTS[n]
    w, h = img.size
    sx, sz = layout["size"]
    k = min(w / sx, h / sz) * 0.94
    d = ImageDraw.Draw(img)
    ground = {1: (196, 170, 120), 2: (200, 180, 140), 3: (120, 140, 100), 4: (150, 150, 150), 5: (110, 120, 130)}
    d.rectangle([0, 0, w - 1, h - 1], fill=(30, 30, 30, 255))

    def rect(x, z, bw, bd, fill):
        x0, x1 = w / 2 + (x - bw / 2) * k, w / 2 + (x + bw / 2) * k
        y0, y1 = h / 2 - (z + bd / 2) * k, h / 2 - (z - bd / 2) * k
        d.rectangle([x0, y0, x1, y1], fill=fill)

    rect(0, 0, sx, sz, ground.get(n, (150, 150, 120)) + (255,))
    for b in layout.get("buildings", []):
        rect(b[1], b[2], b[3], b[4], (120, 70, 50, 255))
    for c in layout.get("cover", []):
        rect(c[1], c[2], c[3], c[4], (80, 80, 80, 255))
    d.rectangle([w / 2 - sx / 2 * k, h / 2 - sz / 2 * k, w / 2 + sx / 2 * k, h / 2 + sz / 2 * k],
                outline=(60, 50, 40, 255), width=max(1, int(k)))


def picture(name, w, h):
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    m = re.fullmatch(r"map(\d)", name)
    if m and int(m.group(1)) in make_maps.LAYOUTS:
        map_picture(img, int(m.group(1)))
    elif name == "scope":
        scope(d, w, h)
    elif name in TITLES:
        words, color = TITLES[name]
        text_centered(d, w, h, words, color + (255,))
    elif name in GUN_OF:
        gun(d, w, h, GUN_OF[name], GOLD if "gold" in name or "glod" in name else STEEL)
    elif icon(d, w, h, name):
        pass
    elif name == "flash":
        d.rectangle([0, 0, w - 1, h - 1], fill=(255, 255, 255, 255))
    elif name in ("rays",):
        import math
        for i in range(12):
            a0, a1 = i * 30, i * 30 + 12
            d.pieslice([0, 0, w - 1, h - 1], a0, a1, fill=(255, 255, 255, 160))
    elif "bg" in name or name in ("panel", "dialog_bg", "banner", "loading_bg", "mask", "input"):
        d.rectangle([0, 0, w - 1, h - 1], fill=(45, 50, 60, 255), outline=(110, 120, 135, 255))
    elif name == "zoom_track":
        # The scope's zoom slider, lying along its length: a dark groove with a light rim, a tick
        # every tenth, a plus at its foot (the narrowest view, the closest look) and a minus at its
        # head (it is shown turned upright, its foot down).
        r = h // 2
        d.rounded_rectangle([0, 0, w - 1, h - 1], radius=r, fill=(35, 40, 50, 220), outline=(200, 205, 215, 255),
                            width=2)
        d.line([r, h / 2, w - 1 - r, h / 2], fill=(120, 130, 145, 255), width=max(2, h // 6))
        for i in range(1, 10):
            x = r + (w - 2 * r) * i / 10
            d.line([x, h * 0.25, x, h * 0.75], fill=(160, 170, 185, 255), width=1)
        m = h * 0.3
        cx = r * 0.5 + m
        d.line([cx - m, h / 2, cx + m, h / 2], fill=(255, 255, 255, 255), width=2)
        d.line([cx, h / 2 - m, cx, h / 2 + m], fill=(255, 255, 255, 255), width=2)
        d.line([w - 1 - r * 0.5 - 2 * m, h / 2, w - 1 - r * 0.5, h / 2], fill=(255, 255, 255, 255), width=2)
    elif name == "zoom_handle":
        # The slider's handle: a light knob with a dark rim and a ring in its middle.
        d.ellipse([1, 1, w - 2, h - 2], fill=(235, 238, 242, 255), outline=(40, 45, 55, 255), width=max(2, w // 12))
        d.ellipse([w * 0.3, h * 0.3, w * 0.7, h * 0.7], outline=(90, 100, 115, 255), width=max(2, w // 14))
    elif name == "blood_fill":
        # The health left: red on the bar's dark track, a lighter band along its top.
        d.rectangle([0, 0, w - 1, h - 1], fill=(205, 35, 35, 255))
        d.rectangle([0, 0, w - 1, max(0, h // 3 - 1)], fill=(235, 90, 80, 255))
    elif name == "bar_fill":
        # A bar's value, light over the bar's dark track (the "bar" frame below).
        d.rectangle([0, 0, w - 1, h - 1], fill=(250, 250, 250, 255))
    elif re.fullmatch(r"\d+", name) or name in ("NULL", "LevelNormal", "select", "selected", "slot"):
        frame(d, w, h, fill=(95, 105, 120, 255))
    else:
        # Frames: buttons, rows, tabs and boxes, plain under their white texts.
        frame(d, w, h)
    return img


def main():
    for entry in sorted(os.listdir(ROOT)):
        if not entry.endswith(".atlas.json"):
            continue
        atlas = entry[: -len(".atlas.json")]
        with open(os.path.join(ROOT, entry)) as f:
            sprites = json.load(f)["sprites"]
        folder = os.path.join(ROOT, atlas)
        os.makedirs(folder, exist_ok=True)
        wanted = {name + ".png" for name in sprites}
        for old in os.listdir(folder):
            if old.endswith(".png") and old not in wanted:
                os.remove(os.path.join(folder, old))
        for name, size in sprites.items():
            w, h = int(round(size["width"])), int(round(size["height"]))
            picture(name, w, h).save(os.path.join(folder, name + ".png"), optimize=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
