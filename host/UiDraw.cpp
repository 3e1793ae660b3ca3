/*
 * Turns the UI's objects into quads and text in a Batch2D. draw() walks the world once and
 * collects an Item for each visible widget and UI effect, sorts the items, then paints them back
 * to front with the immediate-mode GUI last. uiFrame and drawParticles place an effect's particles
 * among the widgets, and labelPixels picks the text size for labels, canvas text and buttons.
 * Coordinates are screen pixels with y up. The batch must be begun before draw() and ended after
 * it, as Window::draw does, and sprite textures are cached by atlas path and sprite name until
 * destruction.
 */
#include "host/UiDraw.h"

#include <algorithm>
#include <tuple>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/io/Device.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Gui.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiPanel.h"
#include "engine/ui/UiRoot.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiWidget.h"
#include "host/Gl.h"
#include "host/Picture.h"

namespace host {

namespace {
using engine::Color;
using engine::Rect;
using engine::Vec2;
using engine::Vec3;

// One thing to paint, gathered before sorting so that painting needs no second look at the layout.
// The pointers are borrowed from the world and live no longer than one draw() call.
struct Item {
    engine::UiLayout::Order order;
    bool text = false;  // a label or canvas text
    engine::Object* object = nullptr;
    engine::Quad quad;
    float alpha = 1;
    std::optional<Rect> clip;
    const engine::ParticleSystem* particles = nullptr;  // an effect's particles, not the object's widget
    glm::mat4 toScreen{1};                              // where the particles go
};

// No first rectangle means no limit yet, so b is the whole answer. Rectangles that do not meet
// give a zero size, never a negative one: x ranges 0 to 10 and 20 to 30 give x 20 and width 0,
// which draw() takes as fully hidden.
std::optional<Rect> intersect(std::optional<Rect> a, const Rect& b) {
    if (!a) return b;
    float x0 = std::max(a->x, b.x), y0 = std::max(a->y, b.y);
    float x1 = std::min(a->xMax(), b.xMax()), y1 = std::min(a->yMax(), b.yMax());
    return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The pixel rectangle every clipping panel on or above o leaves visible
// (the retained toolkit only; canvases do not clip).
std::optional<Rect> clipOf(const engine::Object& o) {
    if (engine::UiLayout::onCanvas(o)) return std::nullopt;
    std::optional<Rect> clip;
    for (const engine::Object* at = &o; at; at = at->parent()) {
        const auto* p = at->getComponent<engine::UiPanel>();
        // A disabled panel is passed over without ending the walk, so panels further up still
        // clip.
        if (!p || !p->clipping || !p->isActiveAndEnabled()) continue;
        glm::mat4 m = engine::UiLayout::worldToScreen(*at) * at->transform().localToWorld();
        Rect r = p->clipRect();
        engine::Quad q;
        q.corners = {Vec2(m * glm::vec4(r.x, r.y, 0, 1)), Vec2(m * glm::vec4(r.x, r.yMax(), 0, 1)),
                     Vec2(m * glm::vec4(r.xMax(), r.yMax(), 0, 1)), Vec2(m * glm::vec4(r.xMax(), r.y, 0, 1))};
        // The clip is an upright rectangle, so a turned panel clips to the bounds of its corners,
        // not to its slanted edges.
        clip = intersect(clip, q.bounds());
    }
    return clip;
}

// Replaces the colour's alpha rather than scaling it. A caller that wants the old alpha to count
// multiplies it in first, as the label backdrop does.
Color withAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }

// A text field's text over its widget, from the left, and while it has the
// keyboard's focus a frame round it and a caret after the text, so a person
// sees where the keys go. Text too wide for the field shows its end.
void drawTextInput(const Font& font, Batch2D& batch, const engine::UiTextInput& field, const Rect& box, float alpha) {
    // Padding and text size follow the field's height within limits: a field 40 pixels high gets 6
    // of padding and text of 24.
    const float pad = std::max(2.0f, box.height * 0.15f);
    const float px = std::max(6.0f, std::min(box.height * 0.6f, 40.0f));
    const Rect inner{box.x + pad, box.y, std::max(0.0f, box.width - 2 * pad), box.height};
    // Bytes come off the front until the rest fits, with 0.3 of the text size kept free for the
    // caret. That can cut a UTF-8 character in half, so the second loop also drops leading
    // continuation bytes (10xxxxxx).
    std::string_view shown = field.value;
    while (!shown.empty() && font.width(shown, px) > inner.width - px * 0.3f) shown.remove_prefix(1);
    while (!shown.empty() && (static_cast<unsigned char>(shown.front()) & 0xC0) == 0x80) shown.remove_prefix(1);
    font.draw(batch, shown, inner, px, Color{1, 1, 1, alpha}, TextAlign::Left);
    if (!field.focused()) return;
    const Color edge{1.0f, 0.85f, 0.2f, alpha};
    const float t = std::max(2.0f, box.height * 0.06f);
    batch.rect({box.x, box.y, box.width, t}, edge);
    batch.rect({box.x, box.yMax() - t, box.width, t}, edge);
    batch.rect({box.x, box.y, t, box.height}, edge);
    batch.rect({box.xMax() - t, box.y, t, box.height}, edge);
    const float caretX = inner.x + font.width(shown, px) + px * 0.08f;
    batch.rect({caretX, box.y + box.height * 0.5f - px * 0.5f, std::max(2.0f, px * 0.08f), px}, edge);
}

// The quad cut at `fill` of its width from the left (a sprite's fill amount).
std::array<Vec2, 4> filled(const engine::Quad& q, float fill) {
    // Corners run bottom-left, top-left, top-right, bottom-right. Both right-hand corners slide
    // along their own edges, so a turned quad is cut correctly too: at fill 0.25 a quad 200 wide
    // keeps its left 50. The caller must cut the texture coordinates by the same fraction or the
    // picture is squeezed.
    auto c = q.corners;
    c[2] = c[1] + (q.corners[2] - q.corners[1]) * fill;
    c[3] = c[0] + (q.corners[3] - q.corners[0]) * fill;
    return c;
}
}  // namespace

// Fits the height first, then scales down by the widest line. Two lines in a box 200 by 50 start
// at 50 * 0.72 / 2 = 18; if the widest measures 240 there, the size becomes 18 * 190 / 240 =
// 14.25. The floor of 6 comes last, so text in a very small box may still spill over.
float labelPixels(const Font& font, const std::string& text, float boxWidth, float boxHeight) {
    int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    float px = std::min(boxHeight * 0.72f / static_cast<float>(lines), 40.0f);
    float widest = 0;
    std::size_t start = 0;
    for (;;) {
        std::size_t nl = text.find('\n', start);
        // On the last line nl is npos, and the oversized count makes substr take everything that
        // remains.
        widest = std::max(widest, font.width(std::string_view(text).substr(start, nl - start), px));
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    if (widest > boxWidth * 0.95f && widest > 0) px *= boxWidth * 0.95f / widest;
    return std::max(px, 6.0f);
}

// Climbs from o to the nearest retained root or canvas. When neither is found, toScreen is left
// untouched.
bool uiFrame(const engine::Object& o, glm::mat4& toScreen) {
    for (const engine::Object* at = &o; at; at = at->parent()) {
        if (at->getComponent<engine::UiRoot>()) {
            toScreen = engine::UiLayout::worldToScreen(o);
            return true;
        }
        // A canvas places its rects by their anchors, not their transforms:
        // the particles keep their offset from the nearest laid-out object,
        // turned and scaled into the canvas's frame.
        const auto* rect = at->getComponent<engine::CanvasRect>();
        const engine::Canvas* canvas = at->getComponent<engine::Canvas>();
        if (!canvas && rect) canvas = rect->canvas();
        if (!canvas) continue;
        // The screen's centre stands in when the object found is the canvas itself or its rect has
        // no screen corners.
        Vec2 pivot{engine::Device::screenWidth() * 0.5f, engine::Device::screenHeight() * 0.5f};
        engine::Quad q;
        // Without a Canvas component here, the canvas came from rect, so rect is not null.
        if (!at->getComponent<engine::Canvas>() && rect->screenCorners(q)) {
            const auto& c = q.corners;
            // Corner 0 is the origin, corner 3 lies along the width and corner 1 along the height,
            // so a pivot of (0.5, 0.5) is the middle of the rect even when it is turned.
            pivot = c[0] + (c[3] - c[0]) * rect->pivot.x + (c[1] - c[0]) * rect->pivot.y;
        }
        // Clearing the translation column leaves turn and scale alone. The canvas's own position
        // must not count, since the pivot supplies the place on screen.
        glm::mat4 turn = canvas->transform().worldToLocal();
        turn[3] = glm::vec4(0, 0, 0, 1);
        const float sf = canvas->scaleFactor();
        // Read from right to left: take the offset from the laid-out object, turn it into the
        // canvas's frame, scale it to pixels, then move it to the pivot. An offset of 2 canvas
        // units at scale factor 1.5 with the pivot at x 400 lands at x 403.
        toScreen = glm::translate(glm::mat4(1), Vec3(pivot, 0)) * glm::scale(glm::mat4(1), Vec3(sf, sf, 1)) * turn *
                   glm::translate(glm::mat4(1), -at->transform().position());
        return true;
    }
    return false;
}

// Lifetime is the time left: with 0.5 of 2 remaining, an alpha of 0.8 becomes 0.2. A start
// lifetime of zero means no fade, which also avoids dividing by it.
Color particleColor(const engine::Particle& p) {
    float fade = p.startLifetime > 0 ? std::clamp(p.lifetime / p.startLifetime, 0.0f, 1.0f) : 1.0f;
    return {p.color.r, p.color.g, p.color.b, p.color.a * fade};
}

// Needs the GL context still current, which is why Window resets its UiDraw before deleting the
// context.
UiDraw::~UiDraw() {
    for (auto& [name, t] : sprites_) glDeleteTextures(1, &t);
}

// The size matters only on the first call for a sprite, and only when no picture loads; later
// calls return the cached texture whatever size they pass.
GLuint UiDraw::spriteTexture(const engine::Atlas& atlas, const std::string& sprite, Vec2 size) {
    const std::string key = atlas.path + "/" + sprite;
    if (auto it = sprites_.find(key); it != sprites_.end()) return it->second;
    // The atlas's picture of the sprite (scripts/make_pictures.py draws them
    // beside the atlas); a sprite without one is drawn as a plain shape.
    GLuint t;
    if (auto pic = engine::Resources::load<engine::Texture>(key); pic && pic->width() > 0)
        t = makeTexture(pic->width(), pic->height(), pic->pixels().data());
    else {
        Picture p = spritePicture(sprite, static_cast<int>(size.x), static_cast<int>(size.y));
        t = makeTexture(p.width, p.height, p.rgba.data());
    }
    sprites_.emplace(key, t);
    return t;
}

GLuint UiDraw::texture(const std::shared_ptr<engine::Texture>& t) { return textures_.get(t); }

int UiDraw::draw(engine::World& world, Batch2D& batch, int height) {
    std::vector<Item> items;
    std::size_t index = 0;
    // The index counts every object visited, including those skipped below, so it reflects the
    // walk's order and not the number of items.
    for (engine::Object* o : world.allObjects(false)) {
        ++index;
        // An effect in the UI: drawn where its object is in the UI's order,
        // under the widgets above it and over those below.
        if (const auto* ps = o->getComponent<engine::ParticleSystem>();
            ps && ps->isActiveAndEnabled() && ps->particleCount() > 0 && engine::UiLayout::shown(*o)) {
            // No continue follows this block: an object with both an effect and a widget yields
            // two items.
            Item it;
            if (uiFrame(*o, it.toScreen)) {
                it.particles = ps;
                it.alpha = engine::UiLayout::alpha(*o);
                it.clip = clipOf(*o);
                it.order = engine::UiLayout::drawOrder(*o, index);
                it.object = o;
                if (it.alpha > 0.001f && !(it.clip && (it.clip->width <= 0 || it.clip->height <= 0)))
                    items.push_back(it);
            }
        }
        const auto* w = o->getComponent<engine::UiWidget>();
        const auto* g = o->getComponent<engine::CanvasGraphic>();
        if (!(w && w->isActiveAndEnabled()) && !(g && g->isActiveAndEnabled())) continue;
        if (!engine::UiLayout::shown(*o)) continue;
        Item it;
        // An object without a quad on screen has nowhere to be drawn.
        if (!engine::UiLayout::screenQuad(*o, it.quad)) continue;
        it.alpha = engine::UiLayout::alpha(*o);
        if (it.alpha <= 0.001f) continue;
        it.clip = clipOf(*o);
        if (it.clip && (it.clip->width <= 0 || it.clip->height <= 0)) continue;
        it.order = engine::UiLayout::drawOrder(*o, index);
        it.text = o->getComponent<engine::UiLabel>() || o->getComponent<engine::CanvasText>();
        it.object = o;
        items.push_back(it);
    }
    // As the pointer finds them, except that text goes over the sprites of its
    // own depth: a label never hides under a picture drawn at the same level.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        // False sorts before true, so at equal group, depth and sub-depth text follows pictures
        // even if its object was visited earlier. The index decides only between items equal in
        // all four.
        auto key = [](const Item& i) { return std::tie(i.order.group, i.order.depth, i.order.subDepth, i.text); };
        if (key(a) != key(b)) return key(a) < key(b);
        return a.order.index < b.order.index;
    });

    int particles = 0;
    for (const Item& it : items) {
        // Set for every item, since an item without a clip must lift the one left by the item
        // before.
        batch.clip(it.clip);
        if (it.particles) {
            particles += drawParticles(*it.particles, it.toScreen, it.alpha, batch);
            continue;
        }
        const engine::Object& o = *it.object;
        const Rect bounds = it.quad.bounds();
        // The chain paints the first enabled kind it finds, so an object with several draws one of
        // them; a text field is the addition a sprite may carry.
        if (const auto* s = o.getComponent<engine::UiSprite>(); s && s->isActiveAndEnabled()) {
            const Vec2* size = s->atlas ? s->atlas->spriteSize(s->spriteName()) : nullptr;
            // Quad and texture coordinates are cut by the same fill, so the picture is cropped,
            // not squeezed.
            if (size && s->fillAmount() > 0)
                batch.quad(filled(it.quad, s->fillAmount()), {0, 0, s->fillAmount(), 1}, withAlpha(s->color, it.alpha),
                           spriteTexture(*s->atlas, s->spriteName(), *size));
            if (const auto* field = o.getComponent<engine::UiTextInput>(); field && field->isActiveAndEnabled())
                drawTextInput(font_, batch, *field, bounds, it.alpha);
        } else if (const auto* l = o.getComponent<engine::UiLabel>(); l && l->isActiveAndEnabled()) {
            // The backdrop goes into the batch before the text so that the text lies over it.
            if (l->backdrop.a > 0) batch.quad(it.quad.corners, {0, 0, 1, 1}, withAlpha(l->backdrop, l->backdrop.a * it.alpha));
            float px = labelPixels(font_, l->text, bounds.width, bounds.height);
            // A list's lines stand a little in from its left edge.
            const Rect box = l->alignLeft ? Rect{bounds.x + px * 0.4f, bounds.y, bounds.width - px * 0.4f, bounds.height}
                                          : bounds;
            font_.draw(batch, l->text, box, px, withAlpha(l->color, it.alpha),
                       l->alignLeft ? TextAlign::Left : TextAlign::Center);
        } else if (const auto* img = o.getComponent<engine::CanvasImage>(); img && img->isActiveAndEnabled()) {
            // Without a sprite an image is a plain quad in its colour (panels, dimmed backgrounds).
            const Vec2* size = img->atlas ? img->atlas->spriteSize(img->sprite) : nullptr;
            // A sprite name the atlas does not know draws nothing; the plain quad is for images
            // that name no sprite.
            if (size)
                batch.quad(it.quad.corners, {0, 0, 1, 1}, img->color, spriteTexture(*img->atlas, img->sprite, *size));
            else if (img->sprite.empty()) batch.quad(it.quad.corners, {0, 0, 1, 1}, img->color);
        } else if (const auto* raw = o.getComponent<engine::CanvasRawImage>(); raw && raw->isActiveAndEnabled()) {
            if (GLuint t = texture(raw->texture)) batch.quad(it.quad.corners, {0, 0, 1, 1}, raw->color, t);
        } else if (const auto* text = o.getComponent<engine::CanvasText>(); text && text->isActiveAndEnabled()) {
            float px = labelPixels(font_, text->text, bounds.width, bounds.height);
            font_.draw(batch, text->text, bounds, px, text->color, TextAlign::Center);
        } else if (const auto* plain = o.getComponent<engine::CanvasGraphic>();
                   plain && plain->isActiveAndEnabled() &&
                   &plain->classInfo() == &engine::CanvasGraphic::staticClass()) {
            // The exact class check keeps this to bare CanvasGraphic objects. A derived graphic
            // that no branch above took, such as a disabled image, must not turn into a solid
            // block.
            batch.quad(it.quad.corners, {0, 0, 1, 1}, plain->color);
        }
    }
    // Lifts the last item's clip, which would otherwise cut the GUI pass.
    batch.clip(std::nullopt);
    drawGui(world, batch, height);
    return particles;
}

int UiDraw::drawParticles(const engine::ParticleSystem& ps, const glm::mat4& toScreen, float alpha, Batch2D& batch) {
    // Squares facing the screen, sized as the UI scales world units.
    const float pixelsPerUnit = glm::length(Vec2(toScreen * glm::vec4(1, 0, 0, 0)));
    int drawn = 0;
    for (const engine::Particle& p : ps.particles()) {
        if (p.lifetime <= 0) continue;
        Color c = particleColor(p);
        // The UI's alpha multiplies the particle's own fade, so effects dim with the panel they
        // belong to.
        c.a *= alpha;
        const Vec2 at(toScreen * glm::vec4(p.position, 1));
        const float half = p.size * pixelsPerUnit * 0.5f;
        batch.rect({at.x - half, at.y - half, 2 * half, 2 * half}, c);
        ++drawn;
    }
    return drawn;
}

void UiDraw::drawGui(engine::World& world, Batch2D& batch, int height) {
    auto* ui = world.findSystem<engine::UiSystem>();
    if (!ui) return;
    // Flipping y also subtracts the rectangle's height, because Rect starts at its lower edge: on
    // a screen 600 high, y 10 and height 30 give 560.
    for (const engine::GuiItem& g : ui->guiItems()) {
        // GUI rectangles count from the top-left corner, y down.
        Rect r{g.rect.x, static_cast<float>(height) - g.rect.y - g.rect.height, g.rect.width, g.rect.height};
        switch (g.kind) {
            case engine::GuiItem::Kind::Label:
                font_.draw(batch, g.text, r, std::min(r.height * 0.8f, 18.0f), {1, 1, 1, 1}, TextAlign::Left);
                break;
            case engine::GuiItem::Kind::Button:
                batch.rect(r, {0.85f, 0.85f, 0.85f, 0.9f});
                // The darker fill is inset by 2 pixels on each side, so the lighter rectangle
                // beneath shows as a border.
                batch.rect({r.x + 2, r.y + 2, r.width - 4, r.height - 4}, {0.25f, 0.27f, 0.30f, 0.9f});
                // Capping the height at 30 keeps a tall button's caption to at most 30 * 0.72 =
                // 21.6 pixels.
                font_.draw(batch, g.text, r, labelPixels(font_, g.text, r.width, std::min(r.height, 30.0f)),
                           {1, 1, 1, 1}, TextAlign::Center);
                break;
            case engine::GuiItem::Kind::ImageButton:
            case engine::GuiItem::Kind::Texture:
                // A texture name of 0 means there is no picture to show, so the item is skipped.
                if (GLuint t = texture(g.texture)) batch.rect(r, {1, 1, 1, 1}, t);
                break;
        }
    }
}

}  // namespace host
