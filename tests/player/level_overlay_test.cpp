#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "PlayerTest.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Resources.h"
#include "engine/data/Template.h"
#include "engine/io/Device.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiWidget.h"

namespace {

// The level's overlay as the assets author it, with the arm-model rig and its
// display, on each window size a person plays at: the wave number, the boss
// warning, the head-shot banner, the hit enemy's health bar and the defuse and
// rescue bars leave the aim point (the screen's centre) in sight and lie over
// none of the display's buttons; the banners that can show together (a boss
// wave's number and warning, a head shot among them) lie apart.
class LevelOverlay : public playertest::PlayerTest, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(LevelOverlay, BannersAndBarsLeaveTheAimPointAndTheButtonsClear) {
    const auto [width, height] = GetParam();
    engine::Device::setScreenSize(width, height);
    engine::instantiate(*engine::Resources::load<engine::Template>("GamePlay"));
    engine::instantiate(*engine::Resources::load<engine::Template>("Player/ArmPlayer"));
    frames(2);
    const engine::Vec2 aim{width * 0.5f, height * 0.5f};

    std::vector<std::pair<std::string, engine::Rect>> buttons;
    for (engine::UiButton* b : w().findComponents<engine::UiButton>()) {
        engine::Quad q;
        if (b->object().activeInHierarchy() && engine::UiLayout::screenQuad(b->object(), q))
            buttons.emplace_back(b->object().name(), q.bounds());
    }
    ASSERT_FALSE(buttons.empty());

    std::vector<std::pair<std::string, engine::Rect>> banners;
    for (const char* name : {"Rounds", "Warning", "HeadShot", "EnemyBlood", "BreakBomb", "RescueHostage"}) {
        SCOPED_TRACE(name);
        engine::Object* o = w().findFirst(true, [&](const engine::Object& x) { return x.name() == name; });
        ASSERT_TRUE(o);
        o->setActive(true);
        engine::Quad q;
        ASSERT_TRUE(engine::UiLayout::screenQuad(*o, q));
        const engine::Rect r = q.bounds();
        EXPECT_FALSE(r.contains(aim)) << "it hides the aim point";
        for (const auto& [button, at] : buttons) EXPECT_FALSE(r.overlaps(at)) << "it lies over " << button;
        if (std::string(name) == "Warning" || std::string(name) == "HeadShot") {
            const engine::Object* text = o->findChild("Text");
            const engine::UiLabel* label = text ? text->getComponent<engine::UiLabel>() : nullptr;
            EXPECT_TRUE(label && !label->text.empty()) << "a banner that says nothing";
        }
        if (std::string(name) == "Rounds" || std::string(name) == "Warning" || std::string(name) == "HeadShot") {
            for (const auto& [other, at] : banners) EXPECT_FALSE(r.overlaps(at)) << "it lies over " << other;
            banners.emplace_back(name, r);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, LevelOverlay,
                         ::testing::Values(std::pair{800, 480}, std::pair{1280, 720}, std::pair{1024, 768},
                                           std::pair{2340, 1080}),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

}  // namespace
