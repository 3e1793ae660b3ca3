// A bad file fails whole: one line naming file, object path and field, and the
// world exactly as it was.
#include "DataFixture.h"
#include "engine/core/Log.h"
#include "engine/data/SceneManager.h"

using namespace engine;

namespace {

// Each test starts with one loaded scene, "start", that holds the single object Old, and with an
// empty journal. A failed load is judged against exactly that state.
class Validation : public datatest::DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        write("scenes/start.json",
              R"({"objects": [{"name": "Old", "components": [{"type": "Hooks", "fields": {"label": "old"}}]}]})");
        ASSERT_TRUE(SceneManager::loadSceneNow("start"));
        // One frame lets Old go through its start-up hooks now, so that anything they log is there
        // before the journal is cleared and not during a later step of a test.
        world.step(0.02f);
        // expectUntouched takes an empty journal as proof that no hook has logged since this
        // point.
        datatest::journal().clear();
    }
    // Every failing file starts with an object that would log its hooks if
    // anything of the file were built and woken.
    static std::string scene(const std::string& moreObjects) {
        // Early is objects[0], so whatever is passed in starts at objects[1]; that is the index
        // the case with a nameless object expects. The argument is raw JSON pasted after a comma,
        // so it must hold at least one object.
        return R"({"objects": [{"name": "Early", "components": [{"type": "Hooks", "fields": {"label": "early"}}]}, )" +
               moreObjects + "]}";
    }
    // fields is the inside of the Probe's fields object without its braces. more is pasted behind
    // Root's closing brace, so it has to begin with a comma. With fields "i": "7", Root gets one
    // Probe whose fields read {"i": "7"}.
    static std::string probe(const std::string& fields, const std::string& more = "") {
        return scene(R"({"name": "Root", "components": [{"type": "Probe", "fields": {)" + fields + "}}]}" + more);
    }
    void expectUntouched() {
        EXPECT_EQ(SceneManager::activeSceneName(), "start");
        auto all = world.allObjects();
        // Stops on a wrong count, since all[0] below needs an object to be there. It leaves only
        // this helper; the calling test goes on.
        ASSERT_EQ(all.size(), 1u);
        EXPECT_EQ(all[0]->name(), "Old");
        // The object count would miss Early being built, woken and destroyed again; its label in
        // the journal would not.
        EXPECT_TRUE(datatest::journal().empty());
    }
};

// How much of the logged line a case pins down: Prefix where the JSON parser's own wording
// follows, Suffix where a very long object path comes before the part that matters.
enum class Match { Exact, Prefix, Suffix };

// One broken input and the line it must log. Members are filled in order by brace initialisation,
// so a new member belongs at the end with a default, or the rows below shift.
struct BadFile {
    const char* what;
    std::vector<std::pair<std::string, std::string>> files;  // written before loading scenes/bad.json
    // Without the "SceneManager: " in front, which the loop adds for an Exact or Prefix
    // comparison.
    std::string expected;
    Match match = Match::Exact;
};

// Builds a chain of objects, each the only child of the one before, by opening all levels first
// and closing them afterwards. nested(1) gives {"name": "L", "children": [{"name": "L"}]}, so
// depth counts the children, and nested(300) holds 301 objects, well past the limit of 256.
std::string nested(int depth) {
    std::string s = R"({"name": "L")";
    for (int i = 0; i < depth; ++i) s += R"(, "children": [{"name": "L")";
    for (int i = 0; i < depth; ++i) s += "}]";
    return s + "}";
}

TEST_F(Validation, EachFaultNamesItsPlaceAndLeavesTheWorldAsItWas) {
    const std::string f = "scenes/bad.json";
    // Some rows depend on exact positions. In the corrupt JSON row the stray } is the 14th
    // character, hence column 14. The truncated row keeps 60 characters, which end inside the
    // string "Hooks" of Early. The binary row passes its length, 8, because the zero byte in the
    // middle would end a plain C string. The malformed row has layer 99 before the syntax error
    // and still expects the syntax error, so a fault in the content gives way to bad JSON later in
    // the text.
    std::vector<BadFile> cases = {
        {"unknown component type",
         {{f, scene(R"({"name": "Root", "children": [{"name": "Child", "components": [{"type": "Nope"}]}]})")}},
         R"(scenes/bad.json: Root/Child: components[0]: unknown component type "Nope")"},
        {"abstract component type",
         {{f, scene(R"({"name": "Root", "components": [{"type": "Shape"}]})")}},
         R"(scenes/bad.json: Root: components[0]: component type "Shape" cannot be created (abstract))"},
        {"component entry not an object",
         {{f, scene(R"({"name": "Root", "components": [3]})")}},
         R"(scenes/bad.json: Root: components[0]: expects {"type": ..., "fields": {...}}, got 3)"},
        {"unknown field", {{f, probe(R"("nope": 1)")}}, "scenes/bad.json: Root: Probe.nope: unknown field of Probe"},
        {"string for an int",
         {{f, probe(R"("i": "7")")}},
         "scenes/bad.json: Root: Probe.i: expects an int, got a string"},
        {"fraction for an int", {{f, probe(R"("i": 2.5)")}}, "scenes/bad.json: Root: Probe.i: expects an int, got 2.5"},
        {"int out of range",
         {{f, probe(R"("i": 3000000000)")}},
         "scenes/bad.json: Root: Probe.i: expects an int, got 3000000000"},
        {"float out of range",
         {{f, probe(R"("f": 1e300)")}},
         "scenes/bad.json: Root: Probe.f: expects a number, got 1e+300"},
        {"bad list element",
         {{f, probe(R"("ints": [1, true])")}},
         "scenes/bad.json: Root: Probe.ints[1]: expects an int, got true"},
        {"single value for a list",
         {{f, probe(R"("ints": 1)")}},
         "scenes/bad.json: Root: Probe.ints: expects a list, got 1"},
        {"vector of the wrong size",
         {{f, probe(R"("v3": [1, 2])")}},
         "scenes/bad.json: Root: Probe.v3: expects [x, y, z], got a list"},
        {"bad colour",
         {{f, probe(R"("c": "#12345g")")}},
         R"(scenes/bad.json: Root: Probe.c: expects a colour [r, g, b] or [r, g, b, a] or "#rrggbb" or "#rrggbbaa", got a string)"},
        {"dangling reference",
         {{f, probe(R"("target": {"ref": "Nowhere"})")}},
         R"(scenes/bad.json: Root: Probe.target: dangling reference: no object "Nowhere" in this file)"},
        {"dangling reference in a list",
         {{f, probe(R"("targets": [{"ref": "Root"}, {"ref": "Root/Gone"}])")}},
         R"(scenes/bad.json: Root: Probe.targets[1]: dangling reference: no object "Root/Gone" in this file)"},
        {"duplicate name on a referenced path",
         {{f, probe(R"("target": {"ref": "Twin"})", R"(, {"name": "Twin"}, {"name": "Twin"})")}},
         R"(scenes/bad.json: Root: Probe.target: reference "Twin" is ambiguous: several objects have that path)"},
        {"component reference to an object without it",
         {{f, probe(R"("probe": {"ref": "Plain"})", R"(, {"name": "Plain", "components": [{"type": "Other"}]})")}},
         R"(scenes/bad.json: Root: Probe.probe: object "Plain" has no component of the referenced type)"},
        {"missing resource",
         {{f, probe(R"("text": {"resource": "missing"})")}},
         R"(scenes/bad.json: Root: Probe.text: resource "missing": no text resource "missing" (looked for resources/missing.xml, missing.txt, missing.json))"},
        {"resource path leaving the folder",
         {{f, probe(R"("text": {"resource": "../secret"})")}},
         R"(scenes/bad.json: Root: Probe.text: resource "../secret": "../secret" is not a resource path (relative, '/' between names, no '..'))"},
        {"template field given a resource",
         {{f, probe(R"("spawn": {"resource": "crate"})")}},
         R"(scenes/bad.json: Root: Probe.spawn: expects {"template": "path"} or null, got an object)"},
        {"broken template",
         {{"resources/broken.template.json",
           R"({"name": "B", "components": [{"type": "Probe", "fields": {"f": "x"}}]})"},
          {f, probe(R"("spawn": {"template": "broken"})")}},
         R"(scenes/bad.json: Root: Probe.spawn: template "broken": resources/broken.template.json: B: Probe.f: expects a number, got a string)"},
        {"template reference cycle",
         {{"resources/a.template.json",
           R"({"name": "A", "components": [{"type": "Probe", "fields": {"spawn": {"template": "b"}}}]})"},
          {"resources/b.template.json",
           R"({"name": "B", "components": [{"type": "Probe", "fields": {"spawn": {"template": "a"}}}]})"},
          {f, probe(R"("spawn": {"template": "a"})")}},
         R"(scenes/bad.json: Root: Probe.spawn: template "a": resources/a.template.json: A: Probe.spawn: template "b": )"
         R"(resources/b.template.json: B: Probe.spawn: template "a": resources/a.template.json: template reference cycle: a refers back to itself)"},
        {"unknown object key",
         {{f, scene(R"({"name": "Root", "nmae": "x"})")}},
         R"(scenes/bad.json: Root: unknown key "nmae")"},
        {"object without a name",
         {{f, scene(R"({"name": "Root", "children": [{"tag": "x"}]})")}},
         R"(scenes/bad.json: Root/children[0]: object has no "name")"},
        {"layer out of range",
         {{f, scene(R"({"name": "Root", "layer": 40})")}},
         "scenes/bad.json: Root: layer: expects an int 0 to 31, got 40"},
        {"unknown top-level key",
         {{f, R"({"objects": [], "extra": 1})"}},
         R"(scenes/bad.json: unknown key "extra" (a scene file holds "objects"))"},
        {"a list instead of a scene",
         {{f, "[]"}},
         R"(scenes/bad.json: a scene file holds {"objects": [...]}, not a list)"},
        {"corrupt JSON",
         {{f, R"({"objects": [})"}},
         "scenes/bad.json: bad JSON: parse error at line 1, column 14",
         Match::Prefix},
        {"truncated file",
         {{f, scene(R"({"name": "Root"})").substr(0, 60)}},
         "scenes/bad.json: bad JSON: parse error",
         Match::Prefix},
        {"empty file", {{f, ""}}, "scenes/bad.json: bad JSON: ", Match::Prefix},
        {"binary garbage",
         {{f, std::string("\xff\xfe\x00\x01\x89PNG", 8)}},
         "scenes/bad.json: bad JSON: ",
         Match::Prefix},
        {"fields before the type, one of them bad",
         {{f, scene(R"({"name": "Root", "components": [{"fields": {"i": "x"}, "type": "Probe"}]})")}},
         "scenes/bad.json: Root: Probe.i: expects an int, got a string"},
        {"a fault in a child of an object named after its children",
         {{f, scene(R"({"children": [{"name": "Kid", "layer": 99}], "name": "Root"})")}},
         "scenes/bad.json: Root/Kid: layer: expects an int 0 to 31, got 99"},
        {"a fault in a child of an object with no name",
         {{f, scene(R"({"children": [{"name": "Kid", "layer": 99}]})")}},
         R"(scenes/bad.json: objects[1]: object has no "name")"},
        {"an object key twice",
         {{f, scene(R"({"name": "Root", "tag": "a", "tag": "b"})")}},
         "scenes/bad.json: Root: tag: duplicate key"},
        {"a field twice", {{f, probe(R"("i": 1, "i": 2)")}}, "scenes/bad.json: Root: Probe.i: duplicate key"},
        {"a component key twice",
         {{f, scene(R"({"name": "Root", "components": [{"type": "Probe", "type": "Other"}]})")}},
         "scenes/bad.json: Root: Probe.type: duplicate key"},
        {"a reference key twice",
         {{f, probe(R"("target": {"ref": "Root", "ref": "Early"})")}},
         R"(scenes/bad.json: Root: Probe.target: expects {"ref": "path/in/file"} or null, got an object)"},
        {"the objects key twice",
         {{f, R"({"objects": [], "objects": []})"}},
         "scenes/bad.json: objects: duplicate key"},
        {"a number too big for a float",
         {{f, probe(R"("floats": [1, 1e39])")}},
         "scenes/bad.json: Root: Probe.floats[1]: expects a number, got 1e+39"},
        {"a number too big for any number",
         {{f, probe(R"("f": 1e400)")}},
         "scenes/bad.json: bad JSON: ",
         Match::Prefix},
        {"malformed JSON after a fault",
         {{f, R"({"objects": [{"name": "A", "layer": 99}, {"name": })"}},
         "scenes/bad.json: bad JSON: ",
         Match::Prefix},
        {"nesting beyond reason", {{f, scene(nested(300))}}, ": objects nested deeper than 256", Match::Suffix},
        {"JSON nested a million deep",
         {{f, std::string(1000000, '[') + std::string(1000000, ']')}},
         R"(scenes/bad.json: a scene file holds {"objects": [...]}, not a list)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& [file, text] : c.files) write(file, text);
        // Comes after the writes so that templates and text resources are read from the files as
        // they are now, not from results kept from an earlier case.
        Resources::clearCache();
        LogCapture log;
        EXPECT_FALSE(SceneManager::loadSceneNow("bad"));
        // Pins the report to a single line and guards lines()[0]. On failure the whole test ends,
        // and the remaining cases don't run.
        ASSERT_EQ(log.lines().size(), 1u);
        const std::string& line = log.lines()[0].text;
        std::string expected = "SceneManager: " + c.expected;
        switch (c.match) {
            case Match::Exact: EXPECT_EQ(line, expected); break;
            case Match::Prefix: EXPECT_EQ(line.substr(0, expected.size()), expected); break;
            case Match::Suffix:
                EXPECT_GE(line.size(), c.expected.size());
                // The min keeps the start from wrapping below zero, as the EXPECT_GE above doesn't
                // stop the test. For a line of 20 characters and an expected text of 32, the start
                // is 20 - 20 = 0 and the comparison fails normally; 20 - 32 would wrap to a huge
                // position and substr would throw.
                EXPECT_EQ(line.substr(line.size() - std::min(line.size(), c.expected.size())), c.expected);
                break;
        }
        expectUntouched();
    }
}

// The async path has to end like the direct one: the fault is found, the operation counts as done,
// and the running scene stays.
TEST_F(Validation, AFailedAsyncLoadIsDoneWithItsErrorAndChangesNothing) {
    write("scenes/bad.json", probe(R"("i": "x")"));
    LogCapture log;
    auto op = SceneManager::loadSceneAsync("bad");
    world.step(0.02f);
    ASSERT_TRUE(op->isDone());
    // error() holds the bare message; the logged line is the same text behind "SceneManager: ".
    EXPECT_EQ(op->error(), "scenes/bad.json: Root: Probe.i: expects an int, got a string");
    EXPECT_TRUE(log.contains("SceneManager: " + op->error()));
    expectUntouched();
}

TEST_F(Validation, ABrokenOrTruncatedTemplateLoadsAsNothingWithOneLine) {
    write("resources/cut.template.json", R"({"name": "Cut", "components": [{"type": "Pro)");
    LogCapture log;
    // Loaded directly and not through a scene, so the line begins with "Resources: " and the
    // caller learns of the failure from a result that tests false.
    EXPECT_FALSE(Resources::load<Template>("cut"));
    ASSERT_EQ(log.lines().size(), 1u);
    // rfind with start 0 can only match at position 0, which makes this a starts-with test; the
    // parser's own wording after it is left open.
    EXPECT_EQ(log.lines()[0].text.rfind("Resources: resources/cut.template.json: bad JSON: parse error", 0), 0u)
        << log.lines()[0].text;
}

}  // namespace
