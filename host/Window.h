#pragma once
// The desktop window: SDL2 with an OpenGL 3.3 core context (Mesa's software
// renderer where there is no GPU). Each frame of the world it draws the
// scene, then the 2D screens over it, shows the picture, and hands the
// events that came in to the world's input for its next frame.
//
// The engine's screen is the window's drawable size: Device::setScreenSize
// follows the window, and the UI lays itself out again when it changes.
#include <SDL.h>

#include <memory>
#include <string>

#include "host/Batch2D.h"
#include "host/Font.h"
#include "host/InputFeed.h"
#include "host/SceneDraw.h"
#include "host/UiDraw.h"

namespace engine {
class World;
}

namespace host {

class Window {
public:
    // Opens a width x height window; nullptr with why in `error` (no display,
    // no OpenGL 3.3, no font).
    static std::unique_ptr<Window> open(int width, int height, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Draws one frame of the world into the back buffer (not yet shown).
    SceneStats draw(engine::World& world);
    // Shows the frame drawn.
    void present();
    // Takes the events that came in: input for the world's next frame;
    // false once the window was closed.
    bool pollEvents(engine::World& world);
    // The frame drawn last as a PNG file (written whole or not at all);
    // false with why in `error`.
    bool saveScreenshot(const std::string& path, std::string& error);

    int width() const { return width_; }
    int height() const { return height_; }
    // The frame rate in the window's corner: on, off, and the F3 key's toggle.
    void showFps(bool on) { showFps_ = on; }
    // Frames shown a second, over the last half second or so; 0 before that.
    float fps() const { return fps_; }

private:
    Window() = default;
    void followSize();
    void countFrame();
    void drawFps();
    void drawControls();
    void tellDesktopControls(engine::World& world);

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    int width_ = 0, height_ = 0;
    Font font_;
    std::unique_ptr<Batch2D> batch_;
    std::unique_ptr<SceneDraw> scene_;
    std::unique_ptr<UiDraw> ui_;
    InputFeed input_;
    bool focused_ = true;  // the pointer is held only while the window has the focus
    bool showFps_ = false;
    bool showControls_ = false;  // the F1 list (where the scene has no list of its own)
    bool ownList_ = false;       // the scene's first-person rig shows its own F1 list
    int sinceHintLook_ = 0;
    float fps_ = 0;
    Uint64 fpsSince_ = 0;
    int fpsFrames_ = 0;
};

}  // namespace host
