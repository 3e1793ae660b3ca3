#include "engine/data/SceneData.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/data/Resources.h"
#include "engine/data/Template.h"

namespace engine {

using Json = nlohmann::json;

namespace {

// Deeper nesting than this is a broken or hostile file, not a scene.
constexpr int kMaxDepth = 256;

std::string describe(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::boolean: return j.get<bool>() ? "true" : "false";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float: return j.dump();
        case Json::value_t::string: return "a string";
        case Json::value_t::array: return "a list";
        case Json::value_t::object: return "an object";
        default: return "something else";
    }
}

// What a field kind looks like in a file, for messages.
const char* spelling(FieldKind kind) {
    switch (kind) {
        case FieldKind::Int: return "an int";
        case FieldKind::Float: return "a number";
        case FieldKind::Bool: return "true or false";
        case FieldKind::String: return "a string";
        case FieldKind::Vec2: return "[x, y]";
        case FieldKind::Vec3: return "[x, y, z]";
        case FieldKind::Vec4: return "[x, y, z, w]";
        case FieldKind::Color: return "a colour [r, g, b] or [r, g, b, a] or \"#rrggbb\" or \"#rrggbbaa\"";
        case FieldKind::Quat: return "Euler angles [x, y, z] in degrees";
        case FieldKind::ObjectRef:
        case FieldKind::ComponentRef: return "{\"ref\": \"path/in/file\"} or null";
        case FieldKind::Resource: return "{\"resource\": \"path\"} or null";
    }
    return "?";
}

std::optional<int> asInt(const Json& j) {
    if (j.is_number_unsigned()) {
        auto v = j.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
        return static_cast<int>(v);
    }
    if (j.is_number_integer()) {
        auto v = j.get<std::int64_t>();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return std::nullopt;
        return static_cast<int>(v);
    }
    return std::nullopt;
}

std::optional<float> asFloat(const Json& j) {
    if (!j.is_number()) return std::nullopt;
    double d = j.get<double>();
    if (!(std::abs(d) <= static_cast<double>(std::numeric_limits<float>::max()))) return std::nullopt;
    return static_cast<float>(d);
}

// [x, y, ...] of exactly the vector's size.
template <class V>
std::optional<V> asVector(const Json& j) {
    constexpr int n = V::length();
    if (!j.is_array() || j.size() != n) return std::nullopt;
    V v;
    for (int i = 0; i < n; ++i) {
        auto f = asFloat(j[static_cast<std::size_t>(i)]);
        if (!f) return std::nullopt;
        v[i] = *f;
    }
    return v;
}

std::optional<Quat> asEulerRotation(const Json& j) {
    auto degrees = asVector<Vec3>(j);
    if (!degrees) return std::nullopt;
    return quatFromEuler(*degrees);
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// [r, g, b], [r, g, b, a], "#rrggbb" or "#rrggbbaa".
std::optional<Color> asColor(const Json& j) {
    float parts[4] = {1, 1, 1, 1};
    if (j.is_string()) {
        const auto& s = j.get_ref<const std::string&>();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return std::nullopt;
        for (std::size_t i = 1, p = 0; i < s.size(); i += 2, ++p) {
            int hi = hexDigit(s[i]), lo = hexDigit(s[i + 1]);
            if (hi < 0 || lo < 0) return std::nullopt;
            parts[p] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
    } else {
        if (!j.is_array() || (j.size() != 3 && j.size() != 4)) return std::nullopt;
        for (std::size_t i = 0; i < j.size(); ++i) {
            auto f = asFloat(j[i]);
            if (!f) return std::nullopt;
            parts[i] = *f;
        }
    }
    return Color{parts[0], parts[1], parts[2], parts[3]};
}

std::optional<bool> asBool(const Json& j) { return j.is_boolean() ? std::optional<bool>(j.get<bool>()) : std::nullopt; }

std::optional<std::string> asString(const Json& j) {
    return j.is_string() ? std::optional<std::string>(j.get<std::string>()) : std::nullopt;
}

template <class T>
bool put(std::optional<T> v, PlainValue& out) {
    if (!v) return false;
    out = std::move(*v);
    return true;
}

bool readPlain(const Json& j, FieldKind kind, PlainValue& out) {
    switch (kind) {
        case FieldKind::Int: return put(asInt(j), out);
        case FieldKind::Float: return put(asFloat(j), out);
        case FieldKind::Bool: return put(asBool(j), out);
        case FieldKind::String: return put(asString(j), out);
        case FieldKind::Vec2: return put(asVector<Vec2>(j), out);
        case FieldKind::Vec3: return put(asVector<Vec3>(j), out);
        case FieldKind::Vec4: return put(asVector<Vec4>(j), out);
        case FieldKind::Color: return put(asColor(j), out);
        case FieldKind::Quat: return put(asEulerRotation(j), out);
        default: return false;
    }
}

// A component class that is, or derives from, `type`.
bool classIs(const ClassInfo* cls, const std::type_info& type) {
    for (; cls; cls = cls->base)
        if (cls->type && *cls->type == type) return true;
    return false;
}

const char* refKeyFor(const FieldInfo& f) {
    if (f.kind != FieldKind::Resource) return "ref";
    return *f.refType == typeid(Template) ? "template" : "resource";
}

}  // namespace

// Turns the JSON of one file into SceneData. Any fault throws DataError.
// Messages are put together only when something fails: the good path builds
// no location strings.
class SceneCompiler {
public:
    SceneCompiler(SceneData& out) : out_(out) {}

    void run(std::string_view text, SceneData::Shape shape) {
        Json doc = parseJson(text);
        if (shape == SceneData::Shape::Template) {
            if (!doc.is_object()) fail(-1, "", "a template file holds one object, not " + describe(doc));
            object(doc, -1, 0, kWhole);
        } else {
            if (!doc.is_object()) fail(-1, "", "a scene file holds {\"objects\": [...]}, not " + describe(doc));
            for (auto& [key, value] : doc.items())
                if (key != "objects") fail(-1, "", "unknown key \"" + key + "\" (a scene file holds \"objects\")");
            auto it = doc.find("objects");
            if (it == doc.end()) fail(-1, "", "no \"objects\" list");
            if (!it->is_array()) fail(-1, "objects", "expects a list of objects, got " + describe(*it));
            for (std::size_t i = 0; i < it->size(); ++i) object((*it)[i], -1, 0, i);
        }
        resolve();
    }

private:
    // Where a field value sits: its component and, in a list, its element.
    struct Place {
        int node;
        std::size_t component;
        std::size_t field;  // index in ComponentData::fields
        std::size_t element;
    };
    struct PendingRef {
        Place place;
        std::string path;
    };

    [[noreturn]] void fail(int node, std::string field, std::string reason) const {
        throw DataError(out_.file_, out_.pathOf(node), std::move(field), std::move(reason));
    }
    // "Type.field", "Type.field[2]"
    [[noreturn]] void fail(const Place& p, const FieldInfo& f, std::string reason) const {
        const auto& comp = out_.nodes_[static_cast<std::size_t>(p.node)].components[p.component];
        std::string where = comp.cls->name + "." + f.name;
        if (f.isList && p.element != kWhole) where += "[" + std::to_string(p.element) + "]";
        fail(p.node, std::move(where), std::move(reason));
    }
    // An object whose name is not known yet: "objects[3]", "Parent/children[1]",
    // nothing for a template's own object.
    [[noreturn]] void failUnnamed(int parent, std::size_t index, std::string field, std::string reason) const {
        std::string where = parent >= 0      ? out_.pathOf(parent) + "/children[" + std::to_string(index) + "]"
                            : index != kWhole ? "objects[" + std::to_string(index) + "]"
                                              : std::string();
        throw DataError(out_.file_, std::move(where), std::move(field), std::move(reason));
    }
    static constexpr std::size_t kWhole = static_cast<std::size_t>(-1);  // the list as a whole

    Json parseJson(std::string_view text) const {
        try {
            return Json::parse(text.begin(), text.end(), nullptr, true, /*ignore_comments=*/true);
        } catch (const Json::exception& e) {
            std::string what = e.what();
            // Drop the library's "[json.exception.parse_error.101] " tag.
            if (auto close = what.find("] "); what.rfind("[json.exception", 0) == 0 && close != std::string::npos)
                what.erase(0, close + 2);
            throw DataError(out_.file_, "", "", "bad JSON: " + what);
        }
    }

    // Reads one object (the index-th of its parent or of the file) and its subtree.
    void object(const Json& j, int parent, int depth, std::size_t indexInParent) {
        if (depth >= kMaxDepth) failUnnamed(parent, indexInParent, "", "objects nested deeper than " + std::to_string(kMaxDepth));
        if (!j.is_object()) failUnnamed(parent, indexInParent, "", "expects an object, got " + describe(j));
        auto nameIt = j.find("name");
        if (nameIt == j.end()) failUnnamed(parent, indexInParent, "", "object has no \"name\"");
        if (!nameIt->is_string()) failUnnamed(parent, indexInParent, "name", "expects a string, got " + describe(*nameIt));

        int index = static_cast<int>(out_.nodes_.size());
        {
            NodeData n;
            n.name = nameIt->get<std::string>();
            n.parent = parent;
            out_.nodes_.push_back(std::move(n));
        }

        const Json* children = nullptr;
        const Json* components = nullptr;
        for (auto& [key, value] : j.items()) {
            NodeData& n = out_.nodes_[static_cast<std::size_t>(index)];
            if (key == "name") continue;
            if (key == "tag") {
                auto v = asString(value);
                if (!v) fail(index, key, "expects a string, got " + describe(value));
                n.tag = std::move(*v);
            } else if (key == "layer") {
                auto v = asInt(value);
                if (!v || *v < 0 || *v > 31) fail(index, key, "expects an int 0 to 31, got " + describe(value));
                n.layer = *v;
            } else if (key == "active") {
                auto v = asBool(value);
                if (!v) fail(index, key, "expects true or false, got " + describe(value));
                n.active = *v;
            } else if (key == "position" || key == "scale") {
                auto v = asVector<Vec3>(value);
                if (!v) fail(index, key, "expects [x, y, z], got " + describe(value));
                (key == "position" ? n.position : n.scale) = *v;
            } else if (key == "rotation") {
                auto v = asEulerRotation(value);
                if (!v) fail(index, key, "expects Euler angles [x, y, z] in degrees, got " + describe(value));
                n.rotation = *v;
            } else if (key == "children") {
                if (!value.is_array()) fail(index, key, "expects a list of objects, got " + describe(value));
                children = &value;
            } else if (key == "components") {
                if (!value.is_array()) fail(index, key, "expects a list of components, got " + describe(value));
                components = &value;
            } else {
                fail(index, "", "unknown key \"" + key + "\"");
            }
        }
        if (components) {
            out_.nodes_[static_cast<std::size_t>(index)].components.reserve(components->size());
            for (std::size_t i = 0; i < components->size(); ++i) component((*components)[i], index, i);
        }
        if (children)
            for (std::size_t i = 0; i < children->size(); ++i) object((*children)[i], index, depth + 1, i);
        out_.nodes_[static_cast<std::size_t>(index)].end = static_cast<int>(out_.nodes_.size());
    }

    void component(const Json& j, int node, std::size_t index) {
        auto at = [&] { return "components[" + std::to_string(index) + "]"; };
        if (!j.is_object()) fail(node, at(), "expects {\"type\": ..., \"fields\": {...}}, got " + describe(j));
        auto typeIt = j.find("type");
        if (typeIt == j.end() || !typeIt->is_string()) fail(node, at(), "component has no \"type\" name");
        const std::string& type = typeIt->get_ref<const std::string&>();
        const ClassInfo* cls = ClassRegistry::find(type);
        if (!cls) fail(node, at(), "unknown component type \"" + type + "\"");
        if (!cls->create) fail(node, at(), "component type \"" + type + "\" cannot be created (abstract)");

        ComponentData data;
        data.cls = cls;
        const Json* fields = nullptr;
        for (auto& [key, value] : j.items()) {
            if (key == "type") continue;
            if (key == "enabled") {
                auto v = asBool(value);
                if (!v) fail(node, type + ".enabled", "expects true or false, got " + describe(value));
                data.enabled = *v;
            } else if (key == "fields") {
                if (!value.is_object()) fail(node, type, "\"fields\" expects an object, got " + describe(value));
                fields = &value;
            } else {
                fail(node, type, "unknown key \"" + key + "\" (a component holds \"type\", \"enabled\", \"fields\")");
            }
        }
        auto& components = out_.nodes_[static_cast<std::size_t>(node)].components;
        std::size_t componentIndex = components.size();
        components.push_back(std::move(data));
        if (!fields) return;
        components.back().fields.reserve(fields->size());
        for (auto& [key, value] : fields->items()) {
            const FieldInfo* f = cls->findField(key);
            if (!f) fail(node, type + "." + key, "unknown field of " + type);
            field(value, *f, {node, componentIndex, components[componentIndex].fields.size(), kWhole});
        }
    }

    void field(const Json& j, const FieldInfo& f, Place place) {
        FieldValue v;
        v.field = &f;
        if (!f.isList) {
            element(j, f, v, place);
        } else {
            if (!j.is_array()) fail(place, f, "expects a list, got " + describe(j));
            for (place.element = 0; place.element < j.size(); ++place.element) element(j[place.element], f, v, place);
        }
        out_.nodes_[static_cast<std::size_t>(place.node)].components[place.component].fields.push_back(std::move(v));
    }

    void element(const Json& j, const FieldInfo& f, FieldValue& v, const Place& place) {
        auto wrong = [&] { fail(place, f, std::string("expects ") + spelling(f.kind) + ", got " + describe(j)); };
        switch (f.kind) {
            case FieldKind::ObjectRef:
            case FieldKind::ComponentRef: {
                v.targets.push_back(-1);
                if (j.is_null()) return;
                auto path = referencePath(j, "ref");
                if (!path) wrong();
                refs_.push_back({place, std::move(*path)});
                return;
            }
            case FieldKind::Resource: {
                v.resources.emplace_back();
                if (j.is_null()) return;
                const char* key = refKeyFor(f);
                auto path = referencePath(j, key);
                // A field of the base class takes either spelling.
                if (!path && *f.refType == typeid(Resource)) path = referencePath(j, "template");
                if (!path) {
                    if (*f.refType == typeid(Template)) fail(place, f, "expects {\"template\": \"path\"} or null, got " + describe(j));
                    wrong();
                }
                std::string error;
                auto r = Resources::tryLoad(*path, *f.refType, error);
                if (!r) fail(place, f, std::string(key) + " \"" + *path + "\": " + error);
                v.resources.back() = std::move(r);
                return;
            }
            default: {
                PlainValue p;
                if (!readPlain(j, f.kind, p)) wrong();
                v.plain.push_back(std::move(p));
                return;
            }
        }
    }

    // {"<key>": "path"} → path.
    static std::optional<std::string> referencePath(const Json& j, const char* key) {
        if (!j.is_object() || j.size() != 1) return std::nullopt;
        auto it = j.find(key);
        if (it == j.end() || !it->is_string()) return std::nullopt;
        return it->get<std::string>();
    }

    // Object references name a path from the top of the file. A path that
    // names two objects is refused: which one was meant cannot be known.
    void resolve() {
        if (refs_.empty()) return;
        constexpr int kAmbiguous = -2;
        std::unordered_map<std::string, int> byPath;
        byPath.reserve(out_.nodes_.size());
        std::vector<std::string> paths(out_.nodes_.size());
        for (std::size_t i = 0; i < out_.nodes_.size(); ++i) {
            const NodeData& n = out_.nodes_[i];
            paths[i] = n.parent < 0 ? n.name : paths[static_cast<std::size_t>(n.parent)] + "/" + n.name;
            auto [it, fresh] = byPath.emplace(paths[i], static_cast<int>(i));
            if (!fresh) it->second = kAmbiguous;
        }
        for (const PendingRef& r : refs_) {
            const Place& p = r.place;
            FieldValue& v = out_.nodes_[static_cast<std::size_t>(p.node)].components[p.component].fields[p.field];
            const FieldInfo& f = *v.field;
            auto it = byPath.find(r.path);
            if (it == byPath.end()) fail(p, f, "dangling reference: no object \"" + r.path + "\" in this file");
            if (it->second == kAmbiguous)
                fail(p, f, "reference \"" + r.path + "\" is ambiguous: several objects have that path");
            int target = it->second;
            if (f.kind == FieldKind::ComponentRef) {
                bool found = false;
                for (const ComponentData& c : out_.nodes_[static_cast<std::size_t>(target)].components)
                    found = found || classIs(c.cls, *f.refType);
                if (!found) fail(p, f, "object \"" + r.path + "\" has no component of the referenced type");
            }
            v.targets[f.isList ? p.element : 0] = target;
        }
    }

    SceneData& out_;
    std::vector<PendingRef> refs_;
};

std::shared_ptr<const SceneData> SceneData::parse(std::string file, std::string_view text, Shape shape) {
    auto data = std::make_shared<SceneData>();
    data->file_ = std::move(file);
    SceneCompiler(*data).run(text, shape);
    return data;
}

std::string SceneData::pathOf(int node) const {
    if (node < 0 || node >= static_cast<int>(nodes_.size())) return {};
    std::vector<const std::string*> parts;
    for (int i = node; i >= 0; i = nodes_[static_cast<std::size_t>(i)].parent)
        parts.push_back(&nodes_[static_cast<std::size_t>(i)].name);
    std::string s;
    for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
        if (!s.empty()) s += '/';
        s += **it;
    }
    return s;
}

}  // namespace engine
