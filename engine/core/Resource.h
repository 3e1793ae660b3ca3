#pragma once
// Resources: content read from the asset folder by path (text, templates,
// clips, sprites, textures...). Each engine area registers the kinds it
// defines once; the resource loader finds a kind by its C++ class.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace engine {

class Resource {
public:
    virtual ~Resource() = default;
    // The asset path it was loaded from, without extension ("Sounds/shot").
    std::string path;
};

struct ResourceKind {
    std::string name;                      // "text", "template", "audio clip"...
    const std::type_info* type = nullptr;  // the Resource subclass
    std::vector<std::string> extensions;   // file endings tried in order: ".xml", ".txt"
    // Builds the resource from the file's bytes; on failure returns nullptr and
    // says why in `error`.
    std::function<std::shared_ptr<Resource>(const std::string& path, const std::string& bytes, std::string& error)>
        load;
    // Optional: a fuller look than loading takes, which the asset check takes
    // at every loaded resource of the kind (a clip's sound decoded whole);
    // "" when it is sound, else why not.
    std::function<std::string(const Resource&)> check;
};

class ResourceKinds {
public:
    static void add(ResourceKind kind);
    static const ResourceKind* forType(const std::type_info& type);
    static const ResourceKind* byName(std::string_view name);
    static std::vector<const ResourceKind*> all();
};

// Registers the kind of resource class T with a loader that returns a
// std::shared_ptr<T> (or anything convertible). Returns true, for use in a
// static initialiser: const bool registered = addResourceKind<Clip>(...);
template <class T, class Load>
bool addResourceKind(std::string name, std::vector<std::string> extensions, Load load) {
    ResourceKinds::add({std::move(name), &typeid(T), std::move(extensions),
                        [load](const std::string& path, const std::string& bytes,
                               std::string& error) -> std::shared_ptr<Resource> { return load(path, bytes, error); }});
    return true;
}

// The last part of an asset path, which names what it holds: "Sounds/shot" -> "shot".
inline std::string assetName(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace engine
