/*
 * Builds a sprite size table from JSON text and answers lookups in it. A loader for the
 * ".atlas.json" ending is registered at program start and hands the file's bytes to the same parse
 * function that other code can call directly.
 */
#include "engine/ui/Atlas.h"

#include "engine/data/JsonReader.h"

namespace engine {

const Vec2* Atlas::spriteSize(std::string_view name) const {
    auto it = sprites_.find(name);
    // Points into the map's own entry, so it stays valid while other sprites are added, but not
    // beyond the atlas itself.
    return it == sprites_.end() ? nullptr : &it->second;
}

std::shared_ptr<Atlas> Atlas::parse(std::string_view bytes, std::string& error) {
    return JsonReader::orError(error, [&] {
        JsonReader::Json doc = JsonReader::parse(bytes);
        JsonReader file(doc, "");
        const JsonReader::Json* sprites = file.object("sprites", true);
        auto atlas = std::make_shared<Atlas>();
        for (const auto& [name, entry] : sprites->items()) {
            JsonReader sprite = file.child(entry, ".sprites." + name);
            atlas->addSprite(name, {sprite.number("width", JsonReader::Limit::Positive),
                                    sprite.number("height", JsonReader::Limit::Positive)});
        }
        return atlas;
    });
}

namespace {
const bool kAtlasKind = [] {
    ResourceKinds::add(
        {"atlas",
         &typeid(Atlas),
         {".atlas.json"},
         [](const std::string& path, const std::string& bytes, std::string& error) -> std::shared_ptr<Resource> {
             auto a = Atlas::parse(bytes, error);
             // Parsing knows only the bytes, so the path is filled in here, and only on success.
             if (a) a->path = path;
             return a;
         }});
    return true;
}();
}  // namespace

}  // namespace engine
