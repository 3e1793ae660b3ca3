#pragma once
// The immediate-mode GUI: overlays drawn by code every frame, in screen
// pixels with the origin at the top-left corner, y down.
//
// Calls work only in the GUI pass (the UI system's gui() and components'
// onGui hooks, once per frame after the late-frame hooks); elsewhere they draw
// nothing, return false and log an error. Each pass is recorded (the headless
// back-end draws nothing), so tests and the screen dump can see it.
//
// A button is clicked when a pointer went down and came up inside it since the
// previous GUI pass. Each pointer release clicks at most one button: the first
// one drawn that contains it. GUI buttons see the pointer independently of the
// retained toolkit and the canvases, except under a modal overlay: a press
// made while a screen-wide blocker (UiBlocker) is up reaches no GUI button.
#include <memory>
#include <string>
#include <string_view>

#include "engine/ui/UiGeometry.h"

namespace engine {

class Texture;

struct GuiItem {
    enum class Kind { Label, Button, ImageButton, Texture };
    Kind kind = Kind::Label;
    Rect rect;
    std::string text;
    std::shared_ptr<Texture> texture;
    bool clicked = false;  // buttons: true when the call returned true
};

class Gui {
public:
    static void label(const Rect& rect, std::string_view text);
    static bool button(const Rect& rect, std::string_view text);
    static bool imageButton(const Rect& rect, std::shared_ptr<Texture> image);
    static void drawTexture(const Rect& rect, std::shared_ptr<Texture> image);
};

// The name a texture shows under in the screen dump ("none" for null).
std::string uiTextureName(const Texture* texture);

}  // namespace engine
