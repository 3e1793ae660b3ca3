/*
 * Binds the level's templates and map objects to names, so that scene data can fill them, and
 * defines the shared inLevel handle. The component does no work of its own beyond logging its
 * destruction.
 */
#include "game/GameResR.h"

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/data/Template.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"

engine::Handle<GameResR> GameResR::inLevel;

ZK_PROCESS_STATE_VALUES(GameResR, GameResR::inLevel);

// Each string is spelled exactly like its member; renaming one in the scene data or here alone
// would break the match. The order of weapons and maps matters, since both are read by index.
void GameResR::bind(engine::ClassBinder<GameResR>& b) {
    b.field("weapons", &GameResR::weapons);
    b.field("maps", &GameResR::maps);
    b.field("hitWallEffect", &GameResR::hitWallEffect);
    b.field("bloodOutEffectGreen", &GameResR::bloodOutEffectGreen);
    b.field("bloodOutEffectRed", &GameResR::bloodOutEffectRed);
    b.field("playerbloodOutEffect", &GameResR::playerbloodOutEffect);
    b.field("zombieDieExplosion", &GameResR::zombieDieExplosion);
    b.field("fireEffect", &GameResR::fireEffect);
    b.field("decoy", &GameResR::decoy);
    b.field("skybox1", &GameResR::skybox1);
    b.field("skybox2", &GameResR::skybox2);
    b.field("lineEf", &GameResR::lineEf);
    b.field("bombalone", &GameResR::bombalone);
}

void GameResR::onDestroy() { engine::Log::info("GameResR Destroy"); }

ZK_REGISTER_COMPONENT(GameResR)
