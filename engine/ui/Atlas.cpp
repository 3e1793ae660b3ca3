#include "engine/ui/Atlas.h"

#include <nlohmann/json.hpp>

namespace engine {

const Vec2* Atlas::spriteSize(std::string_view name) const {
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : &it->second;
}

std::shared_ptr<Atlas> Atlas::parse(std::string_view bytes, std::string& error) {
    nlohmann::json doc = nlohmann::json::parse(bytes, nullptr, false);
    if (doc.is_discarded()) {
        error = "not valid JSON";
        return nullptr;
    }
    if (!doc.is_object() || !doc.contains("sprites") || !doc["sprites"].is_object()) {
        error = "needs an object \"sprites\"";
        return nullptr;
    }
    auto atlas = std::make_shared<Atlas>();
    for (const auto& item : doc["sprites"].items()) {
        const std::string& name = item.key();
        const auto& entry = item.value();
        auto side = [&](const char* key, float& out) {
            if (!entry.is_object() || !entry.contains(key) || !entry[key].is_number()) {
                error = "sprite \"" + name + "\": needs a number \"" + key + "\"";
                return false;
            }
            out = entry[key].get<float>();
            if (!(out >= 0)) {
                error = "sprite \"" + name + "\": \"" + key + "\" must be 0 or more";
                return false;
            }
            return true;
        };
        Vec2 size;
        if (!side("width", size.x) || !side("height", size.y)) return nullptr;
        atlas->addSprite(name, size);
    }
    return atlas;
}

namespace {
const bool kAtlasKind = [] {
    ResourceKinds::add({"atlas", &typeid(Atlas), {".atlas.json"},
                        [](const std::string& path, const std::string& bytes, std::string& error)
                            -> std::shared_ptr<Resource> {
                            auto a = Atlas::parse(bytes, error);
                            if (a) a->path = path;
                            return a;
                        }});
    return true;
}();
}  // namespace

}  // namespace engine
