// The scene's own set-up pieces: a template copied when its placeholder
// starts, and a call by name made once after a delay.
#include <vector>

#include "DataFixture.h"
#include "engine/data/SceneCall.h"
#include "engine/data/SceneManager.h"
#include "engine/data/TemplateOnStart.h"

using namespace engine;

namespace {

// Sixty frames to the second, so the 0.1 s delay used below lasts about six of them.
constexpr float kFrame = 1.0f / 60;

// Records each "Face" call it gets, with its argument.
class Facing : public Component {
    ZK_COMPONENT(Facing, Component)
public:
    std::vector<Vec3> calls;
    // The name given here is the one a scene file puts in SceneCall's "method" field.
    static void bind(ClassBinder<Facing>& b) { b.method("Face", &Facing::Face); }
    void Face(Vec3 to) { calls.push_back(to); }
};
ZK_REGISTER_COMPONENT(Facing)

class SceneSetUp : public datatest::DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        // The template stands at height 5 while the placeholders stand at 0, so a copy that kept
        // the template's own position would be noticed.
        write("resources/Rigs/Body.template.json", R"({"name": "Body", "position": [0, 5, 0],
            "children": [{"name": "Head", "position": [0, 1, 0]}]})");
    }
    void load(const std::string& objects) {
        // The argument is the inside of the "objects" list, so several objects are passed
        // separated by commas, without brackets.
        write("scenes/level.json", R"({"objects": [)" + objects + "]}");
        ASSERT_TRUE(SceneManager::loadSceneNow("level"));
    }
    // The copies, at the top of the scene.
    std::vector<Object*> bodies() {
        // Only roots are searched. A copy placed under its placeholder would not be counted.
        std::vector<Object*> out;
        for (Object* o : world.activeScene().roots)
            if (o->name() == "Body(Clone)") out.push_back(o);
        return out;
    }
    int copies() { return static_cast<int>(bodies().size()); }
    // A placeholder, active or not.
    Object& rig(const char* name) { return *world.find("Rigs")->findChild(name); }
};

// With the parent at x = 10, placeholder A stands at (11, 0, 2) in the world and B at (10, 0, 0).
// The x value therefore tells which of them made a copy. B starts inactive.
const char* kTwoRigs = R"(
    {"name": "Rigs", "position": [10, 0, 0], "children": [
        {"name": "A", "position": [1, 0, 2], "rotation": [0, 90, 0],
         "components": [{"type": "TemplateOnStart", "fields": {"template": {"template": "Rigs/Body"}}}]},
        {"name": "B", "active": false,
         "components": [{"type": "TemplateOnStart", "fields": {"template": {"template": "Rigs/Body"}}}]}]})";

TEST_F(SceneSetUp, TheActivePlaceholderCopiesItsTemplateWhereItStandsWhenItStarts) {
    load(kTwoRigs);
    EXPECT_EQ(copies(), 0) << "nothing is copied while the scene loads";
    world.step(kFrame);
    ASSERT_EQ(copies(), 1) << "the inactive placeholder copies nothing";
    Object& body = *bodies().front();
    EXPECT_EQ(body.parent(), nullptr) << "the copy moves on its own";
    const Vec3 at = body.transform().position();
    // The parent's 10 plus A's own 1: the copy takes the placeholder's world position, not its
    // local one.
    EXPECT_NEAR(at.x, 11, 1e-4f);
    EXPECT_NEAR(at.y, 0, 1e-4f) << "at the placeholder, not at the template's own place";
    EXPECT_NEAR(at.z, 2, 1e-4f);
    EXPECT_NEAR(eulerFromQuat(body.transform().rotation()).y, 90, 1e-2f);
    auto* a = rig("A").getComponent<TemplateOnStart>();
    EXPECT_EQ(a->copy.get(), &body);
    // A second frame shows that the copy is made once, at the start, and not on each frame.
    world.step(kFrame);
    EXPECT_EQ(copies(), 1);
}

TEST_F(SceneSetUp, TheChoiceMadeBeforeTheFirstFrameIsTheOnlyCopy) {
    load(kTwoRigs);
    // The switch falls between the load and the first step. A has not started by then, so turning
    // it off still prevents its copy, and B starts in its place.
    rig("A").setActive(false);
    rig("B").setActive(true);
    world.step(kFrame);
    ASSERT_EQ(copies(), 1);
    // 10 is B's place; a copy made by A would stand at 11.
    EXPECT_NEAR(bodies().front()->transform().position().x, 10, 1e-4f);
    EXPECT_FALSE(rig("A").getComponent<TemplateOnStart>()->copy);
}

TEST_F(SceneSetUp, ACallByNameIsMadeOnceAfterItsDelay) {
    load(R"(
        {"name": "Player", "components": [{"type": "Facing"}]},
        {"name": "Later", "components": [{"type": "SceneCall",
            "fields": {"target": {"ref": "Player"}, "method": "Face", "vector": [0, 45, 0], "delay": 0.1}}]},
        {"name": "Self", "components": [{"type": "Facing"}, {"type": "SceneCall", "fields": {"method": "Face"}}]})");
    Facing& player = *world.find("Player")->getComponent<Facing>();
    Facing& self = *world.find("Self")->getComponent<Facing>();
    world.step(kFrame);
    EXPECT_TRUE(player.calls.empty()) << "0.1 s have not passed";
    ASSERT_EQ(self.calls.size(), 1u) << "no delay: the first frame; no target: its own object";
    // The file gives no "vector" for this call, so the argument is zero.
    EXPECT_EQ(self.calls[0], Vec3(0, 0, 0));
    // Together with the first step this makes 13 frames, about 0.22 s, well past the delay of 0.1
    // s.
    for (int i = 0; i < 12; ++i) world.step(kFrame);
    ASSERT_EQ(player.calls.size(), 1u);
    EXPECT_EQ(player.calls[0], Vec3(0, 45, 0));
    // Another half second, five times the delay, in which a call that repeated itself would show
    // up.
    for (int i = 0; i < 30; ++i) world.step(kFrame);
    EXPECT_EQ(player.calls.size(), 1u);
    EXPECT_EQ(self.calls.size(), 1u);
}

}  // namespace
