#pragma once
// The screen as a person reads it: what is drawn and can be pressed, checked
// for the faults that make a screen unreadable (the `check-layout` step of a
// UI script, run over every screen at the phone and desktop sizes by the
// layout tests in tests/app).
//
// It reads the drawn rectangles (pixels) of what is visible now: shown,
// active, not wholly clipped away, not transparent, and not beneath a
// screen-wide blocker. A fault is one of:
//   overlap       two pressable elements (buttons, sliders) share more than
//                 kOverlapSlack pixels each way, neither inside the other's
//                 object
//   off screen    a pressable element lies partly outside the screen
//   not clipped   an element of a list (four or more pressable siblings of one size) lies
//                 partly off screen or over another pressable element, and no
//                 clipping panel holds the list
//   outside clip  a pressable element outside any scrolled list lies partly
//                 outside the clip region of the panel that clips it
//   no words      a button shows neither text nor a picture of its own (a
//                 sprite whose name says what it is, not a frame such as
//                 "button" or "row")
// What lies wholly under an opaque picture drawn over it is not seen and is
// not checked, but for "under"; an overlap that such a picture hides is none.
//   covered text  a text with a picture of its own panel drawn over it (a
//                 bar, an icon; a dialog's panel may lie over a screen's texts)
//   bare number   a number on screen with no caption or picture beside it
//                 (within half its height) to say what it counts
//   run together  a number run into the word that says what it counts, with
//                 no space between ("19990Coins")
//   under         a pressable element wholly under something opaque drawn over
//                 it (a dialog) that still takes the presses made there
//   stacked       a pressable element under another one of the same place and
//                 size (within kOverlapSlack): two controls where one is seen
// With the game standing still (a paused level) the screen beneath the dialog
// is out of play: its controls are not "under" the dialog, nor an "overlap"
// with the dialog's own elements; those are still checked among themselves.
#include <string>
#include <vector>

namespace engine {
class World;
}

namespace app {

constexpr float kOverlapSlack = 2;  // pixels: touching edges are not an overlap

// The faults of the screen as it is now, one line each ("overlap: A and B"),
// in hierarchy order; empty when the screen reads well.
std::vector<std::string> layoutFaults(engine::World& world);

}  // namespace app
