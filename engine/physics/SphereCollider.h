#pragma once
// A sphere collider of `radius` metres around `center`. The object's largest
// scale axis scales the radius.
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
    ZK_COMPONENT(SphereCollider, Collider)
public:
    // Data field: "radius" (metres, > 0; default 0.5).
    static void bind(ClassBinder<SphereCollider>& b);

    float radius() const { return radius_; }
    void setRadius(float r);

    void appendTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const override;

protected:
    std::unique_ptr<btCollisionShape> buildShape(const Vec3& scale) const override;
    bool resizeShape(btCollisionShape& shape, const Vec3& scale) const override;

private:
    float scaledRadius(const Vec3& scale) const;

    float radius_ = 0.5f;
};

}  // namespace engine
