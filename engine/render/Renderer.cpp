/*
 * Hands out materials either as shared or as this renderer's private clones; own() clones a slot
 * once and owned_ remembers that, so repeated calls return the same copy.
 */
#include "engine/render/Renderer.h"

namespace engine {

ZK_REGISTER_COMPONENT(Renderer)

void Renderer::bind(ClassBinder<Renderer>& b) { b.field("materials", &Renderer::sharedMaterials); }

Material* Renderer::sharedMaterial() const { return sharedMaterials.empty() ? nullptr : sharedMaterials.front().get(); }

void Renderer::setSharedMaterial(std::shared_ptr<Material> m) {
    if (sharedMaterials.empty()) sharedMaterials.push_back(std::move(m));
    else sharedMaterials.front() = std::move(m);
    // The new material is shared again, so the next material() call clones it; owned_ is empty
    // until own() first runs.
    if (!owned_.empty()) owned_.front() = false;
}

Material* Renderer::own(std::size_t i) {
    // Slots added since the last call start as shared.
    owned_.resize(sharedMaterials.size(), false);
    if (!owned_[i]) {
        auto& slot = sharedMaterials[i];
        if (slot) slot = slot->clone();
        else {
            slot = std::make_shared<Material>();
            slot->name = "Default";
        }
        owned_[i] = true;
    }
    return sharedMaterials[i].get();
}

Material* Renderer::material() {
    if (sharedMaterials.empty()) sharedMaterials.push_back(nullptr);
    return own(0);
}

std::vector<Material*> Renderer::materials() {
    std::vector<Material*> out;
    for (std::size_t i = 0; i < sharedMaterials.size(); ++i) out.push_back(own(i));
    return out;
}

}  // namespace engine
