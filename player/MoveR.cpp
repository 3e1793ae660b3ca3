/*
 * Routes new touches in the lower-left area to the Joystick and answers direction questions from
 * its deflection. Each live frame first offers fresh touches to the stick, then steps the
 * crosshair; outside live play both stop. On a device the tests read the stick's position, while
 * in the editor they read keys and write that position themselves. At look-down spawn points a
 * touch in the area hides the stick's pictures and captures nothing.
 */
#include "player/MoveR.h"

#include <cmath>

#include "engine/core/ProcessState.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/io/Files.h"
#include "engine/ui/UiWidget.h"
#include "game/GameR.h"
#include "game/GameState.h"
#include "game/LevelRules.h"
#include "game/LevelState.h"
#include "game/ReferenceScreen.h"
#include "player/ArmR.h"
#include "player/FireBtnClick.h"
#include "player/Joystick.h"
#include "player/PlayerRManager.h"
#include "player/ScreenScale.h"

engine::Handle<MoveR> MoveR::inLevel;

ZK_PROCESS_STATE_VALUES(MoveR, MoveR::inLevel);

namespace {

void showImage(const engine::Handle<engine::UiSprite>& image, bool on) {
    if (engine::UiSprite* s = image.get()) s->setEnabled(on);
}

// Desktop key input in place of the stick: writes the stick axis and answers
// whether the key is held.
bool keyAxis(Joystick* stick, engine::Key key, float engine::Vec2::*axis, float value) {
    const bool held = engine::Input::key(key);
    if (stick) stick->position.*axis = held ? value : 0;
    return held;
}

}  // namespace

void MoveR::bind(engine::ClassBinder<MoveR>& b) {
    b.field("leftJoystick", &MoveR::leftJoystick);
    b.field("playerRManager", &MoveR::playerRManager);
    b.field("xLeftJoyStick", &MoveR::xLeftJoyStick);
    b.field("xBJ", &MoveR::xBJ);
    b.field("yBtn", &MoveR::yBtn);
    b.field("joyStickBg", &MoveR::joyStickBg);
    b.field("joyStick", &MoveR::joyStick);
}

void MoveR::onCreate() {
    player = PlayerRManager::player.get();
    engine::Object* arms = world().find("Arms");
    arm = arms ? arms->getComponent<ArmR>() : nullptr;
    bLookDownMap = LevelRules::current().LookDownStart();
    const float width = static_cast<float>(engine::Device::screenWidth());
    xSS = xS = ReferenceScreen::kWidth / width;
    // These fields are scaled in place, so this must run once per instance. On a screen 960 high,
    // yBtn goes from 300 to 300 * 960 / 480 = 600.
    xBJ *= player::screenXScale();
    yBtn *= engine::Device::screenHeight() / ReferenceScreen::kHeight;
    // xBJ is already in screen pixels here, so the look-down case takes it without scaling it
    // again.
    xLeftJoyStick = bLookDownMap ? xBJ : xLeftJoyStick * player::screenXScale();
}

void MoveR::onFrame() {
    if (!LevelState::InputLive()) return;
    if (!engine::Device::isEditor()) {
        // Only a touch that begins inside the area counts; one that slides in later does not. If
        // two begin in the same frame, the first keeps the stick, because JoystickAdjust ignores a
        // touch while another holds it.
        for (const engine::Touch& t : engine::Input::touches())
            if (t.phase == engine::TouchPhase::Began && inStickArea(t.position) &&
                !CameraSliderClick::bClickCameraSlider)
                captureStick(&t);
    } else if (engine::Input::mouseButtonDown(0) && inStickArea(engine::Input::mousePosition()) &&
               !CameraSliderClick::bClickCameraSlider) {
        captureStick(nullptr);
    }
    if (ArmR* a = arm.get()) a->UpdateArm();
}

void MoveR::captureStick(const engine::Touch* touch) {
    if (bLookDownMap) {
        showImage(joyStickBg, false);
        showImage(joyStick, false);
        return;
    }
    if (Joystick* stick = leftJoystick.get()) {
        if (touch) stick->JoystickAdjust(*touch);
        else stick->JoystickAdjust();
    }
    showImage(joyStickBg, true);
    showImage(joyStick, true);
}

// A missing stick reads as centred, which is inside the dead zone, so on a device the four
// direction tests all fail.
engine::Vec2 MoveR::stick() const {
    const Joystick* s = leftJoystick.get();
    return s ? s->position : engine::Vec2{0, 0};
}

// On a device at most one of the four tests holds: the larger axis wins and a tie goes to forward
// or back. (0.5, 0.5) is forward, (0.6, 0.5) is right. The dead zone of 0.01 is one pixel of the
// stick's 100.
bool MoveR::bForward() {
    if (engine::Device::isEditor()) return keyAxis(leftJoystick.get(), engine::Key::W, &engine::Vec2::y, 1);
    const engine::Vec2 p = stick();
    return p.y >= kDeadZone && std::fabs(p.y) >= std::fabs(p.x);
}

bool MoveR::bBack() {
    if (engine::Device::isEditor()) return keyAxis(leftJoystick.get(), engine::Key::S, &engine::Vec2::y, -1);
    const engine::Vec2 p = stick();
    return p.y <= -kDeadZone && std::fabs(p.y) >= std::fabs(p.x);
}

// The strict comparison leaves exact diagonals to bForward and bBack: (-0.7, 0.7) is forward, not
// left.
bool MoveR::bLeft() {
    if (engine::Device::isEditor()) return keyAxis(leftJoystick.get(), engine::Key::A, &engine::Vec2::x, -1);
    const engine::Vec2 p = stick();
    return p.x <= -kDeadZone && std::fabs(p.y) < std::fabs(p.x);
}

bool MoveR::bRight() {
    if (engine::Device::isEditor()) return keyAxis(leftJoystick.get(), engine::Key::D, &engine::Vec2::x, 1);
    const engine::Vec2 p = stick();
    return p.x >= kDeadZone && std::fabs(p.y) < std::fabs(p.x);
}

ZK_REGISTER_COMPONENT(MoveR)
