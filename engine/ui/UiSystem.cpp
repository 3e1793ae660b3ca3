/*
 * Turns each frame's touches, mouse and typed text into calls on UI elements, and lets scripts do
 * the same by name. A press is hit-tested once and its target kept in pointers_, so later moves
 * and the release go to that element wherever the pointer is. Releases are also queued for the
 * immediate-mode GUI: gui() makes the queued ones usable, guiTakeClick() uses them up and
 * endFrame() drops the rest. Scripted clicks bypass the pointers and call the button directly,
 * after checks for visibility, clipping and blockers. Elements, tweens and anchors are held by
 * handles, which are tested before use because receivers may destroy objects.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/io/Device.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Tween.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiRoot.h"
#include "engine/ui/UiWidget.h"

namespace engine {

namespace {
// Main thread only, like the rest of the UI.
Handle<Object> gCurrentButton;
void (*gButtonObserver)(const Object&) = nullptr;

std::string pathOf(const Object& o) {
    std::string path = o.name();
    for (const Object* p = o.parent(); p; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

bool matches(const Object& o, std::string_view name) {
    if (name.find('/') == std::string_view::npos) return o.name() == name;
    // A path names the object from a root, or its last parts.
    std::string path = pathOf(o);
    // The character before the matched tail must be a slash: "menu/ok" matches "root/menu/ok" but
    // not "root/submenu/ok". The strict size test keeps that index in range.
    return path == name ||
           (path.size() > name.size() && path.ends_with(name) && path[path.size() - name.size() - 1] == '/');
}
}  // namespace

// The outer button is saved before it is replaced, so nested events unwind in order. The observer
// runs after the assignment and can already read currentButton().
UiSystem::CurrentButtonScope::CurrentButtonScope(Object& button) : previous_(gCurrentButton) {
    gCurrentButton = &button;
    if (gButtonObserver) gButtonObserver(button);
}
UiSystem::CurrentButtonScope::~CurrentButtonScope() { gCurrentButton = previous_; }

Object* UiSystem::currentButton() { return gCurrentButton.get(); }

void UiSystem::setButtonObserver(void (*observer)(const Object& button)) { gButtonObserver = observer; }

UiSystem::UiSystem(World& world)
    : world_(world), screenWidth_(Device::screenWidth()), screenHeight_(Device::screenHeight()) {
    // Made first, the input system latches each frame's input before this
    // system reads it in the same beginFrame round.
    world.system<InputSystem>();
}

UiSystem::~UiSystem() = default;

// ---- Frame -----------------------------------------------------------------

void UiSystem::beginFrame() {
    // Anchors move before the input is read, so this frame's presses are tested against the new
    // layout. Disabled anchors are skipped here, as onEnable places them when they come back.
    if (Device::screenWidth() != screenWidth_ || Device::screenHeight() != screenHeight_) {
        screenWidth_ = Device::screenWidth();
        screenHeight_ = Device::screenHeight();
        std::erase_if(anchors_, [](const Handle<UiAnchor>& a) { return !a; });
        for (auto& a : anchors_)
            if (a->isActiveAndEnabled()) a->apply();
    }
    readInput();
}

void UiSystem::readInput() {
    for (const Touch& t : Input::touches()) {
        switch (t.phase) {
            case TouchPhase::Began: pointerDown(t.fingerId, t.position); break;
            case TouchPhase::Moved: pointerMove(t.fingerId, t.position); break;
            case TouchPhase::Stationary: break;
            case TouchPhase::Ended: pointerUp(t.fingerId, t.position); break;
            case TouchPhase::Canceled: pointerCancel(t.fingerId); break;
        }
    }
    // The left mouse button is one more finger (desktop runs).
    Vec2 mouse = Input::mousePosition();
    // Down is handled before up, so a press and release within one frame still make a full click.
    // A held mouse sends a move only when its position changed.
    if (Input::mouseButtonDown(0)) pointerDown(kMousePointer, mouse);
    else if (Input::mouseButton(0) && mouse != lastMouse_) pointerMove(kMousePointer, mouse);
    if (Input::mouseButtonUp(0)) pointerUp(kMousePointer, mouse);
    lastMouse_ = mouse;
    // Runs after the pointer events and before the text is handed over: text typed in the same
    // frame as a tap goes to the newly focused field, and a field that just went away gets none.
    checkTextFocus();
    if (UiTextInput* field = textFocus(); field && !Input::inputString().empty()) field->type(Input::inputString());
}

UiTextInput* UiSystem::textFocus() const { return typing_.get(); }

void UiSystem::setTextFocus(UiTextInput* field) { typing_ = field; }

void UiSystem::checkTextFocus() {
    UiTextInput* field = typing_.get();
    if (!field) return;
    // Clipping is not tested, so a field scrolled out of its clip area keeps the focus.
    if (!field->isActiveAndEnabled() || !UiLayout::shown(field->object()) || underBlocker(field->object()))
        setTextFocus(nullptr);
}

void UiSystem::afterFrameHooks() {
    const Clock& c = world_.clock();
    // A finished receiver may start other tweens: walk by index over a list that may grow.
    for (std::size_t i = 0; i < tweens_.size(); ++i)
        if (Tween* t = tweens_[i].get()) t->advance(c.unscaledDeltaTime, c.deltaTime, c.frameCount);
    // Only handles whose tween is gone are dropped, and only after the walk, because erasing
    // inside it would shift the indexes. Tweens added during the walk are advanced in the same
    // frame.
    std::erase_if(tweens_, [](const Handle<Tween>& t) { return !t; });
}

void UiSystem::gui() {
    inGuiPass_ = true;
    // Cleared when a pass opens and not when it ends, so clickGui() and dump() can read the last
    // pass between frames.
    guiItems_.clear();
    // Only releases queued before this point count for the pass; one queued while it runs waits
    // for the next.
    guiPassReleases_ = std::move(guiReleases_);
    guiReleases_.clear();
}

void UiSystem::endFrame() {
    inGuiPass_ = false;
    // A release that no GUI button claimed expires here and cannot click something drawn in a
    // later frame.
    guiPassReleases_.clear();
}

// Duplicates are not filtered as in addAnchor: a tween added twice gets two advance() calls per
// frame.
void UiSystem::addTween(Tween& t) { tweens_.emplace_back(t); }

void UiSystem::addAnchor(UiAnchor& a) {
    // An anchor registers each time it is enabled, so a repeat must not add a second entry.
    for (auto& h : anchors_)
        if (h.get() == &a) return;
    anchors_.emplace_back(a);
}

// ---- Pointer ---------------------------------------------------------------

UiElement* UiSystem::hitTest(Vec2 pixel) {
    UiElement* best = nullptr;
    UiLayout::Order bestOrder;
    std::size_t index = 0;
    for (Object* o : world_.allObjects(false)) {
        // Counted for every object, before any filter, so that the index passed to drawOrder means
        // the same place in the walk here, in button() and in underBlocker().
        ++index;
        for (UiElement* e : o->getComponents<UiElement>()) {
            if (!e->pressable() || !e->isActiveAndEnabled()) continue;
            if (!UiLayout::shown(*o)) continue;
            // An element that covers the screen is hit at any pixel, so it needs neither a quad
            // nor a clip test.
            if (!e->coversScreen()) {
                Quad q;
                if (!UiLayout::screenQuad(*o, q) || !q.contains(pixel)) continue;
                if (!UiLayout::insideClip(*o, pixel)) continue;
            }
            UiLayout::Order order = UiLayout::drawOrder(*o, index);
            if (!best || bestOrder < order) {
                best = e;
                bestOrder = order;
            }
            break;  // one pressable element per object
        }
    }
    return best;
}

UiSystem::Pointer* UiSystem::pointer(int id) {
    for (auto& p : pointers_)
        if (p.id == id) return &p;
    return nullptr;
}

void UiSystem::pointerDown(int id, Vec2 pixel) {
    // A second down without an up means the up was lost: let go first.
    if (pointer(id)) releasePointer(id, pixel, true);
    UiElement* target = hitTest(pixel);
    // A press anywhere else ends the typing (a tap on the field keeps it).
    if (textFocus() && target != textFocus()) setTextFocus(nullptr);
    // Recorded even without a target, because the GUI pass needs the release too. The blocker
    // state is taken before the element hears of the press: a press that closes the overlay must
    // still not reach the GUI beneath it.
    pointers_.push_back({id, pixel, Handle<UiElement>(target), blockerShown()});
    if (target) target->pointerPressed(pixel);
}

void UiSystem::pointerMove(int id, Vec2 pixel) {
    Pointer* p = pointer(id);
    if (!p) return;
    if (UiElement* e = p->target.get()) e->pointerDragged(pixel);
}

void UiSystem::pointerUp(int id, Vec2 pixel) { releasePointer(id, pixel, false); }

void UiSystem::pointerCancel(int id) {
    // The press position stands in for the missing release position; being cancelled, the release
    // neither counts as over the element nor reaches the GUI.
    if (Pointer* p = pointer(id)) releasePointer(id, p->pressAt, true);
}

void UiSystem::releasePointer(int id, Vec2 pixel, bool cancelled) {
    auto it = std::find_if(pointers_.begin(), pointers_.end(), [&](const Pointer& p) { return p.id == id; });
    if (it == pointers_.end()) return;
    // Copied and erased before the element is called, since its receivers may start or end
    // pointers and so change the vector.
    Pointer p = *it;
    pointers_.erase(it);
    // A modal overlay swallows the touch for the GUI's buttons as well.
    if (!cancelled && !p.underModal) guiReleases_.push_back({toGui(p.pressAt), toGui(pixel)});
    if (UiElement* e = p.target.get()) {
        // The hit test is run afresh, so an element that was hidden, disabled or covered since the
        // press is released without counting as over.
        bool over = !cancelled && hitTest(pixel) == e;
        e->pointerReleased(pixel, over);
    }
}

void UiSystem::tap(Vec2 pixel) {
    pointerDown(0, pixel);
    pointerUp(0, pixel);
}

// Flips y from a lower-left to an upper-left origin, still in pixels: on a screen 480 high, y =
// 100 becomes 380.
Vec2 UiSystem::toGui(Vec2 pixel) const { return {pixel.x, static_cast<float>(Device::screenHeight()) - pixel.y}; }

// ---- Scripted driver -------------------------------------------------------

std::vector<Object*> UiSystem::candidates(std::string_view name) {
    std::vector<Object*> out;
    for (Object* o : world_.allObjects(false))
        if (matches(*o, name)) out.push_back(o);
    return out;
}

bool UiSystem::clickable(const UiButton& b) {
    if (!b.isActiveAndEnabled() || !UiLayout::shown(b.object())) return false;
    Quad q;
    // An element without a screen quad is not rejected here; the clip test applies only when there
    // are bounds to test.
    if (UiLayout::screenQuad(b.object(), q) && UiLayout::clippedOut(b.object(), q.bounds())) return false;
    return !underBlocker(b.object());
}

namespace {
// A screen-wide blocker that takes presses now.
bool blocks(const UiElement& e, const Object& o) {
    return e.coversScreen() && e.pressable() && e.isActiveAndEnabled() && UiLayout::shown(o);
}
}  // namespace

bool UiSystem::underBlocker(const Object& target) {
    // The target may come before or after the blockers in the walk, so its index and the topmost
    // blocker's order are gathered first and compared at the end.
    std::size_t index = 0, targetIndex = 0;
    bool blocked = false;
    UiLayout::Order top;
    for (Object* o : world_.allObjects(false)) {
        ++index;
        if (o == &target) targetIndex = index;
        for (UiElement* e : o->getComponents<UiElement>()) {
            if (!blocks(*e, *o)) continue;
            UiLayout::Order order = UiLayout::drawOrder(*o, index);
            if (!blocked || top < order) top = order;
            blocked = true;
            break;
        }
    }
    // The comparison is strict, so a blocker does not count as lying beneath itself.
    return blocked && UiLayout::drawOrder(target, targetIndex) < top;
}

bool UiSystem::blockerShown() {
    for (Object* o : world_.allObjects(false))
        for (UiElement* e : o->getComponents<UiElement>())
            if (blocks(*e, *o)) return true;
    return false;
}

std::string UiSystem::notFound(std::string_view name, const char* what) {
    std::string msg = "no active " + std::string(what) + " named '" + std::string(name) + "'";
    std::vector<std::string> names;
    // Lists only buttons a script could click now, each name once, whatever kind of component was
    // asked for.
    for (Object* o : world_.allObjects(false))
        if (UiButton* b = o->getComponent<UiButton>();
            b && clickable(*b) && std::find(names.begin(), names.end(), o->name()) == names.end())
            names.push_back(o->name());
    msg += names.empty() ? "; the screen has no active buttons" : "; active buttons:";
    for (std::size_t i = 0; i < names.size(); ++i) msg += (i ? ", " : " ") + names[i];
    return msg;
}

UiButton& UiSystem::button(std::string_view name) {
    UiButton* best = nullptr;
    UiLayout::Order bestOrder;
    std::size_t index = 0;
    for (Object* o : world_.allObjects(false)) {
        ++index;
        if (!matches(*o, name)) continue;
        UiButton* b = o->getComponent<UiButton>();
        if (!b || !clickable(*b)) continue;
        UiLayout::Order order = UiLayout::drawOrder(*o, index);
        // Of several matching buttons the one drawn on top wins, as it would for a finger.
        if (!best || bestOrder < order) {
            best = b;
            bestOrder = order;
        }
    }
    if (!best) throw UiError(notFound(name, "button"));
    return *best;
}

void UiSystem::click(std::string_view name) {
    // button() throws before anything changes, so a failed click leaves the focus alone. The
    // handle is tested again after each step because receivers may destroy the button.
    Handle<UiButton> b(button(name));
    setTextFocus(nullptr);  // a finger pressing a button ends the typing, as pointerDown does
    b->press();
    if (b) b->release();
    // Checked again, since the press or release receivers may have disabled, hidden or covered the
    // button; then there is no click.
    if (b && clickable(*b)) b->click();
}

void UiSystem::press(std::string_view name) {
    UiButton& b = button(name);
    setTextFocus(nullptr);
    b.press();
    scriptHeld_.emplace_back(b);
}

void UiSystem::release(std::string_view name) {
    // Dead handles go first because the search below dereferences each one.
    std::erase_if(scriptHeld_, [](const Handle<UiButton>& h) { return !h; });
    auto it = std::find_if(scriptHeld_.begin(), scriptHeld_.end(),
                           [&](const Handle<UiButton>& h) { return matches(h->object(), name); });
    if (it == scriptHeld_.end())
        throw UiError("release: no button named '" + std::string(name) + "' is held (press it first)");
    Handle<UiButton> b = *it;
    // Removed before its receivers run, so they may press or release buttons by name themselves.
    // The name is looked up among held buttons only, so one hidden since the press can still be
    // let go.
    scriptHeld_.erase(it);
    b->release();
    if (b && clickable(*b)) b->click();
}

void UiSystem::clickGui(std::string_view text) {
    if (blockerShown()) throw UiError("clickGui: '" + std::string(text) + "' lies beneath a modal overlay");
    for (const GuiItem& item : guiItems_) {
        bool isButton = item.kind == GuiItem::Kind::Button || item.kind == GuiItem::Kind::ImageButton;
        std::string label = item.kind == GuiItem::Kind::ImageButton ? uiTextureName(item.texture.get()) : item.text;
        if (!isButton || label != text) continue;
        Vec2 c = item.rect.center();
        // The rectangle is already in GUI coordinates, so toGui() is not applied. The click lands
        // at the next pass only if a button drawn then still contains this point.
        guiReleases_.push_back({c, c});
        return;
    }
    throw UiError("clickGui: the last GUI pass drew no button '" + std::string(text) + "'");
}

// ---- Immediate-mode GUI ----------------------------------------------------

void UiSystem::guiRecord(GuiItem item) { guiItems_.push_back(std::move(item)); }

bool UiSystem::guiTakeClick(const Rect& rect) {
    // Press and lift must both lie inside, so dragging onto or off a button is no click. With
    // overlapping rectangles the first to ask takes the release.
    auto it = std::find_if(guiPassReleases_.begin(), guiPassReleases_.end(),
                           [&](const GuiRelease& r) { return rect.contains(r.pressAt) && rect.contains(r.upAt); });
    if (it == guiPassReleases_.end()) return false;
    guiPassReleases_.erase(it);
    return true;
}

// ---- Screen dump -----------------------------------------------------------

namespace {
const char* guiKindName(GuiItem::Kind k) {
    switch (k) {
        case GuiItem::Kind::Label: return "label";
        case GuiItem::Kind::Button: return "button";
        case GuiItem::Kind::ImageButton: return "image button";
        case GuiItem::Kind::Texture: return "texture";
    }
    return "?";
}

std::string rectText(const Rect& r) {
    return '(' + uiNumber(r.x) + "," + uiNumber(r.y) + "," + uiNumber(r.width) + "," + uiNumber(r.height) + ")";
}
}  // namespace

std::string UiSystem::dump() {
    std::string out;
    // Indentation: how many printed objects lie above this one.
    std::unordered_map<const Object*, int> depthBelow;
    for (Object* o : world_.allObjects(false)) {
        const Object* parent = o->parent();
        // Relies on parents coming before their children in the walk; a parent not yet visited
        // would count as level 0.
        int level = parent ? depthBelow[parent] : 0;
        // An object that prints nothing hands its own level on, so its children are not indented
        // for it. With A printed at 0, B silent and C below B, C is printed at level 1.
        depthBelow[o] = level;
        if (parent && !UiLayout::shown(*parent)) continue;  // under a canvas that is off

        std::string line;
        bool visual = false;
        for (const UiElement* e : o->getComponents<UiElement>()) {
            // Buttons and canvases say they are off; other elements that are off show nothing.
            bool saysOff = dynamic_cast<const UiButton*>(e) || dynamic_cast<const Canvas*>(e);
            if (!e->isActiveAndEnabled() && !saysOff) continue;
            std::string part;
            if (!e->describe(part)) continue;
            line += (line.empty() ? "" : "; ") + part;
            visual = visual || e->visual();
        }
        if (line.empty()) continue;
        // Clipping and transparency are reported only where an element that draws something was
        // described.
        if (visual) {
            Quad q;
            if (UiLayout::screenQuad(*o, q) && UiLayout::clippedOut(*o, q.bounds())) line += " (clipped)";
            if (float a = UiLayout::alpha(*o); a < 1) line += " alpha=" + uiNumber(a);
        }
        out += std::string(2 * level, ' ') + pathOf(*o) + ": " + line + "\n";
        depthBelow[o] = level + 1;
    }
    if (!guiItems_.empty()) {
        out += "gui:\n";
        for (const GuiItem& item : guiItems_) {
            out += std::string("  ") + guiKindName(item.kind) + ' ' + rectText(item.rect);
            if (item.kind == GuiItem::Kind::Label || item.kind == GuiItem::Kind::Button)
                out += ' ' + uiQuoted(item.text);
            else out += ' ' + uiTextureName(item.texture.get());
            out += "\n";
        }
    }
    return out;
}

}  // namespace engine
