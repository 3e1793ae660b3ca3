#pragma once
// Small builders for physics and navigation tests: boxes, spheres, bodies and
// a recorder of contact hooks, on a world stepped one fixed step at a time.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

namespace physicstest {

inline constexpr float kStep = 0.02f;  // one fixed step per frame

inline engine::Object& addBox(engine::World& w, const std::string& name, const engine::Vec3& pos,
                              const engine::Vec3& size, int layer = 0, bool trigger = false) {
    engine::Object& o = w.createObjectUnawake(name);
    o.transform().setPosition(pos);
    o.setLayer(layer);
    auto& box = o.addComponent<engine::BoxCollider>();
    box.setSize(size);
    box.setTrigger(trigger);
    w.wake(o);
    return o;
}

inline engine::Object& addBall(engine::World& w, const std::string& name, const engine::Vec3& pos, float radius,
                               bool body = true, int layer = 0) {
    engine::Object& o = w.createObjectUnawake(name);
    o.transform().setPosition(pos);
    o.setLayer(layer);
    o.addComponent<engine::SphereCollider>().setRadius(radius);
    if (body) o.addComponent<engine::RigidBody>();
    w.wake(o);
    return o;
}

// A flat ground whose top is at y = 0.
inline engine::Object& addGround(engine::World& w, float size = 40, int layer = 0) {
    return addBox(w, "Ground", {0, -0.5f, 0}, {size, 1, size}, layer);
}

// A kinematic body at `pos`, turned by `euler`, of two children: a bar and a
// knob off its centre.
inline engine::Object& addKnobbedBar(engine::World& w, const engine::Vec3& pos, const engine::Vec3& euler) {
    engine::Object& o = w.createObjectUnawake("Body");
    o.transform().setPosition(pos);
    o.transform().setEulerAngles(euler);
    o.addComponent<engine::BoxCollider>().setSize({2, 0.5f, 0.5f});
    engine::Object& child = w.createObjectUnawake("Knob");
    child.transform().setParent(&o.transform());
    child.transform().setLocalPosition({1.2f, 0.3f, 0});
    child.addComponent<engine::SphereCollider>().setRadius(0.35f);
    auto& body = o.addComponent<engine::RigidBody>();
    body.setUseGravity(false);
    body.setKinematic(true);
    w.wake(o);
    return o;
}

// Three turned capsules at x = -4, one along each of their own axes.
inline void addTurnedCapsules(engine::World& w) {
    for (int axis : {0, 1, 2}) {
        engine::Object& o = w.createObjectUnawake("Capsule");
        o.transform().setPosition({-4, 1, 3.0f * static_cast<float>(axis) - 3});
        o.transform().setEulerAngles({30, 60, 0});
        auto& c = o.addComponent<engine::CapsuleCollider>();
        c.setDirection(axis);
        c.setRadius(0.4f);
        c.setHeight(2.2f);
        w.wake(o);
    }
}

// The same numbers on every machine: uniform in [lo, hi).
struct Lcg {
    std::uint32_t seed;
    float operator()(float lo, float hi) {
        seed = seed * 1664525u + 1013904223u;
        return lo + (hi - lo) * static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    }
};

inline void stepFor(engine::World& w, float seconds) {
    int steps = static_cast<int>(seconds / kStep + 0.5f);
    for (int i = 0; i < steps; ++i) w.step(kStep);
}

// Writes every contact hook it receives as "<object>:<hook> <other object>".
class ContactRecorder : public engine::Component {
    ZK_COMPONENT(ContactRecorder, engine::Component)
public:
    explicit ContactRecorder(std::vector<std::string>* log = nullptr) : log_(log) {}

    void onTriggerEnter(engine::Collider& c) override { note("triggerEnter", c); }
    void onTriggerStay(engine::Collider& c) override { note("triggerStay", c); }
    void onTriggerExit(engine::Collider& c) override { note("triggerExit", c); }
    void onCollisionEnter(const engine::Collision& c) override {
        note("collisionEnter", *c.collider);
        collisions.push_back(copy(c));
    }
    void onCollisionStay(const engine::Collision& c) override {
        note("collisionStay", *c.collider);
        collisions.push_back(copy(c));
    }
    void onCollisionExit(const engine::Collision& c) override { note("collisionExit", *c.collider); }

    struct Seen {
        std::string other;
        int layer;
        engine::Vec3 relativeVelocity;
        std::vector<engine::ContactPoint> contacts;
    };
    std::vector<Seen> collisions;

private:
    void note(const char* hook, engine::Collider& other) {
        if (log_) log_->push_back(object().name() + ":" + hook + " " + other.object().name());
    }
    static Seen copy(const engine::Collision& c) {
        return {c.object()->name(), c.layer, c.relativeVelocity, {c.contacts.begin(), c.contacts.end()}};
    }
    std::vector<std::string>* log_;
};

// The log with repeats folded: a line equal to one of the two before it (the
// two sides of one pair, step after step) is kept once.
inline std::vector<std::string> folded(const std::vector<std::string>& log) {
    std::vector<std::string> out;
    for (const std::string& line : log) {
        std::size_t n = out.size();
        if ((n >= 1 && out[n - 1] == line) || (n >= 2 && out[n - 2] == line)) continue;
        out.push_back(line);
    }
    return out;
}

}  // namespace physicstest
