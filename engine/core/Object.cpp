/*
 * Keeps parent links, the cached active flag and the components' active state in step as objects
 * change. Switching or reparenting an object first recomputes the flag down its subtree, then
 * calls the World only if the object is awake and its own flag changed. Messages by name share one
 * delivery loop; the upward and broadcast forms hold handles across calls, because a receiver may
 * destroy objects.
 */
#include "engine/core/Object.h"

#include <algorithm>

#include "engine/core/Calls.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

Object::Object(World& world, std::string name) : world_(&world), name_(std::move(name)) {}

Object::~Object() = default;

Object* Object::root() {
    Object* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

void Object::collectHierarchy(std::vector<Object*>& out, bool includeSelf) {
    if (includeSelf) out.push_back(this);
    for (Object* c : children_) c->collectHierarchy(out, true);
}

std::vector<Object*> Object::hierarchy(bool includeSelf) {
    std::vector<Object*> out;
    collectHierarchy(out, includeSelf);
    return out;
}

// Goes down one level per path part. Empty parts are skipped, so "a//b/" finds the same object as
// "a/b", and an empty path gives nullptr. The first child with a matching name is taken, without
// going back to try a later one of that name.
Object* Object::findChild(std::string_view path) const {
    const Object* at = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        const Object* next = nullptr;
        for (Object* c : at->children_)
            if (c->name_ == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        at = next;
    }
    return at == this ? nullptr : const_cast<Object*>(at);
}

void Object::setActive(bool on) {
    if (activeSelf_ == on) return;
    bool was = activeInHierarchy_;
    activeSelf_ = on;
    updateActiveInHierarchy();
    // Under an inactive parent the flag stays false either way, so only activeSelf_ changes and
    // the World is not called.
    if (!awake_ || was == activeInHierarchy_) return;
    if (activeInHierarchy_) world_->activateComponents(*this);
    else world_->deactivateComponents(*this);
}

void Object::updateActiveInHierarchy() {
    // Reads the parent's cached flag, so a parent must be updated before its children.
    activeInHierarchy_ = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    for (Object* c : children_) c->updateActiveInHierarchy();
}

Component* Object::addComponent(const ClassInfo& cls) {
    if (!cls.create) return nullptr;
    auto c = cls.create();
    Component* raw = c.get();
    attach(std::move(c), cls);
    return raw;
}

void Object::attach(std::unique_ptr<Component> c, const ClassInfo& cls) {
    c->object_ = this;
    c->class_ = &cls;
    c->order_ = cls.order;
    c->seq_ = world_->nextSeq();
    Component& ref = *c;
    // Stored before the World is called, so code run from there already finds the component on its
    // object.
    components_.push_back(std::move(c));
    if (awake_ && activeInHierarchy_ && !destroyPending_) {
        world_->createComponent(ref);
        if (ref.enabled_) world_->enableComponent(ref);
    }
}

namespace {
// Out of the hot loop: the line for a receiver that takes another argument.
[[gnu::cold, gnu::noinline]] void reportMismatch(const Object& o, const Component& c, NameId method, const Value& arg) {
    if (!Log::enabled()) return;
    Log::info(Log::join("SendMessage ", nameText(method), ": ", c.classInfo().name, " on ", o.name(),
                        " does not take a ", valueKindName(arg), " argument"));
}

// Calls the method on every component of o that binds it.
void deliver(Object& o, NameId method, const Value& arg) {
    // Receivers may add components; walk by index over the ones there now.
    auto& comps = o.components();
    std::size_t n = comps.size();
    // The fixed n keeps components added by a receiver from getting this message; the second test
    // covers a list that shrank during a call.
    for (std::size_t i = 0; i < n && i < comps.size(); ++i) {
        Component* c = comps[i].get();
        if (c->isDestroyed()) continue;
        if (callByName(*c, method, arg) == CallResult::WrongArgument) [[unlikely]]
            reportMismatch(o, *c, method, arg);
    }
}
}  // namespace

void Object::sendMessage(NameId method, const Value& arg) { deliver(*this, method, arg); }

void Object::sendMessageUpwards(NameId method, const Value& arg) {
    Handle<Object> next(this);
    while (Object* o = next.get()) {
        // Taken before delivery, so a receiver that reparents or destroys this object does not
        // change where the message goes next.
        Handle<Object> up(o->parent_);
        deliver(*o, method, arg);
        next = up;
    }
}

void Object::broadcastMessage(NameId method, const Value& arg) {
    std::vector<Handle<Object>> targets;
    // Targets are chosen before the first delivery, so an object switched off by an earlier
    // receiver still gets the message.
    for (Object* o : hierarchy())
        if (o->activeInHierarchy()) targets.emplace_back(o);
    for (auto& h : targets)
        if (Object* o = h.get()) deliver(*o, method, arg);
}

// ---- Transform's hierarchy operations, which need the scene's root list ----

void Transform::setParent(Transform* newParent, bool worldPositionStays) {
    Object& o = owner_;
    Object* np = newParent ? &newParent->object() : nullptr;
    if (np == o.parent_) return;
    for (Object* p = np; p; p = p->parent_)
        if (p == &o) return;  // would make a cycle

    // Read before relinking, as the same calls afterwards would work from the new parent.
    Vec3 pos = position();
    Quat rot = rotation();
    Vec3 scale = lossyScale();

    bool wasActive = o.activeInHierarchy_;
    o.world_->unlinkFromParent(o);
    o.parent_ = np;
    invalidate();
    if (np) {
        np->children_.push_back(&o);
        if (o.scene_ != np->scene_)
            for (Object* d : o.hierarchy()) d->scene_ = np->scene_;
    } else {
        o.world_->addRoot(*o.scene_, o);
    }

    if (worldPositionStays) {
        setPosition(pos);
        setRotation(rot);
        Vec3 ps = np ? np->transform().lossyScale() : Vec3(1);
        // Divides out the parent's scale on each axis: a world scale of 6 under a parent of 2
        // becomes a local 3. Where the parent's axis is 0, the world value is used undivided.
        setLocalScale(Vec3(ps.x != 0 ? scale.x / ps.x : scale.x, ps.y != 0 ? scale.y / ps.y : scale.y,
                           ps.z != 0 ? scale.z / ps.z : scale.z));
    }

    o.updateActiveInHierarchy();
    // Comes last, so components woken here see the new parent, scene and transform.
    if (o.awake_ && wasActive != o.activeInHierarchy_) {
        if (o.activeInHierarchy_) o.world_->activateComponents(o);
        else o.world_->deactivateComponents(o);
    }
}

void Transform::detachChildren() {
    // A copy, because setParent unlinks each child from the list being walked.
    auto kids = owner_.children_;
    for (Object* c : kids) c->transform().setParent(nullptr, true);
}

namespace {
// The live list that holds the object, so writing to it reorders the hierarchy. A root must have
// its scene set.
std::vector<Object*>& siblings(Object& o) {
    return o.parent() ? const_cast<std::vector<Object*>&>(o.parent()->children()) : o.scene()->roots;
}
}  // namespace

int Transform::siblingIndex() const {
    auto& s = siblings(owner_);
    return static_cast<int>(std::find(s.begin(), s.end(), &owner_) - s.begin());
}

// The index counts among the other siblings, as the object is taken out first. In A, B, C, moving
// A to 1 gives B, A, C; an index past the end means last.
void Transform::setSiblingIndex(int index) {
    auto& s = siblings(owner_);
    s.erase(std::remove(s.begin(), s.end(), &owner_), s.end());
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, &owner_);
}

void Transform::setAsLastSibling() { setSiblingIndex(1 << 30); }
void Transform::setAsFirstSibling() { setSiblingIndex(0); }

}  // namespace engine
