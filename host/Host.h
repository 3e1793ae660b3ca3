#pragma once
// What `zkgame` asks of the desktop host: a few command-line options and one
// call that puts a window on a world.
//
//   --window             play in a window (plain `zkgame` does when there is a display)
//   --screenshot FILE    write the window's picture to FILE (a PNG) and end the run;
//                        implies --window
//   --at SECONDS         when to take it: after that many seconds of the run (default 1)
//   --size WxH           the screen's size in pixels: the window's with a window
//                        (default 1280x720), the screen the game lays out on without
//                        one (default 800x480); --screen WxH is the same option
//   --show-fps           show the frame rate in the window's corner (F3 shows and hides it)
//
// With a window the window's mouse, touches and keys become the world's
// input and the world's steps keep to the wall clock (a step of 1/60 s waits
// until its time; frames are drawn as the machine manages, steps that fall
// behind are not drawn); the steps themselves are as they would be without
// it, so a fixed-step run plays the same game. A run that asked for
// --headless is not paced: it steps as fast as it can and draws every step.
#include <string>

namespace engine {
class World;
}

namespace host {

struct WindowOptions {
    bool window = false;
    std::string screenshot;  // empty: none
    float at = 1;            // seconds of the run
    int width = 1280, height = 720;
    bool sized = false;  // --size (or --screen) was given
    bool showFps = false;
    bool paced = true;  // the steps keep to the wall clock; the program clears it for --headless
};

// Takes the window's options out of argv (the rest stays in order for the
// command's own parser). 0, or 2 with a message for a bad value.
int takeWindowOptions(int& argc, char** argv);
WindowOptions& windowOptions();
// The window's controls, a line each ("W or Up : walk forward") after `indent`
// (host/KeyMap.h, the one key map).
std::string desktopControls(const char* indent);

// True when a display is there to open a window on (X11 or Wayland).
bool displayAvailable();

// When a window is wanted, opens it (once per run) and draws the world in it
// from now on. False, with the reason on stderr, when it cannot open; true
// and nothing done when no window is wanted.
bool attachWindow(engine::World& world);

}  // namespace host
