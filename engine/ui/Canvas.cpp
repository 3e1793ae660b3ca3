/*
 * Computes canvas layout on demand: nothing derived is stored, so each query climbs from a
 * rectangle through its parents to a canvas and works from the current fields and screen size.
 * Sizes and pivot positions come from the parent's rectangle in canvas units; the canvas's scale
 * factor then turns them into screen pixels. The climb needs an unbroken chain of CanvasRect
 * objects and stops at the nearest canvas. The drawable items at the end add only their fields and
 * their text for the screen dump.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/io/Device.h"
#include "engine/render/Texture.h"
#include "engine/ui/Gui.h"
#include "engine/ui/UiWidget.h"

namespace engine {

namespace {
Vec2 screenSize() { return {static_cast<float>(Device::screenWidth()), static_cast<float>(Device::screenHeight())}; }

// The canvas an object lays out on: its own, or its rect's parent's.
const Canvas* canvasFor(const Object& o) {
    // The object's own canvas is tested first, so a nested canvas ends the climb. A parent with
    // neither a canvas nor a CanvasRect breaks the chain and gives nullptr.
    if (const Canvas* c = o.getComponent<Canvas>()) return c;
    if (!o.getComponent<CanvasRect>() || !o.parent()) return nullptr;
    return canvasFor(*o.parent());
}

// From an object's rect frame (origin at its pivot) to screen pixels.
bool frameToScreen(const Object& o, glm::mat4& m) {
    if (const Canvas* c = o.getComponent<Canvas>()) {
        float sf = c->scaleFactor();
        // The canvas frame has its origin at the centre, so (0, 0) must land on the middle of the
        // screen.
        Vec2 half = screenSize() * 0.5f;
        m = glm::translate(glm::mat4(1), Vec3(half, 0)) * glm::scale(glm::mat4(1), Vec3(sf, sf, 1));
        return true;
    }
    const CanvasRect* r = o.getComponent<CanvasRect>();
    // The recursive call fills `m` with the parent's matrix before this object's part is
    // multiplied on. When it returns false, `m` holds nothing usable.
    if (!r || !o.parent() || !frameToScreen(*o.parent(), m)) return false;
    const Transform& t = o.transform();
    // Applied to a point from right to left: scale and rotation act about the pivot, which is the
    // origin here, and only then is the pivot moved to its place in the parent.
    m = m * glm::translate(glm::mat4(1), Vec3(r->pivotInParent(), 0)) * glm::mat4_cast(t.localRotation()) *
        glm::scale(glm::mat4(1), t.localScale());
    return true;
}
}  // namespace

float Canvas::scaleFactor() const {
    const CanvasScaler* s = getComponent<CanvasScaler>();
    return s ? s->scaleFactor() : 1.0f;
}

// A 1600x960 screen at scale factor 2 gives a canvas of 800x480 units.
Vec2 Canvas::size() const { return screenSize() / scaleFactor(); }

bool Canvas::describe(std::string& out) const {
    if (!isActiveAndEnabled()) {
        out += "canvas (off)";
        return true;
    }
    Vec2 s = size();
    out += "canvas " + uiNumber(s.x) + "x" + uiNumber(s.y);
    if (float sf = scaleFactor(); sf != 1) out += " scale=" + uiNumber(sf);
    return true;
}

void Canvas::bind(ClassBinder<Canvas>& b) {
    b.field("sortOrder", &Canvas::sortOrder);
    b.field("amongPanels", &Canvas::amongPanels);
}

ZK_REGISTER_COMPONENT(Canvas)

// ---------------------------------------------------------------------------

void CanvasScaler::setMatch(float m) { match_ = clamp01(m); }

float CanvasScaler::scaleFactor() const {
    Vec2 screen = screenSize();
    // Blending the logarithms makes doubling and halving cancel out. On a 1600x480 screen against
    // 800x480, w is 1 and h is 0; match 0.5 gives 2^0.5, about 1.41, where a plain average of the
    // ratios would give 1.5.
    float w = std::log2(screen.x / referenceResolution.x);
    float h = std::log2(screen.y / referenceResolution.y);
    return std::exp2(w + (h - w) * match_);
}

void CanvasScaler::onCreate() {
    // The field is bound directly, which goes around the clamp in setMatch, so it is clamped again
    // here.
    match_ = clamp01(match_);
    // Written as a negated test so that NaN is refused too. scaleFactor divides by both sides, so
    // neither may be zero.
    if (!(referenceResolution.x > 0) || !(referenceResolution.y > 0)) {
        Log::error(Log::join("CanvasScaler on '", name(), "': reference resolution ", referenceResolution.x, "x",
                             referenceResolution.y, " must be positive; using 800x480"));
        referenceResolution = {800, 480};
    }
}

void CanvasScaler::bind(ClassBinder<CanvasScaler>& b) {
    b.field("referenceResolution", &CanvasScaler::referenceResolution);
    b.field("match", &CanvasScaler::match_);
}

ZK_REGISTER_COMPONENT(CanvasScaler)

// ---------------------------------------------------------------------------

bool CanvasRect::parentFrame(Vec2& size, Vec2& parentPivot) const {
    const Object* p = object().parent();
    if (!p) return false;
    if (const Canvas* c = p->getComponent<Canvas>()) {
        size = c->size();
        parentPivot = {0.5f, 0.5f};
        return true;
    }
    const CanvasRect* r = p->getComponent<CanvasRect>();
    if (!r) return false;
    size = r->size();
    parentPivot = r->pivot;
    return true;
}

Rect CanvasRect::rect() const {
    if (const Canvas* c = getComponent<Canvas>()) {
        Vec2 s = c->size();
        return {-s.x * 0.5f, -s.y * 0.5f, s.x, s.y};
    }
    Vec2 parentSize{0, 0}, parentPivot{0.5f, 0.5f};
    // Without a parent frame the defaults stay, so the size is just sizeDelta. With a parent 800
    // wide, anchors at 0.25 and 0.75 and a sizeDelta of -20, the width is 0.5 * 800 - 20 = 380; a
    // centred pivot then puts the left edge at -190.
    parentFrame(parentSize, parentPivot);
    Vec2 s = (anchorMax - anchorMin) * parentSize + sizeDelta;
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

Vec2 CanvasRect::pivotInParent() const {
    Vec2 parentSize{0, 0}, parentPivot{0.5f, 0.5f};
    parentFrame(parentSize, parentPivot);
    // The parent's lower-left corner seen from the parent's pivot, which is the origin of its
    // frame. For a parent 800 wide with a centred pivot that is -400; anchors 0 and 1 with pivot
    // 0.5 add 400, leaving just anchoredPosition.
    Vec2 parentMin = -parentPivot * parentSize;
    return parentMin + (anchorMin + (anchorMax - anchorMin) * pivot) * parentSize + anchoredPosition;
}

// With anchoredPosition 10, sizeDelta 100 and pivot 0.5 the offsets are -40 and 60.
Vec2 CanvasRect::offsetMin() const { return anchoredPosition - sizeDelta * pivot; }
Vec2 CanvasRect::offsetMax() const { return anchoredPosition + sizeDelta * (Vec2(1) - pivot); }

void CanvasRect::setOffsetMin(Vec2 v) {
    // Must be read before either field changes, as offsetMax is derived from both. Setting the
    // minimum to -20 when the maximum is 60 gives sizeDelta 80 and anchoredPosition 20, and the
    // maximum is still 60.
    Vec2 keep = offsetMax();
    sizeDelta = keep - v;
    anchoredPosition = v + sizeDelta * pivot;
}

void CanvasRect::setOffsetMax(Vec2 v) {
    Vec2 keep = offsetMin();
    sizeDelta = v - keep;
    anchoredPosition = keep + sizeDelta * pivot;
}

float CanvasRect::rotation() const {
    float z = transform().localEulerAngles().z;
    // Angles above 180 are given as negative turns: 270 becomes -90.
    return z > 180 ? z - 360 : z;
}

void CanvasRect::setRotation(float degrees) {
    // Upright and asked to stay so (a marker kept upright every frame): the
    // Euler round trip below would only give the same rotation back.
    if (degrees == 0 && transform().localRotation() == Quat(1, 0, 0, 0)) return;
    // The x and y angles are read back and kept, so only the turn about z changes.
    Vec3 e = transform().localEulerAngles();
    transform().setLocalEulerAngles({e.x, e.y, degrees});
}

std::array<Vec2, 4> CanvasRect::localCorners() const {
    Rect r = rect();
    return {Vec2(r.x, r.y), Vec2(r.x, r.yMax()), Vec2(r.xMax(), r.yMax()), Vec2(r.xMax(), r.y)};
}

bool CanvasRect::screenCorners(Quad& out) const {
    glm::mat4 m;
    if (!frameToScreen(object(), m)) return false;
    auto local = localCorners();
    // The fourth component 1 lets the matrix's translation take effect; the depth is dropped.
    for (int i = 0; i < 4; ++i) out.corners[i] = Vec2(m * glm::vec4(local[i], 0, 1));
    return true;
}

const Canvas* CanvasRect::canvas() const { return canvasFor(object()); }

void CanvasRect::bind(ClassBinder<CanvasRect>& b) {
    b.field("anchorMin", &CanvasRect::anchorMin);
    b.field("anchorMax", &CanvasRect::anchorMax);
    b.field("pivot", &CanvasRect::pivot);
    b.field("anchoredPosition", &CanvasRect::anchoredPosition);
    b.field("sizeDelta", &CanvasRect::sizeDelta);
}

ZK_REGISTER_COMPONENT(CanvasRect)

// ---------------------------------------------------------------------------

void CanvasGraphic::describeColor(std::string& out) const {
    // Alpha is not compared, so a white item that is merely transparent gets no colour entry.
    if (color.r != 1 || color.g != 1 || color.b != 1) out += " color=" + uiColor(color);
}

void CanvasGraphic::bind(ClassBinder<CanvasGraphic>& b) { b.field("color", &CanvasGraphic::color); }

bool CanvasImage::describe(std::string& out) const {
    out += "image " + (sprite.empty() ? std::string("none") : sprite);
    // Reported only when there is an atlas to look in; a sprite name without an atlas is shown as
    // it is.
    if (atlas && !sprite.empty() && !atlas->has(sprite)) out += " (missing)";
    describeColor(out);
    return true;
}

void CanvasImage::bind(ClassBinder<CanvasImage>& b) {
    b.field("atlas", &CanvasImage::atlas);
    b.field("sprite", &CanvasImage::sprite);
}

ZK_REGISTER_COMPONENT(CanvasImage)

bool CanvasRawImage::describe(std::string& out) const {
    out += "raw image " + uiTextureName(texture.get());
    describeColor(out);
    return true;
}

void CanvasRawImage::bind(ClassBinder<CanvasRawImage>& b) { b.field("texture", &CanvasRawImage::texture); }

ZK_REGISTER_COMPONENT(CanvasRawImage)

bool CanvasText::describe(std::string& out) const {
    out += "text " + uiQuoted(text);
    describeColor(out);
    return true;
}

void CanvasText::bind(ClassBinder<CanvasText>& b) { b.field("text", &CanvasText::text); }

ZK_REGISTER_COMPONENT(CanvasText)

}  // namespace engine
