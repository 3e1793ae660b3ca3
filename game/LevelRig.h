#pragma once
// What the heads-up display's buttons ask of the player's rig. The rig of
// the level (player/: the arm-model controller or the first-person weapon
// set) implements it and registers itself while it is the level's rig; the
// display (screens/) calls it through LevelRig::current(), so it includes
// nothing of player/.
//
// With no rig registered the stand-in holds the pressed buttons in
// LevelState::controls, where the first-person rig's body reads them, and
// does nothing else. One thread: the main thread.

class LevelRig {
public:
    virtual ~LevelRig() = default;

    // ---- The held-button controls (the defaults hold them in LevelState::controls) ----
    virtual void Reload();
    virtual void Jump();
    virtual void Crouch();

    // ---- The gun in hand ----
    // Whether the gun in hand may be put away now (not mid-reload or mid-throw).
    virtual bool CanChangeGun() const { return true; }
    // The profile's current gun (`gun`, a catalogue index) was changed: the
    // rig takes it in hand.
    virtual void TakeGun(int /*gun*/) {}
    // Whether the display redraws its counters as soon as the grenade is
    // taken (the arm rig), or when the rig has drawn it.
    virtual bool RedrawsOnTake() const { return false; }
    // Spare clips of `gun` were bought: its ammunition shows them.
    virtual void ClipsBought(int /*gun*/) {}

    // ---- The scope ----
    // The zoom button; true when the rig's own scope took it (the arm rig),
    // false to let the display raise its own.
    virtual bool Zoom() { return false; }
    // Whether the rig's scope looks through GameR::fov, which the zoom
    // slider sets and the rig shows (the arm rig).
    virtual bool ScopeOnSlider() const { return false; }
    // ... and whether that slider is up now (sights raised, or left for a shot).
    virtual bool SliderShown() const { return false; }
    // The slider moved: the rig's scope follows GameR::fov.
    virtual void SliderMoved() {}
    // The gun's own zoom, degrees (the first-person gun's scope).
    virtual void SetGunZoom(float /*fov*/) {}
    // Shows or hides the held gun's model under the scope; false when the
    // rig holds no gun model.
    virtual bool ShowGunModel(bool /*show*/) { return false; }

    // ---- The decoy ----
    // Whether a decoy leaves from the main camera along the view (the
    // first-person rig), rather than from the body.
    virtual bool ThrowsFromView() const { return false; }

    // The registered rig, or the stand-in.
    static LevelRig& current();
    // Registers (or, with nullptr, removes) the rig. Not owned.
    static void set(LevelRig* rig);
    // Removes `rig` if it is the registered one (a rig going away).
    static void unset(const LevelRig* rig);
};
