// Scene loading: build list, when a load takes effect, the activation gate,
// what survives a load.
#include "DataFixture.h"
#include "engine/core/Log.h"
#include "engine/data/SceneManager.h"

using namespace engine;
using datatest::Hooks;
using datatest::journal;

namespace {

class Scenes : public datatest::DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        // A scene's build index is its place in this list: UI2 is 0, map1 is 1, map2 is 2. "extra"
        // gets a file below but no place here.
        write("scenes/build.json", R"({"scenes": ["UI2", "map1", "map2"]})");
        for (const char* name : {"UI2", "map1", "map2", "extra"}) {
            std::string label = name;
            // The label is the scene's own name, so each journal line tells which scene's Main
            // wrote it. "frames" makes the component record every frame as well.
            write("scenes/" + label + ".json",
                  R"({"objects": [{"name": "Main", "components": [{"type": "Hooks", "fields": {"label": ")" + label +
                      R"(", "frames": true}}]}, {"name": "Keeper"}]})");
        }
    }
    using Log = std::vector<std::string>;
};

TEST_F(Scenes, BuildListGivesIndicesAndLoadsByIndex) {
    EXPECT_EQ(SceneManager::buildIndexOf("UI2"), 0);
    EXPECT_EQ(SceneManager::buildIndexOf("map2"), 2);
    // The file exists, but only listed scenes have an index.
    EXPECT_EQ(SceneManager::buildIndexOf("extra"), -1);

    SceneManager::loadScene(1);
    // loadScene only places the request; stepping the world carries it out.
    world.step(0.02f);
    EXPECT_EQ(SceneManager::activeSceneName(), "map1");
    EXPECT_EQ(SceneManager::activeSceneBuildIndex(), 1);

    ASSERT_TRUE(SceneManager::loadSceneNow("extra"));
    EXPECT_EQ(SceneManager::activeSceneName(), "extra");
    // A scene outside the build list can still be loaded by name, and then reports -1 while it is
    // active.
    EXPECT_EQ(SceneManager::activeSceneBuildIndex(), -1);
}

TEST_F(Scenes, ALoadTakesEffectAtTheEndOfTheFrameAndTheNewSceneIsCreatedBeforeItsFirstFrame) {
    ASSERT_TRUE(SceneManager::loadSceneNow("UI2"));
    // This step uses up UI2's start, so that after the journal is cleared only its ordinary frame
    // is left to record.
    world.step(0.02f);
    journal().clear();

    SceneManager::loadScene("map1");
    EXPECT_EQ(SceneManager::activeSceneName(), "UI2");
    world.step(0.02f);
    // The old scene finishes its frame and is destroyed before the new one is created. map1 has no
    // start or frame entry yet, as those belong to the next step.
    EXPECT_EQ(journal(), (Log{"UI2:frame", "UI2:destroy", "map1:create peer=none", "map1:enable"}));
    EXPECT_EQ(SceneManager::activeSceneName(), "map1");
    journal().clear();
    world.step(0.02f);
    EXPECT_EQ(journal(), (Log{"map1:start", "map1:frame"}));
}

TEST_F(Scenes, AsyncLoadHoldsAtNinetyPercentUntilAllowedAndKeepsKeptObjects) {
    ASSERT_TRUE(SceneManager::loadSceneNow("UI2"));
    Object* keeper = world.find("Keeper");
    world.keepAcrossLoads(*keeper);
    // Handles turn empty when their object is destroyed, so they can still be asked after the
    // load, when a plain pointer could dangle.
    Handle<Object> oldMain(world.find("Main"));
    Handle<Object> kept(keeper);
    world.step(0.02f);

    auto op = SceneManager::loadSceneAsync("map2");
    // This must be set before the next step, or the load could finish and switch scenes at the end
    // of that frame.
    op->allowSceneActivation = false;
    EXPECT_FLOAT_EQ(op->progress(), 0.0f);
    for (int i = 0; i < 3; ++i) world.step(0.02f);
    // Progress stays at 0.9 while activation is withheld, so code waiting for 1 before allowing
    // the switch would wait forever.
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(SceneManager::activeSceneName(), "UI2");
    EXPECT_TRUE(oldMain);

    op->allowSceneActivation = true;
    world.step(0.02f);
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(op->error().empty());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(SceneManager::activeSceneName(), "map2");
    EXPECT_EQ(SceneManager::activeSceneBuildIndex(), 2);
    EXPECT_FALSE(oldMain);
    // Three untagged objects are then expected: the kept Keeper, and the Main and Keeper that map2
    // brings along.
    ASSERT_TRUE(kept);
    // The kept one and the new scene's own "Keeper" both exist.
    EXPECT_EQ(world.findAllWithTag("Untagged").size(), 3u);
}

// The operation is taken by value, so the suspended routine holds a share in it until the load is
// done.
Routine noteWhenLoaded(std::shared_ptr<SceneLoadOperation> op) {
    co_await op;
    journal().push_back("loaded " + SceneManager::activeSceneName());
}

TEST_F(Scenes, ARoutineWaitsOnTheLoadAndALaterLoadWaitsForAHeldOne) {
    ASSERT_TRUE(SceneManager::loadSceneNow("UI2"));
    Object& watcher = world.createObject("Watcher");
    auto& hooks = watcher.addComponent<Hooks>();
    // The routine runs on this object's component, so the object has to outlive UI2 for the
    // routine to see the end of the load.
    world.keepAcrossLoads(watcher);

    auto held = SceneManager::loadSceneAsync("map2");
    held->allowSceneActivation = false;
    hooks.startRoutine("wait", noteWhenLoaded(held));
    // map1 is asked for while map2 is still held. It may not overtake, so UI2 stays active through
    // all three steps.
    SceneManager::loadScene("map1");
    for (int i = 0; i < 3; ++i) world.step(0.02f);
    EXPECT_EQ(SceneManager::activeSceneName(), "UI2");

    journal().clear();
    held->allowSceneActivation = true;
    world.step(0.02f);
    EXPECT_EQ(SceneManager::activeSceneName(), "map2");
    world.step(0.02f);  // the routine resumes in the frame after the switch; map1 follows at its end
    // The first four entries belong to the first step, the rest to the second. The routine resumes
    // after map2's frame hook and before map2 is destroyed, so it still sees map2 as the active
    // scene.
    EXPECT_EQ(journal(), (Log{"UI2:frame", "UI2:destroy", "map2:create peer=none", "map2:enable", "map2:start",
                              "map2:frame", "loaded map2", "map2:destroy", "map1:create peer=none", "map1:enable"}));
    EXPECT_EQ(SceneManager::activeSceneName(), "map1");
}

TEST_F(Scenes, ReloadBuildsTheActiveSceneAfresh) {
    ASSERT_TRUE(SceneManager::loadSceneNow("map1"));
    // The reloaded scene has a Main too, so the name alone proves nothing; the empty handle shows
    // that the old one is gone.
    Handle<Object> before(world.find("Main"));
    SceneManager::reloadActiveScene();
    world.step(0.02f);
    EXPECT_FALSE(before);
    EXPECT_TRUE(world.find("Main"));
    EXPECT_EQ(SceneManager::activeSceneName(), "map1");
}

TEST_F(Scenes, ScenesThatDoNotExistFailAtOnceAndChangeNothing) {
    ASSERT_TRUE(SceneManager::loadSceneNow("UI2"));
    LogCapture log;
    // A failed request still returns an operation, already done and carrying its error, so callers
    // need no null check.
    auto byName = SceneManager::loadSceneAsync("nope");
    EXPECT_TRUE(byName->isDone());
    EXPECT_EQ(byName->error(), R"(no scene named "nope" (scenes/nope.json))");
    // The list has indices 0 to 2, so 3 is the first one past its end.
    auto byIndex = SceneManager::loadSceneAsync(3);
    EXPECT_TRUE(byIndex->isDone());
    EXPECT_EQ(byIndex->error(), "no scene at build index 3");
    EXPECT_FALSE(SceneManager::loadSceneNow("../UI2"));
    EXPECT_TRUE(log.contains(R"(SceneManager: "../UI2" is not a scene name)"));
    // A failed request that had been queued all the same would take effect in this step.
    world.step(0.02f);
    EXPECT_EQ(SceneManager::activeSceneName(), "UI2");
    EXPECT_TRUE(world.find("Main"));
}

}  // namespace
