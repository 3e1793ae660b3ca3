// Resources by path: kinds, endings, the cache, and paths that must not load.
#include "DataFixture.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

class ResourcesByPath : public datatest::DataTest {};

// A resource kind known only to these tests, to show that a kind added from outside loads like
// those the engine registers.
struct Blob : Resource {
    std::string bytes;
};

// The lambda is called while this constant is being initialised, which registers the kind ahead of
// the tests. Its return value serves only to give the constant something to hold.
const bool blobKind = [] {
    ResourceKinds::add(
        {"blob",
         &typeid(Blob),
         {".blob"},
         [](const std::string&, const std::string& bytes, std::string& error) -> std::shared_ptr<Resource> {
             // A loader reports failure by filling in the error and returning null. It gives just
             // the reason; the load adds the file's name.
             if (bytes == "bad") {
                 error = "not a blob";
                 return nullptr;
             }
             auto b = std::make_shared<Blob>();
             b->bytes = bytes;
             return b;
         }});
    return true;
}();

TEST_F(ResourcesByPath, TextAndTemplateKindsAreRegistered) {
    const ResourceKind* text = ResourceKinds::byName("text");
    ASSERT_TRUE(text);
    EXPECT_EQ(*text->type, typeid(TextAsset));
    // The order matters: endings are tried from left to right, and the first file found is used.
    EXPECT_EQ(text->extensions, (std::vector<std::string>{".xml", ".txt", ".json"}));
    const ResourceKind* tpl = ResourceKinds::byName("template");
    ASSERT_TRUE(tpl);
    EXPECT_EQ(*tpl->type, typeid(Template));
}

TEST_F(ResourcesByPath, TextByPathWithoutEndingTheFirstEndingWinsAndIsCached) {
    write("resources/Weapons.xml", "<Weapons/>");
    write("resources/Weapons.json", "{}");
    write("resources/UIPrefs/WpRecommend.txt", "pick");
    // Weapons.xml and Weapons.json both exist, and .xml stands earlier in the kind's list.
    EXPECT_EQ(Resources::loadText("Weapons"), "<Weapons/>");
    EXPECT_EQ(Resources::loadText("UIPrefs/WpRecommend"), "pick");

    auto first = Resources::load<TextAsset>("Weapons");
    EXPECT_EQ(first, Resources::load<TextAsset>("Weapons"));
    EXPECT_EQ(first->path, "Weapons");
    Resources::clearCache();
    // "first" still holds the old asset, so its address cannot be reused, and a different pointer
    // proves that the file was loaded anew.
    EXPECT_NE(first, Resources::load<TextAsset>("Weapons"));

    // A request for any kind finds the text too.
    EXPECT_TRUE(std::dynamic_pointer_cast<TextAsset>(Resources::load<Resource>("UIPrefs/WpRecommend")));
}

TEST_F(ResourcesByPath, MissingGivesNothingAndOneLine) {
    LogCapture log;
    // A missing file gives nullopt, which callers can tell from a file that is present but empty.
    EXPECT_EQ(Resources::loadText("props"), std::nullopt);
    EXPECT_EQ(Resources::load<Template>("SelfAds/SelfAds"), nullptr);
    // Two failed loads, two lines: each failure is logged once, however many endings were tried.
    EXPECT_EQ(log.lines().size(), 2u);
    EXPECT_TRUE(
        log.contains(R"(Resources: no text resource "props" (looked for resources/props.xml, props.txt, props.json))"));
    EXPECT_TRUE(log.contains(
        R"(Resources: no template resource "SelfAds/SelfAds" (looked for resources/SelfAds/SelfAds.template.json))"));
}

TEST_F(ResourcesByPath, PathsThatLeaveTheFolderOrAreMalformedAreRefused) {
    write("secret.xml", "<s/>");  // beside resources/, where "../secret" would reach
    for (const char* path : {"../secret", "/secret", "a//b", "a/./b", "", "a/", "a\\b"}) {
        SCOPED_TRACE(path);
        // A new capture for each path, so that a message about an earlier one cannot satisfy the
        // check.
        LogCapture log;
        EXPECT_EQ(Resources::loadText(path), std::nullopt);
        // A missing file would return nullopt as well, so the message is what shows that the path
        // itself was refused.
        EXPECT_TRUE(log.containsPart("is not a resource path"));
    }
}

TEST_F(ResourcesByPath, OtherKindsLoadFromBytesAndTheirFailuresNameTheFile) {
    write("resources/fx/good.blob", "ok");
    write("resources/fx/bad.blob", "bad");
    auto good = Resources::load<Blob>("fx/good");
    ASSERT_TRUE(good);
    EXPECT_EQ(good->bytes, "ok");
    LogCapture log;
    EXPECT_EQ(Resources::load<Blob>("fx/bad"), nullptr);
    // The loader said only "not a blob"; the prefix and the path with its ending come from the
    // load.
    EXPECT_TRUE(log.contains("Resources: resources/fx/bad.blob: not a blob"));
}

}  // namespace
