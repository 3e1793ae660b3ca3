/*
 * Writes combat numbers straight into a gangster's role, replacing what its template set. The
 * general method picks them by the mode in play and that mode's difficulty; the elite method uses
 * the wave instead. Both leave a null role alone.
 */
#include "modes/NumericalFactory.h"

#include "enemies/Terrorist.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/GameMode.h"
#include "game/GameR.h"
#include "game/ModeManagerR.h"
#include "modes/BreakBombModeManager.h"
#include "modes/GangsterQModeManager.h"
#include "modes/HostageRescueModeManager.h"
#include "modes/NumericalModeManagers.h"

namespace {
// With no mode manager this answers SniperMode, which matches neither branch below, so the role
// keeps its template's numbers.
int mode() { return GameR::modeManager ? GameR::modeManager->curMode : GameMode::SniperMode; }
}  // namespace

void NumericalFactory::EquipZombieNumerical(Terrorist* role, bool /*bZombie*/) {
    if (!role) return;
    const int m = mode();
    if (m == GameMode::CompetitiveMode || m == GameMode::HostageRescue || m == GameMode::BreakBomb) {
        role->attackforce = NumericalCompetitiveModeManager::getAtk();
        role->attackTimeInterval = role->gtType == GType::GTAK47 ? 0.101f : 0.066f;
        role->defense = 1;
        role->blood = 100;
        // Competitive difficulty is the default; the other two modes replace it with their own
        // before it sets the hit rate.
        int ai = GangsterQModeManager::ai;
        if (m == GameMode::HostageRescue) ai = HostageRescueModeManager::ai;
        if (m == GameMode::BreakBomb) ai = BreakBombModeManager::ai;
        role->roleAi = static_cast<float>(ai);
        role->hitPlayRandom = NumericalCompetitiveModeManager::getHitRate(role->roleAi);
        engine::Log::infof("gangster.hitPlayRandom:", role->hitPlayRandom);
        engine::Log::infof("rewardCoins:", 0);
    } else if (m == GameMode::KnifeMode) {
        role->attackforce = static_cast<float>(engine::Random::range(10, 25));
        role->defense = 1;
        role->blood = 100;
        role->attackTimeInterval = 0.3f;
        role->roleAi = static_cast<float>(GangsterQModeManager::ai);
        // Runs from 0.4 at difficulty 0 to 0.6 at difficulty 100.
        role->hitPlayRandom = role->roleAi * 0.002f + 0.4f;
    }
}

void NumericalFactory::EquipZombieEliteModeNumerical(Terrorist* role, bool bZombie, int wave, int number) {
    if (bZombie || !role) return;
    // getAtk takes the number first and the wave second, the reverse of this method's order.
    role->attackforce = NumericalEliteModeManager::getAtk(number, wave);
    role->attackTimeInterval = role->gtType == GType::GTAK47 ? 0.1173333f : 0.066f;
    role->defense = 1;
    role->blood = 100;
    role->hitPlayRandom = engine::Random::range(0.2f, 0.4f);
}
