/*
 * Turns a resource path and a wanted type into a shared object, read from disk on the first
 * request and taken from a cache after that. load and loadText both end in tryLoad, which checks
 * the path, looks in the cache, then tries the file endings of the matching kinds. The text and
 * template kinds register themselves during static initialisation. The cache and the stack of
 * templates in progress are plain statics without a lock, so calls must stay on one thread.
 */
#include "engine/data/Resources.h"

#include <algorithm>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/DataError.h"
#include "engine/data/Template.h"
#include "engine/io/Files.h"

namespace engine {

namespace {

// Templates that refer to templates, this many deep, are a broken or hostile
// chain, not content.
constexpr int kMaxTemplateDepth = 64;

// The type is the one asked for, not the kind that matched: a path requested as TextAsset and as
// Resource has two entries.
struct CacheKey {
    std::type_index type;
    std::string path;
    bool operator==(const CacheKey&) const = default;
};
struct CacheKeyHash {
    std::size_t operator()(const CacheKey& k) const {
        return std::hash<std::string>()(k.path) ^ (k.type.hash_code() * 31);
    }
};

// A function-local static is built on first use, so it is ready even for a caller running during
// static initialisation.
std::unordered_map<CacheKey, std::shared_ptr<Resource>, CacheKeyHash>& cache() {
    static std::unordered_map<CacheKey, std::shared_ptr<Resource>, CacheKeyHash> c;
    return c;
}

// Templates being read right now, innermost last: a template that refers to
// itself through others would otherwise recurse without end, and a long
// enough chain of different ones would run out of stack.
std::vector<std::string>& templatesInProgress() {
    static std::vector<std::string> stack;
    return stack;
}

// Gets the bytes tryLoad has already read. The name in `file` must stay equal to tryLoad's
// `relative`, or its prefix test would put the file name in front of the error twice.
std::shared_ptr<Resource> loadTemplate(const std::string& path, const std::string& bytes, std::string& error) {
    auto& stack = templatesInProgress();
    std::string file = "resources/" + path + ".template.json";
    // With A referring to B and B back to A, the stack holds A, B when A comes round again. The
    // cache cannot catch this, since A is stored there after its load returns.
    if (std::find(stack.begin(), stack.end(), path) != stack.end()) {
        error = DataError::format(file, "", "", "template reference cycle: " + path + " refers back to itself");
        return nullptr;
    }
    if (stack.size() >= static_cast<std::size_t>(kMaxTemplateDepth)) {
        error = DataError::format(file, "", "", "templates nested deeper than " + std::to_string(kMaxTemplateDepth));
        return nullptr;
    }
    stack.push_back(path);
    // The destructor pops on every way out, exceptions other than DataError included. A path left
    // behind would be reported as a cycle at its next load.
    struct Pop {
        std::vector<std::string>& s;
        ~Pop() { s.pop_back(); }
    } pop{stack};
    try {
        auto data = SceneData::parse(file, bytes, SceneData::Shape::Template);
        return std::make_shared<Template>(std::move(data));
    } catch (const DataError& e) {
        error = e.what();
        return nullptr;
    }
}

const bool kindsRegistered = [] {
    ResourceKinds::add({"text",
                        &typeid(TextAsset),
                        {".xml", ".txt", ".json"},
                        [](const std::string&, const std::string& bytes, std::string&) -> std::shared_ptr<Resource> {
                            auto t = std::make_shared<TextAsset>();
                            t->text = bytes;
                            return t;
                        }});
    // Registered after text, so within this file text comes first when the caller asks for any
    // kind.
    ResourceKinds::add({"template", &typeid(Template), {".template.json"}, loadTemplate});
    return true;
}();

}  // namespace

std::filesystem::path Resources::folder() { return Files::assetDir() / "resources"; }

bool Resources::isSafePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find('\0') != std::string_view::npos)
        return false;
    // Checks one part per turn: "UI/Main" gives "UI", then "Main", where no slash is left and the
    // loop ends. "a//b" fails on its empty middle part.
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
        if (path.empty()) return false;  // a trailing slash names no file
    }
    return true;
}

std::shared_ptr<Resource> Resources::tryLoad(std::string_view pathView, const std::type_info& type,
                                             std::string& error) {
    (void)kindsRegistered;
    std::string path(pathView);
    if (!isSafePath(path)) {
        error = "\"" + path + "\" is not a resource path (relative, '/' between names, no '..')";
        return nullptr;
    }
    CacheKey key{std::type_index(type), path};
    // A hit does not touch the disk, so an edited file shows up after clearCache. Failures are not
    // stored, and a missing resource is searched for again on each request.
    if (auto it = cache().find(key); it != cache().end()) return it->second;

    std::vector<const ResourceKind*> kinds;
    if (type == typeid(Resource)) kinds = ResourceKinds::all();
    else if (const ResourceKind* k = ResourceKinds::forType(type)) kinds.push_back(k);
    if (kinds.empty()) {
        error = std::string("no resource kind is registered for ") + type.name();
        return nullptr;
    }

    std::filesystem::path dir = folder();
    std::string tried;
    // The first file that exists decides. If X.xml is there but fails to load, the search ends
    // with its error and X.txt is not tried.
    for (const ResourceKind* kind : kinds)
        for (const std::string& ext : kind->extensions) {
            std::filesystem::path file = dir / (path + ext);
            // The error_code overload reports a file system error as "not a regular file" instead
            // of throwing.
            std::error_code ec;
            if (!std::filesystem::is_regular_file(file, ec)) {
                tried += (tried.empty() ? "" : ", ") + path + ext;
                continue;
            }
            std::string relative = "resources/" + path + ext;
            auto bytes = Files::readFile(file);
            if (!bytes) {
                error = relative + ": cannot be read";
                return nullptr;
            }
            std::string why;
            std::shared_ptr<Resource> r;
            try {
                r = kind->load(path, *bytes, why);
            } catch (const std::exception& e) {  // a kind's reader must not take the caller down
                why = e.what();
            }
            if (!r) {
                // Data files already name themselves; other kinds say only why.
                error = why.rfind(relative, 0) == 0
                            ? why
                            : DataError::format(relative, "", "", why.empty() ? "cannot be loaded" : why);
                return nullptr;
            }
            r->path = path;
            // The key is moved from here, so it must not be read afterwards.
            cache().emplace(std::move(key), r);
            return r;
        }
    // For a missing "Weapons" asked for as text, the tail reads "(looked for
    // resources/Weapons.xml, Weapons.txt, Weapons.json)".
    error = "no " + (kinds.size() == 1 ? kinds.front()->name + " " : std::string()) + "resource \"" + path +
            "\" (looked for resources/" + tried + ")";
    return nullptr;
}

std::shared_ptr<Resource> Resources::load(std::string_view path, const std::type_info& type) {
    std::string error;
    auto r = tryLoad(path, type, error);
    if (!r) Log::warning("Resources: " + error);
    return r;
}

std::optional<std::string> Resources::loadText(std::string_view path) {
    auto t = load<TextAsset>(path);
    if (!t) return std::nullopt;
    // Hands out a copy, which does not depend on the cached asset staying alive.
    return t->text;
}

// Drops the cache's own shares. Objects still held elsewhere live on, and the next load of their
// path makes a new, separate object.
void Resources::clearCache() { cache().clear(); }

}  // namespace engine
