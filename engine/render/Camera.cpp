/*
 * Keeps enabled cameras in the render system's list and converts between world points and screen
 * pixels. Enabling adds a camera to that list and disabling removes it, and the static lookups
 * scan it through one helper, so they see enabled cameras alone. Both projections use the same
 * half-angle tangent and aspect, which makes them inverses of each other away from the camera
 * plane.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/io/Device.h"
#include "engine/render/RenderSystem.h"

namespace engine {

ZK_REGISTER_COMPONENT(Camera)

namespace {
// Distances this close to the camera plane are held off it, so a point on
// the plane maps far off screen instead of dividing by zero.
constexpr float kMinDepth = 1e-6f;

template <class Pred>
Camera* firstCamera(Pred pred) {
    World* w = World::currentOrNull();
    if (!w) return nullptr;
    for (Camera* c : w->system<RenderSystem>().cameras().items())
        if (c && pred(*c)) return c;
    return nullptr;
}
}  // namespace

void Camera::bind(ClassBinder<Camera>& b) {
    b.field("fieldOfView", &Camera::fieldOfView, {1, 179});
    b.field("nearClipPlane", &Camera::nearClipPlane, {0.001, 1e4});
    b.field("farClipPlane", &Camera::farClipPlane, {0.01, 1e6});
    b.field("main", &Camera::main);
    b.field("depth", &Camera::depth);
}

void Camera::onEnable() { world().system<RenderSystem>().cameras().add(*this); }

void Camera::onDisable() {
    if (RenderSystem* sys = world().findSystem<RenderSystem>()) sys->cameras().remove(*this);
}

Camera* Camera::mainCamera() {
    return firstCamera([](Camera& c) { return c.main || c.object().compareTag("MainCamera"); });
}

Camera* Camera::byName(std::string_view objectName) {
    return firstCamera([&](Camera& c) { return c.object().name() == objectName; });
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    // The predicate never accepts, so the scan runs through the whole list and its null result is
    // ignored.
    firstCamera([&](Camera& c) {
        out.push_back(&c);
        return false;
    });
    return out;
}

int Camera::pixelWidth() const { return Device::screenWidth(); }
int Camera::pixelHeight() const { return Device::screenHeight(); }

float Camera::aspect() const {
    int h = pixelHeight();
    return h > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(h) : 1.0f;
}

// Code can set the public field past its bound range, so it is clamped here: near 180 degrees the
// tangent blows up, and 0 would give a zero divisor. At 60 degrees the result is tan(30°), about
// 0.577.
float Camera::tanHalfFov() const { return std::tan(glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f)) * 0.5f); }

Vec3 Camera::worldToScreenPoint(const Vec3& world) const {
    const Transform& t = transform();
    Vec3 d = world - t.position();
    float x = glm::dot(d, t.right()), y = glm::dot(d, t.up()), z = glm::dot(d, t.forward());
    float depth = std::abs(z) < kMinDepth ? (z < 0 ? -kMinDepth : kMinDepth) : z;
    float th = tanHalfFov();
    float ndcX = x / (depth * th * aspect()), ndcY = y / (depth * th);
    // The z handed back is the real one, not the held-off depth, so its sign still tells a point
    // behind the camera, whose x and y come out mirrored.
    return {(ndcX + 1) * 0.5f * static_cast<float>(pixelWidth()), (ndcY + 1) * 0.5f * static_cast<float>(pixelHeight()),
            z};
}

Vec3 Camera::screenToWorldPoint(const Vec3& screen) const {
    const Transform& t = transform();
    float w = static_cast<float>(std::max(1, pixelWidth())), h = static_cast<float>(std::max(1, pixelHeight()));
    float th = tanHalfFov();
    float x = (screen.x / w * 2 - 1) * screen.z * th * aspect();
    float y = (screen.y / h * 2 - 1) * screen.z * th;
    return t.position() + t.right() * x + t.up() * y + t.forward() * screen.z;
}

Ray Camera::screenPointToRay(const Vec3& screen) const {
    // Two points on the same pixel, one metre of depth apart, give the direction.
    Vec3 nearPoint = screenToWorldPoint({screen.x, screen.y, nearClipPlane});
    Vec3 farther = screenToWorldPoint({screen.x, screen.y, nearClipPlane + 1});
    return {nearPoint, glm::normalize(farther - nearPoint)};
}

}  // namespace engine
