#pragma once
// A scene object: name, tag, layer, active flag, a place in the hierarchy, a
// transform and components.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Name.h"
#include "engine/core/Transform.h"
#include "engine/core/Value.h"

namespace engine {

class Scene;
class World;

namespace detail {

template <class T, class = void>
struct DownCastable : std::false_type {};
template <class T>
struct DownCastable<T, std::void_t<decltype(static_cast<T*>(std::declval<Component*>()))>> : std::true_type {};

// Whether a component is a T, remembered per concrete class (a small table
// per T and thread, by the class's type_info address). A cast through the
// class tree compares type names as strings, as the classes live in several
// libraries; component lookups made every frame paid that for each
// component they passed.
template <class T>
T* componentAs(Component* c) {
    if constexpr (std::is_base_of_v<Component, T> && DownCastable<T>::value) {
        struct Entry {
            const std::type_info* type;
            bool is;
        };
        static thread_local Entry memo[64];
        const std::type_info* type = &typeid(*c);
        Entry& e = memo[(reinterpret_cast<std::uintptr_t>(type) >> 4) & 63];
        if (e.type != type) e = {type, dynamic_cast<T*>(c) != nullptr};
        return e.is ? static_cast<T*>(c) : nullptr;
    } else {
        return dynamic_cast<T*>(c);
    }
}

}  // namespace detail

class Object : public Tracked {
public:
    ~Object() override;

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }
    bool compareTag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void setLayer(int l) { layer_ = l; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool on);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Object* parent() const { return parent_; }
    const std::vector<Object*>& children() const { return children_; }
    Object* root();
    Scene* scene() const { return scene_; }
    World& world() const { return *world_; }
    bool isDestroyed() const { return destroyPending_; }

    // This object and all its descendants, parents before children.
    std::vector<Object*> hierarchy(bool includeSelf = true);
    void collectHierarchy(std::vector<Object*>& out, bool includeSelf = true);
    // A child by name or a descendant by path "a/b/c".
    Object* findChild(std::string_view path) const;

    // Components.
    template <class T, class... A>
    T& addComponent(A&&... args) {
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *c;
        attach(std::move(c), T::staticClass());
        return ref;
    }
    // Creates a component from its class table (for data); nullptr if abstract.
    Component* addComponent(const ClassInfo& cls);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (!c->destroyPending_)
                if (auto* t = detail::componentAs<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (!c->destroyPending_)
                if (auto* t = detail::componentAs<T>(c.get())) out.push_back(t);
        return out;
    }
    // Searches this object, then its descendants in hierarchy order. Inactive
    // objects are skipped unless includeInactive.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) {
        T* found = nullptr;
        findInHierarchy(includeInactive, [&](const Object& o) { return (found = o.getComponent<T>()) != nullptr; });
        return found;
    }
    // This object or the first descendant, parents before children, for which
    // pred holds; inactive ones (and so their subtrees) are skipped unless
    // includeInactive. Allocates nothing.
    template <class Pred>
    Object* findInHierarchy(bool includeInactive, Pred&& pred) {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (pred(static_cast<const Object&>(*this))) return this;
        for (Object* c : children_)
            if (Object* o = c->findInHierarchy(includeInactive, pred)) return o;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) {
        std::vector<T*> out;
        for (Object* o : hierarchy())
            if (includeInactive || o->activeInHierarchy())
                for (T* t : o->getComponents<T>()) out.push_back(t);
        return out;
    }
    template <class T>
    T* getComponentInParent() {
        for (Object* o = this; o; o = o->parent_)
            if (T* t = o->getComponent<T>()) return t;
        return nullptr;
    }

    // Calls by name. A component whose class does not bind the method is
    // skipped; so is one whose method takes another kind of argument (one
    // debug line). sendMessage: this object's components; upwards: then each
    // parent; broadcast: this object and its active descendants.
    void sendMessage(NameId method, const Value& arg = {});
    void sendMessage(std::string_view method, const Value& arg = {}) { sendMessage(internName(method), arg); }
    void sendMessageUpwards(NameId method, const Value& arg = {});
    void sendMessageUpwards(std::string_view method, const Value& arg = {}) {
        sendMessageUpwards(internName(method), arg);
    }
    void broadcastMessage(NameId method, const Value& arg = {});
    void broadcastMessage(std::string_view method, const Value& arg = {}) { broadcastMessage(internName(method), arg); }

    // Objects are made by World::createObject; this is public for make_unique.
    Object(World& world, std::string name);

private:
    friend class World;
    friend class Transform;
    friend class Component;

    void attach(std::unique_ptr<Component> c, const ClassInfo& cls);
    void updateActiveInHierarchy();

    World* world_;
    Scene* scene_ = nullptr;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool awake_ = false;  // hooks run from now on; loaders build first, then wake
    bool destroyPending_ = false;
    Object* parent_ = nullptr;
    std::size_t rootHint_ = 0;  // where it went into its scene's roots (checked before use)
    std::size_t index_ = 0;     // its place in the world's list of objects
    std::vector<Object*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Transform transform_{*this};
};

template <class T>
T* Component::getComponent() const {
    return object_->getComponent<T>();
}
template <class T>
T* Component::getComponentInChildren(bool includeInactive) const {
    return object_->getComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::getComponentInParent() const {
    return object_->getComponentInParent<T>();
}

}  // namespace engine
