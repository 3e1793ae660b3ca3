// What a file says arrives intact in the objects built from it.
#include <functional>

#include "DataFixture.h"
#include "engine/data/Instantiate.h"
#include "engine/data/SceneManager.h"

using namespace engine;
using datatest::Mood;
using datatest::Probe;

namespace {

class Format : public datatest::DataTest {};

// A quaternion and its negative describe the same rotation, so the sign of the dot product is
// dropped. For unit quaternions the dot is the cosine of half the angle between them, so the limit
// of 1 - 1e-5 lets through a difference of about half a degree.
bool sameRotation(const Quat& a, const Quat& b) { return std::abs(glm::dot(a, b)) > 1 - 1e-5f; }

// One row of the table: a key under "fields", the raw JSON text put after its colon, and the check
// of the result. Since the text is pasted in unchanged, a string value has to bring its own
// quotes. The check runs on two different objects, so it must not change what it reads.
struct FieldCase {
    const char* field;
    const char* json;
    std::function<void(const Probe&)> check;
};

// Each row becomes a template file of its own, is loaded, copied, and then the copy is copied
// again. The same check runs on both copies, so a field kind that loads but gets lost in copying
// fails at the second check.
TEST_F(Format, EveryFieldKindArrivesAsWrittenAndSurvivesACopyOfTheCopy) {
    // These two files are what the "notes" and "crate" rows refer to. They must exist before the
    // loop loads a template that names them.
    write("resources/notes.txt", "hello");
    write("resources/crate.template.json", R"({"name": "Crate"})");
    std::vector<FieldCase> cases = {
        {"i", "-7", [](const Probe& p) { EXPECT_EQ(p.i, -7); }},
        {"i", "2147483647", [](const Probe& p) { EXPECT_EQ(p.i, 2147483647); }},
        {"f", "2.5", [](const Probe& p) { EXPECT_FLOAT_EQ(p.f, 2.5f); }},
        {"f", "3", [](const Probe& p) { EXPECT_FLOAT_EQ(p.f, 3.0f); }},
        {"b", "true", [](const Probe& p) { EXPECT_TRUE(p.b); }},
        {"s", R"("h\u00e9llo \"q\"")", [](const Probe& p) { EXPECT_EQ(p.s, "h\xc3\xa9llo \"q\""); }},
        {"v2", "[1, -2]", [](const Probe& p) { EXPECT_EQ(p.v2, Vec2(1, -2)); }},
        {"v3", "[1, 2, 3.5]", [](const Probe& p) { EXPECT_EQ(p.v3, Vec3(1, 2, 3.5f)); }},
        {"v4", "[1, 2, 3, 4]", [](const Probe& p) { EXPECT_EQ(p.v4, Vec4(1, 2, 3, 4)); }},
        {"c", "[0.5, 0.25, 1]",
         [](const Probe& p) {
             // Three numbers leave out alpha, which then becomes 1.
             EXPECT_EQ(p.c, (Color{0.5f, 0.25f, 1, 1}));
         }},
        {"c", R"("#ff800080")",
         [](const Probe& p) {
             // The eight digits are read as red, green, blue, alpha: ff gives 1, 80 gives 128/255,
             // 00 gives 0, and the last 80 gives an alpha of 128/255. The comparison is exact, so
             // the reader has to divide by 255 in the same way.
             EXPECT_EQ(p.c, (Color{1, 128 / 255.0f, 0, 128 / 255.0f}));
         }},
        {"q", "[0, 90, 0]",
         [](const Probe& p) {
             // The file holds Euler angles in degrees while the field holds a quaternion, so the
             // comparison is by rotation and not by component.
             EXPECT_TRUE(sameRotation(p.q, quatFromEuler({0, 90, 0})));
         }},
        {"mood", "2", [](const Probe& p) { EXPECT_EQ(p.mood, Mood::Sleepy); }},
        {"ints", "[1, -2, 3]",
         [](const Probe& p) {
             EXPECT_EQ(p.ints, (std::vector<int>{1, -2, 3}));
         }},
        {"ints", "[]", [](const Probe& p) { EXPECT_TRUE(p.ints.empty()); }},
        {"floats", "[0.5, 1]",
         [](const Probe& p) {
             EXPECT_EQ(p.floats, (std::vector<float>{0.5f, 1}));
         }},
        {"bools", "[true, false, true]",
         [](const Probe& p) {
             EXPECT_EQ(p.bools, (std::vector<bool>{true, false, true}));
         }},
        {"strings", R"(["a", ""])",
         [](const Probe& p) {
             EXPECT_EQ(p.strings, (std::vector<std::string>{"a", ""}));
         }},
        {"v2s", "[[1, 2], [3, 4]]",
         [](const Probe& p) {
             EXPECT_EQ(p.v2s, (std::vector<Vec2>{{1, 2}, {3, 4}}));
         }},
        {"v3s", "[[1, 2, 3]]",
         [](const Probe& p) {
             EXPECT_EQ(p.v3s, (std::vector<Vec3>{{1, 2, 3}}));
         }},
        {"v4s", "[[1, 2, 3, 4]]",
         [](const Probe& p) {
             EXPECT_EQ(p.v4s, (std::vector<Vec4>{{1, 2, 3, 4}}));
         }},
        {"colors", R"([[1, 0, 0], "#00ff00"])",
         [](const Probe& p) {
             // Both spellings of a colour may stand in one list. Six hex digits, like three
             // numbers, leave alpha at 1.
             EXPECT_EQ(p.colors, (std::vector<Color>{{1, 0, 0, 1}, {0, 1, 0, 1}}));
         }},
        {"quats", "[[90, 0, 0]]",
         [](const Probe& p) {
             // An ASSERT inside a lambda leaves only the lambda. That is enough to keep the index
             // below from reading an empty list, and the loop still goes on to the remaining rows.
             ASSERT_EQ(p.quats.size(), 1u);
             EXPECT_TRUE(sameRotation(p.quats[0], quatFromEuler({90, 0, 0})));
         }},
        {"moods", "[1, 0]",
         [](const Probe& p) {
             // Enum values are written as their numbers, here 1 for Angry and 0 for Calm, and the
             // list keeps the file's order rather than sorting by value.
             EXPECT_EQ(p.moods, (std::vector<Mood>{Mood::Angry, Mood::Calm}));
         }},
        {"target", "null", [](const Probe& p) { EXPECT_FALSE(p.target); }},
        {"text", R"({"resource": "notes"})",
         [](const Probe& p) {
             ASSERT_TRUE(p.text);
             EXPECT_EQ(p.text->text, "hello");
             // The asset remembers the path it was asked for, without the resources folder or the
             // .txt ending.
             EXPECT_EQ(p.text->path, "notes");
         }},
        {"texts", R"([{"resource": "notes"}, null])",
         [](const Probe& p) {
             // A null entry keeps its place as an empty pointer. Dropping it would shift the
             // entries after it and give a size of 1.
             ASSERT_EQ(p.texts.size(), 2u);
             EXPECT_EQ(p.texts[0]->text, "hello");
             EXPECT_FALSE(p.texts[1]);
         }},
        {"spawn", R"({"template": "crate"})",
         [](const Probe& p) {
             ASSERT_TRUE(p.spawn);
             // The field refers to the template itself. A copy made from it would be named
             // "Crate(Clone)".
             EXPECT_EQ(p.spawn->name(), "Crate");
         }},
        {"spawns", R"([{"template": "crate"}, {"template": "crate"}])",
         [](const Probe& p) {
             ASSERT_EQ(p.spawns.size(), 2u);
             EXPECT_EQ(p.spawns[0], p.spawns[1]);  // one cached template
         }},
    };
    // Numbering gives each row its own path: probe0, probe1 and so on. Loads are cached by path,
    // so with a shared path later rows would be checked against the first row's template.
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " = " + c.json);
        std::string path = "probe" + std::to_string(n++);
        // The first row gives {"name": "P", "components": [{"type": "Probe", "fields": {"i":
        // -7}}]}.
        write("resources/" + path + ".template.json",
              std::string(R"({"name": "P", "components": [{"type": "Probe", "fields": {")") + c.field +
                  "\": " + c.json + "}}]}");
        // The path carries no ending; the requested type, Template, selects .template.json.
        auto t = Resources::load<Template>(path);
        ASSERT_TRUE(t);
        Object& copy = instantiate(*t);
        ASSERT_TRUE(copy.getComponent<Probe>());
        c.check(*copy.getComponent<Probe>());
        // Copying an object returns a pointer, because an object that did not come from a file
        // yields null. Copying a template returns a reference, so the first copy needs no such
        // check.
        Object* copyOfCopy = instantiate(copy);
        ASSERT_TRUE(copyOfCopy);
        c.check(*copyOfCopy->getComponent<Probe>());
    }
}

// The children are listed as B, then A, so a loader that sorted by name or reversed the list would
// fail. The file also carries a // comment, which the scene reader has to accept.
TEST_F(Format, ObjectPropertiesAndChildOrder) {
    write("scenes/props.json", R"({
        // Comments help hand-written files.
        "objects": [
            {"name": "Root", "tag": "Player", "layer": 8, "position": [1, 2, 3], "rotation": [0, 90, 0],
             "scale": [2, 2, 2],
             "children": [
                {"name": "B", "active": false},
                {"name": "A", "children": [{"name": "Leaf"}]}
             ]},
            {"name": "Second"}
        ]})");
    // The load is complete when this returns, so the objects can be inspected without stepping the
    // world.
    ASSERT_TRUE(SceneManager::loadSceneNow("props"));
    Scene& s = world.activeScene();
    // Only the top-level entries count as roots; B, A and Leaf are reached through their parents.
    ASSERT_EQ(s.roots.size(), 2u);
    Object& root = *s.roots[0];
    EXPECT_EQ(root.name(), "Root");
    EXPECT_EQ(root.tag(), "Player");
    EXPECT_EQ(root.layer(), 8);
    EXPECT_EQ(root.transform().localPosition(), Vec3(1, 2, 3));
    EXPECT_TRUE(sameRotation(root.transform().localRotation(), quatFromEuler({0, 90, 0})));
    EXPECT_EQ(root.transform().localScale(), Vec3(2, 2, 2));
    ASSERT_EQ(root.children().size(), 2u);
    EXPECT_EQ(root.children()[0]->name(), "B");
    EXPECT_FALSE(root.children()[0]->activeSelf());
    EXPECT_EQ(root.children()[1]->name(), "A");
    // The path is relative to the object searched, so it starts at the child A and leaves out
    // "Root".
    EXPECT_TRUE(root.findChild("A/Leaf"));
    EXPECT_EQ(s.roots[1]->name(), "Second");
    // "Second" gives no tag and gets the default one.
    EXPECT_EQ(s.roots[1]->tag(), "Untagged");
}

TEST_F(Format, KeysMayComeInAnyOrder) {
    // The name after the children, the fields before the type, references
    // through siblings that share a name.
    write("scenes/order.json", R"({"objects": [
        {"children": [{"name": "Twin"}, {"children": [{"name": "Leaf"}], "name": "Twin"}],
         "components": [{"fields": {"i": 7, "target": {"ref": "Root/Twin/Leaf"}}, "enabled": false, "type": "Probe"}],
         "name": "Root"}]})");
    ASSERT_TRUE(SceneManager::loadSceneNow("order"));
    Object* root = world.find("Root");
    ASSERT_TRUE(root);
    ASSERT_EQ(root->children().size(), 2u);
    auto* p = root->getComponent<Probe>();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->i, 7);
    // "enabled" comes before "type" in the file, so its value has to be kept until the component
    // can be made.
    EXPECT_FALSE(p->enabled());
    // "Root/Twin/Leaf" fits only the second Twin, as the first has no children. The lookup must
    // therefore try the next sibling of the same name instead of giving up at the first.
    EXPECT_EQ(p->target.get(), root->children()[1]->children()[0]);
}

// A refers to B and C, which come after it in the file, so the paths cannot be resolved while A is
// being read.
TEST_F(Format, ReferencesResolveAfterTheWholeFileIncludingLaterObjects) {
    write("scenes/refs.json", R"({"objects": [
        {"name": "A", "components": [{"type": "Probe", "fields": {
            "target": {"ref": "B/C"}, "probe": {"ref": "B/C"},
            "targets": [{"ref": "A"}, null, {"ref": "B"}], "probes": [{"ref": "B/C"}, {"ref": "A"}]}}]},
        {"name": "B", "children": [{"name": "C", "components": [{"type": "Probe"}]}]}
    ]})");
    ASSERT_TRUE(SceneManager::loadSceneNow("refs"));
    Object* a = world.find("A");
    Object* c = world.find("B/C");
    ASSERT_TRUE(a && c);
    auto& p = *a->getComponent<Probe>();
    EXPECT_EQ(p.target.get(), c);
    // For a component field the path names the object, and the field receives the component of the
    // field's type found there.
    EXPECT_EQ(p.probe.get(), c->getComponent<Probe>());
    ASSERT_EQ(p.targets.size(), 3u);
    EXPECT_EQ(p.targets[0].get(), a);
    // As with resources, a null reference holds its place, so B stays at index 2.
    EXPECT_FALSE(p.targets[1]);
    EXPECT_EQ(p.targets[2].get(), world.find("B"));
    ASSERT_EQ(p.probes.size(), 2u);
    // An object may refer to itself: this entry leads back to the very component that holds it.
    EXPECT_EQ(p.probes[1].get(), &p);
}

TEST_F(Format, ReferencesAreWiredBeforeCreatedHooksAndDisabledComponentsStayDisabled) {
    write("scenes/wired.json", R"({"objects": [
        {"name": "First", "components": [{"type": "Hooks", "fields": {"label": "first", "peer": {"ref": "Last"}}},
                                         {"type": "Probe", "enabled": false}]},
        {"name": "Last"}
    ]})");
    ASSERT_TRUE(SceneManager::loadSceneNow("wired"));
    // "Last" follows "First" in the file, yet the create hook already sees it as its peer, so
    // references are filled in before hooks run. There is no start entry because no frame has been
    // stepped.
    EXPECT_EQ(datatest::journal(), (std::vector<std::string>{"first:create peer=Last", "first:enable"}));
    EXPECT_FALSE(world.find("First")->getComponent<Probe>()->enabled());
}

}  // namespace
