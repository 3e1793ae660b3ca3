#pragma once
// The level screens' fixture: a running level (PlayerTest) with a ground and
// the authored display, pause, level-end, one-line message and minimap
// layout (UI/PlayUI). The player comes on either controller path: the
// first-person rig (FPS/FPSPlayer) or an arm-model body in the profile.
// Each frame is 0.02 s.
#include <string>

#include "tests/player/PlayerTest.h"

namespace engine {
class UiLabel;
}
class MapCanvasController;
class OverUI;
class PauseUI;
class PlayUI;
class PlayerWeapons;
class ShowMessage;

class PlayerRManager;

namespace hudtest {

inline constexpr float kStep = 0.02f;

enum class Path { ArmModel, FirstPerson };

class HudTest : public playertest::PlayerTest {
protected:
    void SetUp() override;

    // The player on `path`: the first-person rig standing at the origin
    // (ready once its first seconds have passed), or the arm-model rig
    // (Player/ArmPlayer) at `armAt`, its body turned to `armYaw` degrees and
    // its gun drawn.
    void spawnPlayer(Path path, engine::Vec3 armAt = {0, 1, 0}, float armYaw = 0);
    // A bare arm-model body at `at` turned to `yaw` degrees, with no rig:
    // what the minimap follows.
    void spawnArmBody(engine::Vec3 at, float yaw);
    void steps(int n = 1) {
        for (int i = 0; i < n; ++i) w().step(kStep);
    }
    void seconds(float s) { steps(static_cast<int>(s / kStep + 0.5f)); }
    // A click on the display's button of that name, through the router.
    void click(const std::string& name);
    // The text of the label at that path below the layout's root.
    std::string text(const std::string& path);
    // The last one-line message shown ("" when none).
    std::string lastMessage() const;
    double now() const;

    engine::Object* layout = nullptr;  // "Game4(Clone)"
    PlayUI* ui = nullptr;
    PauseUI* pause = nullptr;
    OverUI* over = nullptr;
    MapCanvasController* map = nullptr;
    ShowMessage* message = nullptr;
    PlayerWeapons* weapons = nullptr;  // the first-person path's weapon set
    PlayerRManager* armRig = nullptr;  // the arm-model path's controller
    engine::Object* armBody = nullptr;
};

}  // namespace hudtest
