#pragma once
// What `zkgame` asks of the desktop host: a few command-line options and one
// call that puts a window on a world.
//
//   --window             play in a window (plain `zkgame` does when there is a display)
//   --screenshot FILE    write the window's picture to FILE (a PNG) and end the run;
//                        implies --window
//   --at SECONDS         when to take it: after that many seconds of the run (default 1)
//
// With a window the world is drawn after every step and the window's mouse,
// touches and keys become the world's input; the steps themselves are as
// they would be without it, so a fixed-step run plays the same game.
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
};

// Takes the window's options out of argv (the rest stays in order for the
// command's own parser). 0, or 2 with a message for a bad value.
int takeWindowOptions(int& argc, char** argv);
WindowOptions& windowOptions();
// True when a display is there to open a window on (X11 or Wayland).
bool displayAvailable();

// When a window is wanted, opens it (once per run) and draws the world in it
// from now on. False, with the reason on stderr, when it cannot open; true
// and nothing done when no window is wanted.
bool attachWindow(engine::World& world);

}  // namespace host
