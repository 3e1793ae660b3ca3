#pragma once
// `zkgame --script FILE`: drives the running game through its screens, one
// step a line, with the touches a person's finger makes.
//
//   click NAME          tap the button of that object name (or path "a/b") at its centre; a button
//                       drawn by code (the promotion rows), by the file name of its picture; a text
//                       field, which the tap gives the keyboard's focus
//   type TEXT           type TEXT (the rest of the line; "in quotes" to keep blanks at its ends) on
//                       the keyboard into the text field that has the focus, as a window's text
//                       events do; the field keeps what its rules take (a number field: digits)
//   hold NAME SECONDS   a finger held on the button NAME for SECONDS of game time, then lifted
//   slide NAME V        press and lift a finger on the slider NAME at V (0 to 1) of its width
//   stick X Y SECONDS   a finger on the joystick pushed to X, Y (-1 to 1 of full deflection,
//                       Y forward) for SECONDS of game time, then lifted
//   look DX DY          a finger dragged DX, DY pixels on the view's side of the screen, then lifted
//   wait SECONDS        let that much game time pass
//   back                tap the back key
//   dump                print the screen (as --dump-ui does)
//   check-layout        the screen must read well: no pressable elements over each other or
//                       off screen, lists clipped, every button and number saying what it is
//                       (app/LayoutCheck.h lists the faults)
//   expect-state N      the game state must be N
//   expect-text NAME T  the label (or text field) on NAME must show T (the rest of the line)
//   expect-shown NAME   the widget NAME must be on the screen; expect-hidden: must not
//   expect-view fov D   the level's view must have a field of view of D degrees (within 0.1)
//   expect-view height M  ... its camera M metres above the ground under it (within 0.05);
//                       "expect-view height > M": more than M
//   mark-view           remember where the view is and where it looks, for:
//   expect-view moved > M   the camera M metres or more (on the ground plane) from the mark
//   expect-view turned > D  the view turned more than D degrees from the mark
//   expect-sound OBJECT CLIP...  the sound channels on the object OBJECT must have played
//                       exactly these clips, in this order, since the previous expect-sound
//                       step (or the script's start)
//   expect-turn NAME D  the widget NAME must be drawn turned D degrees counter-clockwise from
//                       upright on the screen (within 1; whole turns alike)
//   expect-particles NAME S V  the particle system on the object NAME must start its particles
//                       S across, moving at V a second (within 1% each)
//   expect-log T        the play log's world lines (as `zkgame play --log` prints them) of
//                       what happened so far must hold T
//   rig arm|fps         the levels the screens start from now on are played on this rig
//                       (as `zkgame play --path` chooses it)
//   play [arm|fps]      the scripted player plays the running level until it ends
//   expect-quit         the game must have quit (asked to end the application) at the step
//                       before; a script that quits ends with this step
//
// Blank lines and lines starting with '#' are skipped. The first failing step
// stops the run with its line number and the buttons on the screen. A script
// has budgets, and one past them is stopped with the line that passed them: a
// line is at most 1000 characters, its waits, holds and sticks ask for at most
// 4 hours of game time in all (checked before the first step runs) and the
// whole run takes no more, and its dumps print at most 16 MiB. Once the game
// has quit, no step but expect-quit runs: a script that goes on, or ends
// without it, fails at the step that quit.
#include <iosfwd>
#include <string>

namespace engine {
class World;
}

namespace app {

// The steps of a whole script; false with `error` ("line N: ...") on the first bad line.
struct UiScriptResult {
    bool ok = true;
    std::string error;
};

// Runs `script` (its text) against the world, printing `dump` output to `out`.
UiScriptResult runUiScript(engine::World& world, const std::string& script, std::ostream& out);

}  // namespace app
