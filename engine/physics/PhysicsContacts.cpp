// Contact tracking: after each step the touching pairs are read from Bullet's
// manifolds, compared with the previous step's and handed to the hooks.
#include <algorithm>
#include <utility>

#include "engine/core/Calls.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace engine {

namespace {

// Manifold points stay until the shapes are a little apart; closer than this
// counts as touching.
constexpr float kTouchDistance = 0.01f;

}  // namespace

Object* Collision::object() const { return collider ? &collider->object() : nullptr; }
Transform* Collision::transform() const { return collider ? &collider->transform() : nullptr; }

void PhysicsWorld::gatherContacts() {
    scratch_.clear();
    carried_.clear();
    const int manifolds = dispatcher_->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const int count = m->getNumContacts();
        // Two solid sides at rest (a body asleep on the level or on another
        // sleeping body): Bullet keeps the pair and so do we, but one point
        // names it, and no stay is told (as for any sleeping body).
        const bool asleep = !m->getBody0()->isActive() && !m->getBody1()->isActive() &&
                            m->getBody0()->hasContactResponse() && m->getBody1()->hasContactResponse();
        for (int j = 0; j < count; ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            if (pt.getDistance() > kTouchDistance) continue;
            Collider* a = resolve(m->getBody0(), pt.m_index0);
            Collider* b = resolve(m->getBody1(), pt.m_index1);
            if (!a || !b || a == b) continue;
            if (asleep) {
                // Bullet does not look at a pair whose sides both sleep, so a
                // pair that was asleep last step is as it was: its record is
                // kept (its point is never told while it sleeps).
                const std::pair ids(std::min(a->id_, b->id_), std::max(a->id_, b->id_));
                auto it =
                    std::lower_bound(previous_.begin(), previous_.end(), ids,
                                     [](const PairRecord& r, const auto& k) { return std::pair(r.idA, r.idB) < k; });
                if (it != previous_.end() && std::pair(it->idA, it->idB) == ids && it->asleep) {
                    carried_.push_back(static_cast<std::size_t>(it - previous_.begin()));
                    break;
                }
            }
            Vec3 normal = glm::normalize(fromBt(pt.m_normalWorldOnB));  // from b toward a
            if (a->id_ > b->id_) {
                std::swap(a, b);
                normal = -normal;
            }
            Vec3 at = fromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
            scratch_.push_back({a->id_, b->id_, a, b, ContactPoint{at, normal, pt.getDistance(), a, b}, 0, asleep});
            if (asleep) break;
        }
    }
    // By pair, keeping Bullet's order within a pair (the sort is stable by
    // construction: equal keys keep their index order through the tie-break).
    for (std::size_t i = 0; i < scratch_.size(); ++i) scratch_[i].order = static_cast<std::uint32_t>(i);
    std::sort(scratch_.begin(), scratch_.end(), [](const ScratchPoint& x, const ScratchPoint& y) {
        if (x.idA != y.idA) return x.idA < y.idA;
        if (x.idB != y.idB) return x.idB < y.idB;
        return x.order < y.order;
    });
    current_.clear();
    points_.clear();
    for (std::size_t i = 0; i < scratch_.size();) {
        const ScratchPoint& s = scratch_[i];
        PairRecord r;
        r.idA = s.idA;
        r.idB = s.idB;
        r.a = s.a;
        r.b = s.b;
        r.handleA = Handle<Collider>(s.a);
        r.handleB = Handle<Collider>(s.b);
        r.trigger = s.a->isTrigger_ || s.b->isTrigger_;
        r.asleep = !r.trigger;
        r.first = static_cast<std::uint32_t>(points_.size());
        std::size_t j = i;
        for (; j < scratch_.size() && scratch_[j].idA == s.idA && scratch_[j].idB == s.idB; ++j) {
            points_.push_back(scratch_[j].point);
            r.asleep = r.asleep && scratch_[j].asleep;
        }
        r.count = static_cast<std::uint32_t>(j - i);
        current_.push_back(std::move(r));
        i = j;
    }
    if (carried_.empty()) return;
    // The kept records join the fresh ones in pair order; they name no points.
    std::sort(carried_.begin(), carried_.end());
    carried_.erase(std::unique(carried_.begin(), carried_.end()), carried_.end());
    const std::size_t fresh = current_.size();
    for (std::size_t k : carried_) {
        PairRecord r = previous_[k];
        r.first = r.count = 0;
        current_.push_back(std::move(r));
    }
    std::inplace_merge(
        current_.begin(), current_.begin() + static_cast<std::ptrdiff_t>(fresh), current_.end(),
        [](const PairRecord& x, const PairRecord& y) { return x.idA != y.idA ? x.idA < y.idA : x.idB < y.idB; });
}

bool PhysicsWorld::recordValid(const PairRecord& r) const {
    const Collider* a = r.handleA.get();
    const Collider* b = r.handleB.get();
    return a && b && a->id_ == r.idA && b->id_ == r.idB;
}

void PhysicsWorld::deliverContacts() {
    // Both lists are sorted by pair; one merge gives every pair's phase.
    std::size_t i = 0, j = 0;
    while (i < previous_.size() || j < current_.size()) {
        int order;
        if (i == previous_.size()) order = 1;
        else if (j == current_.size()) order = -1;
        else {
            const PairRecord& p = previous_[i];
            const PairRecord& c = current_[j];
            order = p.idA != c.idA ? (p.idA < c.idA ? -1 : 1) : p.idB != c.idB ? (p.idB < c.idB ? -1 : 1) : 0;
        }
        if (order < 0) {
            const PairRecord& gone = previous_[i++];
            if (recordValid(gone)) deliver(gone, Phase::Exit);
        } else if (order > 0) {
            const PairRecord& fresh = current_[j++];
            if (recordValid(fresh)) deliver(fresh, Phase::Enter);
        } else {
            ++i;
            const PairRecord& still = current_[j++];
            if (!still.asleep && recordValid(still)) deliver(still, Phase::Stay);
        }
    }
    previous_.swap(current_);
    current_.clear();
}

void PhysicsWorld::deliver(const PairRecord& r, Phase phase) {
    Collider& a = *r.a;
    Collider& b = *r.b;
    if (r.trigger) {
        deliverSide(a, b, true, phase, nullptr);
        if (recordValid(r)) deliverSide(b, a, true, phase, nullptr);
        return;
    }
    const bool touching = phase != Phase::Exit;
    Collision onA;
    onA.collider = &b;
    onA.rigidBody = b.attachedRigidBody();
    onA.layer = b.object().layer();
    onA.relativeVelocity =
        (a.body_ ? a.body_->preStepVelocity_ : Vec3(0)) - (b.body_ ? b.body_->preStepVelocity_ : Vec3(0));
    if (touching) onA.contacts = std::span<const ContactPoint>(points_.data() + r.first, r.count);
    deliverSide(a, b, false, phase, &onA);
    if (!recordValid(r)) return;

    Collision onB;
    onB.collider = &a;
    onB.rigidBody = a.attachedRigidBody();
    onB.layer = a.object().layer();
    onB.relativeVelocity = -onA.relativeVelocity;
    if (touching) {
        flipped_.clear();
        for (std::uint32_t k = 0; k < r.count; ++k) {
            ContactPoint p = points_[r.first + k];
            p.normal = -p.normal;
            std::swap(p.thisCollider, p.otherCollider);
            flipped_.push_back(p);
        }
        onB.contacts = std::span<const ContactPoint>(flipped_.data(), flipped_.size());
    }
    deliverSide(b, a, false, phase, &onB);
}

void PhysicsWorld::deliverSide(Collider& self, Collider& other, bool trigger, Phase phase, const Collision* collision) {
    Handle<Collider> otherAlive(other);
    Handle<Object> first(self.object());
    Handle<Object> second;
    if (self.body_ && &self.body_->object() != &self.object()) second = Handle<Object>(self.body_->object());
    for (const Handle<Object>& h : {first, second}) {
        for (std::size_t i = 0; h && i < h->components().size(); ++i) {
            if (!otherAlive) return;
            Component& c = *h->components()[i];
            if (!c.isActiveAndEnabled()) continue;
            static constexpr const char* kHooks[2][3] = {{"onCollisionEnter", "onCollisionStay", "onCollisionExit"},
                                                         {"onTriggerEnter", "onTriggerStay", "onTriggerExit"}};
            guardedCall(c, kHooks[trigger][static_cast<int>(phase)], [&] {
                if (trigger) {
                    switch (phase) {
                        case Phase::Enter: c.onTriggerEnter(other); break;
                        case Phase::Stay: c.onTriggerStay(other); break;
                        case Phase::Exit: c.onTriggerExit(other); break;
                    }
                } else {
                    switch (phase) {
                        case Phase::Enter: c.onCollisionEnter(*collision); break;
                        case Phase::Stay: c.onCollisionStay(*collision); break;
                        case Phase::Exit: c.onCollisionExit(*collision); break;
                    }
                }
            });
        }
    }
}

}  // namespace engine
