#pragma once
// Per-class tables: the methods a class binds by name once, its data fields,
// its execution order and its factory.
//
// A component class declares itself with ZK_COMPONENT(Type, Base) in its body
// and ZK_REGISTER_COMPONENT(Type) in its .cpp. It may define
//     static void bind(engine::ClassBinder<Type>& b);
// to bind methods (b.method("ApplyDamage", &Type::ApplyDamage)), data fields
// (b.field("speed", &Type::speed)) and its order (b.order(10)). The base
// class's methods and fields are inherited; a derived binding of the same name
// replaces the base one.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Name.h"
#include "engine/core/Value.h"

namespace engine {

class Component;
class Object;
class Resource;
class Routine;

// ---------------------------------------------------------------------------
// Methods bound by name.

enum class ArgKind { None, Bool, Int, Float, String, Vec3, Object };

struct Method {
    NameId id = 0;
    ArgKind arg = ArgKind::None;
    // Calls the method. Returns false when the argument does not fit.
    bool call(Component& c, const Value& v) const { return thunk(*this, c, v); }
    // Set for methods that return a Routine: starts it by name.
    std::function<Routine(Component&, const Value&)> routine;

    // The bound member function, stored as plain bytes, and the one function
    // per bound signature that knows its type: a call is one indirect call,
    // with nothing between it and the method (this is the hot path of every
    // message).
    bool (*thunk)(const Method&, Component&, const Value&) = nullptr;
    alignas(std::max_align_t) unsigned char target[2 * sizeof(void*)] = {};
};

// ---------------------------------------------------------------------------
// Data fields read from scene files.

enum class FieldKind { Int, Float, Bool, String, Vec2, Vec3, Vec4, Color, Quat, ObjectRef, ComponentRef, Resource };

// The values an int or float field (or each element of a list of them) may
// take, both ends included: what the class and the libraries under it can
// work with. A file giving another value is refused when read.
struct FieldRange {
    double min = -std::numeric_limits<double>::infinity();
    double max = std::numeric_limits<double>::infinity();
};

struct FieldInfo {
    std::string name;
    FieldKind kind = FieldKind::Int;
    FieldRange range;
    bool isList = false;
    bool isEnum = false;
    // ComponentRef: the component class; Resource: the resource class.
    const std::type_info* refType = nullptr;
    // Address of the member inside the component: T, or std::vector<T> for lists
    // (enumerations are addressed as int).
    std::function<void*(Component&)> address;
    // ObjectRef / ComponentRef: stores the resolved object (for lists, appends).
    // Returns false when a component reference's object lacks that component.
    std::function<bool(Component&, Object*)> setObject;
    // Resource: stores the loaded resource (for lists, appends). Returns false
    // when the resource is of another kind.
    std::function<bool(Component&, const std::shared_ptr<Resource>&)> setResource;
    // Lists: empties the list, before setObject / setResource / appendEnum fill it.
    std::function<void(Component&)> clearList;
    // Lists of enumerations: appends one value (a std::vector of an enumeration
    // cannot be addressed as a std::vector<int>).
    std::function<void(Component&, int)> appendEnum;
};

// ---------------------------------------------------------------------------

// The per-frame hooks a class overrides, so the world calls only those.
enum FrameHook : std::uint8_t {
    kHookFrame = 1,
    kHookPhysicsStep = 2,
    kHookLateFrame = 4,
    kHookGui = 8,
    kAllFrameHooks = 15,
};

class ClassInfo {
public:
    std::string name;
    // The per-frame hooks (FrameHook bits) the class overrides; all of them
    // when that cannot be told.
    std::uint8_t frameHooks = kAllFrameHooks;
    const ClassInfo* base = nullptr;
    const std::type_info* type = nullptr;
    int order = 0;                                       // execution priority: lower runs first, then creation order
    std::function<std::unique_ptr<Component>()> create;  // empty for abstract classes

    const Method* findMethod(NameId id) const {
        auto it =
            std::lower_bound(methods_.begin(), methods_.end(), id, [](const Method& m, NameId v) { return m.id < v; });
        return it != methods_.end() && it->id == id ? &*it : nullptr;
    }
    const FieldInfo* findField(std::string_view field) const {
        for (const auto& f : fields_)
            if (f.name == field) return &f;
        return nullptr;
    }
    const std::vector<FieldInfo>& fields() const { return fields_; }
    const std::vector<Method>& methods() const { return methods_; }
    bool isA(const ClassInfo& other) const {
        for (auto c = this; c; c = c->base)
            if (c == &other) return true;
        return false;
    }

    void addMethod(Method m);
    void addField(FieldInfo f);
    // Keeps something a bound method points into for as long as the table lives.
    void keep(std::shared_ptr<void> held) { held_.push_back(std::move(held)); }

    template <class T, class Base>
    static const ClassInfo& build(const char* name);

private:
    std::vector<Method> methods_;  // sorted by id
    std::vector<FieldInfo> fields_;
    std::vector<std::shared_ptr<void>> held_;
};

// Lookup of classes by name, for creating components from data.
class ClassRegistry {
public:
    static void add(const ClassInfo& info);
    static const ClassInfo* find(std::string_view name);
    static std::vector<const ClassInfo*> all();
};

// ---------------------------------------------------------------------------
// Binding helpers.

namespace detail {

template <class A>
struct ArgTraits;
template <>
struct ArgTraits<bool> {
    static constexpr ArgKind kind = ArgKind::Bool;
};
template <>
struct ArgTraits<int> {
    static constexpr ArgKind kind = ArgKind::Int;
};
template <>
struct ArgTraits<float> {
    static constexpr ArgKind kind = ArgKind::Float;
};
template <>
struct ArgTraits<std::string> {
    static constexpr ArgKind kind = ArgKind::String;
};
template <>
struct ArgTraits<Vec3> {
    static constexpr ArgKind kind = ArgKind::Vec3;
};
template <>
struct ArgTraits<Handle<Object>> {
    static constexpr ArgKind kind = ArgKind::Object;
};

template <class T>
using Bare = std::remove_cvref_t<T>;

// Dependent on O, so Object need only be complete where a field is bound.
template <class Target, class O>
Target* componentOf(O* o) {
    return o->template getComponent<Target>();
}

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {
    using Elem = T;
};
template <class T>
struct IsHandle : std::false_type {};
template <class T>
struct IsHandle<Handle<T>> : std::true_type {
    using Target = T;
};
template <class T>
struct IsShared : std::false_type {};
template <class T>
struct IsShared<std::shared_ptr<T>> : std::true_type {
    using Target = T;
};

// Describes one element type of a field (the element type for lists).
template <class E>
void describeElement(FieldInfo& f) {
    if constexpr (std::is_same_v<E, int>) f.kind = FieldKind::Int;
    else if constexpr (std::is_enum_v<E>) {
        static_assert(sizeof(E) == sizeof(int), "enumeration fields are stored as int");
        f.kind = FieldKind::Int;
        f.isEnum = true;
    } else if constexpr (std::is_same_v<E, float>) f.kind = FieldKind::Float;
    else if constexpr (std::is_same_v<E, bool>) f.kind = FieldKind::Bool;
    else if constexpr (std::is_same_v<E, std::string>) f.kind = FieldKind::String;
    else if constexpr (std::is_same_v<E, Vec2>) f.kind = FieldKind::Vec2;
    else if constexpr (std::is_same_v<E, Vec3>) f.kind = FieldKind::Vec3;
    else if constexpr (std::is_same_v<E, Vec4>) f.kind = FieldKind::Vec4;
    else if constexpr (std::is_same_v<E, Color>) f.kind = FieldKind::Color;
    else if constexpr (std::is_same_v<E, Quat>) f.kind = FieldKind::Quat;
    else if constexpr (IsHandle<E>::value) {
        using Target = typename IsHandle<E>::Target;
        if constexpr (std::is_same_v<Target, Object>) f.kind = FieldKind::ObjectRef;
        else {
            f.kind = FieldKind::ComponentRef;
            f.refType = &typeid(Target);
        }
    } else if constexpr (IsShared<E>::value) {
        f.kind = FieldKind::Resource;
        f.refType = &typeid(typename IsShared<E>::Target);
    } else {
        static_assert(sizeof(E) == 0, "unsupported field type");
    }
}

}  // namespace detail

template <class T>
class ClassBinder {
public:
    explicit ClassBinder(ClassInfo& info) : info_(info) {}

    ClassBinder& order(int priority) {
        info_.order = priority;
        return *this;
    }

    // Binds a method taking no argument or one of bool, int, float, string
    // (by value or const reference), Vec3 or Handle<Object>.
    template <class C, class R, class... A>
    ClassBinder& method(std::string_view name, R (C::*fn)(A...)) {
        static_assert(sizeof...(A) <= 1, "methods called by name take at most one argument");
        static_assert(std::is_base_of_v<C, T>);
        using Fn = R (C::*)(A...);
        static_assert(sizeof(Fn) <= sizeof(Method::target) && std::is_trivially_copyable_v<Fn>);
        Method m;
        m.id = internName(name);
        std::memcpy(m.target, &fn, sizeof fn);
        if constexpr (sizeof...(A) == 0) {
            m.arg = ArgKind::None;
            // A parameterless receiver ignores any argument it is sent.
            m.thunk = [](const Method& self, Component& c, const Value&) {
                Fn f;
                std::memcpy(&f, self.target, sizeof f);
                (static_cast<T&>(c).*f)();
                return true;
            };
            if constexpr (std::is_same_v<R, Routine>)
                m.routine = [fn](Component& c, const Value&) { return (static_cast<T&>(c).*fn)(); };
        } else {
            using Arg = detail::Bare<std::tuple_element_t<0, std::tuple<A...>>>;
            m.arg = detail::ArgTraits<Arg>::kind;
            m.thunk = [](const Method& self, Component& c, const Value& v) {
                Fn f;
                std::memcpy(&f, self.target, sizeof f);
                if constexpr (std::is_same_v<Arg, std::string>) {
                    // Passed as it is held: no copy of the text per call.
                    auto* a = std::get_if<std::string>(&v);
                    if (!a) return false;
                    (static_cast<T&>(c).*f)(*a);
                } else {
                    auto a = valueAs<Arg>(v);
                    if (!a) return false;
                    (static_cast<T&>(c).*f)(*a);
                }
                return true;
            };
            if constexpr (std::is_same_v<R, Routine>)
                m.routine = [fn](Component& c, const Value& v) {
                    auto a = valueAs<Arg>(v);
                    return (static_cast<T&>(c).*fn)(a ? *a : Arg{});
                };
        }
        info_.addMethod(std::move(m));
        return *this;
    }

    // Binds a call by name to a function of the component, for classes whose
    // receivers come from a table rather than one member function each. Takes
    // no argument (any argument sent is ignored).
    ClassBinder& action(std::string_view name, std::function<void(T&)> fn) {
        Method m;
        m.id = internName(name);
        m.arg = ArgKind::None;
        // Owned by the class table that calls it, so it lives as long and a
        // method bound again over it (a derived class's) loses nothing.
        auto owned = std::make_shared<std::function<void(T&)>>(std::move(fn));
        auto* held = owned.get();
        info_.keep(std::move(owned));
        std::memcpy(m.target, &held, sizeof held);
        m.thunk = [](const Method& self, Component& c, const Value&) {
            std::function<void(T&)>* f = nullptr;
            std::memcpy(&f, self.target, sizeof f);
            (*f)(static_cast<T&>(c));
            return true;
        };
        info_.addMethod(std::move(m));
        return *this;
    }

    // Declares a data field read from scene files, of numbers in `range`.
    template <class C, class M>
    ClassBinder& field(std::string_view name, M C::*member, FieldRange range) {
        field(name, member);
        FieldInfo f = *info_.findField(name);
        f.range = range;
        info_.addField(std::move(f));
        return *this;
    }

    // Declares a data field read from scene files.
    template <class C, class M>
    ClassBinder& field(std::string_view name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        FieldInfo f;
        f.name = std::string(name);
        f.address = [member](Component& c) -> void* { return &(static_cast<T&>(c).*member); };
        if constexpr (detail::IsVector<M>::value) {
            using E = typename detail::IsVector<M>::Elem;
            f.isList = true;
            detail::describeElement<E>(f);
            bindSetters<E>(f, [member](Component& c, E e) { (static_cast<T&>(c).*member).push_back(std::move(e)); });
            f.clearList = [member](Component& c) { (static_cast<T&>(c).*member).clear(); };
            if constexpr (std::is_enum_v<E>)
                f.appendEnum = [member](Component& c, int v) {
                    (static_cast<T&>(c).*member).push_back(static_cast<E>(v));
                };
        } else {
            detail::describeElement<M>(f);
            bindSetters<M>(f, [member](Component& c, M e) { static_cast<T&>(c).*member = std::move(e); });
        }
        info_.addField(std::move(f));
        return *this;
    }

private:
    template <class E, class Put>
    void bindSetters(FieldInfo& f, Put put) {
        if constexpr (detail::IsHandle<E>::value) {
            using Target = typename detail::IsHandle<E>::Target;
            f.setObject = [put](Component& c, Object* o) -> bool {
                if constexpr (std::is_same_v<Target, Object>) {
                    put(c, E(o));
                    return true;
                } else {
                    Target* t = o ? detail::componentOf<Target>(o) : nullptr;
                    if (o && !t) return false;
                    put(c, E(t));
                    return true;
                }
            };
        } else if constexpr (detail::IsShared<E>::value) {
            using Target = typename detail::IsShared<E>::Target;
            f.setResource = [put](Component& c, const std::shared_ptr<Resource>& r) -> bool {
                auto t = std::dynamic_pointer_cast<Target>(r);
                if (r && !t) return false;
                put(c, std::move(t));
                return true;
            };
        }
    }

    ClassInfo& info_;
};

namespace detail {
template <class T, class = void>
struct DeclaresBind : std::false_type {};
template <class T>
struct DeclaresBind<T, std::void_t<decltype(&T::bind)>> : std::is_same<decltype(&T::bind), void (*)(ClassBinder<T>&)> {
};
}  // namespace detail

namespace detail {

// Whether T (or a class between it and Component) replaces a per-frame hook:
// naming the hook through T then gives a member of that class, not of
// Component. A hook T declares out of reach counts as replaced.
#define ZK_OVERRIDES_HOOK(hook)                                                                                  \
    template <class T>                                                                                           \
    constexpr bool overrides_##hook() {                                                                          \
        if constexpr (requires { &T::hook; }) return !std::is_same_v<decltype(&T::hook), void (Component::*)()>; \
        else return true;                                                                                        \
    }
ZK_OVERRIDES_HOOK(onFrame)
ZK_OVERRIDES_HOOK(onPhysicsStep)
ZK_OVERRIDES_HOOK(onLateFrame)
ZK_OVERRIDES_HOOK(onGui)
#undef ZK_OVERRIDES_HOOK

template <class T>
constexpr std::uint8_t frameHooksOf() {
    return static_cast<std::uint8_t>(
        (overrides_onFrame<T>() ? kHookFrame : 0) | (overrides_onPhysicsStep<T>() ? kHookPhysicsStep : 0) |
        (overrides_onLateFrame<T>() ? kHookLateFrame : 0) | (overrides_onGui<T>() ? kHookGui : 0));
}

}  // namespace detail

template <class T, class Base>
const ClassInfo& ClassInfo::build(const char* name) {
    auto* info = new ClassInfo();  // lives for the whole process, like the class itself
    info->name = name;
    info->type = &typeid(T);
    info->frameHooks = detail::frameHooksOf<T>();
    if constexpr (!std::is_same_v<Base, void>) {
        const ClassInfo& base = Base::staticClass();
        info->base = &base;
        info->order = base.order;
        info->methods_ = base.methods_;
        info->fields_ = base.fields_;
    }
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
        info->create = [] { return std::unique_ptr<Component>(new T()); };
    // Only a bind that T declares itself; one inherited from Base takes a
    // ClassBinder<Base> and has already run for the base table.
    if constexpr (detail::DeclaresBind<T>::value) {
        ClassBinder<T> b(*info);
        T::bind(b);
    }
    return *info;
}

}  // namespace engine

// Declares the class's table. Use inside the class body of every component.
#define ZK_COMPONENT(Type, Base)                                                                \
public:                                                                                         \
    using Super = Base;                                                                         \
    static const ::engine::ClassInfo& staticClass() {                                           \
        static const ::engine::ClassInfo& info = ::engine::ClassInfo::build<Type, Base>(#Type); \
        return info;                                                                            \
    }                                                                                           \
    const ::engine::ClassInfo& classInfo() const override { return staticClass(); }             \
                                                                                                \
private:

// Registers the class by name, so scene data can create it. Use in the .cpp.
#define ZK_REGISTER_COMPONENT(Type)                                                              \
    namespace {                                                                                  \
    const bool zk_registered_##Type = (::engine::ClassRegistry::add(Type::staticClass()), true); \
    }
