// The asset check passes a sound folder and stops at the first bad file.
#include "DataFixture.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/data/AssetCheck.h"
#include "engine/render/Material.h"
#include "engine/ui/Atlas.h"
#include "tests/engine/audio/OggFiles.h"

using namespace engine;

namespace {

// Two kinds sharing one ending, each accepting only its own letter.
struct Left : Resource {};
struct Right : Resource {};
// Builds a kind that reads .pair files and accepts one just when its bytes equal `accepts`;
// otherwise it returns null and sets an error such as "not L". The lambda keeps the pointer and
// not a copy of the text, so `accepts` must outlive the registered kind, as a string literal does.
template <class K>
ResourceKind pairKind(const char* name, const char* accepts) {
    return {name,
            &typeid(K),
            {".pair"},
            [accepts](const std::string&, const std::string& bytes, std::string& error) -> std::shared_ptr<Resource> {
                if (bytes == accepts) return std::make_shared<K>();
                error = std::string("not ") + accepts;
                return nullptr;
            }};
}
// Runs during static initialization, before the tests start. The comma operator fixes the order,
// left before right, and the both.pair case below expects the refusal to name left.
const bool pairKinds =
    (ResourceKinds::add(pairKind<Left>("left", "L")), ResourceKinds::add(pairKind<Right>("right", "R")), true);

// One field of each data-file kind, so a scene loads each file as its kind.
class Uses : public Component {
    ZK_COMPONENT(Uses, Component)
public:
    std::shared_ptr<AudioClip> clip;
    std::shared_ptr<AnimationClip> anim;
    std::shared_ptr<AnimatorController> controller;
    std::shared_ptr<Material> material;
    std::shared_ptr<Atlas> atlas;
    // These names are the keys that writeSound puts into scenes/UI2.json.
    static void bind(ClassBinder<Uses>& b) {
        b.field("clip", &Uses::clip)
            .field("anim", &Uses::anim)
            .field("controller", &Uses::controller)
            .field("material", &Uses::material)
            .field("atlas", &Uses::atlas);
    }
};
ZK_REGISTER_COMPONENT(Uses)

class AssetChecks : public datatest::DataTest {
protected:
    void SetUp() override {
        // Has to come first: it empties the folder and writes an empty build list, which the next
        // line replaces.
        DataTest::SetUp();
        write("scenes/build.json", R"({"scenes": ["UI2", "map1"]})");
        write(
            "scenes/UI2.json",
            R"({"objects": [{"name": "Root", "components": [{"type": "Probe", "fields": {"spawn": {"template": "SelfAds/SelfAds"}}}]}]})");
        write("scenes/map1.json", R"({"objects": []})");
        write("resources/SelfAds/SelfAds.template.json", R"({"name": "SelfAds"})");
        write("resources/Weapons.xml", "<Weapons><Weapon name=\"G36C\"/></Weapons>");
        write("appConfig.json", R"({"LogEnable": true})");
        // Does not parse, so the sound folder passes just because the check leaves .git alone.
        write(".git/junk.json", "{not json");
        write("resources/hands/left.pair", "L");
        // The left kind refuses "R", so this file is sound only if the check goes on to the next
        // kind with the same ending.
        write("resources/hands/right.pair", "R");
    }
};

TEST_F(AssetChecks, ASoundFolderPasses) {
    AssetCheckResult r = AssetCheck::run();
    EXPECT_TRUE(r.ok()) << r.error;
    // Three files under scenes, four under resources and appConfig.json make 8; .git/junk.json is
    // not counted.
    EXPECT_EQ(r.filesChecked, 8);
}

// One file to write into the sound folder, either new or in place of a sound one, and how the
// resulting error must begin.
struct Fault {
    const char* what;
    std::string file;
    std::string text;
    std::string error;
};

TEST_F(AssetChecks, TheFirstBadFileIsNamed) {
    TearDown();  // the shipped folder, for a clip file to spoil
    // Copied into a string while the shipped folder is in use, so the bytes are still there after
    // SetUp switches to the test's own folder.
    const std::string go = oggfiles::go();
    SetUp();
    // Stops the test if the clip came back empty or cut short, since the two Ogg cases are made
    // from its bytes.
    ASSERT_GT(go.size(), 1000u);
    // Errors are given as beginnings: those ending in "bad JSON: " leave the parser's own wording
    // open, and "0.9" leaves the further digits open. In the XML case the two opening tags take 7
    // + 6 = 13 bytes, so the name in the closing tag starts at byte 15, after its "</".
    std::vector<Fault> faults = {
        {"Ogg clip whose pages read but whose sound does not decode", "resources/Sounds/go.ogg",
         oggfiles::setupBroken(go), "resources/Sounds/go.ogg: not an Ogg Vorbis file that decodes"},
        {"Ogg clip that lasts other than its last page says", "resources/Sounds/go.ogg", oggfiles::lengthDoubled(go),
         "resources/Sounds/go.ogg: Ogg Vorbis file that decodes to 0.9"},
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
        {"file no kind reads", "resources/notes.doc", "x",
         "resources/notes.doc: no resource kind reads this kind of file"},
        {"text hidden behind an earlier ending", "resources/Weapons.json", "{}",
         "resources/Weapons.json: never loaded: resources/Weapons.xml has the same path and comes first"},
        {"a file no kind of its ending accepts", "resources/hands/both.pair", "X",
         "resources/hands/both.pair: not L (read as left)"},
        {"malformed configuration", "appConfig.json", R"({"LogEnable": tru})", "appConfig.json: bad JSON: "},
        {"configuration not an object", "appConfig.json", "[true]", "appConfig.json: expects an object, got a list"},
        {"empty build list", "scenes/build.json", R"({"scenes": []})",
         "scenes/build.json: scenes: the build list names no scene"},
        {"build list key twice", "scenes/build.json", R"({"scenes": ["UI2"], "scenes": ["UI2"]})",
         "scenes/build.json: scenes: duplicate key"},
        {"a number too big for any float", "resources/UI/Guns.atlas.json",
         R"({"sprites": {"awp": {"width": 1e400, "height": 1}}})", "resources/UI/Guns.atlas.json: bad JSON: "},
    };
    for (const auto& f : faults) {
        SCOPED_TRACE(f.what);
        // Starts each case from a new sound folder. A fault left over from the case before could
        // be the first one found and hide the one under test. The loop ends with the fixture set
        // up, as the framework's own final TearDown expects.
        TearDown();
        SetUp();
        write(f.file, f.text);
        AssetCheckResult r = AssetCheck::run();
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(r.error.substr(0, f.error.size()), f.error) << r.error;
    }
}

// Each kind of data file, sound, with the one member the faults below
// replace: `@` stands for `"key": value, `.
struct DataKind {
    const char* kind;
    std::string file;
    std::string text;  // with one `@`
    std::string key;
    std::string good;     // a sound value of the member
    std::string where;    // "file: place: " before the key in messages
    std::string expects;  // what the member expects, as messages say
    // Adds the -1 case for this member.
    bool sized = false;   // a size or length: -1 is out of range
    // Adds the case that leaves the member out, which is a fault just for members the format
    // insists on.
    bool required = true;
};

// Puts `member` in place of the first `@`. The text must contain one, because replace throws when
// given the position of a failed find. `member` brings its own comma, so an empty string simply
// leaves the member out: the atlas text becomes {"width": 120, "height": 10} or { "height": 10}.
std::string fill(const DataKind& k, const std::string& member) {
    std::string text = k.text;
    return text.replace(text.find('@'), 1, member);
}

const std::vector<DataKind>& dataKinds() {
    // Built on first use and then shared. `where` runs right up to the key, which is why the
    // template entry ends in "Probe." and yields "Probe.f: ", while the atlas entry ends in
    // "sprites.awp: " and yields "sprites.awp: width: ".
    static const std::vector<DataKind> kinds = {
        {"scene", "scenes/map1.json",
         R"({"objects": [{@ "name": "A", "components": [{"type": "Probe", "fields": {"s": "x"}}]}]})", "layer", "3",
         "scenes/map1.json: A: ", "an int 0 to 31", true, false},
        {"template", "resources/SelfAds/SelfAds.template.json",
         R"({"name": "SelfAds", "components": [{"type": "Probe", "fields": {@ "s": "x"}}]})", "f", "2.5",
         "resources/SelfAds/SelfAds.template.json: SelfAds: Probe.", "a number", false, false},
        {"atlas", "resources/UI/Guns.atlas.json", R"({"sprites": {"awp": {@ "height": 10}}})", "width", "120",
         "resources/UI/Guns.atlas.json: sprites.awp: ", "a number above 0", true},
        {"material", "resources/Materials/Water.mat.json", R"({"shader": "FX/Water", "floats": {@ "_B": 1}})",
         "_WaveScale", "0.07", "resources/Materials/Water.mat.json: floats: ", "a number", false, false},
        {"audio clip", "resources/Sounds/shot.json", R"({@ "name": "shot"})", "length", "0.4",
         "resources/Sounds/shot.json: ", "a number above 0", true},
        {"animation clip", "resources/Anims/Fire.anim.json",
         R"({"wrapMode": "once", "events": [{@ "method": "Fire"}], "length": 1})", "time", "0.5",
         "resources/Anims/Fire.anim.json: events[0]: ", "a number, 0 or more", true},
        {"animator controller", "resources/Anims/Hostage.controller.json",
         R"({"layers": [{"name": "Base", "states": [{@ "name": "idle"}]}]})", "length", "1.5",
         "resources/Anims/Hostage.controller.json: layers[0].states[0]: ", "a number above 0", true, false},
        {"configuration", "appConfig.json", R"({@ "LogEnable": true})", "IsTestAd", "true",
         "appConfig.json: ", "true or false", false, false},
    };
    return kinds;
}

TEST_F(AssetChecks, BadValuesInEveryKindOfDataFileAreRefusedWithTheFieldNamed) {
    // Writes every kind's file with its good value, then a scene whose Uses component refers to
    // the five resource files, so that each is read as the type of its field. The clip and the
    // configuration both end in plain .json, so the ending alone does not tell them apart.
    auto writeSound = [&] {
        for (const DataKind& k : dataKinds()) write(k.file, fill(k, "\"" + k.key + "\": " + k.good + ", "));
        write("scenes/UI2.json", R"({"objects": [{"name": "Root", "components": [{"type": "Uses", "fields": {
            "clip": {"resource": "Sounds/shot"}, "anim": {"resource": "Anims/Fire"},
            "controller": {"resource": "Anims/Hostage"}, "material": {"resource": "Materials/Water"},
            "atlas": {"resource": "UI/Guns"}}}]}]})");
    };
    writeSound();
    AssetCheckResult sound = AssetCheck::run();
    // If the unspoiled files did not pass, the refusals below would prove nothing about the member
    // being tested.
    ASSERT_TRUE(sound.ok()) << sound.error;

    for (const DataKind& k : dataKinds()) {
        std::string at = k.where + k.key + ": ";
        // 1e39 is above the largest float, about 3.4e38, but fits a double, so it gets through the
        // JSON parser and is refused at the field; the 1e400 in the test above already fails as
        // JSON. The third case repeats a good value, so the repetition is the one thing wrong.
        std::vector<std::pair<std::string, std::string>> faults = {
            {"\"" + k.key + "\": 1e39, ", at + "expects " + k.expects + ", got 1e+39"},
            {"\"" + k.key + "\": \"7\", ", at + "expects " + k.expects + ", got a string"},
            {"\"" + k.key + "\": " + k.good + ", \"" + k.key + "\": " + k.good + ", ", at + "duplicate key"},
        };
        // For the atlas width this expects "expects a number above 0, got -1"; for the scene's
        // layer it falls below the range 0 to 31.
        if (k.sized) faults.push_back({"\"" + k.key + "\": -1, ", at + "expects " + k.expects + ", got -1"});
        if (k.required) faults.push_back({"", at + "missing (expects " + k.expects + ")"});
        for (const auto& [member, error] : faults) {
            SCOPED_TRACE(std::string(k.kind) + " with " + member);
            // Writing the good files again undoes the previous case's fault, so one file at a time
            // is spoiled without making a new folder.
            writeSound();
            write(k.file, fill(k, member));
            AssetCheckResult r = AssetCheck::run();
            EXPECT_FALSE(r.ok());
            // The expected text may stand anywhere in the message here, not just at its start as
            // in the test above.
            EXPECT_NE(r.error.find(error), std::string::npos) << r.error;
        }
    }
}

}  // namespace
