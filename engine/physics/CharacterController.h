#pragma once
// A kinematic character capsule: an upright capsule moved only by move(),
// which slides it along what it hits, climbs steps up to stepOffset and
// slopes up to slopeLimit, and reports which sides touched.
//
// It keeps skinWidth metres away from surfaces, blocks nothing by itself
// (dynamic bodies are pushed out of it by the physics), and goes through
// triggers while reporting them. It is itself a collider: rays hit it and
// triggers see it. The capsule ignores its object's rotation.
//
// Units: metres, degrees.
#include <cstdint>

#include "engine/physics/Collider.h"

class btCapsuleShape;

namespace engine {

// Which sides of the capsule touched something during a move (bits).
enum CollisionFlags : int {
    kCollidedNone = 0,
    kCollidedSides = 1,
    kCollidedAbove = 2,
    kCollidedBelow = 4,
};

class CharacterController : public Collider {
    ZK_COMPONENT(CharacterController, Collider)
public:
    // Data fields: "height" (total, caps included; at least 2 × radius),
    // "radius", "slopeLimit" (degrees, 0..90), "stepOffset", "skinWidth"
    // (metres), and the collider's "center".
    static void bind(ClassBinder<CharacterController>& b);

    // Moves the capsule by `displacement` (world space, metres) as far as it
    // can go, moves its object by the same amount, and returns the sides that
    // touched (CollisionFlags bits). Does nothing while disabled.
    int move(const Vec3& displacement);
    // True when the last move ended standing on walkable ground.
    bool isGrounded() const { return grounded_; }
    int collisionFlags() const { return flags_; }
    // The last move's actual motion divided by the frame's delta time.
    const Vec3& velocity() const { return velocity_; }

    float height() const { return height_; }
    void setHeight(float h);
    float radius() const { return radius_; }
    void setRadius(float r);
    float slopeLimit() const { return slopeLimit_; }
    void setSlopeLimit(float degrees);
    float stepOffset() const { return stepOffset_; }
    void setStepOffset(float metres);
    float skinWidth() const { return skinWidth_; }
    void setSkinWidth(float metres);

    void appendTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const override;

protected:
    std::unique_ptr<btCollisionShape> buildShape(const Vec3& scale) const override;
    bool resizeShape(btCollisionShape& shape, const Vec3& scale) const override;
    bool canJoinBody() const override { return false; }
    bool followsRotation() const override { return false; }

private:
    struct SweepResult {
        bool hit = false;
        float distance = 0;  // metres along the motion to the contact
        Vec3 normal{0, 1, 0};
    };
    // The capsule's world-scale radius and cylinder half length.
    float scaledRadius() const;
    float scaledHalfLength() const;
    SweepResult sweep(const Vec3& from, const Vec3& motion) const;
    void recoverFromPenetration(Vec3& position) const;
    bool walkable(const Vec3& normal) const;
    // Moves along `motion`, sliding along what it hits; returns the flags.
    int slide(Vec3& position, Vec3 motion) const;
    // Up (by the rise and `stepUp`), across, down; returns the flags.
    // `steepLanding`: the step ended on ground too steep to stand on.
    int moveOnce(Vec3& position, const Vec3& displacement, float stepUp, bool& steepLanding) const;

    float height_ = 2;
    float radius_ = 0.5f;
    float slopeLimit_ = 45;
    float stepOffset_ = 0.3f;
    float skinWidth_ = 0.02f;

    bool grounded_ = false;
    int flags_ = kCollidedNone;
    Vec3 velocity_{0, 0, 0};
};

}  // namespace engine
