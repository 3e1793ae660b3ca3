/*
 * Builds live objects in a World from a range of parsed nodes. build makes two passes: the first
 * creates objects and components and fills plain fields, the second wires references, which may
 * point at nodes that come later in the range. The resulting BuiltInstance keeps its objects in
 * node order and links to the instance around it, so objectFor can resolve a node outside its own
 * range. DataSources then records, by handle slot, which instance and node an object came from.
 */
#include "engine/data/SceneBuilder.h"

#include "engine/core/Log.h"

namespace engine {

namespace {

// E must be the type the field really has: address gives a void pointer, so the casts check
// nothing. A value of another type makes std::get throw.
template <class E>
void assign(Component& c, const FieldValue& v) {
    void* at = v.field->address(c);
    if (!v.field->isList) {
        *static_cast<E*>(at) = std::get<E>(v.value);
        return;
    }
    auto& list = *static_cast<std::vector<E>*>(at);
    list.clear();
    list.reserve(v.plain.size());
    for (const PlainValue& p : v.plain) list.push_back(std::get<E>(p));
}

void assignPlain(Component& c, const FieldValue& v) {
    const FieldInfo& f = *v.field;
    switch (f.kind) {
        case FieldKind::Int:
            // A vector of an enumeration is not a vector<int>, so the cast in assign would be
            // wrong for it; the field's own functions do the appending.
            if (f.isEnum && f.isList) {
                f.clearList(c);
                for (const PlainValue& p : v.plain) f.appendEnum(c, std::get<int>(p));
            } else {
                assign<int>(c, v);  // a single enumeration is addressed as its int
            }
            return;
        case FieldKind::Float: assign<float>(c, v); return;
        case FieldKind::Bool: assign<bool>(c, v); return;
        case FieldKind::String: assign<std::string>(c, v); return;
        case FieldKind::Vec2: assign<Vec2>(c, v); return;
        case FieldKind::Vec3: assign<Vec3>(c, v); return;
        case FieldKind::Vec4: assign<Vec4>(c, v); return;
        case FieldKind::Color: assign<Color>(c, v); return;
        case FieldKind::Quat: assign<Quat>(c, v); return;
        case FieldKind::Resource:
            // A list is emptied first so that the data replaces its earlier content. A single
            // field with no resources in the data keeps what it had.
            if (f.isList) f.clearList(c);
            for (const auto& r : v.resources) f.setResource(c, r);
            return;
        case FieldKind::ObjectRef:
        case FieldKind::ComponentRef: return;  // wired once every object exists
    }
}

bool isReference(const FieldInfo& f) { return f.kind == FieldKind::ObjectRef || f.kind == FieldKind::ComponentRef; }

}  // namespace

// Searches this instance, then those around it. For a range of 10 up to 15, node 12 is objects[2],
// while node 3 is looked up outside. Gives null when no range holds the node, or when the handle
// found no longer yields an object.
Object* BuiltInstance::objectFor(int node) const {
    for (const BuiltInstance* i = this; i; i = i->outside.get())
        if (node >= i->first && node < i->end) return i->objects[static_cast<std::size_t>(node - i->first)].get();
    return nullptr;
}

// Slots are reused, so the generation must match too; otherwise a new object would get the source
// of an earlier one. Don't keep the pointer across add or objectDestroyed, which change bySlot_.
const DataSources::Source* DataSources::find(const Object& o) const {
    std::size_t slot = o.handleSlot();
    if (slot >= bySlot_.size() || bySlot_[slot].generation != o.handleGeneration()) return nullptr;
    return &bySlot_[slot].source;
}

void DataSources::add(const Object& o, Source s) {
    std::size_t slot = o.handleSlot();
    if (slot >= bySlot_.size()) bySlot_.resize(slot + 1);
    bySlot_[slot] = {std::move(s), o.handleGeneration()};
}

// The generation test leaves the record alone when it belongs to another object in the same slot.
void DataSources::objectDestroyed(Object& o) {
    std::size_t slot = o.handleSlot();
    if (slot >= bySlot_.size() || bySlot_[slot].generation != o.handleGeneration()) return;
    bySlot_[slot] = {};
}

// Builds nodes from `first` up to but not including `end`. A parent must come before its children
// in the range. `firstName`, if given, replaces the name of the first node alone. Nothing here
// wakes the objects.
std::shared_ptr<BuiltInstance> SceneBuilder::build(World& world, const std::shared_ptr<const SceneData>& data,
                                                   int first, int end, Object* parent,
                                                   std::shared_ptr<const BuiltInstance> outside,
                                                   const std::string* firstName) {
    auto instance = std::make_shared<BuiltInstance>();
    instance->data = data;
    instance->first = first;
    instance->end = end;
    instance->outside = std::move(outside);
    const auto& nodes = data->nodes();
    std::size_t count = static_cast<std::size_t>(end - first);
    instance->objects.reserve(count);

    std::vector<Object*> built(count);
    struct Wiring {
        Component* component;
        const ComponentData* data;
    };
    std::vector<Wiring> wiring;

    for (int i = first; i < end; ++i) {
        const NodeData& n = nodes[static_cast<std::size_t>(i)];
        // With first at 10, a node whose parent is 4 goes under the caller's `parent`, and one
        // whose parent is 12 goes under built[2].
        Object* under = n.parent < first ? parent : built[static_cast<std::size_t>(n.parent - first)];
        Object& o = world.createObjectUnawake(i == first && firstName ? *firstName : n.name, under);
        o.setTag(n.tag);
        o.setLayer(n.layer);
        if (!n.active) o.setActive(false);
        Transform& t = o.transform();
        t.setLocalPosition(n.position);
        t.setLocalRotation(n.rotation);
        t.setLocalScale(n.scale);
        for (const ComponentData& cd : n.components) {
            Component* c = o.addComponent(*cd.cls);
            if (!cd.enabled) c->setEnabled(false);
            bool wires = false;
            for (const FieldValue& v : cd.fields) {
                // Does nothing for a reference field; the flag below queues the component for the
                // second pass.
                assignPlain(*c, v);
                wires = wires || isReference(*v.field);
            }
            if (wires) wiring.push_back({c, &cd});
        }
        built[static_cast<std::size_t>(i - first)] = &o;
        // Must add one entry per node, in order, because objectFor and tops index by node minus
        // first.
        instance->objects.emplace_back(o);
    }

    for (const Wiring& w : wiring)
        for (const FieldValue& v : w.data->fields) {
            if (!isReference(*v.field)) continue;
            // Cleared once, before the loop over targets, as setObject is then called for one
            // target at a time.
            if (v.field->isList) v.field->clearList(*w.component);
            for (int target : v.targets) {
                // A negative target means no object. One inside the range comes from `built`; the
                // others go through objectFor to the surrounding instances.
                Object* o = target < 0                        ? nullptr
                            : target >= first && target < end ? built[static_cast<std::size_t>(target - first)]
                                                              : instance->objectFor(target);
                // The file was checked, so a refusal here means the target was changed since.
                if (!v.field->setObject(*w.component, o))
                    Log::error(Log::join(data->file(), ": ", w.component->object().name(), ": ", w.data->cls->name, ".",
                                         v.field->name, ": the referenced object lacks the component"));
            }
        }

    auto& sources = world.system<DataSources>();
    for (std::size_t i = 0; i < count; ++i) sources.add(*built[i], {instance, first + static_cast<int>(i)});
    return instance;
}

std::vector<Object*> SceneBuilder::tops(const BuiltInstance& instance) {
    std::vector<Object*> out;
    const auto& nodes = instance.data->nodes();
    // A node's `end` is the index just past its subtree, so the loop jumps from one top to the
    // next: if node 0 ends at 3 and node 3 at 5, a range of 0 to 5 gives nodes 0 and 3. Tops whose
    // object is gone are left out.
    for (int i = instance.first; i < instance.end; i = nodes[static_cast<std::size_t>(i)].end)
        if (Object* o = instance.objects[static_cast<std::size_t>(i - instance.first)].get()) out.push_back(o);
    return out;
}

}  // namespace engine
