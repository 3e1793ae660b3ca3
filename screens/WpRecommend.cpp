#include "screens/WpRecommend.h"

#include <vector>

#include "engine/core/ProcessState.h"
#include "engine/core/Random.h"
#include "game/GUNS.h"
#include "game/GameR.h"
#include "game/WeaponManagerR.h"

engine::Handle<WpRecommend> WpRecommend::wpRecommendScript;
int WpRecommend::preMainGun = GUNS::NULL_;
int WpRecommend::preSubGun = GUNS::NULL_;

ZK_PROCESS_STATE(WpRecommend) {
    WpRecommend::wpRecommendScript = {};
    WpRecommend::preMainGun = GUNS::NULL_;
    WpRecommend::preSubGun = GUNS::NULL_;
}

int WpRecommend::ShowRandowGun() {
    if (!GameR::weaponManager) return -1;
    std::vector<int> unowned;
    for (int g = GUNS::G36C; g <= GUNS::Pistol; ++g)
        if (const WeaponR* w = GameR::weaponManager->GetWeapon(g); w && !w->active) unowned.push_back(g);
    if (unowned.empty()) return -1;
    return unowned[static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(unowned.size())))];
}

ZK_REGISTER_COMPONENT(WpRecommend)
