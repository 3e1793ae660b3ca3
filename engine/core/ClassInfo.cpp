/*
 * Fills the per-class method and field tables and keeps the process-wide map from class name to
 * table. A derived table starts as a copy of its base's, so adding an existing name replaces the
 * inherited entry. The map stores plain pointers, so a registered table must outlive its use.
 */
#include "engine/core/ClassInfo.h"

#include <map>
#include <mutex>

#include "engine/core/Component.h"

namespace engine {

void ClassInfo::addMethod(Method m) {
    auto it =
        std::lower_bound(methods_.begin(), methods_.end(), m.id, [](const Method& a, NameId v) { return a.id < v; });
    // Inserting at the lower bound keeps the ids sorted, as findMethod's binary search requires.
    if (it != methods_.end() && it->id == m.id) *it = std::move(m);  // a derived class overrides
    else methods_.insert(it, std::move(m));
}

void ClassInfo::addField(FieldInfo f) {
    for (auto& old : fields_)
        if (old.name == f.name) {
            // Replacing in place keeps the field's position in the list.
            old = std::move(f);
            return;
        }
    fields_.push_back(std::move(f));
}

namespace {
struct Registry {
    std::mutex mutex;
    std::map<std::string, const ClassInfo*, std::less<>> byName;
};
Registry& registry() {
    // Built on first use, since registrations run during static initialisation, whose order across
    // source files is not fixed.
    static Registry r;
    return r;
}
}  // namespace

void ClassRegistry::add(const ClassInfo& info) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    r.byName[info.name] = &info;
}

const ClassInfo* ClassRegistry::find(std::string_view name) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    auto it = r.byName.find(name);
    return it == r.byName.end() ? nullptr : it->second;
}

std::vector<const ClassInfo*> ClassRegistry::all() {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    std::vector<const ClassInfo*> out;
    for (auto& [_, info] : r.byName) out.push_back(info);
    return out;
}

const ClassInfo& Component::staticClass() {
    static const ClassInfo& info = []() -> const ClassInfo& {
        // The root table has no base, which ends the walk in isA.
        auto* i = new ClassInfo();
        i->name = "Component";
        i->type = &typeid(Component);
        return *i;
    }();
    return info;
}

}  // namespace engine
