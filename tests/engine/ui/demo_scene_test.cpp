/*
 * Loads the ui_demo scene into a fresh world on an 800 x 480 screen and checks it through the text
 * dump. One test compares the whole dump with a literal. The other presses buttons by name and by
 * pixel, then searches the dump for what changed. Both rely on the short step taken after loading,
 * without which the grid's entries would not be in place.
 */
#include <gmock/gmock.h>

#include "engine/core/World.h"
#include "engine/data/SceneManager.h"
#include "engine/io/Device.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiSystem.h"

namespace {

// The demo layout of assets/scenes/ui_demo.json, as `zkgame --scene ui_demo --dump-ui` prints it.
const char* kDemoDump =
    "UI Root: root 800x480\n"
    "  UI Root/Menu: panel\n"
    "    UI Root/Menu/Title: label \"Main Menu\"\n"
    "    UI Root/Menu/Play: sprite btn_play 160x50; button\n"
    "    UI Root/Menu/Options: sprite btn_options 160x50; button (disabled)\n"
    "    UI Root/Menu/Volume: sprite bar 200x20; slider 0.8\n"
    "      UI Root/Menu/Volume/Fill: sprite bar_fill 196x16 fill=0.8\n"
    "    UI Root/Menu/Coins: sprite coin 32x32\n"
    "      UI Root/Menu/Coins/Count: label \"1000\" color=(1,0.84,0,1)\n"
    "    UI Root/Menu/Weapons: panel clip=(0,0,240,150)\n"
    "      UI Root/Menu/Weapons/Grid/Weapon0: label \"AK47\"\n"
    "      UI Root/Menu/Weapons/Grid/Weapon1: label \"M4\"\n"
    "      UI Root/Menu/Weapons/Grid/Weapon2: label \"AWP\"\n"
    "      UI Root/Menu/Weapons/Grid/Weapon3: label \"Knife\" (clipped)\n"
    "    UI Root/Menu/Nickname: input \"Player\"\n"
    "  UI Root/Message: panel alpha=0\n"
    "    UI Root/Message/Text: label \"Have a good game\" alpha=0\n"
    "Canvas: canvas 800x480\n"
    "  Canvas/MoreGames: image promo_icon; button\n"
    "    Canvas/MoreGames/Caption: text \"More games\"\n";

class DemoScene : public ::testing::Test {
protected:
    void SetUp() override {
        // The screen size belongs to the device and not to the world, so it is set before the
        // scene loads. The dump's root and canvas sizes and the tap position below count on it.
        engine::Device::setScreenSize(800, 480);
        ASSERT_TRUE(engine::SceneManager::loadSceneNow("ui_demo"));
        world.step(1.0f / 60);  // the grid lays its entries out when it starts
    }
    engine::World world;
    engine::UiSystem& ui() { return world.system<engine::UiSystem>(); }
};

TEST_F(DemoScene, DumpsAsExpected) { EXPECT_EQ(ui().dump(), kDemoDump); }

TEST_F(DemoScene, PlayFadesTheMessageInAndOptionsIsOff) {
    ui().click("Play");
    world.run(0.5f, 60);
    std::string dump = ui().dump();
    // The dump leaves out an alpha of 1. The line started as "panel alpha=0", so finding a line
    // break right after "panel" proves that the fade has finished.
    EXPECT_THAT(dump, testing::HasSubstr("  UI Root/Message: panel\n"));
    EXPECT_THAT(dump, testing::HasSubstr("    UI Root/Message/Text: label \"Have a good game\"\n"));
    EXPECT_THROW(ui().click("Options"), engine::UiError);

    // The canvas button sits in the lower-right corner, 10 pixels in.
    int clicks = 0;
    ui().button("MoreGames").onClick.add([&] { ++clicks; });
    // This is pixel (742, 58), counted from the bottom-left of the screen.
    ui().tap({800 - 10 - 48, 10 + 48});
    EXPECT_EQ(clicks, 1);
}

}  // namespace
