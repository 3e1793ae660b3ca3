#include "engine/render/Material.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace engine {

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

bool Material::hasProperty(std::string_view p) const {
    return colors_.find(p) || floats_.find(p) || vectors_.find(p) || matrices_.find(p) || textures_.find(p);
}

std::shared_ptr<Material> Material::clone() const {
    auto m = std::make_shared<Material>(*this);
    m->name = name + " (Instance)";
    m->warned_.clear();
    return m;
}

namespace {

using Json = nlohmann::json;

bool numbers(const Json& j, float* out, std::size_t n) {
    if (!j.is_array() || j.size() != n) return false;
    for (std::size_t i = 0; i < n; ++i) {
        if (!j[i].is_number() || !std::isfinite(j[i].get<double>())) return false;
        out[i] = j[i].get<float>();
    }
    return true;
}

// Reads an object of named values with `one`; false names the first bad entry.
template <class Fn>
bool eachEntry(const Json& j, const char* key, std::string& error, Fn one) {
    if (!j.contains(key)) return true;
    if (!j[key].is_object()) {
        error = std::string("\"") + key + "\" must be an object";
        return false;
    }
    for (auto& [prop, value] : j[key].items())
        if (!one(prop, value)) {
            error = std::string("bad value for \"") + prop + "\" in \"" + key + "\"";
            return false;
        }
    return true;
}

}  // namespace

std::shared_ptr<Material> Material::fromJson(const std::string& path, const std::string& text, std::string& error) {
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "not a JSON object";
        return nullptr;
    }
    auto m = std::make_shared<Material>();
    m->path = path;
    m->name = assetName(path);
    if (j.contains("shader")) {
        if (!j["shader"].is_string()) {
            error = "\"shader\" must be a string";
            return nullptr;
        }
        m->shader = j["shader"].get<std::string>();
    }
    auto color = [&](const std::string& prop, const Json& v) {
        float c[4];
        if (!numbers(v, c, 4)) return false;
        m->setColor(prop, {c[0], c[1], c[2], c[3]});
        return true;
    };
    if (j.contains("color") && !color("_Color", j["color"])) {
        error = "\"color\" must be [r, g, b, a]";
        return nullptr;
    }
    bool ok = eachEntry(j, "colors", error, color) &&
              eachEntry(j, "floats", error, [&](const std::string& prop, const Json& v) {
                  if (!v.is_number() || !std::isfinite(v.get<double>())) return false;
                  m->setFloat(prop, v.get<float>());
                  return true;
              }) &&
              eachEntry(j, "vectors", error, [&](const std::string& prop, const Json& v) {
                  float c[4];
                  if (!numbers(v, c, 4)) return false;
                  m->setVector(prop, {c[0], c[1], c[2], c[3]});
                  return true;
              });
    return ok ? m : nullptr;
}

namespace {
const bool registered = addResourceKind<Material>("material", {".mat.json"}, &Material::fromJson);
}  // namespace

}  // namespace engine
