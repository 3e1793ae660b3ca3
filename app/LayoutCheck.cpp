#include "LayoutCheck.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/io/Device.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiGeometry.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiPanel.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiWidget.h"

namespace app {

namespace {

using engine::Object;
using engine::Rect;

constexpr int kListSize = 4;        // pressable siblings that make a list
constexpr float kEdgeSlack = 1;     // pixels a rectangle may stray past the screen or a clip edge
constexpr float kMinAlpha = 0.05f;  // fainter than this is not seen

// Sprites that frame a button without saying what it does.
constexpr std::array<std::string_view, 16> kFrameSprites{"button", "row",   "panel",  "panel_bg", "bg",    "tab_on",
                                                         "tab_ef", "bar",   "bar_bg", "bar_fill", "frame", "box",
                                                         "white",  "round", "slot",   "btn"};

std::string pathOf(const Object& o) {
    std::string path = o.name();
    for (const Object* p = o.parent(); p && p->parent(); p = p->parent()) path = p->name() + "/" + path;
    return path;
}

bool isAncestor(const Object& a, const Object& b) {
    for (const Object* p = b.parent(); p; p = p->parent())
        if (p == &a) return true;
    return false;
}

// What one visible object draws and takes.
struct Item {
    Object* object = nullptr;
    Rect rect;
    bool pressable = false;
    bool button = false;
    std::string text;     // its label's text, if it has one
    std::string picture;  // its sprite's name, if it draws one
};

bool isNumber(const std::string& t) {
    bool digit = false;
    for (char c : t) {
        if (std::isdigit(static_cast<unsigned char>(c))) digit = true;
        else if (!std::strchr(" .,:/%+-x", c)) return false;
    }
    return digit;
}

bool saysSomething(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
}

bool isFrame(std::string_view sprite) {
    return sprite.empty() || std::find(kFrameSprites.begin(), kFrameSprites.end(), sprite) != kFrameSprites.end();
}

bool visible(const Object& o, Rect& rect) {
    if (!engine::UiLayout::shown(o) || engine::UiLayout::alpha(o) < kMinAlpha) return false;
    engine::Quad q;
    if (!engine::UiLayout::screenQuad(o, q)) return false;
    rect = q.bounds();
    if (rect.width < 1 || rect.height < 1) return false;
    return !engine::UiLayout::clippedOut(o, rect);
}

// The nearest clipping panel on or above o, nullptr if none.
const engine::UiPanel* clipPanelOf(const Object& o) {
    for (const Object* p = &o; p; p = p->parent())
        if (const auto* panel = p->getComponent<engine::UiPanel>(); panel && panel->clipping) return panel;
    return nullptr;
}

// Inside every clip region above o at all four corners (pulled in by the slack).
bool wholeInsideClip(const Object& o, const Rect& r) {
    const float s = kEdgeSlack;
    for (engine::Vec2 p : {engine::Vec2{r.x + s, r.y + s}, engine::Vec2{r.xMax() - s, r.y + s},
                           engine::Vec2{r.x + s, r.yMax() - s}, engine::Vec2{r.xMax() - s, r.yMax() - s}})
        if (!engine::UiLayout::insideClip(o, p)) return false;
    return true;
}

bool offScreen(const Rect& r) {
    const float w = static_cast<float>(engine::Device::screenWidth());
    const float h = static_cast<float>(engine::Device::screenHeight());
    return r.x < -kEdgeSlack || r.y < -kEdgeSlack || r.xMax() > w + kEdgeSlack || r.yMax() > h + kEdgeSlack;
}

bool overlap(const Rect& a, const Rect& b) {
    const float w = std::min(a.xMax(), b.xMax()) - std::max(a.x, b.x);
    const float h = std::min(a.yMax(), b.yMax()) - std::max(a.y, b.y);
    return w > kOverlapSlack && h > kOverlapSlack;
}

Rect grown(const Rect& r, float by) { return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by}; }

std::vector<Item> visibleItems(engine::World& world) {
    auto& ui = world.system<engine::UiSystem>();
    std::vector<Item> items;
    for (Object* o : world.allObjects(false)) {
        Item it;
        it.object = o;
        bool any = false;
        for (const engine::UiElement* e : o->getComponents<engine::UiElement>()) {
            if (!e->isActiveAndEnabled()) continue;
            if (e->pressable() && !e->coversScreen()) it.pressable = any = true;
            if (dynamic_cast<const engine::UiButton*>(e)) it.button = true;
            if (const auto* l = dynamic_cast<const engine::UiLabel*>(e)) it.text = l->text, any = true;
            if (const auto* t = dynamic_cast<const engine::CanvasText*>(e)) it.text = t->text, any = true;
            if (const auto* s = dynamic_cast<const engine::UiSprite*>(e)) it.picture = s->spriteName(), any = true;
            if (const auto* s = dynamic_cast<const engine::CanvasImage*>(e)) it.picture = s->sprite, any = true;
            if (const auto* s = dynamic_cast<const engine::CanvasRawImage*>(e); s && s->texture)
                it.picture = s->texture->name.empty() ? "picture" : s->texture->name, any = true;
        }
        if (!any || !visible(*o, it.rect)) continue;
        // Beneath a screen-wide blocker nothing can be pressed or needs reading.
        const engine::UiElement* top = ui.hitTest(it.rect.center());
        if (top && top->coversScreen() && &top->object() != o) continue;
        items.push_back(std::move(it));
    }
    return items;
}

// The pressable siblings of o's list, when o is in one (four or more pressable
// children of one parent).
bool inList(const Item& it, const std::vector<Item>& items) {
    const Object* parent = it.object->parent();
    if (!parent) return false;
    int n = 0;
    for (const Object* c : parent->children())
        n += std::any_of(items.begin(), items.end(), [&](const Item& x) { return x.object == c && x.pressable; });
    return n >= kListSize;
}

// A button says what it is by a text or a picture of its own, on it or below it.
bool buttonSays(const Item& b, const std::vector<Item>& items) {
    for (const Item& x : items) {
        if (x.object != b.object && !isAncestor(*b.object, *x.object)) continue;
        if (saysSomething(x.text) || isNumber(x.text) || !isFrame(x.picture)) return true;
    }
    return false;
}

// A number is read by a caption or a picture beside it (within its own height).
bool numberHasCaption(const Item& n, const std::vector<Item>& items) {
    const Rect near = grown(n.rect, std::max(n.rect.height, 8.0f));
    for (const Item& x : items) {
        if (x.object == n.object || !(saysSomething(x.text) || !isFrame(x.picture))) continue;
        if (x.rect.overlaps(near)) return true;
    }
    return false;
}

}  // namespace

std::vector<std::string> layoutFaults(engine::World& world) {
    const std::vector<Item> items = visibleItems(world);
    std::vector<std::string> faults;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Item& a = items[i];
        const std::string name = pathOf(*a.object);
        if (a.pressable) {
            const bool list = inList(a, items);
            const bool clipped = clipPanelOf(*a.object) != nullptr;
            if (list && !clipped) {
                bool strays = offScreen(a.rect);
                for (const Item& b : items)
                    strays = strays || (b.pressable && b.object->parent() != a.object->parent() &&
                                        !isAncestor(*a.object, *b.object) && !isAncestor(*b.object, *a.object) &&
                                        overlap(a.rect, b.rect));
                if (strays) faults.push_back("not clipped: " + name + " runs out of its list, and no panel clips it");
            } else if (offScreen(a.rect)) {
                faults.push_back("off screen: " + name);
            } else if (clipped && !list && !wholeInsideClip(*a.object, a.rect)) {
                faults.push_back("outside clip: " + name + " lies partly outside the panel that clips it");
            }
            for (std::size_t j = i + 1; j < items.size(); ++j) {
                const Item& b = items[j];
                if (!b.pressable || isAncestor(*a.object, *b.object) || isAncestor(*b.object, *a.object)) continue;
                if (overlap(a.rect, b.rect)) faults.push_back("overlap: " + name + " and " + pathOf(*b.object));
            }
            if (a.button && !buttonSays(a, items)) faults.push_back("no words: " + name + " shows no text or picture");
        }
        if (isNumber(a.text) && !numberHasCaption(a, items))
            faults.push_back("bare number: " + name + " \"" + a.text + "\" has no caption");
    }
    return faults;
}

}  // namespace app
