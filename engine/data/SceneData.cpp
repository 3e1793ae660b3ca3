#include "engine/data/SceneData.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/data/JsonReader.h"
#include "engine/data/JsonScan.h"
#include "engine/data/Resources.h"
#include "engine/data/Template.h"

namespace engine {

using Json = nlohmann::json;

namespace {

// Deeper nesting than this is a broken or hostile file, not a scene.
constexpr int kMaxDepth = JsonReader::kMaxDepth;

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

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#rrggbb" or "#rrggbbaa".
std::optional<Color> hexColor(std::string_view s) {
    float parts[4] = {1, 1, 1, 1};
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return std::nullopt;
    for (std::size_t i = 1, p = 0; i < s.size(); i += 2, ++p) {
        int hi = hexDigit(s[i]), lo = hexDigit(s[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        parts[p] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return Color{parts[0], parts[1], parts[2], parts[3]};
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

// One parser event. A string is seen where the parser holds it, and copied
// only where it is kept.
struct Event {
    enum Type : std::uint8_t {
        Null,
        Bool,
        Int,
        Unsigned,
        Float,
        String,
        Key,
        StartObject,
        EndObject,
        StartArray,
        EndArray
    };
    Type type = Null;
    bool flag = false;
    std::int64_t i = 0;
    std::uint64_t u = 0;
    double d = 0;
    std::string_view s;

    bool isNumber() const { return type == Int || type == Unsigned || type == Float; }
    double number() const {
        return type == Int ? static_cast<double>(i) : type == Unsigned ? static_cast<double>(u) : d;
    }
    // The value as messages show it; for a list or object its kind.
    std::string describe() const {
        switch (type) {
            case Null: return "null";
            case Bool: return flag ? "true" : "false";
            case Int: return Json(i).dump();
            case Unsigned: return Json(u).dump();
            case Float: return Json(d).dump();
            case String: return "a string";
            case StartArray: return "a list";
            case StartObject: return "an object";
            default: return "something else";
        }
    }
};

}  // namespace

// Reads the text of one file into SceneData in one pass over the parser's
// events, without a document in between. Any fault throws DataError. The
// fast scanner reads; text it refuses is read again by the library's parser,
// which names what is malformed.
//
// A fault is not thrown where it is found: the names that make up its object
// path may come later in the file ("name" after "children"), and malformed
// JSON anywhere in the file is the fault reported first. So the first fault
// is kept, the rest of the file is only read through for its syntax and the
// names of the objects still open, and then the fault is thrown. Messages
// are put together only then: the good path builds no location strings.
class SceneCompiler {
public:
    SceneCompiler(SceneData& out, SceneData::Shape shape) : out_(out), shape_(shape) {}

    // Reads with the fast scanner. False when it refuses the text: this
    // compiler is then spent, and the text is for run() on a fresh one.
    bool runFast(std::string_view text) {
        if (!json::scan(text, *this, /*comments=*/true)) return false;
        finish();
        return true;
    }

    // Reads with the library's parser, which says what is wrong with
    // malformed text.
    void run(std::string_view text) {
        Json::sax_parse(text.begin(), text.end(), this, nlohmann::detail::input_format_t::json, true,
                        /*ignore_comments=*/true);
        finish();
    }

    // ---- The parser's events ---------------------------------------------------------
    bool null() { return on(Event{Event::Null}); }
    bool boolean(bool v) {
        Event e{Event::Bool};
        e.flag = v;
        return on(std::move(e));
    }
    bool number_integer(std::int64_t v) {
        Event e{Event::Int};
        e.i = v;
        return on(std::move(e));
    }
    bool number_unsigned(std::uint64_t v) {
        Event e{Event::Unsigned};
        e.u = v;
        return on(std::move(e));
    }
    bool number_float(double v, const std::string&) {
        Event e{Event::Float};
        e.d = v;
        return on(std::move(e));
    }
    bool string(std::string& v) { return string(std::string_view(v)); }
    bool string(std::string_view v) {
        Event e{Event::String};
        e.s = v;
        return on(std::move(e));
    }
    bool binary(Json::binary_t&) { return on(Event{Event::Null}); }
    bool key(std::string& v) { return key(std::string_view(v)); }
    bool key(std::string_view v) {
        Event e{Event::Key};
        e.s = v;
        return on(std::move(e));
    }
    bool start_object(std::size_t) { return on(Event{Event::StartObject}); }
    bool end_object() { return on(Event{Event::EndObject}); }
    bool start_array(std::size_t) { return on(Event{Event::StartArray}); }
    bool end_array() { return on(Event{Event::EndArray}); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        std::string what = e.what();
        // Drop the library's "[json.exception.parse_error.101] " tag.
        if (auto close = what.find("] "); what.rfind("[json.exception", 0) == 0 && close != std::string::npos)
            what.erase(0, close + 2);
        syntaxError_ = what.empty() ? "malformed" : what;
        return false;
    }

private:
    void finish() {
        if (!syntaxError_.empty()) throw DataError(out_.file_, "", "", "bad JSON: " + syntaxError_);
        if (fault_) throwFault();
        resolve();
    }

    static constexpr std::size_t kWhole = static_cast<std::size_t>(-1);  // the list as a whole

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

    enum class Kind : std::uint8_t {
        Top,         // a scene file's {"objects": ...}
        Objects,     // the list of a file's root objects
        Node,        // one object
        Children,    // its "children" list
        Components,  // its "components" list
        Component,   // {"type": ..., "enabled": ..., "fields": {...}}
        Fields,      // a component's "fields"
        FieldList,   // the list value of a list field
        Ref,         // {"ref": ...}, {"template": ...}, {"resource": ...}
        Vector,      // [x, y, ...] of a plain value
        Tape,        // "fields" met before "type": kept until the class is known
    };
    enum NodeKey : std::uint8_t { kName, kTag, kLayer, kActive, kPosition, kRotation, kScale, kChildren, kComponents };
    enum ComponentKey : std::uint8_t { kType, kEnabled, kFields };

    struct Frame {
        Kind kind;
        int node = -1;
        std::uint32_t seen = 0;  // keys met so far, by NodeKey / ComponentKey
        std::uint8_t key = 0;    // the key whose value comes next
        std::size_t count = 0;   // elements met so far in a list; depth in a tape
        std::size_t component = 0;
        std::size_t field = 0;             // index in ComponentData::fields
        FieldKind plain = FieldKind::Int;  // Vector: the kind being read
        int n = 0;                         // Vector: numbers read; Ref: 0 before the key, 1 before the path, 2 after
        float v[4] = {0, 0, 0, 0};
    };

    // The first fault, thrown once the file is read through.
    struct Fault {
        int node = -1;         // the object it names, -1 for the file
        bool unnamed = false;  // names the object by its place: (parent, index)
        int parent = -1;
        std::size_t index = kWhole;  // in the parent or the file
        std::string field;
        std::string reason;
    };
    struct Stop {};  // unwinds one event after a fault

    // ---- Faults -----------------------------------------------------------------------
    [[noreturn]] void fail(int node, std::string field, std::string reason) {
        fault_ = Fault{node, false, -1, kWhole, std::move(field), std::move(reason)};
        throw Stop{};
    }
    // "Type.field", "Type.field[2]"
    [[noreturn]] void fail(const Place& p, const FieldInfo& f, std::string reason) {
        const auto& comp = node(p.node).components[p.component];
        std::string where = comp.cls->name + "." + f.name;
        if (f.isList && p.element != kWhole) where += "[" + std::to_string(p.element) + "]";
        fail(p.node, std::move(where), std::move(reason));
    }
    // An object named by its place: "objects[3]", "Parent/children[1]",
    // nothing for a template's own object.
    [[noreturn]] void failUnnamed(int parent, std::size_t index, std::string field, std::string reason) {
        fault_ = Fault{-1, true, parent, index, std::move(field), std::move(reason)};
        throw Stop{};
    }
    std::string unnamedPlace(int parent, std::size_t index) const {
        return parent >= 0       ? out_.pathOf(parent) + "/children[" + std::to_string(index) + "]"
               : index != kWhole ? "objects[" + std::to_string(index) + "]"
                                 : std::string();
    }
    // An object without a name on the way to the fault is the fault: its path
    // cannot be told.
    [[noreturn]] void throwFault() const {
        const Fault& f = *fault_;
        std::vector<int> chain;
        for (int i = f.unnamed ? f.parent : f.node; i >= 0; i = node(i).parent) chain.push_back(i);
        for (auto it = chain.rbegin(); it != chain.rend(); ++it)
            if (!named_[static_cast<std::size_t>(*it)])
                throw DataError(out_.file_,
                                unnamedPlace(node(*it).parent, indexInParent_[static_cast<std::size_t>(*it)]), "",
                                "object has no \"name\"");
        std::string where = f.unnamed ? unnamedPlace(f.parent, f.index) : out_.pathOf(f.node);
        throw DataError(out_.file_, std::move(where), f.field, f.reason);
    }

    NodeData& node(int i) { return out_.nodes_[static_cast<std::size_t>(i)]; }
    const NodeData& node(int i) const { return out_.nodes_[static_cast<std::size_t>(i)]; }

    // ---- Dispatch -----------------------------------------------------------------------
    bool on(Event&& e) {
        if (fault_) {
            readThrough(e);
            return true;
        }
        if (!stack_.empty() && stack_.back().kind == Kind::Tape) {
            record(e);
            return true;
        }
        std::size_t before = stack_.size();
        try {
            handle(e);
        } catch (const Stop&) {
            // The event's own container is not on the stack: skip its contents.
            if (e.type == Event::StartObject || e.type == Event::StartArray)
                skipDepth_ = stack_.size() > before ? 0 : 1;
            if ((e.type == Event::EndObject || e.type == Event::EndArray) && stack_.size() == before) stack_.pop_back();
        }
        return true;
    }

    // After a fault: keep only the names of the objects still open.
    void readThrough(const Event& e) {
        switch (e.type) {
            case Event::StartObject:
            case Event::StartArray: ++skipDepth_; break;
            case Event::EndObject:
            case Event::EndArray:
                if (skipDepth_ > 0) --skipDepth_;
                else if (!stack_.empty()) stack_.pop_back();
                break;
            case Event::Key:
                nameNext_ = skipDepth_ == 0 && !stack_.empty() && stack_.back().kind == Kind::Node && e.s == "name";
                return;
            case Event::String:
                if (nameNext_ && skipDepth_ == 0 && !stack_.empty() && stack_.back().kind == Kind::Node) {
                    node(stack_.back().node).name.assign(e.s);
                    named_[static_cast<std::size_t>(stack_.back().node)] = true;
                }
                break;
            default: break;
        }
        nameNext_ = false;
    }

    void handle(Event& e) {
        if (stack_.empty()) return document(e);
        Frame& f = stack_.back();
        if (e.type == Event::Key) return key(f, e.s);
        if (e.type == Event::EndObject || e.type == Event::EndArray) return close(f);
        switch (f.kind) {
            case Kind::Top: return objectsList(e);
            case Kind::Objects: return object(e, -1, 0, f.count++);
            case Kind::Node: return nodeValue(f, e);
            case Kind::Children: {
                int parent = f.node;
                std::size_t index = f.count++;
                return object(e, parent, depthOf(parent) + 1, index);
            }
            case Kind::Components: return component(e, f.node, f.count++);
            case Kind::Component: return componentValue(f, e);
            case Kind::Fields: return fieldValue(f, e);
            case Kind::FieldList: {
                Place p{f.node, f.component, f.field, f.count++};
                return element(e, p);
            }
            case Kind::Ref: return refValue(f, e);
            case Kind::Vector: return vectorValue(f, e);
            case Kind::Tape: return;
        }
    }

    void push(Frame f) { stack_.push_back(std::move(f)); }

    // The top-level value.
    void document(const Event& e) {
        if (shape_ == SceneData::Shape::Template) {
            if (e.type != Event::StartObject) fail(-1, "", "a template file holds one object, not " + e.describe());
            return object(e, -1, 0, kWhole);
        }
        if (e.type != Event::StartObject) fail(-1, "", "a scene file holds {\"objects\": [...]}, not " + e.describe());
        push({Kind::Top});
    }

    void objectsList(const Event& e) {
        if (e.type != Event::StartArray) fail(-1, "objects", "expects a list of objects, got " + e.describe());
        push({Kind::Objects});
    }

    int depthOf(int n) const { return depth_[static_cast<std::size_t>(n)]; }

    // One object starts: the index-th of its parent or of the file.
    void object(const Event& e, int parent, int depth, std::size_t indexInParent) {
        if (depth >= kMaxDepth)
            failUnnamed(parent, indexInParent, "", "objects nested deeper than " + std::to_string(kMaxDepth));
        if (e.type != Event::StartObject)
            failUnnamed(parent, indexInParent, "", "expects an object, got " + e.describe());
        int index = static_cast<int>(out_.nodes_.size());
        out_.nodes_.emplace_back().parent = parent;
        named_.push_back(false);
        indexInParent_.push_back(indexInParent);
        depth_.push_back(depth);
        Frame f{Kind::Node};
        f.node = index;
        push(std::move(f));
    }

    void key(Frame& f, std::string_view k) {
        switch (f.kind) {
            case Kind::Top:
                if (k != "objects")
                    fail(-1, "", "unknown key \"" + std::string(k) + "\" (a scene file holds \"objects\")");
                if (f.seen) fail(-1, "objects", "duplicate key");
                f.seen = 1;
                return;
            case Kind::Node: return nodeKey(f, k);
            case Kind::Component: return componentKey(f, k);
            case Kind::Fields: return fieldKey(f, k);
            case Kind::Ref: return refKey(f, k);
            default: return;  // lists have no keys
        }
    }

    void close(Frame& f) {
        switch (f.kind) {
            case Kind::Top:
                if (!f.seen) fail(-1, "", "no \"objects\" list");
                break;
            case Kind::Node:
                if (!named_[static_cast<std::size_t>(f.node)])
                    failUnnamed(node(f.node).parent, indexInParent_[static_cast<std::size_t>(f.node)], "",
                                "object has no \"name\"");
                node(f.node).end = static_cast<int>(out_.nodes_.size());
                break;
            case Kind::Component:
                if (!node(f.node).components[f.component].cls)
                    fail(f.node, componentPlace(f.component), "component has no \"type\" name");
                break;
            case Kind::Ref: refClosed(f); return;  // pops itself
            case Kind::Vector: vectorClosed(f); return;
            default: break;
        }
        stack_.pop_back();
    }

    // ---- Objects --------------------------------------------------------------------------
    void nodeKey(Frame& f, std::string_view k) {
        static const std::pair<std::string_view, NodeKey> kKeys[] = {
            {"name", kName},     {"tag", kTag},           {"layer", kLayer},
            {"active", kActive}, {"position", kPosition}, {"rotation", kRotation},
            {"scale", kScale},   {"children", kChildren}, {"components", kComponents}};
        NodeKey id;
        if (!JsonReader::enumFromName(kKeys, k, id)) fail(f.node, "", "unknown key \"" + std::string(k) + "\"");
        if (f.seen & (1u << id)) fail(f.node, std::string(k), "duplicate key");
        f.seen |= 1u << id;
        f.key = id;
    }

    void nodeValue(Frame& f, Event& e) {
        int index = f.node;
        NodeData& n = node(index);
        switch (f.key) {
            case kName:
                if (e.type != Event::String)
                    failUnnamed(n.parent, indexInParent_[static_cast<std::size_t>(index)], "name",
                                "expects a string, got " + e.describe());
                n.name.assign(e.s);
                named_[static_cast<std::size_t>(index)] = true;
                return;
            case kTag:
                if (e.type != Event::String) fail(index, "tag", "expects a string, got " + e.describe());
                n.tag.assign(e.s);
                return;
            case kLayer: {
                std::optional<int> v = e.type == Event::Int        ? JsonReader::toInt(e.i)
                                       : e.type == Event::Unsigned ? JsonReader::toInt(e.u)
                                                                   : std::nullopt;
                if (!v || *v < 0 || *v > 31) fail(index, "layer", "expects an int 0 to 31, got " + e.describe());
                n.layer = *v;
                return;
            }
            case kActive:
                if (e.type != Event::Bool) fail(index, "active", "expects true or false, got " + e.describe());
                n.active = e.flag;
                return;
            case kPosition:
            case kScale: return plain(e, FieldKind::Vec3);
            case kRotation: return plain(e, FieldKind::Quat);
            case kChildren:
                if (e.type != Event::StartArray)
                    fail(index, "children", "expects a list of objects, got " + e.describe());
                push({Kind::Children, index});
                return;
            case kComponents:
                if (e.type != Event::StartArray)
                    fail(index, "components", "expects a list of components, got " + e.describe());
                push({Kind::Components, index});
                return;
        }
    }

    // ---- Components -------------------------------------------------------------------------
    static std::string componentPlace(std::size_t index) { return "components[" + std::to_string(index) + "]"; }
    // A component's name in messages: its type once known.
    std::string componentName(const Frame& f) {
        const ClassInfo* cls = node(f.node).components[f.component].cls;
        return cls ? cls->name : componentPlace(f.component);
    }

    void component(const Event& e, int nodeIndex, std::size_t index) {
        if (e.type != Event::StartObject)
            fail(nodeIndex, componentPlace(index), "expects {\"type\": ..., \"fields\": {...}}, got " + e.describe());
        auto& components = node(nodeIndex).components;
        if (components.empty()) components.reserve(4);  // objects mostly have a few
        components.emplace_back();
        Frame f{Kind::Component, nodeIndex};
        f.component = index;
        push(std::move(f));
    }

    void componentKey(Frame& f, std::string_view k) {
        ComponentKey id;
        if (k == "type") id = kType;
        else if (k == "enabled") id = kEnabled;
        else if (k == "fields") id = kFields;
        else
            fail(f.node, componentName(f),
                 "unknown key \"" + std::string(k) + "\" (a component holds \"type\", \"enabled\", \"fields\")");
        if (f.seen & (1u << id)) fail(f.node, componentName(f) + "." + std::string(k), "duplicate key");
        f.seen |= 1u << id;
        f.key = id;
    }

    const ClassInfo* findClass(std::string_view name) {
        if (auto it = classes_.find(name); it != classes_.end()) return it->second;
        const ClassInfo* cls = ClassRegistry::find(name);
        if (cls) classes_.emplace(std::string(name), cls);
        return cls;
    }

    void componentValue(Frame& f, Event& e) {
        ComponentData& data = node(f.node).components[f.component];
        switch (f.key) {
            case kType: {
                if (e.type != Event::String)
                    fail(f.node, componentPlace(f.component), "component has no \"type\" name");
                const ClassInfo* cls = findClass(e.s);
                if (!cls)
                    fail(f.node, componentPlace(f.component), "unknown component type \"" + std::string(e.s) + "\"");
                if (!cls->create)
                    fail(f.node, componentPlace(f.component),
                         "component type \"" + std::string(e.s) + "\" cannot be created (abstract)");
                data.cls = cls;
                if (!tape_.empty()) replay(f);
                return;
            }
            case kEnabled:
                if (e.type != Event::Bool)
                    fail(f.node, componentName(f) + ".enabled", "expects true or false, got " + e.describe());
                data.enabled = e.flag;
                return;
            case kFields: {
                if (e.type != Event::StartObject)
                    fail(f.node, componentName(f), "\"fields\" expects an object, got " + e.describe());
                Frame fields{data.cls ? Kind::Fields : Kind::Tape, f.node};
                fields.component = f.component;
                push(std::move(fields));
                return;
            }
        }
    }

    // "fields" came before "type": its events, kept, then read as the class's.
    void record(Event& e) {
        Frame& f = stack_.back();
        if (e.type == Event::StartObject || e.type == Event::StartArray) ++f.count;
        if (e.type == Event::EndObject || e.type == Event::EndArray) {
            if (f.count == 0) {
                stack_.pop_back();
                return;
            }
            --f.count;
        }
        tape_.push_back({e, std::string(e.s)});
    }

    void replay(const Frame& componentFrame) {
        std::vector<Taped> tape = std::move(tape_);
        tape_.clear();
        std::size_t base = stack_.size();
        Frame fields{Kind::Fields, componentFrame.node};
        fields.component = componentFrame.component;
        push(std::move(fields));
        try {
            for (Taped& t : tape) {
                t.event.s = t.text;
                handle(t.event);
            }
        } catch (const Stop&) {
            stack_.resize(base);
            throw;
        }
        stack_.resize(base);
    }

    // ---- Fields ------------------------------------------------------------------------------
    void fieldKey(Frame& f, std::string_view k) {
        ComponentData& data = node(f.node).components[f.component];
        const FieldInfo* info = data.cls->findField(k);
        if (!info) fail(f.node, data.cls->name + "." + std::string(k), "unknown field of " + data.cls->name);
        for (const FieldValue& v : data.fields)
            if (v.field == info) fail(f.node, data.cls->name + "." + std::string(k), "duplicate key");
        // Most components set few fields of a class that binds several.
        if (data.fields.empty()) data.fields.reserve(std::min<std::size_t>(data.cls->fields().size(), 8));
        f.field = data.fields.size();
        data.fields.emplace_back().field = info;
    }

    const FieldInfo& fieldAt(const Place& p) { return *node(p.node).components[p.component].fields[p.field].field; }
    FieldValue& valueAt(const Place& p) { return node(p.node).components[p.component].fields[p.field]; }

    void fieldValue(Frame& f, const Event& e) {
        Place p{f.node, f.component, f.field, kWhole};
        const FieldInfo& info = fieldAt(p);
        if (!info.isList) return element(e, p);
        if (e.type != Event::StartArray) fail(p, info, "expects a list, got " + e.describe());
        Frame list{Kind::FieldList, f.node};
        list.component = f.component;
        list.field = f.field;
        push(std::move(list));
    }

    [[noreturn]] void wrongElement(const Place& p, const std::string& got) {
        const FieldInfo& f = fieldAt(p);
        if (f.kind == FieldKind::Resource && *f.refType == typeid(Template))
            fail(p, f, "expects {\"template\": \"path\"} or null, got " + got);
        fail(p, f, std::string("expects ") + spelling(f.kind) + ", got " + got);
    }

    void element(const Event& e, const Place& p) {
        const FieldInfo& f = fieldAt(p);
        FieldValue& v = valueAt(p);
        if (f.kind == FieldKind::ObjectRef || f.kind == FieldKind::ComponentRef || f.kind == FieldKind::Resource) {
            if (f.kind == FieldKind::Resource) v.resources.emplace_back();
            else v.targets.push_back(-1);
            if (e.type == Event::Null) return;
            if (e.type != Event::StartObject) wrongElement(p, e.describe());
            Frame ref{Kind::Ref, p.node};
            ref.component = p.component;
            ref.field = p.field;
            ref.count = p.element;
            push(std::move(ref));
            return;
        }
        plain(e, f.kind);
    }

    void refKey(Frame& f, std::string_view k) {
        Place p{f.node, f.component, f.field, f.count};
        const FieldInfo& info = fieldAt(p);
        // A field of the base class takes either spelling.
        bool fits = k == refKeyFor(info) ||
                    (info.kind == FieldKind::Resource && *info.refType == typeid(Resource) && k == "template");
        if (f.n != 0 || !fits) wrongElement(p, "an object");
        refText_.assign(k);  // the key, until the path replaces it
        f.n = 1;
    }

    void refValue(Frame& f, Event& e) {
        Place p{f.node, f.component, f.field, f.count};
        if (f.n != 1 || e.type != Event::String) wrongElement(p, "an object");
        f.n = 2;
        const FieldInfo& info = fieldAt(p);
        if (info.kind != FieldKind::Resource) {
            refText_.assign(e.s);
            return;
        }
        std::string error;
        auto r = Resources::tryLoad(e.s, *info.refType, error);
        if (!r) fail(p, info, refText_ + " \"" + std::string(e.s) + "\": " + error);
        valueAt(p).resources.back() = std::move(r);
    }

    void refClosed(Frame& f) {
        Place p{f.node, f.component, f.field, f.count};
        if (f.n != 2) wrongElement(p, "an object");
        if (fieldAt(p).kind != FieldKind::Resource) refs_.push_back({p, std::move(refText_)});
        stack_.pop_back();
    }

    // ---- Plain values -------------------------------------------------------------------------
    // The frame a plain value belongs to: an object's property or a field element.
    Frame& owner() {
        std::size_t i = stack_.size() - 1;
        if (stack_[i].kind == Kind::Vector) --i;
        return stack_[i];
    }

    // A number outside its field's range is refused with the range named.
    void inRange(double v) {
        const Frame& o = owner();
        if (o.kind == Kind::Node) return;
        const Place p = placeOf(o);
        const FieldInfo& f = fieldAt(p);
        if (v >= f.range.min && v <= f.range.max) return;
        fail(p, f, Log::join("must be from ", f.range.min, " to ", f.range.max, ", got ", v));
    }

    [[noreturn]] void wrongPlain(const std::string& got) {
        Frame& o = owner();
        if (o.kind == Kind::Node) {
            const char* expected = o.key == kRotation ? "Euler angles [x, y, z] in degrees" : "[x, y, z]";
            fail(o.node,
                 o.key == kPosition ? "position"
                 : o.key == kScale  ? "scale"
                                    : "rotation",
                 std::string("expects ") + expected + ", got " + got);
        }
        wrongElement(placeOf(o), got);
    }
    Place placeOf(const Frame& o) const {
        return {o.node, o.component, o.field, o.kind == Kind::FieldList ? o.count - 1 : kWhole};
    }

    void deliver(PlainValue v) {
        Frame& o = owner();
        if (o.kind == Kind::Node) {
            NodeData& n = node(o.node);
            if (o.key == kRotation) n.rotation = std::get<Quat>(v);
            else (o.key == kPosition ? n.position : n.scale) = std::get<Vec3>(v);
            return;
        }
        FieldValue& to = valueAt(placeOf(o));
        if (to.field->isList) to.plain.push_back(std::move(v));
        else to.value = std::move(v);
    }

    void plain(const Event& e, FieldKind kind) {
        if (e.type == Event::StartArray) {
            bool vector = kind == FieldKind::Vec2 || kind == FieldKind::Vec3 || kind == FieldKind::Vec4 ||
                          kind == FieldKind::Quat || kind == FieldKind::Color;
            if (!vector) wrongPlain("a list");
            Frame f{Kind::Vector};
            f.plain = kind;
            push(std::move(f));
            return;
        }
        switch (kind) {
            case FieldKind::Int: {
                std::optional<int> v = e.type == Event::Int        ? JsonReader::toInt(e.i)
                                       : e.type == Event::Unsigned ? JsonReader::toInt(e.u)
                                                                   : std::nullopt;
                if (!v) break;
                inRange(*v);
                return deliver(*v);
            }
            case FieldKind::Float: {
                if (!e.isNumber()) break;
                auto v = JsonReader::toFloat(e.number());
                if (!v) break;
                inRange(*v);
                return deliver(*v);
            }
            case FieldKind::Bool:
                if (e.type != Event::Bool) break;
                return deliver(e.flag);
            case FieldKind::String:
                if (e.type != Event::String) break;
                return deliver(std::string(e.s));
            case FieldKind::Color: {
                if (e.type != Event::String) break;
                auto c = hexColor(e.s);
                if (!c) break;
                return deliver(*c);
            }
            default: break;
        }
        wrongPlain(e.describe());
    }

    void vectorValue(Frame& f, const Event& e) {
        std::optional<float> v = e.isNumber() ? JsonReader::toFloat(e.number()) : std::nullopt;
        if (!v || f.n >= 4) wrongPlain("a list");
        f.v[f.n++] = *v;
    }

    void vectorClosed(Frame& f) {
        int n = f.n;
        const float* v = f.v;
        std::optional<PlainValue> value;
        switch (f.plain) {
            case FieldKind::Vec2:
                if (n == 2) value = Vec2{v[0], v[1]};
                break;
            case FieldKind::Vec3:
                if (n == 3) value = Vec3{v[0], v[1], v[2]};
                break;
            case FieldKind::Vec4:
                if (n == 4) value = Vec4{v[0], v[1], v[2], v[3]};
                break;
            case FieldKind::Quat:
                if (n == 3) value = quatFromEuler(Vec3{v[0], v[1], v[2]});
                break;
            case FieldKind::Color:
                if (n == 3 || n == 4) value = Color{v[0], v[1], v[2], n == 4 ? v[3] : 1.0f};
                break;
            default: break;
        }
        if (!value) wrongPlain("a list");
        stack_.pop_back();
        deliver(std::move(*value));
    }

    // ---- References ---------------------------------------------------------------------------
    // Object references name a path from the top of the file. A path that
    // names two objects is refused: which one was meant cannot be known.
    // Paths are followed name by name through the children of each step;
    // no object's full path is ever built.
    void resolve() {
        if (refs_.empty()) return;
        constexpr int kAmbiguous = -2;
        struct Step {
            int parent;
            std::string_view name;
            bool operator==(const Step&) const = default;
        };
        struct StepHash {
            std::size_t operator()(const Step& s) const {
                return std::hash<std::string_view>()(s.name) ^
                       (static_cast<std::size_t>(s.parent + 1) * 0x9e3779b97f4a7c15ull);
            }
        };
        // The child of that name under each object (or at the top), or
        // kAmbiguous where several share it.
        std::unordered_map<Step, int, StepHash> children;
        children.reserve(out_.nodes_.size());
        for (std::size_t i = 0; i < out_.nodes_.size(); ++i) {
            auto [it, fresh] = children.emplace(Step{out_.nodes_[i].parent, out_.nodes_[i].name}, static_cast<int>(i));
            if (!fresh) it->second = kAmbiguous;
        }
        // The objects one step further down `from` named `name`.
        auto next = [&](const std::vector<int>& from, std::string_view name, std::vector<int>& to) {
            to.clear();
            for (int parent : from) {
                auto it = children.find(Step{parent, name});
                if (it == children.end()) continue;
                if (it->second != kAmbiguous) {
                    to.push_back(it->second);
                    continue;
                }
                // Siblings of one name: each may lead on; the path is ambiguous
                // only if it ends at more than one object.
                std::size_t i = parent < 0 ? 0 : static_cast<std::size_t>(parent) + 1;
                std::size_t end = parent < 0 ? out_.nodes_.size() : static_cast<std::size_t>(node(parent).end);
                while (i < end) {
                    if (out_.nodes_[i].name == name) to.push_back(static_cast<int>(i));
                    i = static_cast<std::size_t>(out_.nodes_[i].end);
                }
            }
        };
        std::vector<int> at, further;
        for (PendingRef& r : refs_) {
            const Place& p = r.place;
            FieldValue& v = valueAt(p);
            const FieldInfo& f = *v.field;
            at.assign(1, -1);
            std::string_view rest = r.path;
            while (!at.empty()) {
                auto slash = rest.find('/');
                next(at, rest.substr(0, slash), further);
                at.swap(further);
                if (slash == std::string_view::npos) break;
                rest.remove_prefix(slash + 1);
            }
            try {
                if (at.empty()) fail(p, f, "dangling reference: no object \"" + r.path + "\" in this file");
                if (at.size() > 1)
                    fail(p, f, "reference \"" + r.path + "\" is ambiguous: several objects have that path");
                int target = at.front();
                if (f.kind == FieldKind::ComponentRef) {
                    bool found = false;
                    for (const ComponentData& c : node(target).components) found = found || classIs(c.cls, *f.refType);
                    if (!found) fail(p, f, "object \"" + r.path + "\" has no component of the referenced type");
                }
                v.targets[f.isList ? p.element : 0] = target;
            } catch (const Stop&) {
                throwFault();
            }
        }
    }

    SceneData& out_;
    SceneData::Shape shape_;
    std::vector<Frame> stack_;
    // Events of "fields" met before "type", with their strings.
    struct Taped {
        Event event;
        std::string text;
    };
    std::vector<Taped> tape_;
    std::vector<PendingRef> refs_;
    // The open {"ref": ...}'s key, then its path (such objects hold only
    // strings, so one is open at a time).
    std::string refText_;
    // Component classes met so far in this file, by name: the registry is
    // shared and locked, and a scene names few classes many times.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
    };
    std::unordered_map<std::string, const ClassInfo*, NameHash, std::equal_to<>> classes_;
    // Per node, for the reading only.
    std::vector<bool> named_;
    std::vector<std::size_t> indexInParent_;
    std::vector<int> depth_;
    std::optional<Fault> fault_;
    std::string syntaxError_;
    std::size_t skipDepth_ = 0;
    bool nameNext_ = false;
};

std::shared_ptr<const SceneData> SceneData::parse(std::string file, std::string_view text, Shape shape) {
    auto data = std::make_shared<SceneData>();
    data->file_ = file;
    if (SceneCompiler(*data, shape).runFast(text)) {
        data->countObjects();
        return data;
    }
    data = std::make_shared<SceneData>();
    data->file_ = std::move(file);
    SceneCompiler(*data, shape).run(text);
    data->countObjects();
    return data;
}

void SceneData::countObjects() {
    // Every template a component names is counted once for each time it is
    // named: included ones are built with the copy, the others (a copy made
    // when an object starts, a spawner's list) as the copy runs, and a file
    // that builds a template that builds another grows by their product.
    // Templates were read (and counted) before this file; the sum stops
    // growing once past the bound, so it cannot overflow.
    long long n = static_cast<long long>(nodes_.size());
    for (const NodeData& node : nodes_)
        for (const ComponentData& c : node.components)
            for (const FieldValue& v : c.fields)
                for (const auto& r : v.resources)
                    if (auto* t = dynamic_cast<const Template*>(r.get()); t && n <= kMaxObjects)
                        n += t->data()->objectCount();
    objectCount_ = n;
    if (n > kMaxObjects)
        throw DataError(file_, "", "",
                        "one copy would build more than " + std::to_string(kMaxObjects) +
                            " objects (with the templates it names, built with it or as it runs)");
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
