/*
 * Gives each test its own temporary data directory, preferences store and world, and takes them
 * down again so that no saved value or process state reaches the next test. makeMessage builds its
 * panel in that world, so what it returns lives only as long as the world does.
 */
#include "ScreensTest.h"

#include <stdlib.h>

#include "engine/core/ProcessState.h"
#include "engine/io/Files.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Tween.h"
#include "engine/ui/UiPanel.h"
#include "engine/ui/UiWidget.h"
#include "screens/ShowMessage.h"

namespace screentest {

void ScreensTest::SetUp() {
    // mkdtemp writes the chosen name over the X's, so the pattern must be a writable string and is
    // copied to dir only afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "zk-screens-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    engine::Files::setDataDir(dir);
    engine::Prefs::open(dir / "prefs.sqlite");
    engine::ProcessState::resetAll();
    world.emplace();
}

void ScreensTest::TearDown() {
    // The world goes while the store is still open, and the directory only after the store in it
    // is closed.
    world.reset();
    engine::ProcessState::resetAll();
    engine::Prefs::close();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

void ScreensTest::steps(int frames, float seconds) {
    for (int i = 0; i < frames; ++i) w().step(seconds);
}

ScreensTest::MessageRig ScreensTest::makeMessage() {
    engine::Object& panelObj = w().createObject("MsgPanel");
    auto& panel = panelObj.addComponent<engine::UiPanel>();
    panel.setAlpha(0);
    auto& tween = panelObj.addComponent<engine::AlphaTween>();
    engine::Object& labelObj = w().createObject("MsgLabel", &panelObj);
    auto& label = labelObj.addComponent<engine::UiLabel>();
    auto& message = w().createObject("Message").addComponent<ShowMessage>();
    message.guiText = &label;
    message.msgPanel = &panelObj;
    message.ta = {&tween};
    return {&message, &label, &panel, &tween};
}

}  // namespace screentest
