#pragma once
// A capsule collider: a cylinder with round ends along one local axis,
// `height` metres long overall (caps included) and `radius` thick, centred on
// `center`. The axis's scale stretches the height, the larger of the other
// two the radius. Height and radius may change at run time without
// rebuilding anything.
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
    ZK_COMPONENT(CapsuleCollider, Collider)
public:
    enum Direction : int { kAxisX = 0, kAxisY = 1, kAxisZ = 2 };

    // Data fields: "radius" (metres, > 0; 0.5), "height" (metres, >= 0; 2;
    // below 2 × radius the capsule is a sphere), "direction" (0 x, 1 y, 2 z; 1).
    static void bind(ClassBinder<CapsuleCollider>& b);

    float radius() const { return radius_; }
    void setRadius(float r);
    float height() const { return height_; }
    void setHeight(float h);
    int direction() const { return direction_; }
    void setDirection(int axis);  // 0, 1 or 2; anything else is refused

    void appendTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const override;

protected:
    std::unique_ptr<btCollisionShape> buildShape(const Vec3& scale) const override;
    bool resizeShape(btCollisionShape& shape, const Vec3& scale) const override;

private:
    int axis() const { return direction_ >= 0 && direction_ <= 2 ? direction_ : kAxisY; }
    float scaledRadius(const Vec3& scale) const;
    float scaledHalfLength(const Vec3& scale) const;

    float radius_ = 0.5f;
    float height_ = 2;
    int direction_ = kAxisY;
};

}  // namespace engine
