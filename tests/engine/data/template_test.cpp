// Copies of templates and of loaded objects.
#include <algorithm>

#include "DataFixture.h"
#include "engine/core/Log.h"
#include "engine/data/AssetCheck.h"
#include "engine/data/Instantiate.h"
#include "engine/data/SceneManager.h"

using namespace engine;
using datatest::Hooks;
using datatest::journal;
using datatest::Probe;

namespace {

class Templates : public datatest::DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        // Both components of the crate refer to its Lid by a path starting at the template's root,
        // which lets the tests follow where such references lead in each copy.
        write("resources/props/crate.template.json", R"({
            "name": "Crate", "position": [1, 0, 0],
            "components": [
                {"type": "Hooks", "fields": {"label": "crate", "peer": {"ref": "Crate/Lid"}}},
                {"type": "Probe", "fields": {"i": 5, "target": {"ref": "Crate/Lid"}}}
            ],
            "children": [{"name": "Lid", "components": [{"type": "Hooks", "fields": {"label": "lid"}}]}]
        })");
        crate = Resources::load<Template>("props/crate");
        ASSERT_TRUE(crate);
    }
    std::shared_ptr<Template> crate;
};

TEST_F(Templates, TwoCopiesAreIndependentNamedCloneAndCreatedBeforeReturn) {
    Object& a = instantiate(*crate);
    // A marker in the journal: what stands before it happened inside the first call.
    journal().push_back("returned");
    Object& b = instantiate(*crate);
    EXPECT_NE(&a, &b);
    EXPECT_EQ(a.name(), "Crate(Clone)");
    EXPECT_EQ(b.name(), "Crate(Clone)");
    ASSERT_TRUE(a.findChild("Lid") && b.findChild("Lid"));
    EXPECT_NE(a.findChild("Lid"), b.findChild("Lid"));

    // References inside a copy point into that copy.
    EXPECT_EQ(a.getComponent<Probe>()->target.get(), a.findChild("Lid"));
    // If references were shared between copies, this one would lead to the first copy's Lid.
    EXPECT_EQ(b.getComponent<Probe>()->target.get(), b.findChild("Lid"));
    a.getComponent<Probe>()->i = 9;
    EXPECT_EQ(b.getComponent<Probe>()->i, 5);

    EXPECT_EQ(journal(), (std::vector<std::string>{"crate:create peer=Lid", "crate:enable", "lid:create peer=none",
                                                   "lid:enable", "returned", "crate:create peer=Lid", "crate:enable",
                                                   "lid:create peer=none", "lid:enable"}));
    journal().clear();
    world.step(0.02f);
    // Start is left to the first frame and follows the order of creation: crate and lid of the
    // first copy, then those of the second.
    EXPECT_EQ(journal(), (std::vector<std::string>{"crate:start", "lid:start", "crate:start", "lid:start"}));

    // Destroying one copy and stepping the world must leave the other whole, including its
    // reference to its own Lid.
    world.destroy(a);
    world.step(0.02f);
    EXPECT_EQ(b.findChild("Lid")->name(), "Lid");
    EXPECT_EQ(b.getComponent<Probe>()->target.get(), b.findChild("Lid"));
}

TEST_F(Templates, PlacementAndParent) {
    Object& placed = instantiate(*crate, Vec3(0, 5, 0), quatFromEuler({0, 90, 0}));
    // The position passed in replaces the template's own [1, 0, 0]; it is not added to it.
    EXPECT_EQ(placed.transform().position(), Vec3(0, 5, 0));
    EXPECT_GT(std::abs(glm::dot(placed.transform().rotation(), quatFromEuler({0, 90, 0}))), 0.9999f);

    Object& holder = world.createObject("Holder");
    holder.transform().setPosition({10, 0, 0});
    Object& child = instantiate(*crate, &holder);
    EXPECT_EQ(child.parent(), &holder);
    // The holder's 10 plus the template's 1.
    EXPECT_EQ(child.transform().position(), Vec3(11, 0, 0));  // the template's local placement kept

    // Under an inactive parent nothing is created until it is activated.
    holder.setActive(false);
    // Activating the holder also creates the earlier child's journal-free past behind it, so the
    // journal is emptied first to show that the dormant copy records nothing.
    journal().clear();
    Object& dormant = instantiate(*crate, &holder);
    EXPECT_TRUE(journal().empty());
    holder.setActive(true);
    EXPECT_NE(std::find(journal().begin(), journal().end(), "crate:create peer=Lid"), journal().end());
    EXPECT_EQ(dormant.parent(), &holder);
}

TEST_F(Templates, ASceneObjectCopiesAsAuthoredWithInsideAndOutsideReferences) {
    write("scenes/pool.json", R"({"objects": [
        {"name": "Level", "components": [{"type": "Probe"}]},
        {"name": "Pool", "children": [
            {"name": "Bullet", "active": false,
             "components": [
                {"type": "Hooks", "fields": {"label": "bullet", "peer": {"ref": "Pool/Bullet/Trail"}}},
                {"type": "Probe", "fields": {"i": 3, "target": {"ref": "Level"}, "probe": {"ref": "Pool/Bullet/Trail"}}}
             ],
             "children": [{"name": "Trail", "components": [{"type": "Probe"}]}]}
        ]}
    ]})");
    ASSERT_TRUE(SceneManager::loadSceneNow("pool"));
    Object* level = world.find("Level");
    // The second root, Pool, is searched for its child, as Bullet itself is switched off.
    Object* bullet = world.activeScene().roots[1]->findChild("Bullet");
    ASSERT_TRUE(level && bullet);
    bullet->getComponent<Probe>()->i = 99;  // run-time changes are not copied

    journal().clear();
    Object* copy = instantiate(*bullet);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->name(), "Bullet(Clone)");
    // The original sits under Pool, but a copy made without a parent goes to the top of the scene.
    EXPECT_EQ(copy->parent(), nullptr);
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_TRUE(journal().empty());
    copy->setActive(true);
    // The copy is inactive like its original, so its hooks wait for this activation. The peer is
    // already the copy's own Trail by then.
    EXPECT_EQ(journal().front(), "bullet:create peer=Trail");

    Object* trail = copy->findChild("Trail");
    ASSERT_TRUE(trail);
    auto& p = *copy->getComponent<Probe>();
    // 3 is the value in the file; the 99 set on the live object does not carry over.
    EXPECT_EQ(p.i, 3);
    EXPECT_EQ(p.target.get(), level);                        // outside the copy: the original
    EXPECT_EQ(p.probe.get(), trail->getComponent<Probe>());  // inside: the copy's own
    EXPECT_EQ(copy->getComponent<Hooks>()->peer.get(), trail);

    // A copy can be copied in turn. This second generation again takes a position and rotation of
    // its own.
    Object* again = instantiate(*copy, Vec3(0, 0, 7), Quat(1, 0, 0, 0));
    ASSERT_TRUE(again);
    // The suffix is added to the name of the object being copied, so it builds up with each
    // generation.
    EXPECT_EQ(again->name(), "Bullet(Clone)(Clone)");
    EXPECT_EQ(again->transform().position(), Vec3(0, 0, 7));
    EXPECT_EQ(again->getComponent<Probe>()->target.get(), level);
    // The inside reference moves on to the newest copy's Trail, while the one to Level stays as it
    // was.
    EXPECT_EQ(again->getComponent<Probe>()->probe.get(), again->findChild("Trail")->getComponent<Probe>());
}

TEST_F(Templates, AnObjectMadeInCodeCannotBeCopied) {
    Object& loose = world.createObject("Loose");
    LogCapture log;
    // Copying works from what a file said about the object, and this one has no such data, so the
    // result is null and a line in the log.
    EXPECT_EQ(instantiate(loose), nullptr);
    EXPECT_TRUE(log.contains("instantiate: Loose was not loaded from a scene or template file and cannot be copied"));
}

}  // namespace

namespace {

// Small files whose children each build the next file twice: 21 of them
// would build two million objects, whether the next file is included with
// the copy or copied when the child starts. The file that would build more
// than the bound is refused by the resource load, a scene's load and the
// asset check alike, naming it; one within the bound loads and builds exactly
// what it counts.
TEST_F(Templates, TemplatesBuildingTemplatesAreBoundedInWhatOneCopyBuilds) {
    // The two ways a template can build another: the component's type and the name of its field
    // that holds the template.
    struct Way {
        const char* component;
        const char* field;
    };
    for (const Way way : {Way{"TemplateInstance", "source"}, Way{"TemplateOnStart", "template"}}) {
        SCOPED_TRACE(way.component);
        // The test framework sets up the fixture once for the whole test, so it is done by hand
        // here to start each way afresh.
        TearDown();
        SetUp();
        constexpr int kLevels = 21;
        for (int n = 0; n < kLevels; ++n) {
            std::string text = R"({"name": "T)" + std::to_string(n) + "\"";
            // The last file, t20, has no children and ends the chain as a single object.
            if (n + 1 < kLevels) {
                const std::string next = std::string(R"({"type": ")") + way.component + R"(", "fields": {")" +
                                         way.field + R"(": {"template": "chain/t)" + std::to_string(n + 1) + "\"}}}";
                // Each file adds three objects, its root, A and B, plus two builds of the next
                // file. From the end of the chain that gives 1 for t20, 3 + 2 * 1 = 5 for t19 and
                // 3 + 2 * 5 = 13 for t18.
                text += R"(, "children": [{"name": "A", "components": [)" + next +
                        R"(]}, {"name": "B", "components": [)" + next + "]}]";
            }
            write("resources/chain/t" + std::to_string(n) + ".template.json", text + "}");
        }
        write("scenes/build.json", R"({"scenes": ["start"]})");
        write("scenes/start.json", std::string(R"({"objects": [{"name": "Root", "components": [{"type": ")") +
                                       way.component + R"(", "fields": {")" + way.field +
                                       R"(": {"template": "chain/t0"}}}]}]})");
        // t(k) builds 2^(22 - k) - 3 objects: t6, with 65 533, is the first past the bound.
        const std::string refused = "resources/chain/t6.template.json: one copy would build more than 50000 objects";
        {
            LogCapture log;
            // t0 is asked for, but the message names t6: t7 would build 32765 objects and still
            // fits, so t6 is where the bound is first passed.
            EXPECT_FALSE(Resources::load<Template>("chain/t0"));
            EXPECT_TRUE(log.containsPart(refused));
        }
        {
            LogCapture log;
            EXPECT_FALSE(SceneManager::loadSceneNow("start"));
            // The scene's message leads from the file through the object and the component's field
            // to the template it asked for. The reason from further down the chain must appear as
            // well.
            EXPECT_TRUE(log.containsPart("scenes/start.json: Root: " + std::string(way.component) + "." + way.field +
                                         ": template \"chain/t0\": "));
            EXPECT_TRUE(log.containsPart(refused));
        }
        const AssetCheckResult check = AssetCheck::run();
        EXPECT_NE(check.error.find(refused), std::string::npos) << check.error;

        // t8 builds 2^14 - 3 = 16381 objects, within the bound.
        auto within = Resources::load<Template>("chain/t8");
        ASSERT_TRUE(within);
        // The world may already hold objects, so the copy is measured by the difference.
        const std::size_t before = world.allObjects(true).size();
        instantiate(*within);
        // With TemplateOnStart a file's children copy the next one only when they start. From t8
        // to t20 there are 12 such steps, so 21 frames are enough even at one step per frame.
        for (int frame = 0; frame < kLevels; ++frame) world.step(0.02f);
        EXPECT_EQ(static_cast<long long>(world.allObjects(true).size() - before), within->data()->objectCount());
    }
}

}  // namespace
