#pragma once
// A material: a shader name and properties by name (colours, floats,
// vectors, matrices, textures), as shader code would read them.
//
// Renderers share a material until one asks for its own copy
// (Renderer::material()). Material files are JSON (Name.mat.json):
//     { "shader": "Particles/Additive", "color": [1, 1, 1, 1],
//       "colors": { "_TintColor": [1, 0.8, 0.5, 0.5] }, "floats": { "_WaveScale": 0.07 },
//       "vectors": { "WaveSpeed": [19, 9, -16, -7] } }
// Textures are given in code (setTexture).
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Resource.h"

namespace engine {

class Texture;

class Material : public Resource {
public:
    std::string name;
    std::string shader;

    // "_Color" and "_MainTex", the properties most shaders have.
    Color color() const { return getColor("_Color"); }
    void setColor(const Color& c) { setColor("_Color", c); }
    std::shared_ptr<Texture> mainTexture() const { return getTexture("_MainTex"); }
    void setMainTexture(std::shared_ptr<Texture> t) { setTexture("_MainTex", std::move(t)); }

    // A property that was never set reads as zero (a clear colour, the
    // identity matrix, no texture), with one warning per property.
    void setColor(std::string_view prop, const Color& c);
    Color getColor(std::string_view prop) const;
    void setFloat(std::string_view prop, float v);
    float getFloat(std::string_view prop) const;
    void setVector(std::string_view prop, const Vec4& v);
    Vec4 getVector(std::string_view prop) const;
    void setMatrix(std::string_view prop, const glm::mat4& m);
    glm::mat4 getMatrix(std::string_view prop) const;
    void setTexture(std::string_view prop, std::shared_ptr<Texture> t);
    std::shared_ptr<Texture> getTexture(std::string_view prop) const;
    bool hasProperty(std::string_view prop) const;

    // A copy for one renderer, named "<name> (Instance)".
    std::shared_ptr<Material> clone() const;

    static std::shared_ptr<Material> fromJson(const std::string& path, const std::string& text, std::string& error);

private:
    template <class V>
    struct Props {
        std::vector<std::pair<std::string, V>> items;
        const V* find(std::string_view n) const {
            for (auto& [k, v] : items)
                if (k == n) return &v;
            return nullptr;
        }
        void set(std::string_view n, V v) {
            for (auto& [k, old] : items)
                if (k == n) {
                    old = std::move(v);
                    return;
                }
            items.emplace_back(std::string(n), std::move(v));
        }
    };
    template <class V>
    V read(const Props<V>& props, std::string_view prop, const char* kind) const;
    void warnMissing(std::string_view prop, const char* kind) const;

    Props<Color> colors_;
    Props<float> floats_;
    Props<Vec4> vectors_;
    Props<glm::mat4> matrices_;
    Props<std::shared_ptr<Texture>> textures_;
    mutable std::vector<std::string> warned_;
};

}  // namespace engine
