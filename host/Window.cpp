#include "host/Window.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "engine/core/World.h"
#include "engine/io/Device.h"
#include "engine/ui/UiWidget.h"
#include "game/LevelState.h"
#include "player/FPSTexts.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STBIW_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace host {

std::unique_ptr<Window> Window::open(int width, int height, std::string& error) {
    // Ctrl-C and SIGTERM are the program's to handle (it says what was saved
    // and ends the run), not a close of the window.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("no display to open a window on: ") + SDL_GetError();
        return nullptr;
    }
    // Without a display SDL falls back to drawing off screen, where no one
    // would see the window: that is a run without a display, said as much
    // (unless SDL_VIDEODRIVER asks for it by name).
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) && !(asked && *asked)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        error = "no display to open a window on (DISPLAY is not set; xvfb-run gives one)";
        return nullptr;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    std::unique_ptr<Window> w(new Window);
    w->window_ = SDL_CreateWindow("zkgame", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                  SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w->window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        return nullptr;
    }
    // Frames come as the world steps; waiting for the screen's refresh would
    // slow a fixed-step run for nothing.
    SDL_GL_SetSwapInterval(0);
    if (!w->font_.load(fontFile(), error)) return nullptr;
    try {
        w->batch_ = std::make_unique<Batch2D>();
        w->scene_ = std::make_unique<SceneDraw>();
        w->ui_ = std::make_unique<UiDraw>(w->font_);
    } catch (const std::exception& e) {
        error = e.what();
        return nullptr;
    }
    w->followSize();
    // Text events come only while a text field has the focus (pollEvents).
    SDL_StopTextInput();
    return w;
}

Window::~Window() {
    ui_.reset();
    scene_.reset();
    batch_.reset();
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Window::followSize() {
    SDL_GL_GetDrawableSize(window_, &width_, &height_);
    if (width_ > 0 && height_ > 0 &&
        (engine::Device::screenWidth() != width_ || engine::Device::screenHeight() != height_))
        engine::Device::setScreenSize(width_, height_);
}

SceneStats Window::draw(engine::World& world) {
    SceneStats stats = scene_->draw(world, width_, height_);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    batch_->begin(width_, height_);
    tellDesktopControls(world);
    stats.particles += ui_->draw(world, *batch_, height_);
    if (showControls_ && !ownList_) drawControls();
    if (showFps_) drawFps();
    batch_->end();
    return stats;
}

// A level's hint in a window names the desktop's controls (the touch hint
// says where to drag), and so does the first-person rig's F1 list. Looked for
// a few times a second: a level's display comes and goes with its scene.
void Window::tellDesktopControls(engine::World& world) {
    if (++sinceHintLook_ < 20) return;
    sinceHintLook_ = 0;
    if (engine::Object* panel = world.find("YDPanel"))
        for (engine::Object* c : panel->children())
            if (auto* label = c->getComponent<engine::UiLabel>(); label && label->text != kDesktopHint)
                label->text = kDesktopHint;
    // The first-person rig's own list shows the window's controls in its place.
    HelpText* help = world.findComponent<HelpText>();
    ownList_ = help != nullptr;
    if (auto* label = help ? help->getComponent<engine::UiLabel>() : nullptr;
        label && label->text == HelpText::kControls)
        label->text = controlsText();
}

// The F1 list: the key map's rows on a dark panel, at the first-person rig's
// offsets from the lower-left corner (0.0425 of the width, 0.075 of the
// height), a line a thirty-fifth of the window's height.
void Window::drawControls() {
    const std::string text = controlsText();
    const float pixels = std::max(12.0f, static_cast<float>(height_) / 35);
    float wide = 0;
    int lines = 0;
    for (std::size_t at = 0; at <= text.size(); ++lines) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        wide = std::max(wide, font_.width(std::string_view(text).substr(at, end - at), pixels));
        at = end + 1;
    }
    const engine::Rect box{0.0425f * static_cast<float>(width_), 0.075f * static_cast<float>(height_), wide + pixels,
                           static_cast<float>(lines) * pixels * 1.15f + pixels};
    batch_->rect(box, engine::Color{0, 0, 0, 0.7f});
    const engine::Rect inner{box.x + pixels / 2, box.y + pixels / 2, box.width - pixels, box.height - pixels};
    font_.draw(*batch_, text, inner, pixels, engine::Color{1, 1, 1, 1}, TextAlign::Left);
}

void Window::drawFps() {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f fps", static_cast<double>(fps_));
    // In the upper-left corner, the text a thirtieth of the window's height, on a dark band.
    const float pixels = std::max(14.0f, static_cast<float>(height_) / 30);
    const engine::Rect box{pixels * 0.3f, static_cast<float>(height_) - pixels * 1.4f,
                           font_.width(text, pixels) + pixels * 0.4f, pixels * 1.2f};
    batch_->rect(box, engine::Color{0, 0, 0, 0.55f});
    font_.draw(*batch_, text, box, pixels, engine::Color{1, 1, 0.4f, 1}, TextAlign::Center);
}

void Window::countFrame() {
    const Uint64 now = SDL_GetPerformanceCounter(), rate = SDL_GetPerformanceFrequency();
    if (fpsSince_ == 0) fpsSince_ = now;
    ++fpsFrames_;
    const double seconds = static_cast<double>(now - fpsSince_) / static_cast<double>(rate);
    if (seconds >= 0.5) {
        fps_ = static_cast<float>(fpsFrames_ / seconds);
        fpsFrames_ = 0;
        fpsSince_ = now;
    }
}

void Window::present() {
    SDL_GL_SwapWindow(window_);
    countFrame();
}

bool Window::pollEvents(engine::World& world) {
    bool open = true;
    input_.beginFrame(world);
    // The keys type while a text field has the focus: the text events are on then.
    if (input_.typing() != (SDL_IsTextInputActive() == SDL_TRUE))
        input_.typing() ? SDL_StartTextInput() : SDL_StopTextInput();
    // The pointer is held while a level plays (the mouse looks) and free on a
    // pause, a panel or a menu; where relative mode is refused it stays free.
    const bool hold = focused_ && LevelState::InputLive();
    if (hold != input_.held()) {
        if (!hold) SDL_SetRelativeMouseMode(SDL_FALSE);
        if (!hold || SDL_SetRelativeMouseMode(SDL_TRUE) == 0) input_.setHeld(world, hold);
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) open = false;
        else if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) followSize();
        else if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) focused_ = false;
        else if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) focused_ = true;
        else {
            if (e.type == SDL_KEYDOWN && !e.key.repeat && engineKey(e.key.keysym.sym) == kFpsKey) showFps_ = !showFps_;
            if (e.type == SDL_KEYDOWN && !e.key.repeat && engineKey(e.key.keysym.sym) == kControlsKey)
                showControls_ = !showControls_;
            input_.event(world, e, width_, height_);
        }
    }
    return open;
}

bool Window::saveScreenshot(const std::string& path, std::string& error) {
    std::vector<unsigned char> rgb(static_cast<std::size_t>(width_) * height_ * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width_, height_, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    // GL rows run bottom to top; a PNG's top to bottom.
    stbi_flip_vertically_on_write(1);
    std::filesystem::path target(path);
    std::filesystem::path temp = target;
    temp += ".part";
    if (!stbi_write_png(temp.string().c_str(), width_, height_, 3, rgb.data(), width_ * 3)) {
        std::error_code ec;
        std::filesystem::remove(temp, ec);
        error = "cannot write " + temp.string();
        return false;
    }
    std::error_code ec;
    std::filesystem::rename(temp, target, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
        error = "cannot write " + path + ": " + ec.message();
        return false;
    }
    return true;
}

}  // namespace host
