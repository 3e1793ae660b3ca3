#include "LayoutCheck.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstring>
#include <string_view>
#include <tuple>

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

constexpr int kListSize = 4;          // pressable siblings that make a list
constexpr float kEdgeSlack = 1;       // pixels a rectangle may stray past the screen or a clip edge
constexpr float kMinAlpha = 0.05f;    // fainter than this is not seen
constexpr float kOpaqueAlpha = 0.9f;  // this or more hides what lies beneath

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
    Rect rect;                      // the part of it that is seen
    Rect whole;                     // all of it, clipped or not
    engine::UiLayout::Order order;  // larger is drawn on top
    bool opaque = false;            // draws a picture or a fill one cannot see through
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

// A count run into the word after it ("19990Coins"): two or more digits
// straight before two or more letters (a name such as "AK47" or "G36C" is not).
bool runTogether(const std::string& t) {
    auto digit = [&](std::size_t i) { return std::isdigit(static_cast<unsigned char>(t[i])) != 0; };
    auto letter = [&](std::size_t i) { return std::isalpha(static_cast<unsigned char>(t[i])) != 0; };
    for (std::size_t i = 0; i + 3 < t.size(); ++i)
        if (digit(i) && digit(i + 1) && letter(i + 2) && letter(i + 3) && (i == 0 || !letter(i - 1))) return true;
    return false;
}

bool saysSomething(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
}

bool isFrame(std::string_view sprite) {
    return sprite.empty() || std::find(kFrameSprites.begin(), kFrameSprites.end(), sprite) != kFrameSprites.end();
}

Rect intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The part of o's rectangle that is seen: its bounds cut by the clip region of
// every clipping panel on or above it. False when nothing of it is seen.
bool visible(const Object& o, Rect& whole, Rect& seen) {
    if (!engine::UiLayout::shown(o) || engine::UiLayout::alpha(o) < kMinAlpha) return false;
    engine::Quad q;
    if (!engine::UiLayout::screenQuad(o, q)) return false;
    whole = seen = q.bounds();
    if (!engine::UiLayout::onCanvas(o))
        for (const Object* at = &o; at; at = at->parent()) {
            const auto* p = at->getComponent<engine::UiPanel>();
            if (!p || !p->clipping || !p->isActiveAndEnabled()) continue;
            const glm::mat4 m = engine::UiLayout::worldToScreen(*at) * at->transform().localToWorld();
            const Rect c = p->clipRect();
            Rect clip{};
            bool first = true;
            for (engine::Vec2 corner : {engine::Vec2{c.x, c.y}, engine::Vec2{c.xMax(), c.yMax()},
                                        engine::Vec2{c.x, c.yMax()}, engine::Vec2{c.xMax(), c.y}}) {
                const glm::vec4 s4 = m * glm::vec4(corner.x, corner.y, 0, 1);
                const Rect pt{s4.x, s4.y, 0, 0};
                clip = first ? pt
                             : Rect{std::min(clip.x, pt.x), std::min(clip.y, pt.y),
                                    std::max(clip.xMax(), pt.x) - std::min(clip.x, pt.x),
                                    std::max(clip.yMax(), pt.y) - std::min(clip.y, pt.y)};
                first = false;
            }
            seen = intersect(seen, clip);
        }
    return seen.width >= 1 && seen.height >= 1;
}

// The nearest clipping panel on or above o, nullptr if none.
const engine::UiPanel* clipPanelOf(const Object& o) {
    for (const Object* p = &o; p; p = p->parent())
        if (const auto* panel = p->getComponent<engine::UiPanel>(); panel && panel->clipping) return panel;
    return nullptr;
}

// The seen part is all of it (within the slack).
bool inside(const Rect& seen, const Rect& whole) {
    return seen.width >= whole.width - 2 * kEdgeSlack && seen.height >= whole.height - 2 * kEdgeSlack;
}

bool offScreen(const Rect& r) {
    const float w = static_cast<float>(engine::Device::screenWidth());
    const float h = static_cast<float>(engine::Device::screenHeight());
    return r.x < -kEdgeSlack || r.y < -kEdgeSlack || r.xMax() > w + kEdgeSlack || r.yMax() > h + kEdgeSlack;
}

// Two rectangles of one place and size, within kOverlapSlack each way.
bool sameBox(const Rect& a, const Rect& b) {
    return std::fabs(a.x - b.x) <= kOverlapSlack && std::fabs(a.y - b.y) <= kOverlapSlack &&
           std::fabs(a.width - b.width) <= kOverlapSlack && std::fabs(a.height - b.height) <= kOverlapSlack;
}

bool overlap(const Rect& a, const Rect& b) {
    const float w = std::min(a.xMax(), b.xMax()) - std::max(a.x, b.x);
    const float h = std::min(a.yMax(), b.yMax()) - std::max(a.y, b.y);
    return w > kOverlapSlack && h > kOverlapSlack;
}

std::string rectText(const Rect& r) {
    auto n = [](float v) { return std::to_string(static_cast<int>(std::lround(v))); };
    return "(" + n(r.x) + "," + n(r.y) + " " + n(r.width) + "x" + n(r.height) + ")";
}

// The nearest panel on or above o, nullptr if none.
const engine::UiPanel* panelOf(const Object& o) {
    for (const Object* p = &o; p; p = p->parent())
        if (const auto* panel = p->getComponent<engine::UiPanel>()) return panel;
    return nullptr;
}

Rect grown(const Rect& r, float by) { return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by}; }

std::vector<Item> visibleItems(engine::World& world) {
    auto& ui = world.system<engine::UiSystem>();
    std::vector<Item> items;
    std::size_t index = 0;
    for (Object* o : world.allObjects(false)) {
        Item it;
        it.object = o;
        it.order = engine::UiLayout::drawOrder(*o, index++);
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
        if (!any || !visible(*o, it.whole, it.rect)) continue;
        it.opaque = !it.picture.empty() && engine::UiLayout::alpha(*o) > kOpaqueAlpha;
        // Beneath a screen-wide blocker nothing can be pressed or needs reading.
        const engine::UiElement* top = ui.hitTest(it.rect.center());
        if (top && top->coversScreen() && &top->object() != o) continue;
        items.push_back(std::move(it));
    }
    return items;
}

bool contains(const Rect& outer, const Rect& inner) {
    return inner.x >= outer.x - kEdgeSlack && inner.y >= outer.y - kEdgeSlack &&
           inner.xMax() <= outer.xMax() + kEdgeSlack && inner.yMax() <= outer.yMax() + kEdgeSlack;
}

// Something opaque drawn over `below` (and under `above`, when given: not `above`
// itself nor anything on it) hides all of `region` of it: a dialog's background
// over the screen it opens on.
const Item* hidden(const Item& below, const Rect& region, const Item* above, const std::vector<Item>& items) {
    for (const Item& v : items) {
        if (!v.opaque || v.object == below.object || !(below.order < v.order)) continue;
        if (isAncestor(*below.object, *v.object)) continue;
        if (above && (v.object == above->object || isAncestor(*above->object, *v.object))) continue;
        if (contains(v.rect, region)) return &v;
    }
    return nullptr;
}

// In a list: four or more pressable siblings of one size (rows, cells), it among them.
bool inList(const Item& it, const std::vector<Item>& items) {
    const Object* parent = it.object->parent();
    if (!parent) return false;
    int n = 0;
    for (const Item& x : items)
        n += x.pressable && x.object->parent() == parent && std::fabs(x.whole.width - it.whole.width) < 1 &&
             std::fabs(x.whole.height - it.whole.height) < 1;
    return n >= kListSize;
}

// A button says what it is by a text or a picture of its own, on it or below
// it, or by a text drawn over its middle.
bool buttonSays(const Item& b, const std::vector<Item>& items) {
    for (const Item& x : items) {
        const bool own = x.object == b.object || isAncestor(*b.object, *x.object);
        const bool over = !x.text.empty() && b.order < x.order && b.rect.contains(x.rect.center());
        if (!own && !over) continue;
        if (x.text.find_first_not_of(" ") != std::string::npos || !isFrame(x.picture)) return true;
    }
    return false;
}

// A number is read by a caption or a picture beside it (within half its height).
bool numberHasCaption(const Item& n, const std::vector<Item>& items) {
    const Rect near = grown(n.rect, n.rect.height * 0.5f);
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
    // With the game standing still (the level's pause) the screen beneath the dialog is out of
    // play: its controls answer no press, so lying under the dialog or under the dialog's own
    // elements is no fault there. The dialog's own elements are still checked among themselves.
    const bool standingStill = world.clock().timeScale == 0;
    auto beneath = [](const Item& lower, const Item& upper) {
        return std::tie(lower.order.group, lower.order.depth) < std::tie(upper.order.group, upper.order.depth);
    };
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Item& a = items[i];
        const std::string name = pathOf(*a.object);
        // Wholly under a dialog: not seen, and a press there must not reach it.
        if (const Item* cover = hidden(a, a.rect, nullptr, items)) {
            const engine::UiElement* top = world.system<engine::UiSystem>().hitTest(a.rect.center());
            if (a.pressable && top && &top->object() == a.object && !standingStill)
                faults.push_back("under: " + name + " lies under " + pathOf(*cover->object) +
                                 " and still takes presses");
            else if (a.pressable && cover->pressable && sameBox(a.rect, cover->rect))
                faults.push_back("stacked: " + name + " lies under " + pathOf(*cover->object) +
                                 " of the same place and size");
            continue;
        }
        if (a.pressable) {
            const bool list = inList(a, items);
            const bool clipped = clipPanelOf(*a.object) != nullptr;
            if (list && !clipped) {
                bool strays = offScreen(a.rect);
                for (const Item& b : items)
                    strays = strays || (b.pressable && b.object->parent() != a.object->parent() &&
                                        !isAncestor(*a.object, *b.object) && !isAncestor(*b.object, *a.object) &&
                                        overlap(a.rect, b.rect) &&
                                        !hidden(a.order < b.order ? a : b, intersect(a.rect, b.rect),
                                                a.order < b.order ? &b : &a, items));
                if (strays)
                    faults.push_back("not clipped: " + name + " " + rectText(a.rect) +
                                     " runs out of its list, and no panel clips it");
            } else if (offScreen(a.rect)) {
                faults.push_back("off screen: " + name + " at " + rectText(a.rect));
            } else if (clipped && !list && !inside(a.rect, a.whole)) {
                faults.push_back("outside clip: " + name + " lies partly outside the panel that clips it");
            }
            for (std::size_t j = i + 1; j < items.size(); ++j) {
                const Item& b = items[j];
                if (!b.pressable || isAncestor(*a.object, *b.object) || isAncestor(*b.object, *a.object)) continue;
                if (!overlap(a.rect, b.rect)) continue;
                const bool aBelow = a.order < b.order;
                const Item& lower = aBelow ? a : b;
                const Item& upper = aBelow ? b : a;
                if (hidden(lower, intersect(a.rect, b.rect), &upper, items)) continue;
                if (standingStill && beneath(lower, upper)) continue;
                faults.push_back("overlap: " + name + " " + rectText(a.rect) + " and " + pathOf(*b.object) + " " +
                                 rectText(b.rect));
            }
            if (a.button && !buttonSays(a, items)) faults.push_back("no words: " + name + " shows no text or picture");
        }
        if (!a.text.empty())
            for (const Item& v : items)
                if (v.opaque && !v.pressable && a.order < v.order && !isAncestor(*v.object, *a.object) &&
                    !isAncestor(*a.object, *v.object) && overlap(a.rect, v.rect) &&
                    panelOf(*v.object) == panelOf(*a.object)) {
                    faults.push_back("covered text: " + name + " \"" + a.text + "\" lies under " + pathOf(*v.object));
                    break;
                }
        if (runTogether(a.text))
            faults.push_back("run together: " + name + " \"" + a.text + "\" runs a number into its word");
        if (isNumber(a.text) && !numberHasCaption(a, items))
            faults.push_back("bare number: " + name + " \"" + a.text + "\" has no caption");
    }
    return faults;
}

}  // namespace app
