// Damaged catalogues: each is refused by the asset check and by the game's
// loader alike, with the same "file: element: field: reason", and seeds nothing.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "engine/data/AssetCheck.h"
#include "engine/data/DataError.h"
#include "engine/io/Files.h"
#include "engine/prefs/Prefs.h"
#include "game/PropManagerR.h"
#include "game/WeaponManagerR.h"
#include "tests/game/GameTest.h"

using gametest::GameTest;

namespace {

// A catalogue of one sound weapon whose price element is `price`, followed
// by `tail` inside the root.
std::string weapons(const std::string& price = "<price>100</price>", const std::string& tail = "") {
    // The price argument is pasted in as raw markup, so it can also hold two prices, none, stray
    // text or a repeat of another field. The tail goes in after the first weapon, so an element
    // passed there is reported as weapon[2]. The sprite name "a" comes before the clips because
    // the saved clip count is stored under that name.
    return "<?xml version=\"1.0\"?>\n<!-- test -->\n<weapons>\n  <weapon id=\"1\"><name>A</name>"
           "<spriteName>a</spriteName><initAttackPower>10.5</initAttackPower><bulletsPerClip>30</bulletsPerClip>"
           "<clipPrice>300</clipPrice>" +
           price + "<clips>3</clips><active>false</active><FRATES>0.1</FRATES><RELOAD>2</RELOAD></weapon>\n" + tail +
           "</weapons>\n";
}

// The fields land after a class and a sprite name that are already there, so passing another pc
// makes a duplicate. The second argument goes behind the closing root tag, for text outside the
// root.
std::string props(const std::string& fields, const std::string& after = "") {
    return "<props><prop><name>G</name><pc>Gloves</pc><spriteName>g</spriteName>" + fields + "</prop></props>" + after;
}

// One catalogue text, run through both the asset check and the loader, with a short label that
// names the case when it fails.
struct Case {
    const char* what;
    bool isWeapons;  // else the equipment catalogue
    std::string xml;
    std::string error;  // the whole error, file first
};

// Builds on the game fixture for its own data folder and a freshly opened store; the first holds
// the temporary assets, the second shows whether a refused catalogue left anything behind.
class CatalogueDamageTest : public GameTest {
protected:
    // The asset check over a folder holding just this catalogue.
    std::string checkAssets(const Case& c) {
        const auto assets = dir / "assets";
        std::filesystem::create_directories(assets / "resources");
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the check below reads a complete file.
        std::ofstream(assets / "resources" / (c.isWeapons ? "Weapons.xml" : "props.xml"), std::ios::trunc) << c.xml;
        engine::Files::setAssetDir(assets);
        const engine::AssetCheckResult r = engine::AssetCheck::run();
        // The asset folder setting is dropped before the folder itself is deleted, so nothing
        // later looks into a path that is gone.
        engine::Files::setAssetDir({});
        // The two kinds of catalogue have different file names, so a leftover Weapons.xml would be
        // checked along with the next props.xml and its error could hide the one expected.
        std::filesystem::remove_all(assets);
        return r.error;
    }
    // The game's loader on the same text.
    static std::string load(const Case& c) {
        // The constructors do the reading, so the managers are built only to see whether they
        // throw and are destroyed at once. Only a DataError becomes a result; any other exception
        // escapes and fails the test.
        try {
            if (c.isWeapons) WeaponManagerR wm(c.xml);
            else PropManagerR pm(c.xml);
        } catch (const engine::DataError& e) {
            return e.what();
        }
        // Empty means accepted, the same form the asset check's error takes, so both results
        // compare with one expected string.
        return {};
    }
};

TEST_F(CatalogueDamageTest, TheCheckAndTheLoaderRefuseTheSameFaultNamingTheField) {
    // The loader gets only the text, never a path, yet its errors must start with the same file
    // name as the asset check's.
    const std::string W = "resources/Weapons.xml: ", P = "resources/props.xml: ";
    // The upper bound is the largest 32-bit int, which is why one row below uses 2147483648, the
    // first value beyond it.
    const std::string inRange = "not a whole number in 0..2147483647: ";
    // The rows also fix which fault is named when there are several. The second bulletsPerClip of
    // 2.5 is reported as a bad number, not as a repeat, so the value is judged first. A second
    // weapon with a bad FRATES and no price is reported for FRATES, so a missing price comes after
    // faults in the fields that are there. Items are counted from 1, and a bad value is quoted as
    // written. In the row without a root, byte 16 is the length of the comment that makes up the
    // whole text.
    const Case cases[] = {
        {"a word for a price", true, weapons("<price>abc</price>"),
         W + "weapons/weapon[1]: price: " + inRange + "\"abc\""},
        {"an exponent", true, weapons("<price>1e10</price>"), W + "weapons/weapon[1]: price: " + inRange + "\"1e10\""},
        {"beyond an int", true, weapons("<price>2147483648</price>"),
         W + "weapons/weapon[1]: price: " + inRange + "\"2147483648\""},
        {"hexadecimal", true, weapons("<price>0x10</price>"), W + "weapons/weapon[1]: price: " + inRange + "\"0x10\""},
        {"trailing junk", true, weapons("<price>5abc</price>"),
         W + "weapons/weapon[1]: price: " + inRange + "\"5abc\""},
        {"a negative price", true, weapons("<price>-5</price>"), W + "weapons/weapon[1]: price: " + inRange + "\"-5\""},
        {"a fraction of a bullet", true, weapons("<price>1</price><bulletsPerClip>2.5</bulletsPerClip>"),
         W + "weapons/weapon[1]: bulletsPerClip: " + inRange + "\"2.5\""},
        {"two prices", true, weapons("<price>1</price><price>2</price>"),
         W + "weapons/weapon[1]: price: appears twice"},
        {"an empty price", true, weapons("<price></price>"), W + "weapons/weapon[1]: price: " + inRange + "\"\""},
        {"an exponent in a decimal", true,
         weapons("<price>1</price>", "<weapon id=\"2\"><FRATES>1e-2</FRATES></weapon>"),
         W + "weapons/weapon[2]: FRATES: not a decimal number (digits and one point): \"1e-2\""},
        {"infinity", true, weapons("<price>1</price>", "<weapon id=\"2\"><RELOAD>inf</RELOAD></weapon>"),
         W + "weapons/weapon[2]: RELOAD: not a decimal number (digits and one point): \"inf\""},
        {"a negative clip count", true,
         weapons("<price>1</price>", "<weapon id=\"2\"><spriteName>b</spriteName><clips>-1</clips></weapon>"),
         W + "weapons/weapon[2]: clips: " + inRange + "\"-1\""},
        {"clips before the sprite", true,
         weapons("<price>1</price>", "<weapon id=\"2\"><clips>3</clips><spriteName>b</spriteName></weapon>"),
         W + "weapons/weapon[2]: clips: comes before spriteName, which names its key"},
        {"no id", true, weapons("<price>1</price>", "<weapon><spriteName>b</spriteName></weapon>"),
         W + "weapons/weapon[2]: id: missing"},
        {"id zero", true, weapons("<price>1</price>", "<weapon id=\"0\"/>"),
         W + "weapons/weapon[2]: id: not a whole number in 1..2147483647: \"0\""},
        {"a negative rate of fire", true,
         weapons("<price>1</price>", "<weapon id=\"2\"><FRATES>-0.1</FRATES></weapon>"),
         W + "weapons/weapon[2]: FRATES: below 0: \"-0.1\""},
        {"a negative reload", true, weapons("<price>1</price>", "<weapon id=\"2\"><RELOAD>-2</RELOAD></weapon>"),
         W + "weapons/weapon[2]: RELOAD: below 0: \"-2\""},
        {"a negative attack power", true,
         weapons("<price>1</price>", "<weapon id=\"2\"><initAttackPower>-10</initAttackPower></weapon>"),
         W + "weapons/weapon[2]: initAttackPower: below 0: \"-10\""},
        {"two weapons of one id", true, weapons("<price>1</price>", "<weapon id=\"1\"><price>1</price></weapon>"),
         W + "weapons/weapon[2]: id: 1 is the id of weapons/weapon[1] already"},
        {"two weapons of one sprite name", true,
         weapons("<price>1</price>", "<weapon id=\"2\"><spriteName>a</spriteName><price>1</price></weapon>"),
         W + "weapons/weapon[2]: spriteName: \"a\" is the sprite name of weapons/weapon[1] already (their saved "
             "values would be one)"},
        {"no price", true, weapons(""), W + "weapons/weapon[1]: price: missing (a weapon without one would be free)"},
        {"markup inside a number", true, weapons("<price><b>5</b></price>"),
         W + "weapons/weapon[1]: price: holds the element <b>, not text"},
        {"stray text in a weapon", true, weapons("oops"), W + "weapons/weapon[1]: text between fields: \"oops\""},
        {"stray text between weapons", true, weapons("<price>1</price>", "junk"),
         W + "weapons: text between items: \"junk\""},
        {"a wrong root element", true, "<guns><weapon id=\"1\"/></guns>",
         W + "the root element is <guns>, not <weapons>"},
        {"a second root element", true, weapons() + "<weapons/>",
         W + "a second root element <weapons> after <weapons>"},
        {"junk after the root", true, weapons() + "junk", W + "text outside the root element: \"junk\""},
        {"no root at all", true, "<!-- nothing -->", W + "bad XML: No document element found at byte 16"},

        {"a word for a count", false, props("<count>abc</count>"), P + "props/prop[1]: count: " + inRange + "\"abc\""},
        {"a negative count", false, props("<count>-3</count>"), P + "props/prop[1]: count: " + inRange + "\"-3\""},
        {"an item price out of range", false, props("<price>1e10</price>"),
         P + "props/prop[1]: price: " + inRange + "\"1e10\""},
        {"trailing junk in a power", false, props("<power>5abc</power>"),
         P + "props/prop[1]: power: not a whole number in -2147483648..2147483647: \"5abc\""},
        {"a count before the sprite", false, "<props><prop><count>1</count><spriteName>g</spriteName></prop></props>",
         P + "props/prop[1]: count: comes before spriteName, which names its key"},
        {"two classes", false, props("<pc>Armor</pc>"), P + "props/prop[1]: pc: appears twice"},
        {"a wrong root element", false, "<items/>", P + "the root element is <items>, not <props>"},
        {"junk after the root", false, props("", "5abc"), P + "text outside the root element: \"5abc\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The whole message is compared, so a change of wording in either reader, or in only one
        // of them, fails here.
        EXPECT_EQ(checkAssets(c), c.error);
        EXPECT_EQ(load(c), c.error);
        // The keys are a prefix plus the sprite name: "a" for the weapon and "g" for the prop. In
        // many rows the first weapon is sound, has 3 clips and only the second is faulty, so this
        // also shows that nothing is stored until the whole catalogue has been accepted. The store
        // is shared by all cases of the loop, so a key written by one would show up in the later
        // ones as well.
        EXPECT_FALSE(engine::Prefs::hasKey(c.isWeapons ? "W.clipsa" : "P.countg"))
            << "a refused catalogue seeds nothing";
    }
}

TEST_F(CatalogueDamageTest, SoundCataloguesPassBoth) {
    // The near misses of the table above. Blanks around a number are allowed, while letters after
    // it are not. Markup inside an element is refused for a known field such as price, but an
    // unknown element is skipped with all it holds. A class nobody knows is no fault, and a power
    // may be negative, unlike a count or a price.
    const Case cases[] = {
        {"blanks around numbers, a comment and a declaration", true, weapons("<price> 100 </price><!-- c -->"), ""},
        {"unknown elements are not read", true, weapons("<price>1</price><note><b>x</b></note>"), ""},
        {"an unknown class", false, "<props><prop><pc>Hat</pc><power>-2</power></prop></props>", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Run in the same order as for the damaged ones, so a catalogue that only one of the two
        // readers accepts is caught here.
        EXPECT_EQ(checkAssets(c), "");
        EXPECT_EQ(load(c), "");
    }
}

}  // namespace
