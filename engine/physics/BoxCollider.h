#pragma once
// A box collider: `size` metres along the object's local axes, centred on `center`.
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
    ZK_COMPONENT(BoxCollider, Collider)
public:
    // Data field: "size" (Vec3, metres, each > 0; default 1, 1, 1).
    static void bind(ClassBinder<BoxCollider>& b);

    const Vec3& size() const { return size_; }
    void setSize(const Vec3& s);

    void appendTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const override;

protected:
    std::unique_ptr<btCollisionShape> buildShape(const Vec3& scale) const override;

private:
    Vec3 size_{1, 1, 1};
};

}  // namespace engine
