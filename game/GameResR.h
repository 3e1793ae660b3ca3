#pragma once
// The level scene's templates and map objects, on the object tagged "Games"
// of the level's game rig. Level start hands them to the catalogues; the
// actors place the effect templates from the level's one (inLevel, which the
// rig's bootstrap sets as it is created).
#include <memory>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Material;
class ParticleSystem;
class Template;
}  // namespace engine

class GameResR : public engine::Component {
    ZK_COMPONENT(GameResR, engine::Component)
public:
    using TemplateRef = std::shared_ptr<engine::Template>;

    std::vector<TemplateRef> weapons;                  // by gun index
    std::vector<engine::Handle<engine::Object>> maps;  // by map index
    TemplateRef hitWallEffect;
    TemplateRef bloodOutEffectGreen;
    TemplateRef bloodOutEffectRed;
    TemplateRef playerbloodOutEffect;
    TemplateRef zombieDieExplosion;
    engine::Handle<engine::ParticleSystem> fireEffect;  // muzzle fire
    TemplateRef decoy;                                  // the decoy egg
    std::shared_ptr<engine::Material> skybox1, skybox2;
    TemplateRef lineEf;     // bullet trace
    TemplateRef bombalone;  // grenade

    static engine::Handle<GameResR> inLevel;

    static void bind(engine::ClassBinder<GameResR>& b);
    void onDestroy() override;
};
