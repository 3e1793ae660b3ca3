/*
 * Stores a material's properties in one name-to-value list per kind and loads them from JSON.
 * Setters replace or append an entry; getters search the list of their own kind and, on a miss,
 * log through one shared warning path and return a neutral value. The loader fills a new material
 * through the same setters, so a file and code end up with the same state.
 */
#include "engine/render/Material.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/data/JsonReader.h"
#include "engine/render/Texture.h"

namespace engine {

// The list of names already warned about is mutable so that const getters can add to it. It holds
// the name without the kind: after a missing float "_Glow" is logged, a missing colour "_Glow"
// stays silent.
void Material::warnMissing(std::string_view prop, const char* kind) const {
    if (std::find(warned_.begin(), warned_.end(), prop) != warned_.end()) return;
    warned_.emplace_back(prop);
    Log::warning(Log::join("Material ", name, " has no ", kind, " property ", prop));
}

template <class V>
V Material::read(const Props<V>& props, std::string_view prop, const char* kind) const {
    if (const V* v = props.find(prop)) return *v;
    warnMissing(prop, kind);
    return V{};
}

void Material::setColor(std::string_view p, const Color& c) { colors_.set(p, c); }
Color Material::getColor(std::string_view p) const {
    // Colours and matrices skip read() because their fallbacks are chosen explicitly: clear here,
    // the identity for a matrix.
    if (const Color* c = colors_.find(p)) return *c;
    warnMissing(p, "colour");
    return Color::clear();
}
void Material::setFloat(std::string_view p, float v) { floats_.set(p, v); }
float Material::getFloat(std::string_view p) const { return read(floats_, p, "float"); }
void Material::setVector(std::string_view p, const Vec4& v) { vectors_.set(p, v); }
Vec4 Material::getVector(std::string_view p) const { return read(vectors_, p, "vector"); }
void Material::setMatrix(std::string_view p, const glm::mat4& m) { matrices_.set(p, m); }
glm::mat4 Material::getMatrix(std::string_view p) const {
    if (const glm::mat4* m = matrices_.find(p)) return *m;
    warnMissing(p, "matrix");
    return glm::mat4(1.0f);
}
void Material::setTexture(std::string_view p, std::shared_ptr<Texture> t) { textures_.set(p, std::move(t)); }
std::shared_ptr<Texture> Material::getTexture(std::string_view p) const { return read(textures_, p, "texture"); }

// This asks whether an entry exists, not what it holds, so a texture set to null still counts as
// present.
bool Material::hasProperty(std::string_view p) const {
    return colors_.find(p) || floats_.find(p) || vectors_.find(p) || matrices_.find(p) || textures_.find(p);
}

// Values are copied, but texture entries are shared pointers, so both materials refer to the same
// textures. The warning list is emptied so the copy logs its own misses under its new name.
std::shared_ptr<Material> Material::clone() const {
    auto m = std::make_shared<Material>(*this);
    m->name = name + " (Instance)";
    m->warned_.clear();
    return m;
}

std::shared_ptr<Material> Material::fromJson(const std::string& path, const std::string& text, std::string& error) {
    return JsonReader::orError(error, [&] {
        JsonReader::Json doc = JsonReader::parse(text);
        JsonReader file(doc, "");
        auto m = std::make_shared<Material>();
        m->path = path;
        m->name = assetName(path);
        file.string("shader", m->shader);
        // One scratch buffer serves the colour and vector readers below; each copies its four
        // numbers out before the next fills it.
        float v[4];
        // The short form is read before "colors", so a "_Color" entry there replaces the value
        // given here.
        if (file.has("color")) {
            file.numbers(doc["color"], "color", v, 4);
            m->setColor("_Color", {v[0], v[1], v[2], v[3]});
        }
        // Each of these is an object of named values.
        auto entries = [&](const char* key, auto one) {
            if (const JsonReader::Json* props = file.object(key))
                for (const auto& [prop, value] : props->items())
                    one(prop, value, file.child(*props, std::string(".") + key));
        };
        entries("colors", [&](const std::string& prop, const JsonReader::Json& value, const JsonReader& in) {
            in.numbers(value, prop, v, 4);
            m->setColor(prop, {v[0], v[1], v[2], v[3]});
        });
        entries("floats", [&](const std::string& prop, const JsonReader::Json& value, const JsonReader& in) {
            m->setFloat(prop, in.number(value, prop));
        });
        entries("vectors", [&](const std::string& prop, const JsonReader::Json& value, const JsonReader& in) {
            in.numbers(value, prop, v, 4);
            m->setVector(prop, {v[0], v[1], v[2], v[3]});
        });
        return m;
    });
}

namespace {
const bool registered = addResourceKind<Material>("material", {".mat.json"}, &Material::fromJson);
}  // namespace

}  // namespace engine
