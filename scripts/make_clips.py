#!/usr/bin/env python3
"""Makes the game's sound clips from recipes: sox's synthesis for the effects
and the music, espeak-ng for the spoken lines.

    scripts/make_clips.py            remake every clip
    scripts/make_clips.py go win     remake these

Each clip descriptor assets/resources/Sounds/<name>.json keeps its name and
its length; the sound goes to Sounds/Samples/<name>.ogg (Ogg Vorbis, mono,
22050 Hz), cut or padded to exactly that length, and the descriptor names it
in "samples". The clips are committed, so a build never needs sox or
espeak-ng (Debian: apt-get install sox libsox-fmt-base espeak-ng); run this
only to change a sound. A descriptor without a recipe is an error: every
clip the content names must sound.
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SOUNDS = os.path.join(ROOT, "assets", "resources", "Sounds")
SAMPLES = os.path.join(SOUNDS, "Samples")
RATE = 22050


class Clip:
    """Work space of one clip: parts made in a temporary folder, mixed at their times."""

    def __init__(self, tmp, name, length):
        self.tmp, self.name, self.length = tmp, name, length
        self.parts = []  # (file, start seconds, gain dB)
        self.n = 0

    def _file(self):
        self.n += 1
        return os.path.join(self.tmp, "%s_%d.wav" % (self.name, self.n))

    def synth(self, seconds, synth, effects=(), at=0.0, gain=0.0):
        """A part made by `sox -n ... synth seconds <synth> <effects>`."""
        f = self._file()
        sox(["-n", "-r", str(RATE), "-c", "1", "-b", "16", f, "synth", fmt(seconds)] + synth.split() + list(effects))
        self.parts.append((f, at, gain))
        return self

    def speak(self, text, voice="en-us+m3", speed=160, pitch=45, effects=(), at=0.0, gain=0.0):
        """A spoken line: espeak-ng, then sox's effects (a radio band, a lower voice...)."""
        raw = self._file()
        subprocess.run(["espeak-ng", "-v", voice, "-s", str(speed), "-p", str(pitch), "-w", raw, text], check=True)
        f = self._file()
        # espeak-ng leaves silence at both ends: the line starts at once and ends with its last word.
        trim = ["silence", "1", "0.01", "0.5%", "reverse", "silence", "1", "0.01", "0.5%", "reverse"]
        sox([raw, "-r", str(RATE), "-c", "1", "-b", "16", f] + trim + list(effects))
        self.parts.append((f, at, gain))
        return self

    def write(self, out, effects=(), peak=-1.0, quality=None):
        """Mixes the parts, applies `effects`, normalises to `peak` dBFS and
        cuts or pads to the clip's exact length."""
        placed = []
        for f, at, gain in self.parts:
            p = self._file()
            sox([f, p, "pad", fmt(at), "0", "gain", fmt(gain)])
            placed.append(p)
        mixed = self._file()
        if len(placed) == 1:
            shutil.copy(placed[0], mixed)
        else:
            sox(["-m"] + sum((["-v", "1", p] for p in placed), []) + [mixed])
        made = float(subprocess.run(["soxi", "-D", mixed], check=True, capture_output=True, text=True).stdout)
        if made > self.length + 0.05:
            print("make_clips: %s: %.2f s of sound cut to %.2f s" % (self.name, made, self.length), file=sys.stderr)
        final = self._file()
        frames = int(round(self.length * RATE))
        sox([mixed, final] + list(effects) + ["gain", "-n", fmt(peak), "pad", "0", fmt(self.length),
                                             "trim", "0", "%ds" % frames])
        sox([final] + (["-C", str(quality)] if quality is not None else []) + [out])


def fmt(x):
    return ("%.4f" % x).rstrip("0").rstrip(".") if isinstance(x, float) else str(x)


def sox(args):
    subprocess.run(["sox", "-V1"] + args, check=True)


# ---- Recipes: each fills a Clip and gives the write() options -----------------------------------

def decay(seconds, power=3):
    """A fall to silence over `seconds`: a linear fade applied `power` times."""
    return ["fade", "t", "0", fmt(seconds), fmt(seconds)] * power


def shot(body, thump, tail, bright=5000, echo=0.0):
    """A gunshot: a burst of noise, a falling thump below it, a room's tail."""
    def make(c):
        c.synth(body, "whitenoise", ["lowpass", str(bright)] + decay(body, 4))
        c.synth(min(body * 1.5, c.length), "sine %d-%d" % (thump, thump // 3), decay(min(body * 1.5, c.length), 3), gain=-2)
        c.synth(min(tail, c.length), "brownnoise", ["lowpass", "900"] + decay(min(tail, c.length), 2), gain=-10)
        fx = ["reverb", "35", "50", "60"] if echo else []
        if echo:
            fx += ["echo", "0.8", "0.6", str(int(echo * 1000)), "0.3"]
        return {"effects": fx, "peak": -1.0}
    return make


def click(at, seconds=0.012, hp=1800, gain=0.0):
    return lambda c: c.synth(seconds, "whitenoise", ["highpass", str(hp)] + decay(seconds, 2), at=at, gain=gain)


def slide(at, seconds, lo=900, hi=3500, gain=-8.0):
    return lambda c: c.synth(seconds, "pinknoise", ["sinc", "%d-%d" % (lo, hi), "fade", "h", fmt(seconds / 3), fmt(seconds), fmt(seconds / 3)], at=at, gain=gain)


def ping(at, freqs, seconds, gain=0.0):
    """A metal ring: a few partials falling away together."""
    def make(c):
        for i, f in enumerate(freqs):
            c.synth(seconds, "sine %d" % f, decay(seconds, 3), at=at, gain=gain - 4 * i)
    return make


def parts(*makers, peak=-3.0, effects=()):
    def make(c):
        for m in makers:
            m(c)
        return {"peak": peak, "effects": list(effects)}
    return make


def mechanism(*times, hp=1800, slide_at=None, slide_for=0.15):
    """A magazine or a bolt: clicks at `times`, with a slide between."""
    makers = [click(t, hp=hp, gain=-i * 2.0) for i, t in enumerate(times)]
    if slide_at is not None:
        makers.append(slide(slide_at, slide_for))
    return parts(*makers, peak=-4.0)


def tone(freq, at, seconds, kind="sine", gain=0.0, shape=2):
    return lambda c: c.synth(seconds, "%s %s" % (kind, freq), decay(seconds, shape), at=at, gain=gain)


def notes(freqs, step, seconds, kind="pluck", peak=-4.0):
    """A short jingle: one note every `step` seconds."""
    return parts(*[tone(f, i * step, seconds, kind) for i, f in enumerate(freqs)], peak=peak)


def voice(text, v="en-us+m3", speed=160, pitch=45, fx=(), peak=-2.0):
    def make(c):
        c.speak(text, v, speed, pitch, list(fx))
        return {"peak": peak}
    return make


RADIO = ["highpass", "500", "lowpass", "2800", "overdrive", "12"]


def radio_line(text):
    def make(c):
        c.speak(text, "en-us+m1", 175, 35, RADIO, at=0.15)
        c.synth(c.length, "pinknoise", ["sinc", "400-3000"], gain=-26)
        click(0.0, 0.03, 600, -6)(c)
        return {"peak": -3.0}
    return make


def groan(start, end, seconds, rough=0.5, noise=-8, peak=-2.0, at=0.0, lp=1400):
    """A throat: a falling sawtooth, shaken and roughened, with breath through it."""
    def make(c):
        c.synth(seconds, "sawtooth %d-%d" % (start, end),
                ["tremolo", "9", str(int(rough * 80)), "overdrive", "20", "lowpass", str(lp),
                 "fade", "h", "0.05", fmt(seconds), fmt(seconds * 0.4)], at=at)
        c.synth(seconds, "brownnoise", ["bandpass", "500", "300h", "fade", "h", "0.05", fmt(seconds), fmt(seconds * 0.5)],
                at=at, gain=noise)
        return {"peak": peak}
    return make


def roar(start, end, seconds, peak=-1.5):
    return groan(start, end, seconds, rough=0.7, noise=-4, peak=peak, lp=1800)


def thud(freq=90, seconds=0.25, crunch=-10, peak=-3.0, at=0.0):
    def make(c):
        c.synth(seconds, "sine %d-%d" % (freq, freq // 2), decay(seconds, 3), at=at)
        c.synth(min(seconds, 0.08), "brownnoise", ["lowpass", "700"] + decay(min(seconds, 0.08), 2), at=at, gain=-3)
        c.synth(min(seconds, 0.05), "whitenoise", ["highpass", "2500"] + decay(min(seconds, 0.05), 2), at=at, gain=crunch)
        return {"peak": peak}
    return make


def step(lp, crunch, peak=-6.0):
    """One footstep: the heel's thud and the ground's grit."""
    def make(c):
        c.synth(0.09, "brownnoise", ["lowpass", str(lp)] + decay(0.09, 2))
        c.synth(0.14, "whitenoise", ["bandpass", "3000", "2000h"] + decay(0.14, 3), at=0.02, gain=crunch)
        return {"peak": peak}
    return make


def ricochet(start, end):
    def make(c):
        click(0.0, 0.02, 1200)(c)
        c.synth(0.45, "sine %d-%d" % (start, end), decay(0.45, 2), at=0.01, gain=-4)
        return {"peak": -4.0, "effects": ["reverb", "20"]}
    return make


def explosion(seconds):
    def make(c):
        c.synth(seconds, "brownnoise", ["lowpass", "700", "overdrive", "10"] + decay(seconds, 3))
        c.synth(seconds * 0.6, "sine 55-25", decay(seconds * 0.6, 2), gain=-2)
        c.synth(0.15, "whitenoise", ["lowpass", "3000"] + decay(0.15, 2), gain=-4)
        return {"peak": -0.5, "effects": ["reverb", "40"]}
    return make


def wind(seconds, lp, wobble, extra=None, peak=-26.0):
    def make(c):
        c.synth(seconds, "brownnoise", ["lowpass", str(lp), "tremolo", fmt(wobble), "60"])
        c.synth(seconds, "pinknoise", ["bandpass", str(lp * 2), str(lp) + "h", "tremolo", fmt(wobble * 1.7), "80"], gain=-10)
        if extra:
            extra(c)
        return {"peak": peak, "quality": 0, "effects": ["fade", "h", "0.5", fmt(seconds), "0.5"]}
    return make


def birds(times):
    return lambda c: [c.synth(0.12, "sine 3200-4200", decay(0.12, 1), at=t, gain=-6) for t in times]


def far_traffic(c):
    c.synth(c.length, "brownnoise", ["lowpass", "200", "tremolo", "0.08", "50"], gain=-4)


def menu_music(c):
    """Eight bars of A minor, F, C, G over a plucked arpeggio, played eight times."""
    chords = [(220.0, 261.63, 329.63), (174.61, 220.0, 261.63), (130.81, 164.81, 196.0), (196.0, 246.94, 293.66)]
    bar = 2.0
    for i, chord in enumerate(chords):
        at = i * bar
        for k, f in enumerate(chord):
            c.synth(bar, "triangle %.2f" % f, ["fade", "h", "0.3", fmt(bar), "0.5"], at=at, gain=-9)
        c.synth(bar, "sine %.2f" % (chord[0] / 2), ["fade", "h", "0.05", fmt(bar), "0.6"], at=at, gain=-6)
        for k in range(8):
            f = chord[k % 3] * (2 if k >= 3 else 1)
            c.synth(0.25, "pluck %.2f" % f, decay(0.25, 2), at=at + k * 0.25, gain=-8)
    return {"peak": -6.0, "quality": 0, "loop_of": 8.0}


RECIPES = {
    # Gunshots, by class: pistol, rifles, sub-machine gun, marksman and sniper rifles, shotgun, minigun.
    "pistolShoot": shot(0.12, 160, 0.5, 6000),
    "ak47Shoot": shot(0.14, 130, 0.3, 4500),
    "m4shoot": shot(0.12, 140, 0.3, 5500),
    "smgShoot": shot(0.09, 170, 0.45, 6500),
    "dmrShoot": shot(0.18, 110, 0.9, 4000, echo=0.25),
    "awpShoot": shot(0.22, 90, 1.0, 3500, echo=0.35),
    "spasShoot": shot(0.25, 80, 0.9, 3000),
    "sfgunShoot": shot(0.2, 90, 0.4, 3200),
    "m134-2": shot(0.06, 180, 0.12, 5000),
    "m134_spinup_0": parts(lambda c: c.synth(0.8, "sawtooth 40-380", ["lowpass", "1500", "fade", "h", "0.3", "0.8", "0.05"]),
                           lambda c: c.synth(0.8, "sine 600-2400", ["fade", "h", "0.4", "0.8", "0.05"], gain=-14), peak=-4.0),
    "m134_spindown": parts(lambda c: c.synth(1.669, "sawtooth 380-30", ["lowpass", "1500"] + decay(1.669, 2)),
                           lambda c: c.synth(1.669, "sine 2400-400", decay(1.669, 2), gain=-14), peak=-4.0),
    "knifeMiss": parts(lambda c: c.synth(0.4, "pinknoise", ["sinc", "900-4500", "fade", "h", "0.16", "0.4", "0.2"]), peak=-6.0),
    "grenadePin": parts(click(0.02, 0.01, 3000), ping(0.05, [4200, 6100], 0.2, -6), peak=-8.0),
    "knifeShoot1": parts(lambda c: c.synth(0.3, "pinknoise", ["sinc", "1500-6000", "fade", "h", "0.12", "0.3", "0.15"]), peak=-3.0),
    "dryFire": mechanism(0.0, 0.03, hp=2500),
    # Magazines, bolts, pump and shells.
    "pistolClipout": mechanism(0.02, 0.3, slide_at=0.06, slide_for=0.2),
    "pistolClipin": mechanism(0.25, 0.33, slide_at=0.02, slide_for=0.22),
    "ak37Clipout": mechanism(0.02, 0.28, hp=1400, slide_at=0.05, slide_for=0.22),
    "ak47Clipin": mechanism(0.32, 0.4, hp=1400, slide_at=0.05, slide_for=0.25),
    "m4clipout": mechanism(0.02, 0.26, slide_at=0.05, slide_for=0.2),
    "m4clipin": mechanism(0.3, 0.38, slide_at=0.04, slide_for=0.24),
    "smgClipout": mechanism(0.02, 0.3, hp=2200, slide_at=0.06, slide_for=0.2),
    "smgClipin": mechanism(0.3, 0.37, hp=2200, slide_at=0.05, slide_for=0.22),
    "dmrClipout": mechanism(0.02, 0.33, slide_at=0.06, slide_for=0.25),
    "dmrClipin": mechanism(0.34, 0.42, slide_at=0.05, slide_for=0.27),
    "awpClipout": mechanism(0.02, 0.35, hp=1500, slide_at=0.06, slide_for=0.28),
    "awpClipin": mechanism(0.4, 0.48, hp=1500, slide_at=0.06, slide_for=0.32),
    "m249Clipout": mechanism(0.02, 0.2, 0.5, hp=1300, slide_at=0.25, slide_for=0.25),
    "m249Clipin": mechanism(0.3, 0.55, 0.7, hp=1300, slide_at=0.05, slide_for=0.25),
    # The belt-fed guns' later steps: the belt laid on the tray, the feed cover shut, the charging handle.
    "beltLay": parts(slide(0.0, 0.3, 600, 2500, -4), click(0.32, hp=1100), click(0.4, hp=1100, gain=-4), peak=-5.0),
    "coverClose": parts(click(0.02, 0.02, 900), lambda c: thud(140, 0.18, -14, at=0.02)(c), peak=-3.0),
    "chargingHandle": mechanism(0.02, 0.32, hp=1000, slide_at=0.05, slide_for=0.26),
    "sfgunClipout": mechanism(0.02, 0.3, hp=1600, slide_at=0.05, slide_for=0.25),
    "sfgunClipin": mechanism(0.38, 0.46, hp=1600, slide_at=0.05, slide_for=0.3),
    "spasClipout": mechanism(0.02, 0.25, hp=1700, slide_at=0.05, slide_for=0.2),
    "spasInsertShell": mechanism(0.05, 0.2, hp=1200, slide_at=0.06, slide_for=0.12),
    "spasPump": mechanism(0.02, 0.3, hp=1000, slide_at=0.04, slide_for=0.3),
    "rifleBoltpull": mechanism(0.02, 0.3, hp=1200, slide_at=0.05, slide_for=0.25),
    "awpBoltpullback": mechanism(0.02, 0.28, hp=1100, slide_at=0.05, slide_for=0.22),
    "awpBoltpullforward": mechanism(0.02, 0.3, hp=1100, slide_at=0.04, slide_for=0.24),
    "shellCasing1": parts(ping(0.0, [3300, 4900, 6400], 0.18), ping(0.13, [3300, 4900], 0.15, -8), peak=-8.0),
    "shellCasing2": parts(ping(0.0, [3700, 5300, 7100], 0.16), ping(0.11, [3700, 5300], 0.14, -9), peak=-8.0),
    "sightsUp": parts(slide(0.0, 0.15, 400, 2500, 0), click(0.15, hp=2000, gain=-6), peak=-9.0),
    "sightsDown": parts(slide(0.0, 0.14, 400, 2500, 0), click(0.14, hp=2000, gain=-8), peak=-10.0),
    "switchSlight": mechanism(0.02, 0.18, hp=2000, slide_at=0.04, slide_for=0.12),
    "equip": parts(slide(0.0, 0.3, 700, 4000, 0), click(0.3, hp=1500), click(0.38, hp=1500, gain=-4), peak=-4.0),
    # Steps, hits and impacts.
    "footstep1": step(500, -12),
    "footstep2": step(420, -10),
    "footstep3": step(560, -14),
    "footstep4": step(380, -11),
    "hit1": thud(100, 0.35, -8),
    "hit2": thud(85, 0.35, -6),
    "hit3": thud(120, 0.35, -10),
    "ricochet1": ricochet(3400, 1300),
    "ricochet2": ricochet(2800, 900),
    "ricochet3": ricochet(4000, 1800),
    "zExplosion": explosion(1.6),
    "grenadeWarn": voice("Grenade!", "en-us+m3", 190, 50),
    # Zombies and bosses.
    "zombieRoar1": roar(95, 70, 1.6),
    "zombieRoar2": roar(110, 60, 2.1),
    "zombieRoar3": roar(85, 75, 1.8),
    "zombieAttack1": parts(lambda c: roar(140, 90, 0.5)(c), slide(0.1, 0.35, 1200, 6000, -4), peak=-2.0),
    "zombieAttack2": parts(lambda c: roar(130, 80, 0.6)(c), slide(0.15, 0.4, 1200, 6000, -4), peak=-2.0),
    "zombieHited": parts(lambda c: thud(90, 0.3)(c), lambda c: groan(160, 120, 0.3, at=0.05)(c), peak=-3.0),
    "zombieDie1": groan(120, 40, 1.2, rough=0.8),
    "zombieDie2": groan(110, 35, 1.4, rough=0.9),
    "bossRoar1": roar(65, 45, 2.6, peak=-0.5),
    "bossRoar2": roar(70, 40, 3.0, peak=-0.5),
    "bossAttack": parts(lambda c: roar(90, 55, 0.8)(c), lambda c: thud(60, 0.5, at=0.35)(c), peak=-0.5),
    "bossDie": groan(80, 25, 2.2, rough=1.0, peak=-0.5),
    # Gangsters' and the player's voices.
    "die1": groan(180, 90, 1.1, rough=0.4, noise=-12, lp=2200),
    "die2": groan(160, 70, 1.1, rough=0.5, noise=-12, lp=2200),
    "die3": groan(200, 100, 1.0, rough=0.4, noise=-12, lp=2200),
    "nice1": voice("Nice!"),
    "nice2": voice("Nice shot!"),
    "nice3": voice("Great shot!"),
    "goodone": voice("Good one!"),
    "go": voice("Go, go!", speed=190),
    "nextWave": voice("Next wave!", speed=170),
    "helpme1": voice("Help me!", "en-us+f3", 150, 70),
    "helpme2": voice("Please, help!", "en-us+f2", 165, 65),
    "thanks1": voice("Thank you!", "en-us+f3", 150, 70),
    "thanks2": voice("Thanks so much!", "en-us+f2", 175, 65),
    "radio": radio_line("Alpha team, move in."),
    "defuse": parts(tone(1500, 0.0, 0.08, "square", -10), tone(1500, 0.25, 0.08, "square", -10),
                    lambda c: c.speak("Bomb defused.", "en-us+m3", 160, 40, at=0.55), peak=-2.0),
    "warning": parts(*[tone(880, t, 0.18, "square", -4, 1) for t in (0.0, 0.3, 0.6)], peak=-6.0),
    # The display: clicks, purchases, results.
    "button": parts(tone(1250, 0.0, 0.06, shape=2), click(0.0, 0.006, 3000, -10), peak=-8.0),
    "kehuanBtn": parts(tone(900, 0.0, 0.08), tone(1350, 0.06, 0.1), peak=-8.0),
    "back": parts(lambda c: c.synth(0.12, "sine 900-500", decay(0.12, 2)), peak=-8.0),
    "cBtn": parts(tone(1050, 0.0, 0.07), tone(1575, 0.08, 0.1), peak=-8.0),
    "buyBullet": parts(click(0.0, hp=1500), click(0.08, hp=1500), ping(0.18, [2637, 3951], 0.35), peak=-5.0),
    "moneytake": parts(ping(0.0, [2093, 3136], 0.25), ping(0.12, [2637, 3951], 0.35), peak=-5.0),
    "outStar": notes([2093, 1760, 1568, 1319], 0.12, 0.35, "sine"),
    "unlock": notes([1047, 1319, 1568, 2093], 0.12, 0.5),
    "upgrade": notes([523, 659, 784, 1047, 1319], 0.1, 0.6),
    "upgrading": parts(lambda c: c.synth(2.0, "sine 300-1200", ["tremolo", "12", "60", "fade", "h", "0.1", "2.0", "0.3"]),
                       lambda c: c.synth(2.0, "square 150-600", ["lowpass", "1200", "fade", "h", "0.1", "2.0", "0.3"], gain=-12),
                       peak=-8.0),
    "drinkMedical": parts(*[lambda c, t=t: c.synth(0.18, "sine 420-180", decay(0.18, 1), at=t) for t in (0.15, 0.55, 0.95)],
                          peak=-6.0),
    "heart_beatSound": parts(tone(55, 0.0, 0.16, shape=2), tone(50, 0.24, 0.2, shape=2, gain=-3), peak=-3.0),
    "win": notes([523, 659, 784, 1047, 784, 1047], 0.22, 1.6),
    "win1": notes([659, 784, 988, 1319], 0.25, 1.5),
    "lost": notes([440, 415, 392, 330], 0.45, 1.5),
    "lost1": notes([392, 349, 311], 0.5, 1.4),
    # Background: the menu's music and the level's ambience.
    "menuSound": menu_music,
    "ambience1": wind(20.0, 400, 0.15),
    "ambience2": wind(20.0, 600, 0.22, far_traffic),
    "surrounding1": wind(12.0, 350, 0.2),
    "surrounding2": wind(12.0, 500, 0.25, birds([1.5, 1.65, 5.2, 5.35, 9.1])),
    "surrounding3": wind(12.0, 300, 0.12, far_traffic),
}


def make(name, tmp):
    path = os.path.join(SOUNDS, name + ".json")
    with open(path) as f:
        desc = json.load(f)
    length = float(desc["length"])
    if name not in RECIPES:
        sys.exit("make_clips: no recipe for %s (every clip the content names must sound)" % name)
    c = Clip(tmp, name, length)
    opts = RECIPES[name](c) or {}
    loop = opts.pop("loop_of", None)
    out = os.path.join(SAMPLES, name + ".ogg")
    if loop:  # one round, repeated to the clip's length
        c.length = loop
        one = os.path.join(tmp, name + "_round.wav")
        c.write(one, opts.get("effects", ()), opts.get("peak", -1.0))
        sox([one, "-r", str(RATE), "-C", str(opts.get("quality", 2)), out, "repeat", str(int(length / loop) - 1)])
    else:
        c.write(out, opts.get("effects", ()), opts.get("peak", -1.0), opts.get("quality", 2))
    desc["samples"] = "Sounds/Samples/" + name
    with open(path, "w") as f:
        f.write(json.dumps(desc) + "\n")


def main():
    names = sys.argv[1:] or sorted(n[:-5] for n in os.listdir(SOUNDS) if n.endswith(".json"))
    os.makedirs(SAMPLES, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        for name in names:
            make(name, tmp)
            print("made", name)


if __name__ == "__main__":
    main()
