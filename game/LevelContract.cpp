// What a level scene ("map1" to "map5") must carry for its modes, checked
// whenever the scene is read: by the level load, which then refuses the
// level, and by the asset check, with the same message. A scene without it
// would start a level that never ends (no points to send waves to) or no
// level at all.
//
//   an object tagged "PlayerPosition" with "Map<n>/PlayerPos0", the spawn points
//   an object tagged "GenerateGangstersPoints" with, under "Map<n>":
//     "FreePoint" (with at least 4 points below it), "HidePoint", "BombBreak",
//     "DestroyObjPos", and for each spawn point k a vantage "Pos<k>" with
//     "FreePoint", "TopPoint", "HidePoint" and "Medical"
//   "PlayerRigs" with "ArmPlayer" and "FPSPlayer", the two controller paths
//   a NavMeshSurface, the mesh the enemies walk
//   in the templates it includes, the zombie mode's three lists of zombies
//   (ordinary, medium bosses, bosses) each with a template: a phase with
//   none never spawns the zombies its count waits for
#include <charconv>
#include <set>
#include <string>
#include <string_view>

#include "engine/data/SceneData.h"
#include "engine/data/SceneManager.h"
#include "engine/data/Template.h"
#include "engine/nav/NavMeshSurface.h"

namespace {

using engine::NodeData;
using engine::SceneData;

// The level number of a level scene's name, 0 for any other scene.
int levelOf(std::string_view name) {
    if (!name.starts_with("map")) return 0;
    int n = 0;
    auto [end, ec] = std::from_chars(name.data() + 3, name.data() + name.size(), n);
    return ec == std::errc() && end == name.data() + name.size() && n >= 1 && n <= 5 ? n : 0;
}

class Contract {
public:
    explicit Contract(const SceneData& d) : d_(d) {}

    int tagged(std::string_view tag) const {
        for (std::size_t i = 0; i < d_.nodes().size(); ++i)
            if (d_.nodes()[i].tag == tag) return static_cast<int>(i);
        return -1;
    }
    int root(std::string_view name) const {
        for (std::size_t i = 0; i < d_.nodes().size(); ++i)
            if (d_.nodes()[i].parent < 0 && d_.nodes()[i].name == name) return static_cast<int>(i);
        return -1;
    }
    int child(int parent, std::string_view name) const {
        if (parent < 0) return -1;
        const NodeData& p = d_.nodes()[static_cast<std::size_t>(parent)];
        for (int i = parent + 1; i < p.end; ++i)
            if (d_.nodes()[static_cast<std::size_t>(i)].parent == parent && d_.nodes()[static_cast<std::size_t>(i)].name == name)
                return i;
        return -1;
    }
    int below(int node) const { return d_.nodes()[static_cast<std::size_t>(node)].end - node - 1; }
    std::string path(int node) const { return d_.pathOf(node); }
    bool hasNavMesh() const {
        for (const NodeData& n : d_.nodes())
            for (const auto& c : n.components)
                if (c.cls && *c.cls->type == typeid(engine::NavMeshSurface)) return true;
        return false;
    }

private:
    const SceneData& d_;
};

// Template lists a mode spawns from, each needing one template at least.
struct SpawnList {
    const char* cls;
    const char* field;
};
constexpr SpawnList kSpawnLists[] = {
    {"ZombieQModeManager", "zombies1"}, {"ZombieQModeManager", "zombies2"}, {"ZombieQModeManager", "bosss"}};

int templatesIn(const engine::ComponentData& c, std::string_view field) {
    int n = 0;
    for (const engine::FieldValue& v : c.fields)
        if (v.field && v.field->name == field)
            for (const auto& r : v.resources) n += r ? 1 : 0;
    return n;
}

// The first spawn list without a template in `data` or the templates it
// includes, as "path: Class.field: reason"; "" when there is none.
std::string spawnListProblem(const SceneData& data, std::set<const SceneData*>& seen) {
    if (!seen.insert(&data).second) return {};
    const auto& nodes = data.nodes();
    for (std::size_t i = 0; i < nodes.size(); ++i)
        for (const engine::ComponentData& c : nodes[i].components) {
            if (!c.cls) continue;
            const std::string at = data.pathOf(static_cast<int>(i)) + ": " + c.cls->name + ".";
            for (const SpawnList& l : kSpawnLists)
                if (c.cls->name == l.cls && templatesIn(c, l.field) == 0)
                    return at + l.field + ": must hold at least 1 template, got none";
            for (const engine::FieldValue& v : c.fields)
                for (const auto& r : v.resources)
                    if (const auto* t = dynamic_cast<const engine::Template*>(r.get()))
                        if (std::string inner = spawnListProblem(*t->data(), seen); !inner.empty())
                            return at + v.field->name + ": " + t->data()->file() + ": " + inner;
        }
    return {};
}

std::string levelProblem(std::string_view name, const SceneData& data) {
    const int level = levelOf(name);
    if (level == 0) return {};
    const std::string map = "Map" + std::to_string(level);
    const Contract c(data);

    const int positions = c.tagged("PlayerPosition");
    if (positions < 0) return "no object tagged \"PlayerPosition\" (the player's spawn points)";
    const int spawns = c.child(positions, map);
    if (spawns < 0) return c.path(positions) + ": no \"" + map + "\" (this level's spawn points)";
    if (c.child(spawns, "PlayerPos0") < 0) return c.path(spawns) + ": no \"PlayerPos0\" (where a level starts)";

    const int points = c.tagged("GenerateGangstersPoints");
    if (points < 0) return "no object tagged \"GenerateGangstersPoints\" (where enemies go)";
    const int sets = c.child(points, map);
    if (sets < 0) return c.path(points) + ": no \"" + map + "\" (this level's point sets)";
    for (const char* set : {"FreePoint", "HidePoint", "BombBreak", "DestroyObjPos"}) {
        const int at = c.child(sets, set);
        if (at < 0) return c.path(sets) + ": no point set \"" + set + "\"";
        // A wave takes distinct free points: up to five gangsters at a time.
        if (std::string_view(set) == "FreePoint" && c.below(at) < 4)
            return c.path(at) + ": " + std::to_string(c.below(at) + 1) + " points, fewer than a wave of 5 needs";
    }
    for (int k = 0; c.child(spawns, "PlayerPos" + std::to_string(k)) >= 0; ++k) {
        const std::string pos = "Pos" + std::to_string(k);
        const int vantage = c.child(sets, pos);
        if (vantage < 0) return c.path(sets) + ": no vantage \"" + pos + "\" for spawn point PlayerPos" + std::to_string(k);
        for (const char* set : {"FreePoint", "TopPoint", "HidePoint", "Medical"})
            if (c.child(vantage, set) < 0) return c.path(vantage) + ": no point set \"" + set + "\"";
    }

    const int rigs = c.root("PlayerRigs");
    if (rigs < 0) return "no \"PlayerRigs\" (the player's controller paths)";
    for (const char* rig : {"ArmPlayer", "FPSPlayer"})
        if (c.child(rigs, rig) < 0) return c.path(rigs) + ": no \"" + rig + "\"";
    if (!c.hasNavMesh()) return "no NavMeshSurface (the mesh the enemies walk)";
    std::set<const SceneData*> seen;
    return spawnListProblem(data, seen);
}

[[maybe_unused]] const bool registered = engine::SceneManager::addSceneCheck(levelProblem);

}  // namespace
