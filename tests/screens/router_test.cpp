/*
 * Clicks buttons in small built scenes and checks what the click router BtnClick does with them.
 * Recording screens derived from the real ones write their handler calls to one shared journal,
 * and the audio system's list of plays gives the sounds. The fixture's enter builds a scene with
 * its sound registry and, if wanted, the screens, runs one frame and clears the plays; a test then
 * sets GameR::gameState, makes a button and clicks it. The journal and BtnClick's fields are
 * static and outlive a world, so a comparison of the journal needs it emptied first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreensTest.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/ui/UiButton.h"
#include "game/GameR.h"
#include "game/GameSoundResPlayR.h"
#include "game/GameSoundResR.h"
#include "screens/BtnClick.h"
#include "screens/Exit.h"
#include "screens/LevelS.h"
#include "screens/Menu.h"
#include "screens/OverUI.h"
#include "screens/PauseUI.h"
#include "screens/PlayRateKor1.h"
#include "screens/PlayUI.h"
#include "screens/Store.h"
#include "screens/WpRecommend.h"

namespace {

using screentest::ScreensTest;

// What the screens' handlers saw, in call order: "Screen.Handler name".
std::vector<std::string>& journal() {
    // One list for the whole process, returned by reference so that handlers can append and tests
    // can clear it. SetUp empties it, but a loop that rebuilds the world within one test has to
    // empty it again.
    static std::vector<std::string> j;
    return j;
}
void note(const char* handler, const std::string& name) { journal().push_back(std::string(handler) + " " + name); }

// Screens whose handlers write to the journal (and, for the name "Quiet",
// silence the click). Each publishes itself the way its screen does.
#define RECORDING_SCREEN(Screen, Handler)                                    \
    class Recording##Screen : public Screen {                                \
        ZK_COMPONENT(Recording##Screen, Screen)                              \
    public:                                                                  \
        static void bind(engine::ClassBinder<Recording##Screen>& b) {        \
            b.method(#Handler, &Recording##Screen::handle);                  \
        }                                                                    \
        void handle() {                                                      \
            note(#Screen "." #Handler, BtnClick::btnname);                   \
            if (BtnClick::btnname == "Quiet") BtnClick::enableClick = false; \
        }                                                                    \
    };
// bind registers handle under the screen's own handler name, so a by-name call lands in the
// recorder and not in the real screen's code. A click on Jump in play leaves the entry
// "PlayUI.PlayBtnResponse Jump".
RECORDING_SCREEN(PlayUI, PlayBtnResponse)
RECORDING_SCREEN(OverUI, ResponseQOverBtn)
RECORDING_SCREEN(LevelS, LevelBtnResponse)
RECORDING_SCREEN(PauseUI, PauseBtnResponse)
RECORDING_SCREEN(Menu, MenuBtnResponse)
RECORDING_SCREEN(PlayRateKor1, PlayRateBtnResponse)
RECORDING_SCREEN(WpRecommend, WpRecommendBtnResponse)
#undef RECORDING_SCREEN

class RecordingExit : public Exit {
    ZK_COMPONENT(RecordingExit, Exit)
public:
    static void bind(engine::ClassBinder<RecordingExit>& b) { b.method("ResponseExitBtn", &RecordingExit::handle); }
    // Takes the button's name as an argument, which the macro's handle() cannot, so the journal
    // shows the name passed in and not the static field.
    void handle(const std::string& btnStr) { note("Exit.ResponseExitBtn", btnStr); }
};

// A store click calls two handlers, StoreBtnResponse and then the one for the state, so each gets
// its own journal entry. Map2 in state MAP leaves "Store.StoreBtnResponse Map2", then
// "Store.MapBtnResponse Map2".
class RecordingStore : public Store {
    ZK_COMPONENT(RecordingStore, Store)
public:
    static void bind(engine::ClassBinder<RecordingStore>& b) {
        b.method("StoreBtnResponse", &RecordingStore::store);
        b.method("MapBtnResponse", &RecordingStore::map);
        b.method("WeaponBtnResponse", &RecordingStore::weapon);
        b.method("ShopBtnResponse", &RecordingStore::shop);
        b.method("SetBtnResponse", &RecordingStore::set);
        b.method("DefenseBtnResponse", &RecordingStore::defense);
    }
    void store() { note("Store.StoreBtnResponse", BtnClick::btnname); }
    void map() { note("Store.MapBtnResponse", BtnClick::btnname); }
    void weapon() { note("Store.WeaponBtnResponse", BtnClick::btnname); }
    void shop() { note("Store.ShopBtnResponse", BtnClick::btnname); }
    void set() { note("Store.SetBtnResponse", BtnClick::btnname); }
    void defense() { note("Store.DefenseBtnResponse", BtnClick::btnname); }
};

// Another click handler on a button object, like the upgrade button's own,
// reached by the by-name "OnClick" the scene wires to that object.
class OwnClick : public engine::Component {
    ZK_COMPONENT(OwnClick, engine::Component)
public:
    static void bind(engine::ClassBinder<OwnClick>& b) { b.method("OnClick", &OwnClick::OnClick); }
    void OnClick() { note("own", BtnClick::btnname); }
};

enum class Scene { Menu, Level };

class RouterTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        journal().clear();
    }

    // The scene with its sound registry and every screen that the router
    // reaches, published; clips are named after the registry operation.
    void enter(Scene scene, bool withScreens = true) {
        if (scene == Scene::Menu) {
            w().createScene("UI2", 0);
            auto& sounds = w().createObject("Games").addComponent<GameSoundResR>();
            // Each clip has its own name so that sounds() tells which field the router chose: in
            // the menu, BackButton must give PlayBack and XSpriteAK must give PlayButtonClick.
            sounds.button = engine::AudioClip::make("ButtonClick", 0.2f);
            sounds.kehuanBtn = engine::AudioClip::make("PlayButtonClick", 0.2f);
            sounds.back = engine::AudioClip::make("PlayBack", 0.2f);
        } else {
            w().createScene("map1", 1);
            auto& sounds = w().createObject("Games").addComponent<GameSoundResPlayR>();
            sounds.button = engine::AudioClip::make("LevelButtonClick", 0.2f);
        }
        if (withScreens) {
            engine::Object& ui = w().createObject("UI");
            ui.addComponent<RecordingPlayUI>();
            ui.addComponent<RecordingOverUI>();
            ui.addComponent<RecordingLevelS>();
            ui.addComponent<RecordingPauseUI>();
            ui.addComponent<RecordingMenu>();
            ui.addComponent<RecordingExit>();
            ui.addComponent<RecordingPlayRateKor1>();
            ui.addComponent<RecordingWpRecommend>();
            ui.addComponent<RecordingStore>();
        }
        w().step(0.02f);  // first frame: registries add their channels, screens that publish on start do so
        // Drops whatever the first frame played, so that sounds() holds only what the test's own
        // clicks cause.
        w().system<engine::AudioSystem>().clearPlays();
    }

    // The object's name is what the router records, so it doubles as the button name the tests
    // expect. No listener is added by hand: BtnClick sits beside the UiButton and is reached by
    // the click all the same.
    engine::UiButton& makeButton(const std::string& name) {
        engine::Object& o = w().createObject(name);
        auto& button = o.addComponent<engine::UiButton>();
        o.addComponent<BtnClick>();
        return button;
    }

    std::vector<std::string> sounds() {
        std::vector<std::string> out;
        for (const auto& p : w().system<engine::AudioSystem>().plays()) out.push_back(p.clip);
        return out;
    }
};

using Names = std::vector<std::string>;

// An empty sound list does not mean a skipped handler: BuyButton in state SHOP reaches both store
// handlers and plays nothing. The two Quiet rows prove the order, since a handler can only stop a
// sound that has not been played yet.
TEST_F(RouterTest, AClickReachesTheScreenOfTheStateAndThenSounds) {
    struct Case {
        int state;
        Scene scene;
        const char* button;
        Names handlers;
        Names sound;
    };
    const Case cases[] = {
        {GameState::GAMEPLAY, Scene::Level, "Jump", {"PlayUI.PlayBtnResponse Jump"}, {"LevelButtonClick"}},
        {GameState::MAP,
         Scene::Menu,
         "Map2",
         {"Store.StoreBtnResponse Map2", "Store.MapBtnResponse Map2"},
         {"ButtonClick"}},
        {GameState::WEAPON,
         Scene::Menu,
         "XSpriteAK",
         {"Store.StoreBtnResponse XSpriteAK", "Store.WeaponBtnResponse XSpriteAK"},
         {"PlayButtonClick"}},
        {GameState::QGAMEOVER, Scene::Level, "Restart", {"OverUI.ResponseQOverBtn Restart"}, {"LevelButtonClick"}},
        {GameState::LEVEL, Scene::Menu, "Level3", {"LevelS.LevelBtnResponse Level3"}, {"ButtonClick"}},
        // In a level every click has the level's sound, whatever the name.
        {GameState::PAUSE, Scene::Level, "BackButton", {"PauseUI.PauseBtnResponse BackButton"}, {"LevelButtonClick"}},
        {GameState::MENU, Scene::Menu, "BackButton", {"Menu.MenuBtnResponse BackButton"}, {"PlayBack"}},
        {GameState::EXIT, Scene::Menu, "Close", {"Exit.ResponseExitBtn Close"}, {"ButtonClick"}},
        {GameState::RATE,
         Scene::Menu,
         "FightRate",
         {"PlayRateKor1.PlayRateBtnResponse FightRate"},
         {"PlayButtonClick"}},
        {GameState::SHOP,
         Scene::Menu,
         "BuyButton",
         {"Store.StoreBtnResponse BuyButton", "Store.ShopBtnResponse BuyButton"},
         {}},
        {GameState::SET,
         Scene::Menu,
         "MainButton2",
         {"Store.StoreBtnResponse MainButton2", "Store.SetBtnResponse MainButton2"},
         {}},
        {GameState::DEFENSE,
         Scene::Menu,
         "UpdateSub",
         {"Store.StoreBtnResponse UpdateSub", "Store.DefenseBtnResponse UpdateSub"},
         {}},
        {GameState::WPRECOMMEND, Scene::Menu, "SubButton2", {"WpRecommend.WpRecommendBtnResponse SubButton2"}, {}},
        // States of the mode screen set have no router entry: name and sound only.
        {GameState::Attribute, Scene::Menu, "Play", {}, {"ButtonClick"}},
        {GameState::MODE, Scene::Level, "XSpriteMode", {}, {"LevelButtonClick"}},
        {GameState::NONE, Scene::Menu, "XSprite", {}, {"PlayButtonClick"}},
        {GameState::MENU, Scene::Menu, "Quiet", {"Menu.MenuBtnResponse Quiet"}, {}},  // the handler silenced it
        {GameState::PAUSE, Scene::Level, "Quiet", {"PauseUI.PauseBtnResponse Quiet"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << c.state << ", button " << c.button);
        // A new world for each row, so that no screen, registry or recorded play of the row before
        // is left over.
        world.emplace();
        journal().clear();
        enter(c.scene);
        engine::UiButton& button = makeButton(c.button);
        // Set after enter, whose frame runs the screens' start code, and before the click that is
        // routed by it.
        GameR::gameState = c.state;

        button.click();
        EXPECT_EQ(journal(), c.handlers);
        EXPECT_EQ(sounds(), c.sound);
        // Two separate fields carry the name, and their spelling differs only in the case of one
        // letter; the router has to fill both.
        EXPECT_EQ(BtnClick::btnName, c.button);
        EXPECT_EQ(BtnClick::btnname, c.button);
    }
}

TEST_F(RouterTest, AStateWhoseScreenIsNotUpStillRecordsAndSounds) {
    // These states cover the three shapes of call: a single handler, the store's pair, and a
    // handler that takes the name as an argument.
    for (int state : {GameState::MENU, GameState::MAP, GameState::EXIT}) {
        SCOPED_TRACE(state);
        world.emplace();
        enter(Scene::Menu, false);
        GameR::gameState = state;
        makeButton("Settings").click();
        EXPECT_EQ(BtnClick::btnname, "Settings");
        EXPECT_EQ(sounds(), Names{"ButtonClick"});
    }
}

TEST_F(RouterTest, ASilencedClickDoesNotSilenceTheNext) {
    enter(Scene::Menu);
    GameR::gameState = GameState::MENU;
    makeButton("Quiet").click();
    // The flag is static and stays false after the silenced click, so the router must set it back
    // to true at the next one. A single ButtonClick after both clicks shows that only Start was
    // heard.
    EXPECT_FALSE(BtnClick::enableClick);
    makeButton("Start").click();
    EXPECT_TRUE(BtnClick::enableClick);
    EXPECT_EQ(sounds(), Names{"ButtonClick"});
}

TEST_F(RouterTest, TheRouterRunsBeforeTheButtonsOtherReceiversOnce) {
    enter(Scene::Menu);
    GameR::gameState = GameState::LEVEL;
    // A receiver that ran ahead of the router would write "stale" to the journal in place of
    // Level7.
    BtnClick::btnname = "stale";
    // Left unawake so that the listeners and components can be added in this awkward order before
    // any of them wakes.
    engine::Object& o = w().createObjectUnawake("Level7");
    auto& button = o.addComponent<engine::UiButton>();
    // A screen handler wired before the router exists, and the router wired
    // by name as well: it must still run first, and only once.
    button.onClick.add([] { note("wired", BtnClick::btnname); });
    // The message goes to the whole object, so it reaches BtnClick as well as OwnClick. The router
    // must not handle the click again here; a repeat would show as a second LevelS entry and a
    // second ButtonClick.
    button.onClick.add(engine::Handle<engine::Object>(o), "OnClick");
    o.addComponent<BtnClick>();
    o.addComponent<OwnClick>();  // must still get the by-name OnClick
    w().wake(o);
    w().step(0.02f);

    button.click();
    // "wired" precedes "own" because its listener was added first. The parentheses keep the commas
    // inside the braces from splitting the macro's arguments.
    EXPECT_EQ(journal(), (Names{"LevelS.LevelBtnResponse Level7", "wired Level7", "own Level7"}));
    EXPECT_EQ(sounds(), Names{"ButtonClick"});
}

TEST_F(RouterTest, TheRecordedNameIsTheClickedButtonsNotTheRoutersObject) {
    enter(Scene::Menu);
    GameR::gameState = GameState::MENU;
    // A router on a shared object, reached by name from a button elsewhere.
    engine::Object& routerObj = w().createObject("Router");
    // This object has no UiButton, so the router runs only through the by-name listener added
    // below.
    routerObj.addComponent<BtnClick>();
    engine::Object& other = w().createObject("StartButton");
    auto& button = other.addComponent<engine::UiButton>();
    button.onClick.add(engine::Handle<engine::Object>(routerObj), "OnClick");

    button.click();
    EXPECT_EQ(BtnClick::btnname, "StartButton");
    // Outside a button event the router's own object is the one clicked.
    routerObj.sendMessage("OnClick");
    // With no button event in progress there is no clicked button to name, so the router falls
    // back to the object it sits on, and it still calls the screen's handler.
    EXPECT_EQ(BtnClick::btnname, "Router");
    EXPECT_EQ(journal(), (Names{"Menu.MenuBtnResponse StartButton", "Menu.MenuBtnResponse Router"}));
}

TEST_F(RouterTest, AStateWhoseScreenIsNotThereIsSkippedQuietly) {
    enter(Scene::Menu, false);
    GameR::gameState = GameState::MAP;  // no store in this scene
    // Capture starts after enter, so log lines from building the scene cannot affect the check.
    engine::LogCapture log;
    makeButton("Map1").click();
    EXPECT_FALSE(log.containsPart("binds no"));
    EXPECT_EQ(sounds(), Names{"ButtonClick"});
}

}  // namespace
