/*
 * Drives the crosshair's spread. InitArm sets the spread and the centre aim point and keeps thin
 * bars visible; after that, each UpdateArm call either opens or closes the bars by one step
 * through moveBar. The frame callback does not move them, it only shows or hides the canvas.
 */
#include "player/ArmR.h"

#include <algorithm>

#include "engine/core/ProcessState.h"
#include "engine/core/World.h"
#include "engine/io/Files.h"
#include "engine/ui/Canvas.h"
#include "game/GameR.h"
#include "game/LevelState.h"
#include "player/FireBtnClick.h"
#include "player/PlayerRManager.h"

float ArmR::lSize = 8;
float ArmR::lsSize = 8;

engine::Handle<ArmR> ArmR::inLevel;

ZK_PROCESS_STATE_VALUES(ArmR, ArmR::lSize, ArmR::lsSize, ArmR::inLevel);

namespace {
constexpr std::size_t kBars = 4;
constexpr float kMinBarPixels = 1;
}  // namespace

void ArmR::bind(engine::ClassBinder<ArmR>& b) {
    b.field("armSightVec3", &ArmR::armSightVec3);
    b.field("arms", &ArmR::arms);
    b.field("preArmsPos", &ArmR::preArmsPos);
}

void ArmR::onStart() {
    InitArm();
    canvas = getComponent<engine::Canvas>();
}

void ArmR::onFrame() {
    engine::Canvas* c = canvas.get();
    if (!c) return;
    // The crosshair is hidden once the level is over and while time stands still.
    c->setEnabled(!LevelState::over && engine::Time::timeScale() > 0);
}

void ArmR::InitArm() {
    lSize = 30;
    lsSize = 8;
    armVec3 = {engine::Device::screenWidth() * 0.5f, engine::Device::screenHeight() * 0.5f, 0};
    AdjustArmW();
    AdjustArmH();
}

// A bar drawn narrower than a pixel would vanish on a small screen.
void ArmR::AdjustArmW() {
    // Only the shortfall is added: a bar 0.4 wide grows by 0.6.
    for (std::size_t i = 2; i < std::min(arms.size(), kBars); ++i)
        if (engine::CanvasRect* r = arms[i].get(); r && r->size().x < kMinBarPixels)
            r->sizeDelta.x += kMinBarPixels - r->size().x;
}

void ArmR::AdjustArmH() {
    for (std::size_t i = 0; i < std::min(arms.size(), std::size_t{2}); ++i)
        if (engine::CanvasRect* r = arms[i].get(); r && r->size().y < kMinBarPixels)
            r->sizeDelta.y += kMinBarPixels - r->size().y;
}

void ArmR::UpdateArm() {
    lsTime = 8;
    const PlayerR* player = PlayerRManager::player.get();
    // Without a player the bars behave as if one stood still.
    const bool standing = !player || player->moveSpeed == 0;
    if (!standing) {
        EnlargeArms();
        return;
    }
    // With the button held, one frame opens the bars and the following ones close them until the
    // pulse runs out. At 0.03 s a frame, 0.08 falls to 0.05, 0.02 and -0.01, so every fourth frame
    // opens.
    if (FireBtnClick::bPressedFireBtn && fireTime <= 0) {
        fireTime = kFirePulse;
        EnlargeArms();
    } else {
        fireTime -= engine::Time::deltaTime();
        SmallArms();
    }
}

void ArmR::moveBar(std::size_t i, float target, float t) {
    if (i >= arms.size()) return;
    engine::CanvasRect* r = arms[i].get();
    if (!r) return;
    // A long frame would overshoot otherwise: opening at 20 per second over 0.1 s gives 2, which
    // is cut to 1 and lands on the target.
    t = std::clamp(t, 0.0f, 1.0f);
    float& axis = i < 2 ? r->anchoredPosition.y : r->anchoredPosition.x;
    axis += (target - axis) * t;
}

void ArmR::EnlargeArms() {
    const float t = kOpenRate * engine::Time::deltaTime();
    // Signs follow the bar order up, down, left, right; at rest 0 and a spread of 30 the targets
    // are 30, -30, -30 and 30.
    static constexpr std::array<float, kBars> kSide = {1, -1, -1, 1};
    for (std::size_t i = 0; i < kBars; ++i) {
        const float rest = i < preArmsPos.size() ? preArmsPos[i] : 0;
        moveBar(i, rest + kSide[i] * lSize, t);
    }
}

void ArmR::SmallArms() {
    const float t = kCloseRate * engine::Time::deltaTime();
    for (std::size_t i = 0; i < kBars; ++i) moveBar(i, i < preArmsPos.size() ? preArmsPos[i] : 0, t);
}

ZK_REGISTER_COMPONENT(ArmR)
