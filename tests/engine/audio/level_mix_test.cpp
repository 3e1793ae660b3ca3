// The sound of a level as played: map 1's competitive level on the
// first-person rig, where the player stands, fires once with the fire button
// and walks with the stick, recorded as --audio-out records it. The shot and
// the step are heard over the ambience; with the settings' sound switch off
// the whole run is silent; and a shot's impact close by is louder than the
// same shot's impact far off.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../../game/GameTest.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/MixRecorder.h"
#include "engine/data/SceneManager.h"
#include "engine/input/InputSystem.h"
#include "engine/io/Files.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiSystem.h"
#include "game/GameMode.h"
#include "game/GameR.h"
#include "game/GameState.h"
#include "game/MapManagerR.h"
#include "game/ModeManagerR.h"

namespace {

using engine::Vec3;

constexpr float kFrame = 1.0f / 60;
constexpr int kRate = engine::Mixer::kRate;

// What a run left: its mix (mono) and when things happened, in seconds of the world's real time.
struct Played {
    std::vector<float> mix;
    double quietFrom = 0, shotAt = 0, stepAt = -1;
    int shots = 0, steps = 0;   // plays in the log
    float impactDistance = -1;  // metres from the listener, of the shot's impact sound

    double rms(double from, double seconds) const {
        const auto a = static_cast<std::size_t>(from * kRate), b = static_cast<std::size_t>((from + seconds) * kRate);
        double sum = 0;
        for (std::size_t i = a; i < b && i < mix.size(); ++i) sum += static_cast<double>(mix[i]) * mix[i];
        return b > a ? std::sqrt(sum / static_cast<double>(b - a)) : 0;
    }
    float loudest() const {
        float p = 0;
        for (float v : mix) p = std::max(p, std::abs(v));
        return p;
    }
};

class LevelMixTest : public gametest::GameTest {
protected:
    // Plays the level with the sound switch as given and a target `wallAt`
    // metres ahead of the view for the shot to strike.
    Played play(bool soundOn, float wallAt) {
        Played run;
        engine::MixRecorder recorder;
        const auto file = dir / "mix.wav";
        std::string error;
        EXPECT_TRUE(recorder.open(file, error)) << error;
        auto& audio = w().system<engine::AudioSystem>();
        audio.recordTo(&recorder);

        createRoot();
        GameR::bSound = soundOn;  // as the settings' switch leaves it
        GameR::modeManager->setCurMode(GameMode::CompetitiveMode);
        GameR::mapManager->curMapIndex(1);
        EXPECT_TRUE(engine::SceneManager::loadSceneNow("map1"));
        chooseFirstPersonRig();
        seconds(1.5f);
        EXPECT_EQ(GameR::gameState, GameState::GAMEPLAY);

        // The target, its near face wallAt metres along the view.
        const engine::Transform& view = engine::Camera::mainCamera()->transform();
        constexpr float kRadius = 1.5f;
        engine::Object& wall = w().createObjectUnawake("Target");
        wall.transform().setPosition(view.position() + view.forward() * (wallAt + kRadius));
        wall.addComponent<engine::SphereCollider>().setRadius(kRadius);
        w().wake(wall);

        run.quietFrom = w().clock().realtime;
        seconds(0.5f);
        const std::size_t before = audio.plays().size();
        run.shotAt = w().clock().realtime;
        auto& ui = w().system<engine::UiSystem>();
        ui.press("Fire");
        w().step(kFrame);
        ui.release("Fire");
        seconds(0.7f);
        const Vec3 ear = view.position();
        for (std::size_t i = before; i < audio.plays().size(); ++i) {
            const engine::AudioPlay& p = audio.plays()[i];
            if (p.clip.starts_with("ricochet")) run.impactDistance = glm::length(p.position - ear);
            if (p.clip.find("hoot") != std::string::npos) ++run.shots;
        }

        // The stick forward until the first step.
        auto& input = w().system<engine::InputSystem>().script();
        input.touchDown(1, {140, 120});
        w().step(kFrame);
        input.touchMove(1, {140, 220});
        for (int i = 0; i < 240 && run.stepAt < 0; ++i) {
            const double now = w().clock().realtime;
            w().step(kFrame);
            for (const engine::AudioPlay& p : audio.plays())
                if (p.clip.starts_with("footstep") && p.time >= w().clock().time - 0.5 && run.stepAt < 0) {
                    run.stepAt = now;
                    ++run.steps;
                }
        }
        input.touchUp(1);
        seconds(0.3f);

        audio.recordTo(nullptr);
        EXPECT_TRUE(recorder.close(error)) << error;
        auto clip = engine::AudioClip::fromWav("mix", engine::Files::readFile(file).value_or(""), error);
        EXPECT_TRUE(clip) << error;
        if (clip)
            for (std::int16_t v : clip->samples()->mono) run.mix.push_back(static_cast<float>(v) / 32767.0f);
        return run;
    }

    void seconds(float s) {
        for (float t = 0; t < s; t += kFrame) w().step(kFrame);
    }
    // The level's rigs stand side by side, inactive but the one chosen before the first frame.
    void chooseFirstPersonRig() {
        engine::Object* rigs = w().find("PlayerRigs");
        ASSERT_TRUE(rigs);
        rigs->findChild("ArmPlayer")->setActive(false);
        rigs->findChild("FPSPlayer")->setActive(true);
    }
};

TEST_F(LevelMixTest, TheShotAndTheStepAreHeardAndTheSwitchSilencesThem) {
    const Played on = play(true, 3);
    ASSERT_FALSE(on.mix.empty());
    EXPECT_NEAR(static_cast<double>(on.mix.size()) / kRate, w().clock().realtime, 0.02) << "the mix keeps the clock";
    EXPECT_GE(on.shots, 1);
    ASSERT_GE(on.stepAt, 0) << "a step was played";
    const double quiet = on.rms(on.quietFrom, 0.4);
    EXPECT_GT(on.rms(on.shotAt, 0.15), 0.05) << "the shot is loud";
    EXPECT_GT(on.rms(on.shotAt, 0.15), 6 * quiet) << "above the ambience";
    EXPECT_GT(on.rms(on.stepAt, 0.15), 2 * quiet) << "the step is heard";
    EXPECT_LT(on.rms(on.shotAt - 0.3, 0.25), on.rms(on.shotAt, 0.25) / 4) << "nothing of the shot before it";

    restart();
    const Played off = play(false, 3);
    EXPECT_GE(off.shots + off.steps, 1) << "the game still played them";
    EXPECT_EQ(off.loudest(), 0.0f) << "but nothing was heard";
}

TEST_F(LevelMixTest, AnImpactCloseByIsLouderThanOneFarOff) {
    const Played near = play(true, 2);
    restart();
    const Played far = play(true, 14);
    ASSERT_GT(near.impactDistance, 0);
    ASSERT_GT(far.impactDistance, near.impactDistance + 5) << "the far shot struck far off";
    // Everything but the impact is the same in both runs: the shot, the shell, the ambience.
    EXPECT_GT(near.rms(near.shotAt, 0.5), far.rms(far.shotAt, 0.5) * 1.15);
}

}  // namespace
