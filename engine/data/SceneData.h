#pragma once
// A scene or template file, read and checked: every object, component and
// field value, with references already resolved (objects to node indices,
// templates and resources to loaded assets). Building objects from it needs
// no more checks and no JSON; see SceneBuilder.h. The file format is
// described in engine/data/README.md.
//
// Nodes are stored in pre-order: a parent before its children, and each
// subtree contiguous ([i, nodes[i].end)), so a subtree can be cloned alone.
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/ClassInfo.h"
#include "engine/core/Math.h"
#include "engine/core/Resource.h"
#include "engine/data/DataError.h"

namespace engine {

// The value of one plain field element (enumerations as int).
using PlainValue = std::variant<int, float, bool, std::string, Vec2, Vec3, Vec4, Color, Quat>;

struct FieldValue {
    const FieldInfo* field = nullptr;
    // Int .. Quat: the value of a single field, or one element per entry of
    // a list field.
    PlainValue value;
    std::vector<PlainValue> plain;
    // ObjectRef, ComponentRef: node index in the same file, -1 for none.
    std::vector<int> targets;
    // Resource: the loaded asset, null for none.
    std::vector<std::shared_ptr<Resource>> resources;
};

struct ComponentData {
    const ClassInfo* cls = nullptr;
    bool enabled = true;
    std::vector<FieldValue> fields;  // only the fields the file sets
};

struct NodeData {
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    Vec3 position{0, 0, 0};
    Quat rotation{1, 0, 0, 0};
    Vec3 scale{1, 1, 1};
    int parent = -1;  // node index, -1 for a root of the file
    int end = 0;      // one past the last node of this subtree
    std::vector<ComponentData> components;
};

class SceneData {
public:
    enum class Shape {
        Scene,     // {"objects": [ ... ]}: any number of roots
        Template,  // one object at the top level
    };

    // Reads and checks a file. `file` names it in messages (relative to the
    // asset folder). Throws DataError; nothing else escapes.
    static std::shared_ptr<const SceneData> parse(std::string file, std::string_view text, Shape shape);

    const std::string& file() const { return file_; }
    const std::vector<NodeData>& nodes() const { return nodes_; }
    // "Root/Child/Grandchild" of a node.
    std::string pathOf(int node) const;

    // The objects one load or copy of the whole file builds, at once and as
    // it runs: its own, and those of each template its components name (the
    // ones it includes, copies when an object starts, spawns), each counted
    // with what it builds in turn.
    long long objectCount() const { return objectCount_; }
    // The most one load or copy may build: a file that would build more
    // (templates that build templates many times over) is refused when
    // read, by the game and by the asset check alike, the file named.
    static constexpr long long kMaxObjects = 50000;

private:
    friend class SceneCompiler;
    std::string file_;
    std::vector<NodeData> nodes_;
    long long objectCount_ = 0;
    void countObjects();
};

}  // namespace engine
