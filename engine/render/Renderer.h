#pragma once
// Draws an object with its materials (headless: keeps them). Enabled or
// disabled like any component.
//
// The materials are shared (with other renderers that use the same asset)
// until material() or materials() asks for this renderer's own copies; from
// then on sharedMaterial() reads the copy too.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace engine {

class Renderer : public Component {
    ZK_COMPONENT(Renderer, Component)
public:
    // Data field "materials".
    std::vector<std::shared_ptr<Material>> sharedMaterials;

    static void bind(ClassBinder<Renderer>& b);

    // The first material as it is shared, or nullptr without any.
    Material* sharedMaterial() const;
    void setSharedMaterial(std::shared_ptr<Material> m);
    // This renderer's own copy of the first material, made on first use (a
    // renderer without materials gets a new "Default" one).
    Material* material();
    // This renderer's own copies of all its materials.
    std::vector<Material*> materials();

private:
    Material* own(std::size_t i);

    std::vector<bool> owned_;  // per slot: already this renderer's copy
};

}  // namespace engine
