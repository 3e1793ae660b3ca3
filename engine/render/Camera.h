#pragma once
// A perspective camera on an object: field of view, near and far planes, and
// the mapping between screen pixels and the world.
//
// The camera looks along its object's forward axis (+z) with its up axis up.
// Screen points are pixels, origin bottom-left, over the whole screen
// (Device::screenWidth × screenHeight); their z is the distance in metres
// along the camera's forward axis.
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Camera : public Component {
    ZK_COMPONENT(Camera, Component)
public:
    // Data fields.
    float fieldOfView = 60;      // "fieldOfView": vertical, degrees, 1..179
    float nearClipPlane = 0.3f;  // "nearClipPlane": metres, > 0
    float farClipPlane = 1000;   // "farClipPlane": metres, > near
    bool main = false;           // "main": the main camera, as the tag "MainCamera" also makes it
    float depth = 0;             // "depth": drawing order, lower first

    static void bind(ClassBinder<Camera>& b);

    // The enabled camera tagged "MainCamera" or flagged main (the first
    // enabled of them), or nullptr.
    static Camera* mainCamera();
    // The first enabled camera on an object of that name, or nullptr.
    static Camera* byName(std::string_view objectName);
    // Every enabled camera, in the order they were enabled.
    static std::vector<Camera*> allCameras();

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;  // width / height

    // The ray from the near plane through a screen point (z is ignored).
    Ray screenPointToRay(const Vec3& screen) const;
    // Pixels and distance along the forward axis; behind the camera z < 0.
    Vec3 worldToScreenPoint(const Vec3& world) const;
    // The world point at screen (x, y) and z metres along the forward axis.
    Vec3 screenToWorldPoint(const Vec3& screen) const;

    void onEnable() override;
    void onDisable() override;

private:
    float tanHalfFov() const;
};

}  // namespace engine
