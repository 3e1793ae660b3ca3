#include "enemies/GangsterManagerS.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Template.h"
#include "enemies/GangsterS.h"
#include "modes/GameManagerR.h"
#include "game/GameMode.h"
#include "modes/GamePlayR.h"
#include "game/GameR.h"
#include "game/GameSoundResPlayR.h"
#include "game/MapManagerR.h"
#include "game/ModeManagerR.h"
#include "modes/NumericalModeManagers.h"
#include "game/PlayerR.h"
#include "player/PlayerRManager.h"
#include "screens/QDT.h"
#include "modes/SpawnPoints.h"
#include "modes/WaveRules.h"
#include "screens/PlayUI.h"

using namespace engine::literals;

using engine::Handle;
using engine::Object;
using engine::Random;

Handle<GangsterManagerS> GangsterManagerS::gangsterManagerScript;
int GangsterManagerS::curSelectLevel = -1;
int GangsterManagerS::gCountOneLevel_DefaultMode = 0;
int GangsterManagerS::gCountOneWave_DefaultMode = 0;
int GangsterManagerS::gCountKilled_DefaultMode = 0;
int GangsterManagerS::headshots = 0;
float GangsterManagerS::timeLimit = 0;
float GangsterManagerS::playTime = 0;

ZK_PROCESS_STATE_VALUES(GangsterManagerS, GangsterManagerS::gangsterManagerScript, GangsterManagerS::curSelectLevel,
                        GangsterManagerS::gCountOneLevel_DefaultMode, GangsterManagerS::gCountOneWave_DefaultMode,
                        GangsterManagerS::gCountKilled_DefaultMode, GangsterManagerS::headshots,
                        GangsterManagerS::timeLimit, GangsterManagerS::playTime);

namespace {

float now() { return static_cast<float>(engine::Time::time()); }

std::string posName() { return "Pos" + std::to_string(GameManagerR::PlayerPosIndex()); }

// Takes a random point out of `points`.
Object* takeRandom(std::vector<Handle<Object>>& points) {
    const auto i = static_cast<std::size_t>(Random::range(0, static_cast<int>(points.size())));
    Object* p = points[i].get();
    points.erase(points.begin() + static_cast<std::ptrdiff_t>(i));
    return p;
}

}  // namespace

void GangsterManagerS::bind(engine::ClassBinder<GangsterManagerS>& b) {
    b.field("gangster", &GangsterManagerS::gangster).field("medical", &GangsterManagerS::medical);
    b.method("makeGangstersWaveDelay", &GangsterManagerS::makeGangstersWaveDelay);
}

void GangsterManagerS::onCreate() { gangsterManagerScript = this; }

void GangsterManagerS::onDestroy() {
    if (gangsterManagerScript.get() == this) gangsterManagerScript.reset();
}

void GangsterManagerS::onFrame() {
    // Every level's rig carries the manager; its kits drop at the sniper
    // vantage point and belong to the sniper mode's levels only.
    if (GameR::modeManager && GameR::modeManager->curMode == GameMode::SniperMode) MakeMedical();
}

int GangsterManagerS::LevelSize(int level) { return std::min(level + 1, kMaxLevelSize); }

std::vector<Handle<Object>> GangsterManagerS::PosPoints(engine::World& world, std::string_view set) {
    return SpawnPoints::collect(world, set, posName());
}

void GangsterManagerS::makeGangsters() {
    // A level never chosen plays as the first, so its size, time and
    // vantage point are those of level 1.
    curSelectLevel = std::max(curSelectLevel, 1);
    GangsterS::bLookDownMap = GameManagerR::IsLookDownPosition();
    if (PlayerR* p = PlayerRManager::player.get()) {
        p->shootCount = 0;
        p->shoothited = 0;
    }
    timeLimit = static_cast<float>(NumericalBreakBombModeManager::getTimeLimit(curSelectLevel));
    playTime = now();
    if (PlayUI* ui = PlayUI::playUIScript.get()) ui->StartShowTime();
    GangsterS::gangsterPoints.clear();
    GangsterS::hidePoints.clear();
    curWave = 0;
    gCountKilled_DefaultMode = 0;
    headshots = 0;
    GangsterS::crossFireState = CrossFireState::NO_CrossFire;
    gCountOneLevel_DefaultMode = LevelSize(curSelectLevel);
    makeGangstersWaveDefaultMode();
}

void GangsterManagerS::makeGangstersWaveDefaultMode() {
    // Bounded by the size of the previous wave: the new one is drawn only
    // when it spawns (0 before the first wave of the process: quota 0).
    const float cap = std::min(static_cast<float>(curSelectLevel) * 0.1f + 1, static_cast<float>(gCountOneWave_DefaultMode));
    GangsterS::fightingGCount = static_cast<int>(Random::range(1.0f, cap));
    curWave += 1;
    if (QDT* q = QDT::qdt.get()) q->ShowRounds(std::to_string(curWave));
    if (GameSoundResPlayR* snd = GamePlayR::gameSoundResPlay.get()) snd->PlayNextWave();
    invoke("makeGangstersWaveDelay"_name, kWaveDelay);
}

void GangsterManagerS::makeGangstersWaveDelay() {
    // A wave requested before the level ended does not come after it.
    if (WaveRules::levelOver()) return;
    gCountOneWave_DefaultMode = Random::range(4, 6);
    int n = std::min(gCountOneLevel_DefaultMode - gCountKilled_DefaultMode, gCountOneWave_DefaultMode);
    GangsterS::ResetGangster();
    clearDieGangsters();
    std::vector<Handle<Object>> ground = PosPoints(world(), "FreePoint");
    engine::Log::infof("GangstersPoint", GameR::mapManager ? GameR::mapManager->curMapIndex1 : 0);
    std::vector<Handle<Object>> top = PosPoints(world(), "TopPoint");
    const int t = std::min(static_cast<int>(top.size()), Random::range(0, std::max(n, 0)));
    n -= t;
    if (ground.empty() || !gangster) return;
    for (int i = 0; i < n && !ground.empty(); ++i)
        if (Object* p = takeRandom(ground)) engine::instantiate(*gangster, p->transform().position(), engine::Quat{1, 0, 0, 0});
    for (int i = 0; i < t && !top.empty(); ++i) {
        Object* p = takeRandom(top);
        if (!p) continue;
        Object& g = engine::instantiate(*gangster, p->transform().position(), engine::Quat{1, 0, 0, 0});
        if (GangsterS* s = g.getComponent<GangsterS>()) s->bTop = true;
    }
}

void GangsterManagerS::clearDieGangsters() {
    for (const char* tag : {"GangstersDeath", "Gangsters"})
        for (Object* o : world().findAllWithTag(tag)) world().destroy(*o);
}

void GangsterManagerS::MakeMedical() {
    if (GameR::gameState != GameState::GAMEPLAY) return;
    if (makeMedicalTime == 0) makeMedicalTime = now();
    if (now() - makeMedicalTime > kMedicalEvery) {
        if (Random::range(0, 10) >= 6) bMakeMedical = true;
        makeMedicalTime = now();
    }
    const PlayerR* p = PlayerRManager::player.get();
    if (!bMakeMedical || !p || p->blood <= 0 || p->blood > kMedicalHealth) return;
    if (!world().findWithTag("Medical") && medical) {
        if (Object* at = SpawnPoints::find(world(), "Medical", posName()))
            engine::instantiate(*medical, at->transform().position(), at->transform().rotation());
    }
    bMakeMedical = false;
}

ZK_REGISTER_COMPONENT(GangsterManagerS)
