// What a level scene ("map1" to "map5") must carry for its modes, checked
// whenever the scene is read: by the level load, which then refuses the
// level, and by the asset check, with the same message. A scene without it
// would start a level that never ends (no points to send waves to, none the
// player or the enemies reach, no mesh to walk, no game) or no level at all.
//
//   an object tagged "PlayerPosition" with "Map<n>/PlayerPos0", the spawn points
//   an object tagged "GenerateGangstersPoints" with, under "Map<n>":
//     "FreePoint" (with at least 4 points below it), "HidePoint", "BombBreak",
//     "DestroyObjPos", and for each spawn point k a vantage "Pos<k>" with
//     "FreePoint", "TopPoint", "HidePoint" and "Medical"
//   those four objects active, and every point under them on the level: within
//     the box round the solid boxes under the NavMeshSurface's object
//   "PlayerRigs" with "ArmPlayer" and "FPSPlayer", the two controller paths
//   a NavMeshSurface, enabled and active, the mesh the enemies walk: a slope
//     above 0, a keep-off from walls of at most 1 m, cells no wider than it,
//     and a layer mask that takes in the level's solids
//   a LoadGame, enabled and active, whose template holds the game (GamePlayR)
//   in the templates it includes, the zombie mode's three lists of zombies
//   (ordinary, medium bosses, bosses) each with a template: a phase with
//   none never spawns the zombies its count waits for
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <set>
#include <string>
#include <string_view>

#include "engine/data/SceneData.h"
#include "engine/data/SceneManager.h"
#include "engine/data/Template.h"
#include "engine/physics/Physics.h"

namespace {

using engine::NodeData;
using engine::SceneData;
using engine::Vec3;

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
            if (d_.nodes()[static_cast<std::size_t>(i)].parent == parent &&
                d_.nodes()[static_cast<std::size_t>(i)].name == name)
                return i;
        return -1;
    }
    int below(int node) const { return d_.nodes()[static_cast<std::size_t>(node)].end - node - 1; }
    std::string path(int node) const { return d_.pathOf(node); }
    // The node holding a component of the class, and the component; -1 when none.
    std::pair<int, const engine::ComponentData*> holding(std::string_view cls) const {
        for (std::size_t i = 0; i < d_.nodes().size(); ++i)
            for (const auto& c : d_.nodes()[i].components)
                if (c.cls && c.cls->name == cls) return {static_cast<int>(i), &c};
        return {-1, nullptr};
    }
    // The object and every one above it active: what a scene's start wakes.
    bool activeInScene(int node) const {
        for (int i = node; i >= 0; i = d_.nodes()[static_cast<std::size_t>(i)].parent)
            if (!d_.nodes()[static_cast<std::size_t>(i)].active) return false;
        return true;
    }
    // Where a point of the object's own space is in the scene.
    Vec3 inScene(int node, Vec3 p) const {
        for (int i = node; i >= 0; i = d_.nodes()[static_cast<std::size_t>(i)].parent) {
            const NodeData& n = d_.nodes()[static_cast<std::size_t>(i)];
            p = n.position + n.rotation * (n.scale * p);
        }
        return p;
    }
    template <class T>
    static T field(const engine::ComponentData& c, std::string_view name, T otherwise) {
        for (const engine::FieldValue& v : c.fields)
            if (v.field && v.field->name == name)
                if (const T* x = std::get_if<T>(&v.value)) return *x;
        return otherwise;
    }
    static Vec3 vec3Field(const engine::ComponentData& c, std::string_view name, Vec3 otherwise) {
        for (const engine::FieldValue& v : c.fields)
            if (v.field && v.field->name == name)
                if (const Vec3* x = std::get_if<Vec3>(&v.value)) return *x;
        return otherwise;
    }
    // The box round the solid boxes in and under `node`: the level's ground,
    // walls and roofs, which the mesh the enemies walk is made from.
    // The layers of the solid boxes in and under `node`, as a mask.
    int solidLayers(int node) const {
        int layers = 0;
        for (int i = node; i < d_.nodes()[static_cast<std::size_t>(node)].end; ++i)
            for (const auto& c : d_.nodes()[static_cast<std::size_t>(i)].components)
                if (c.cls && c.cls->name == "BoxCollider" && !field(c, "isTrigger", false))
                    layers |= 1 << d_.nodes()[static_cast<std::size_t>(i)].layer;
        return layers;
    }
    std::pair<Vec3, Vec3> solidBounds(int node) const {
        Vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
        const int end = d_.nodes()[static_cast<std::size_t>(node)].end;
        for (int i = node; i < end; ++i)
            for (const auto& c : d_.nodes()[static_cast<std::size_t>(i)].components) {
                if (!c.cls || c.cls->name != "BoxCollider") continue;
                const Vec3 half = vec3Field(c, "size", Vec3(1)) * 0.5f, centre = vec3Field(c, "center", Vec3(0));
                for (int corner = 0; corner < 8; ++corner) {
                    const Vec3 sign((corner & 1) ? 1 : -1, (corner & 2) ? 1 : -1, (corner & 4) ? 1 : -1);
                    const Vec3 p = inScene(i, centre + sign * half);
                    lo = glm::min(lo, p);
                    hi = glm::max(hi, p);
                }
            }
        return {lo, hi};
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

// The widest keep-off from walls a level's mesh may take: a person's
// half-width with room to spare.
constexpr float kMaxMeshRadius = 1.0f;

std::string number(float v) {
    std::string s = std::to_string(std::lround(v * 100) / 100.0);
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
    return s;
}

std::string where(Vec3 p) {
    char text[64];
    std::snprintf(text, sizeof text, "(%ld, %ld, %ld)", std::lround(p.x), std::lround(p.y), std::lround(p.z));
    return text;
}

// Whether `data` or a template it names holds a component of the class.
bool holds(const SceneData& data, std::string_view cls, std::set<const SceneData*>& seen) {
    if (!seen.insert(&data).second) return false;
    for (const NodeData& n : data.nodes())
        for (const engine::ComponentData& c : n.components) {
            if (c.cls && c.cls->name == cls) return true;
            for (const engine::FieldValue& v : c.fields)
                for (const auto& r : v.resources)
                    if (const auto* t = dynamic_cast<const engine::Template*>(r.get()))
                        if (holds(*t->data(), cls, seen)) return true;
        }
    return false;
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
        if (vantage < 0)
            return c.path(sets) + ": no vantage \"" + pos + "\" for spawn point PlayerPos" + std::to_string(k);
        for (const char* set : {"FreePoint", "TopPoint", "HidePoint", "Medical"})
            if (c.child(vantage, set) < 0) return c.path(vantage) + ": no point set \"" + set + "\"";
    }

    const int rigs = c.root("PlayerRigs");
    if (rigs < 0) return "no \"PlayerRigs\" (the player's controller paths)";
    for (const char* rig : {"ArmPlayer", "FPSPlayer"})
        if (c.child(rigs, rig) < 0) return c.path(rigs) + ": no \"" + rig + "\"";
    const auto [ground, mesh] = c.holding("NavMeshSurface");
    if (ground < 0) return "no NavMeshSurface (the mesh the enemies walk)";
    if (!mesh->enabled || !c.activeInScene(ground))
        return c.path(ground) + ": the NavMeshSurface is " + (mesh->enabled ? "on an inactive object" : "disabled") +
               " (the enemies would have no mesh to walk)";

    // The mesh's build: what a floor, a doorway and the level's solids need of it.
    if (Contract::field(*mesh, "agentMaxSlope", 45.0f) <= 0)
        return c.path(ground) + ": NavMeshSurface.agentMaxSlope: must be above 0 (no floor is walkable at 0 degrees)";
    const float radius = Contract::field(*mesh, "agentRadius", 0.5f);
    if (radius > kMaxMeshRadius)
        return c.path(ground) + ": NavMeshSurface.agentRadius: must be at most " + number(kMaxMeshRadius) + ", got " +
               number(radius) + " (a wider keep-off from walls closes the doorways)";
    if (const float cell = Contract::field(*mesh, "cellSize", 0.2f); cell > radius)
        return c.path(ground) + ": NavMeshSurface.cellSize: must be at most the agentRadius " + number(radius) +
               ", got " + number(cell) + " (coarser cells close the doorways)";
    if ((Contract::field(*mesh, "layerMask", engine::kAllLayers) & c.solidLayers(ground)) == 0)
        return c.path(ground) + ": NavMeshSurface.layerMask: takes in none of the layers of the level's solids";

    const auto [loader, load] = c.holding("LoadGame");
    if (loader < 0) return "no LoadGame (the level's game: its modes, display and rules)";
    if (!load->enabled || !c.activeInScene(loader))
        return c.path(loader) + ": the LoadGame is " + (load->enabled ? "on an inactive object" : "disabled") +
               " (the level would never start)";
    {
        std::set<const SceneData*> seen;
        bool game = false;
        for (const engine::FieldValue& v : load->fields)
            for (const auto& r : v.resources)
                if (const auto* t = dynamic_cast<const engine::Template*>(r.get()))
                    game = game || holds(*t->data(), "GamePlayR", seen);
        if (!game) return c.path(loader) + ": LoadGame.game: holds no GamePlayR (the level's modes and rules)";
    }

    // The game finds the points by their tags among the active objects.
    for (int set : {positions, spawns, points, sets})
        if (!c.activeInScene(set)) return c.path(set) + ": inactive (the game finds no points under it)";

    // Every point the player starts from or the enemies go to stands on the
    // level: one off it is a spawn no one reaches.
    const auto [lo, hi] = c.solidBounds(ground);
    for (int root : {spawns, sets})
        for (int i = root + 1; i < data.nodes()[static_cast<std::size_t>(root)].end; ++i) {
            const Vec3 p = c.inScene(i, Vec3(0));
            if (p.x < lo.x || p.x > hi.x || p.z < lo.z || p.z > hi.z || p.y < lo.y - 1 || p.y > hi.y + 1)
                return c.path(i) + ": at " + where(p) + ", off the level (" + c.path(ground) + " spans " + where(lo) +
                       " to " + where(hi) + ")";
        }
    std::set<const SceneData*> seen;
    return spawnListProblem(data, seen);
}

[[maybe_unused]] const bool registered = engine::SceneManager::addSceneCheck(levelProblem);

}  // namespace
