// The asset check passes a sound folder and stops at the first bad file.
#include "DataFixture.h"
#include "engine/data/AssetCheck.h"

using namespace engine;

namespace {

// Two kinds sharing one ending, each accepting only its own letter.
struct Left : Resource {};
struct Right : Resource {};
template <class K>
ResourceKind pairKind(const char* name, const char* accepts) {
    return {name, &typeid(K), {".pair"},
            [accepts](const std::string&, const std::string& bytes, std::string& error) -> std::shared_ptr<Resource> {
                if (bytes == accepts) return std::make_shared<K>();
                error = std::string("not ") + accepts;
                return nullptr;
            }};
}
const bool pairKinds = (ResourceKinds::add(pairKind<Left>("left", "L")), ResourceKinds::add(pairKind<Right>("right", "R")), true);

class AssetChecks : public datatest::DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        write("scenes/build.json", R"({"scenes": ["UI2", "map1"]})");
        write("scenes/UI2.json", R"({"objects": [{"name": "Root", "components": [{"type": "Probe", "fields": {"spawn": {"template": "SelfAds/SelfAds"}}}]}]})");
        write("scenes/map1.json", R"({"objects": []})");
        write("resources/SelfAds/SelfAds.template.json", R"({"name": "SelfAds"})");
        write("resources/Weapons.xml", "<Weapons><Weapon name=\"G36C\"/></Weapons>");
        write("appConfig.json", R"({"LogEnable": true})");
        write(".git/junk.json", "{not json");
        write("resources/hands/left.pair", "L");
        write("resources/hands/right.pair", "R");
    }
};

TEST_F(AssetChecks, ASoundFolderPasses) {
    AssetCheckResult r = AssetCheck::run();
    EXPECT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.filesChecked, 8);
}

struct Fault {
    const char* what;
    std::string file;
    std::string text;
    std::string error;
};

TEST_F(AssetChecks, TheFirstBadFileIsNamed) {
    std::vector<Fault> faults = {
        {"scene with a bad field", "scenes/map1.json",
         R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"b": 1}}]}]})",
         "scenes/map1.json: A: Probe.b: expects true or false, got 1"},
        {"build list naming a missing scene", "scenes/build.json", R"({"scenes": ["UI2", "map9"]})",
         R"(scenes/build.json: "map9" has no file scenes/map9.json)"},
        {"build list naming a scene twice", "scenes/build.json", R"({"scenes": ["UI2", "UI2"]})",
         R"(scenes/build.json: "UI2" is listed twice)"},
        {"scene file in a subfolder", "scenes/old/map1.json", R"({"objects": []})",
         "scenes/old/map1.json: scene files are scenes/<name>.json"},
        {"broken template", "resources/SelfAds/SelfAds.template.json", R"({"name": 1})",
         "resources/SelfAds/SelfAds.template.json: name: expects a string, got 1"},
        {"malformed XML catalogue", "resources/props.xml", "<Props><Prop></Props>",
         "resources/props.xml: bad XML: Start-end tags mismatch at byte 15"},
        {"file no kind reads", "resources/notes.doc", "x", "resources/notes.doc: no resource kind reads this kind of file"},
        {"text hidden behind an earlier ending", "resources/Weapons.json", "{}",
         "resources/Weapons.json: never loaded: resources/Weapons.xml has the same path and comes first"},
        {"a file no kind of its ending accepts", "resources/hands/both.pair", "X",
         "resources/hands/both.pair: not L (read as left)"},
        {"malformed configuration", "appConfig.json", R"({"LogEnable": tru})", "appConfig.json: bad JSON: "},
    };
    for (const auto& f : faults) {
        SCOPED_TRACE(f.what);
        TearDown();
        SetUp();
        write(f.file, f.text);
        AssetCheckResult r = AssetCheck::run();
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(r.error.substr(0, f.error.size()), f.error) << r.error;
    }
}

}  // namespace
