// One physics step of the first-person rig on a flat level: the walker's
// ground, slope, obstacle and headroom casts, the weapon's firing casts and
// the player body's use ray, walking back and forth with the trigger held.
// The same frame without spent shells, and without firing at all, splits the
// cost between the walker, the weapon and the shells (debris rigid bodies,
// about five a second for five seconds each: "shells" is how many are alive at
// the end, "awake" how many of them are still simulated). The last one walks
// among the shells of five seconds' firing, kept and all at rest: what a
// shell on the ground still costs.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/World.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Resources.h"
#include "engine/data/Template.h"
#include "engine/io/Files.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/prefs/Prefs.h"
#include "game/GameR.h"
#include "game/GameState.h"
#include "game/WeaponManagerR.h"
#include "game/WeaponR.h"
#include "modes/GameManagerR.h"
#include "modes/GamePlayR.h"
#include "player/FireBtnClick.h"
#include "player/Joystick.h"
#include "player/MoveR.h"
#include "player/PlayerRManager.h"
#include "player/ShellEjection.h"
#include "player/WeaponBehavior.h"
#include "screens/OverUI.h"
#include "screens/PlayUI.h"

namespace {

constexpr float kStep = 0.02f;

engine::Object& addBox(engine::World& w, const char* name, engine::Vec3 pos, engine::Vec3 size) {
    engine::Object& o = w.createObjectUnawake(name);
    o.transform().setPosition(pos);
    o.addComponent<engine::BoxCollider>().setSize(size);
    w.wake(o);
    return o;
}

enum class Rig { Firing, FiringWithoutShells, Walking, AmongShellsAtRest };

void runPlayerStep(benchmark::State& state, Rig mode) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "zk-player-bench";
    std::filesystem::create_directories(dir / "files");
    engine::Files::setAssetDir(ZK_ASSET_DIR);
    engine::Files::setDataDir(dir / "files");
    engine::Prefs::open(dir / "prefs.sqlite");
    engine::Log::setEnabled(false);
    engine::ProcessState::resetAll();
    engine::ProcessState::resetAll();
    {
        engine::World w;
        w.createObject("GameR").addComponent<GameR>();
        GameR::gameState = GameState::GAMEPLAY;
        addBox(w, "Ground", {0, -0.5f, 0}, {60, 1, 60});
        addBox(w, "Wall", {0, 1.5f, 30}, {10, 3, 1});  // a target for the shots
        w.createObject("PlayUI").addComponent<PlayUI>();
        w.createObject("OverUI").addComponent<OverUI>();
        auto& stick = w.createObject("Stick").addComponent<Joystick>();
        stick.setEnabled(false);
        auto& move = w.createObject("Games").addComponent<MoveR>();
        move.leftJoystick = &stick;
        GamePlayR::move = &move;
        GameManagerR::instance->ydcount = 5;  // the saved loadout: an automatic rifle in hand
        auto rig = engine::Resources::load<engine::Template>("FPS/FPSPlayer");
        engine::instantiate(*rig, engine::Vec3(0, 1, 0), engine::Quat{1, 0, 0, 0});
        for (int i = 0; i < 110; ++i) w.step(kStep);
        if (mode == Rig::FiringWithoutShells)
            for (WeaponBehavior* b : w.findComponents<WeaponBehavior>(true)) b->shellPrefabRB = {};
        FireBtnClick::bPressedFireBtn = mode != Rig::Walking;
        WeaponR* gun = GameR::weaponManager->GetCurSelectWeapon();
        int n = 0;
        const auto step = [&] {
            // Side to side, so the body stays on the level however long it runs.
            stick.position = {(n++ / 250) % 2 == 0 ? 1.0f : -1.0f, 0};
            if (gun) gun->clips = 99;
            w.step(kStep);
        };
        if (mode == Rig::AmongShellsAtRest) {
            for (WeaponBehavior* b : w.findComponents<WeaponBehavior>(true)) b->shellDuration = 1 << 20;
            for (int i = 0; i < 250; ++i) step();
            FireBtnClick::bPressedFireBtn = false;
            for (int i = 0; i < 100; ++i) step();
        }
        for (auto _ : state) step();
        FireBtnClick::bPressedFireBtn = false;
        int shells = 0, awake = 0;
        for (ShellEjection* s : w.findComponents<ShellEjection>()) {
            ++shells;
            if (auto* body = s->getComponent<engine::RigidBody>(); body && !body->isSleeping()) ++awake;
        }
        state.counters["shells"] = shells;
        state.counters["awake"] = awake;
        state.counters["shots_per_step"] = benchmark::Counter(static_cast<double>(PlayerRManager::player->shootCount),
                                                              benchmark::Counter::kAvgIterations);
    }
    engine::ProcessState::resetAll();
    engine::ProcessState::resetAll();
    engine::Prefs::close();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
void BM_PlayerStep(benchmark::State& state) { runPlayerStep(state, Rig::Firing); }
void BM_PlayerStepNoShells(benchmark::State& state) { runPlayerStep(state, Rig::FiringWithoutShells); }
void BM_PlayerStepWalkOnly(benchmark::State& state) { runPlayerStep(state, Rig::Walking); }
void BM_PlayerStepAmongShellsAtRest(benchmark::State& state) { runPlayerStep(state, Rig::AmongShellsAtRest); }
BENCHMARK(BM_PlayerStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlayerStepNoShells)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlayerStepWalkOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlayerStepAmongShellsAtRest)->Unit(benchmark::kMicrosecond);

}  // namespace
