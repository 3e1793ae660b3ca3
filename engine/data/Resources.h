#pragma once
// Assets under assets/resources/, by path without extension:
//     Resources::loadText("Weapons")                 → assets/resources/Weapons.xml
//     Resources::load<Template>("SelfAds/SelfAds")   → .../SelfAds/SelfAds.template.json
// Each resource kind (engine/core/Resource.h) says which file endings it
// reads, tried in order. A loaded resource is cached: loading the same path
// again gives the same object until clearCache().
//
// A missing or unreadable resource gives nullptr / nullopt and one log line,
// never a throw. Main thread only.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/core/Resource.h"
#include "engine/data/TextAsset.h"

namespace engine {

class Resources {
public:
    template <class T>
    static std::shared_ptr<T> load(std::string_view path) {
        return std::dynamic_pointer_cast<T>(load(path, typeid(T)));
    }
    // `type` is a registered kind's class, or Resource itself for "any kind"
    // (the kinds are tried in registration order).
    static std::shared_ptr<Resource> load(std::string_view path, const std::type_info& type);
    // The text of a "text" resource (.xml, .txt, .json).
    static std::optional<std::string> loadText(std::string_view path);
    static void clearCache();

    // Like load, but says why in `error` instead of logging: for loaders that
    // report failures in their own words.
    static std::shared_ptr<Resource> tryLoad(std::string_view path, const std::type_info& type, std::string& error);

    // <asset folder>/resources
    static std::filesystem::path folder();
    // True for a path that stays inside the resources folder: relative, no
    // "." or ".." parts, no empty parts, no backslashes.
    static bool isSafePath(std::string_view path);
};

}  // namespace engine
