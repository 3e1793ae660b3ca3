#pragma once
// The UI's part in the frame, the pointer's routing to buttons and sliders,
// the scripted player's driver, and the screen dump.
//
// In the frame: beginFrame re-places anchors when the screen size changed and
// routes this frame's touches and left mouse button (engine::Input) to the UI; afterFrameHooks advances
// the tweens; gui() opens the immediate-mode GUI pass (components' onGui hooks
// follow) and endFrame closes it.
//
// Pointer routing: a press is hit-tested against the pressable elements
// (buttons, sliders) that are active and enabled, shown (not under a canvas
// that is off) and not clipped away at that point; the topmost one gets it
// (see UiLayout::Order). Drags go to the element that took the press; the
// release goes to it too, with a click when the pointer is still over it.
// Disabled and hidden buttons take no part, so a press passes through them to
// what lies beneath. A button under a screen-wide blocker (UiBlocker) cannot be
// reached by a finger, so the scripted driver does not find it either; nor
// can an immediate-mode GUI button: a press made while a blocker is up never
// reaches the GUI pass.
//
// Typing: a tap on a text field (UiTextInput) gives it the keyboard's focus;
// each frame the text typed (Input::inputString(), which the window's text
// events and the UI scripts' `type` step both queue) goes to the field that
// has it. A press anywhere but on that field ends the typing, and so does the
// field leaving the screen (hidden, switched off, under a blocker).
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/World.h"
#include "engine/ui/Gui.h"
#include "engine/ui/UiElement.h"

namespace engine {

class Tween;
class UiAnchor;
class UiButton;
class UiTextInput;

// What the scripted driver throws when the screen does not hold what it was asked for.
struct UiError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class UiSystem : public System {
public:
    explicit UiSystem(World& world);
    ~UiSystem() override;

    // ---- Frame ----
    void beginFrame() override;
    void afterFrameHooks() override;
    void gui() override;
    void endFrame() override;

    // ---- Pointer (pixels, origin lower-left) ----
    static constexpr int kMousePointer = -1;
    // `id` tells fingers apart (the mouse is kMousePointer). Events are routed at once;
    // the immediate-mode GUI sees releases at its next pass.
    void pointerDown(int id, Vec2 pixel);
    void pointerMove(int id, Vec2 pixel);
    void pointerUp(int id, Vec2 pixel);
    // The pointer went away (a cancelled touch): release without a click.
    void pointerCancel(int id);
    // Down and up at one place.
    void tap(Vec2 pixel);
    // The topmost pressable element at the pixel, nullptr if none.
    UiElement* hitTest(Vec2 pixel);

    // ---- Typing ----
    // The text field that has the keyboard's focus, nullptr when none.
    UiTextInput* textFocus() const;
    // Gives the field the focus (nullptr: nobody types).
    void setTextFocus(UiTextInput* field);

    // ---- Scripted driver ----
    // The topmost button that is active, enabled, shown and not clipped away,
    // with that object name (or object path "a/b/c"). Throws UiError naming the
    // buttons there are when there is none.
    UiButton& button(std::string_view name);
    // Press, release and click that button as a finger would (press then
    // release over it: a click).
    void click(std::string_view name);
    // Presses it and holds until release(name), which lifts the finger over it
    // (release, then click). Throws when release names no held button.
    void press(std::string_view name);
    void release(std::string_view name);
    // A component of type T, active and enabled, on an object of that name or
    // path; throws UiError when there is none.
    template <class T>
    T& find(std::string_view name) {
        for (Object* o : candidates(name))
            for (T* t : o->getComponents<T>())
                if (t->isActiveAndEnabled()) return *t;
        throw UiError(notFound(name, T::staticClass().name.c_str()));
    }
    // Taps the immediate-mode GUI button with that text from the last GUI
    // pass; it reports the click at the next pass. Throws when there is none,
    // or when a screen-wide blocker covers the GUI.
    void clickGui(std::string_view text);

    // The object of the button whose receivers are running, nullptr outside a
    // button event. Nested events restore the outer button afterwards.
    static Object* currentButton();
    // Told of every button event as it starts, before any receiver runs: the
    // game publishes the clicked button's name from here, for every handler.
    // One observer; a later call replaces it.
    static void setButtonObserver(void (*observer)(const Object& button));

    // ---- Immediate-mode GUI ----
    // What the last (or the running) GUI pass drew, in call order.
    const std::vector<GuiItem>& guiItems() const { return guiItems_; }
    bool inGuiPass() const { return inGuiPass_; }
    void guiRecord(GuiItem item);
    // True when a pointer release since the previous pass lies (with its press)
    // inside rect; that release is used up.
    bool guiTakeClick(const Rect& rect);

    // ---- Screen dump ----
    // The active UI as indented text, one object per line: its path, then what
    // each of its elements shows; then the last GUI pass.
    std::string dump();

    // ---- For the UI's components ----
    void addTween(Tween& t);
    void addAnchor(UiAnchor& a);

    // Sets the current button while a button's receivers run.
    class CurrentButtonScope {
    public:
        explicit CurrentButtonScope(Object& button);
        ~CurrentButtonScope();
        CurrentButtonScope(const CurrentButtonScope&) = delete;
        CurrentButtonScope& operator=(const CurrentButtonScope&) = delete;

    private:
        Handle<Object> previous_;
    };

private:
    struct Pointer {
        int id = 0;
        Vec2 pressAt{0, 0};
        Handle<UiElement> target;
        bool underModal = false;  // pressed while a screen-wide blocker was up
    };
    struct GuiRelease {
        Vec2 pressAt, upAt;  // GUI coordinates
    };

    std::vector<Object*> candidates(std::string_view name);
    std::string notFound(std::string_view name, const char* what);
    // Active, enabled, shown, not clipped away and not under a blocker: what a
    // finger could press.
    bool clickable(const UiButton& b);
    // A screen-wide blocker is drawn above `target`.
    bool underBlocker(const Object& target);
    // A screen-wide blocker is up: the immediate-mode GUI lies beneath it too.
    bool blockerShown();
    Pointer* pointer(int id);
    void releasePointer(int id, Vec2 pixel, bool cancelled);
    Vec2 toGui(Vec2 pixel) const;
    void readInput();
    // The focused field still on the screen to be typed into; else none.
    void checkTextFocus();

    World& world_;
    std::vector<Pointer> pointers_;
    std::vector<Handle<UiButton>> scriptHeld_;
    Handle<UiTextInput> typing_;
    std::vector<Handle<Tween>> tweens_;
    std::vector<Handle<UiAnchor>> anchors_;
    int screenWidth_ = 0, screenHeight_ = 0;
    Vec2 lastMouse_{0, 0};

    std::vector<GuiItem> guiItems_;
    std::vector<GuiRelease> guiReleases_;      // waiting for the next pass
    std::vector<GuiRelease> guiPassReleases_;  // usable in the running pass
    bool inGuiPass_ = false;
};

}  // namespace engine
