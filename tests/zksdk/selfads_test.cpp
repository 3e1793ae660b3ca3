/*
 * Checks the promotion of other games: parsing the shipped and the cached remote list, drawing a
 * game by weight, accepting a newer remote list, fetching and decoding pictures, and showing icons
 * and the larger panel. The manager reads its lists as it starts, so a test puts the list files in
 * place before its first mgr() call. Destroying the manager's object makes the next mgr() call
 * start over. Pictures are fetched on an HTTP thread from a loopback server and decoded off the
 * main thread, so tests step frames until the results have been handed over.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "SdkTest.h"
#include "engine/core/ProcessState.h"
#include "engine/data/Resources.h"
#include "engine/io/Device.h"
#include "engine/io/Files.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiButton.h"
#include "tests/support/LoopbackServer.h"
#include "zksdk/ad/AdMgr.h"
#include "zksdk/analytics/Analytics.h"
#include "zksdk/selfads/SdkSelfAds.h"
#include "zksdk/selfads/SelfAdsMgr.h"
#include "zksdk/tools/MainThreadDispatcher.h"
#include "zksdk/tools/PictureDecoder.h"
#include "zksdk/tools/SdkTools.h"

using ZkSDK::SelfAds::SdkSelfAds;
using ZkSDK::SelfAds::SelfAd;
using ZkSDK::SelfAds::SelfAdsMgr;
namespace fs = std::filesystem;

namespace {

// A list's text: a version and games of (name, icon, weight), each with a picture "P<name>".
std::string listText(int version, const std::vector<std::tuple<std::string, std::string, std::string>>& games,
                     const std::string& base = "") {
    // Values are inserted as they are, and weights are passed as text, so a test can supply one
    // that is no number. In return, names and icons must not contain XML markup characters.
    std::string xml = "<GamesConfig><Version>" + std::to_string(version) + "</Version><Games>";
    for (const auto& [name, icon, weight] : games) {
        // The reader expects the tag spelled Pacakge. The store page is opened from it, so game
        // "a" leads to com.zk.a.
        xml += "<Game><Name>" + name + "</Name><Pacakge>com.zk." + name + "</Pacakge><Icon>" + icon + "</Icon>";
        // Without a base the list names no address, and there is nothing to download.
        if (!base.empty()) xml += "<IconURL>" + base + "/" + name + ".png</IconURL>";
        xml += "<Image>P" + name + "</Image><Weight>" + weight + "</Weight></Game>";
    }
    return xml + "</Games></GamesConfig>";
}

// The real default icon, 16 pixels wide, serves as the small picture throughout; the large one
// used further down is told from it by width. A file that cannot be opened would give an empty
// string.
std::string pngBytes() {
    std::ifstream in(fs::path(ZK_ASSETS) / "resources" / "SelfAds" / "Image" / "DefaultIcon.png", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Lays out an asset folder with two icons, the real templates and an empty list, so the manager
// can start in each test. The helpers replace the shipped or the cached list.
class SelfAdsTest : public sdktest::SdkTest {
protected:
    SelfAdsTest() : png(pngBytes()) {
        fs::create_directories(dir / "assets" / "resources" / "SelfAds" / "Image");
        // IconA is the default icon under a second name, so a shipped game can name a resource
        // that exists.
        for (const char* name : {"DefaultIcon", "IconA"})
            std::ofstream(dir / "assets" / "resources" / "SelfAds" / "Image" / (std::string(name) + ".png"),
                          std::ios::binary)
                << png;
        for (const char* t : {"BtnSelfAds.template.json", "SelfAdsCanvas.template.json"})
            fs::copy_file(fs::path(ZK_ASSETS) / "resources" / "SelfAds" / t,
                          dir / "assets" / "resources" / "SelfAds" / t);
        // Every copy of the game ships a list; this one promotes nothing.
        shipped("<GamesConfig><Version>1</Version><Games/></GamesConfig>");
    }
    void shipped(const std::string& text) {
        writeAsset("resources/SelfAds/SelfAds.xml", text);
        // Resources are kept once loaded, so a rewritten list would go unnoticed without this.
        engine::Resources::clearCache();
    }
    void cached(const std::string& text) {
        // A fatal assertion needs a void function and leaves only this helper, not the test that
        // called it.
        ASSERT_TRUE(engine::Files::writeCacheFile(cachePath(SelfAdsMgr::RemoteSelfAdsXMLData), text));
    }
    static std::string cachePath(const std::string& name) { return ZkSDK::Tools::SdkTools::PathForFile(name); }
    // Where a remote game's picture of that file name is kept.
    static std::string picturePath(const std::string& name) {
        // The file name is made of the kind, a dot and the picture's name, which sets pictures
        // apart from the list's own file in the same folder.
        return engine::Files::cacheFile(ZkSDK::SelfAds::SelfAd::PictureKind, name).generic_string();
    }
    static std::vector<std::string> names(const std::vector<SelfAd>& list) {
        std::vector<std::string> n;
        for (const auto& ad : list) n.push_back(ad.Name);
        return n;
    }
    SelfAdsMgr& mgr() { return SelfAdsMgr::Instance(); }
    // The pictures asked for so far, decoded and handed over in a frame.
    void handOver() {
        // The dispatcher has to exist before the frames run, since decoded pictures come back
        // through it. Waiting for the decoder first makes sure that they are ready by then.
        ZkSDK::Tools::MainThreadDispatcher::Instance();
        ZkSDK::Tools::PictureDecoder::WaitIdle();
        frame();
        frame();
    }

    const std::string png;
};

TEST_F(SelfAdsTest, WeightRangesRunOverTheShippedThenTheRemoteGames) {
    shipped(listText(1, {{"a", "IconA", "10"}, {"b", "IconA", "30"}}));
    cached(listText(4, {{"c", "c.png", "60"}}));
    const auto& local = mgr().SelfAdsList();
    const auto& remote = mgr().RemoteSelfAdsList();
    ASSERT_EQ(names(local), (std::vector<std::string>{"a", "b"}));
    ASSERT_EQ(names(remote), (std::vector<std::string>{"c"}));
    // Each range starts where the previous one ends, across both lists: a covers 0 to 10, b 10 to
    // 40, and the remote c goes on from 40 to 100. The end of the last range is the total.
    EXPECT_EQ(std::make_pair(local[1].WeightStart, local[1].WeightEnd), std::make_pair(10.0f, 40.0f));
    EXPECT_EQ(std::make_pair(remote[0].WeightStart, remote[0].WeightEnd), std::make_pair(40.0f, 100.0f));
    EXPECT_TRUE(remote[0].IsRemote);
    EXPECT_FALSE(local[0].IsRemote);
    EXPECT_EQ(mgr().TotalWeight(), 100.0f);
    EXPECT_TRUE(
        log.contains("SelfAds: Local Game:  ,SelfAds: Name: a ,SelfAds: Pacakge: com.zk.a ,SelfAds: Icon: "
                     "IconA ,SelfAds: Image: Pa ,SelfAds: Weight: 10"));
    // Draws land inside the scale: every pick is one of the games.
    for (int i = 0; i < 50; ++i) ASSERT_TRUE(mgr().GetSelfAd().has_value());
    // The fifty draws add no event; only the start-up has reported.
    EXPECT_EQ(ZkSDK::Analytics::Analytics::EventList(),
              (std::vector<std::string>{"InitSDK_InitSelfAds", "InitSDK_InitSelfAds_Success"}));
}

TEST_F(SelfAdsTest, PicksFollowTheIntegerDrawOverTheWeights) {
    struct Case {
        const char* name;
        std::string list;
        std::optional<std::string> always;  // the only game ever picked
    };
    // The draw is a whole number below the total. Weights 0.5 and 0.5 add up to 1, so only 0 can
    // come up, and it lies in a's range from 0 to 0.5. With weights 0 and 7 the first range is
    // empty, and the draws 0 to 6 all fall to b.
    const std::vector<Case> cases = {
        {"a total of 1 draws 0: the first game only", listText(1, {{"a", "IconA", "0.5"}, {"b", "IconA", "0.5"}}), "a"},
        {"a game of weight 0 is never hit", listText(1, {{"z", "IconA", "0"}, {"b", "IconA", "7"}}), "b"},
        {"a comment in Games is a game of weight 0",
         "<GamesConfig><Version>1</Version><Games><!-- x --><G><Name>b</Name><Weight>3</Weight></G></Games>"
         "</GamesConfig>",
         "b"},
        {"all weights 0 fall back to the first game", listText(1, {{"a", "IconA", "0"}, {"b", "IconA", "0"}}), "a"},
        {"no games, no pick", "<GamesConfig><Games/></GamesConfig>", std::nullopt},
    };
    for (const auto& c : cases) {
        shipped(c.list);
        // Repeated because a wrong pick may turn up for only some of the draws.
        for (int i = 0; i < 20; ++i) {
            auto ad = mgr().GetSelfAd();
            ASSERT_EQ(ad.has_value(), c.always.has_value()) << c.name;
            if (ad) {
                ASSERT_EQ(ad->Name, *c.always) << c.name;
            }
        }
        // The next mgr() call then builds a new manager, which reads the list written for the next
        // row.
        world.destroyImmediate(mgr().object());
    }
}

TEST_F(SelfAdsTest, ABadListKeepsTheGamesBeforeTheFaultAndIsReported) {
    shipped(
        "<GamesConfig><Games><G><Name>a</Name><Weight>1</Weight></G><G><Name>b</Name><Weight>lots</Weight></G>"
        "</Games></GamesConfig>");
    // Cut off in the middle, so no game can be read from it and the remote list stays empty.
    cached("<GamesConfig><Games>");
    EXPECT_EQ(names(mgr().SelfAdsList()), (std::vector<std::string>{"a"}));
    EXPECT_TRUE(mgr().RemoteSelfAdsList().empty());
    // Each fault gives a general event and one naming the error type, the shipped list first. A
    // list that cannot be read to its end does not fail the start-up, which still closes with
    // Success.
    EXPECT_EQ(ZkSDK::Analytics::Analytics::EventList(),
              (std::vector<std::string>{
                  "InitSDK_InitSelfAds", "SelfAds_ParsingXMLData_Failed",
                  "SelfAds_ParsingXMLData_Failed_ZkSDK.SelfAds.FormatError", "SelfAds_ParsingXMLData_Failed",
                  "SelfAds_ParsingXMLData_Failed_ZkSDK.SelfAds.XmlError", "InitSDK_InitSelfAds_Success"}));
    EXPECT_TRUE(log.containsPart("SelfAds: Weight \"lots\" is not a number"));
}

// A game installed without its shipped list fails the start-up: reported once, never as a success,
// and the steps after it (the cached remote list) do not run.
TEST_F(SelfAdsTest, AMissingShippedListFailsTheStartUpAndIsReported) {
    fs::remove(dir / "assets" / "resources" / "SelfAds" / "SelfAds.xml");
    engine::Resources::clearCache();
    cached(listText(4, {{"c", "c.png", "60"}}));
    EXPECT_TRUE(mgr().SelfAdsList().empty());
    EXPECT_TRUE(mgr().RemoteSelfAdsList().empty());
    EXPECT_FALSE(mgr().GetSelfAd());
    EXPECT_EQ(ZkSDK::Analytics::Analytics::EventList(),
              (std::vector<std::string>{"InitSDK_InitSelfAds", "InitSDK_InitSelfAds_Failed",
                                        "InitSDK_InitSelfAds_Failed_ZkSDK.SelfAds.MissingResource"}));
    EXPECT_TRUE(log.containsPart("SelfAds: Init Error: no text resource \"SelfAds/SelfAds\""));
}

// A weight is drawn over as a whole number: one that is not a finite number
// from 0 to a million refuses the list from that game on, named.
TEST_F(SelfAdsTest, WeightsThatWouldBreakTheDrawAreRefused) {
    // Raised with each offer: one with the version already held would be ignored, and its weight
    // never looked at.
    int version = 1;
    // Not only infinities and nan are refused: -1 lies below the range, while 1e7 and 3.4e38 are
    // finite but above a million.
    for (const char* weight : {"inf", "-inf", "nan", "-1", "1e7", "3.4e38"}) {
        SCOPED_TRACE(weight);
        engine::LogCapture capture;
        mgr().HandleRemoteSelfGamesConfig(listText(version++, {{"a", "a.png", "5"}, {"b", "b.png", weight}}));
        EXPECT_EQ(names(mgr().RemoteSelfAdsList()), (std::vector<std::string>{"a"}));
        EXPECT_TRUE(
            capture.containsPart("SelfAds: Weight \"" + std::string(weight) + "\" is not a number from 0 to 1000000"));
        ASSERT_TRUE(mgr().GetSelfAd());
        // The fixture's shipped list is empty, so the one game kept from before the fault is the
        // only possible pick.
        EXPECT_EQ(mgr().GetSelfAd()->Name, "a");
    }
}

TEST_F(SelfAdsTest, OnlyANewerRemoteListReplacesTheCachedOne) {
    struct Case {
        const char* name;
        std::optional<std::string> cache;
        std::optional<std::string> offer;
        std::vector<std::string> remoteAfter;
    };
    const std::string v2 = listText(2, {{"old", "o.png", "5"}});
    // The first row shows that even version 0 wins when nothing is cached. After that the offer
    // needs a strictly higher version: 2 against 2 keeps the old list, 3 against 2 replaces it as
    // a whole.
    const std::vector<Case> cases = {
        {"nothing cached: any version wins", std::nullopt, listText(0, {{"new", "n.png", "5"}}), {"new"}},
        {"the same version is ignored", v2, listText(2, {{"new", "n.png", "5"}}), {"old"}},
        {"a higher version replaces",
         v2,
         listText(3, {{"new", "n.png", "5"}, {"new2", "n2.png", "5"}}),
         {"new", "new2"}},
        {"an offer without a readable version never replaces",
         v2,
         "<GamesConfig><Version>x</Version></GamesConfig>",
         {"old"}},
        {"a null offer does nothing", v2, std::nullopt, {"old"}},
    };
    for (const auto& c : cases) {
        std::error_code ec;
        fs::remove(cachePath(SelfAdsMgr::RemoteSelfAdsXMLData), ec);
        if (c.cache) cached(*c.cache);
        mgr().HandleRemoteSelfGamesConfig(c.offer);
        EXPECT_EQ(names(mgr().RemoteSelfAdsList()), c.remoteAfter) << c.name;
        // The cache holds the list in force, for the next start.
        const auto cacheText = engine::Files::readFile(cachePath(SelfAdsMgr::RemoteSelfAdsXMLData));
        // Games of an offer are named new..., so the first expected name tells whether the offer
        // won. Each row has to expect at least one game, because front() on an empty list is
        // undefined.
        const bool replaced = c.remoteAfter.front().starts_with("new");
        // The cache is compared as whole text: an accepted offer is stored unchanged, and a
        // refused one leaves the earlier file untouched.
        EXPECT_EQ(cacheText, replaced ? c.offer : c.cache) << c.name;
        world.destroyImmediate(mgr().object());
    }
    EXPECT_TRUE(log.contains("SelfAds: remoteSelfAdsXMLDataVersion: -1"));
}

// The more remote a name, the less it is trusted: pictures go to the cache
// folder under plain names only, fetched from a local server.
class SelfAdsDownloadTest : public SelfAdsTest {
protected:
    // The routes are set before the server starts. They cover a good picture, a 404, a transfer
    // that breaks off and one that does not finish while it is held.
    SelfAdsDownloadTest() {
        auto& http = local.server();
        http.Get("/good.png",
                 [this](const httplib::Request&, httplib::Response& r) { r.set_content(png, "image/png"); });
        http.Get("/missing.png", [](const httplib::Request&, httplib::Response& r) { r.status = 404; });
        // Half a picture: the promised length, then the connection is dropped.
        http.Get("/half.png", [this](const httplib::Request&, httplib::Response& r) {
            r.set_content_provider(png.size(), "image/png", [this](std::size_t, std::size_t, httplib::DataSink& sink) {
                sink.write(png.data(), png.size() / 2);
                // Returning false makes httplib give up the response, so the client receives fewer
                // bytes than the announced length.
                return false;
            });
        });
        http.Get("/stall.png", [this](const httplib::Request&, httplib::Response& r) {
            // Keeps the answer back, so the download stays open while the test looks at the
            // manager.
            local.hold();
            r.set_content(png, "image/png");
        });
        local.start();
        // No shipped games, so the games and draws seen in these tests come from the remote list.
        shipped(listText(1, {}));
    }
    std::string base() const { return local.base(); }
    // Frames until the manager's downloads have ended; the transfers run on
    // the HTTP thread, so this is bounded by wall time.
    void downloadsEnd() {
        // Steps frames for as long as the manager reports downloads. A failure here ends only this
        // helper; the calling test goes on.
        ASSERT_TRUE(testsupport::stepWhile([this] { frame(); }, [this] { return mgr().Downloading(); }))
            << "the downloads never ended";
    }

    // Declared in the derived class, so it is destroyed before the base's png, which its handlers
    // read.
    testsupport::LoopbackServer local;
};

// A list of thousands of games is cut to the bound, and pictures of games a
// newer list dropped leave the cache.
TEST_F(SelfAdsDownloadTest, AHugeListIsCutAndTheCacheKeepsOnlyWhatTheListNames) {
    // Written before the offer, as a leftover of an earlier list for the clean-up to find.
    ASSERT_TRUE(engine::Files::writeCacheFile(picturePath("dropped.png"), png));
    std::vector<std::tuple<std::string, std::string, std::string>> games;
    // The server has no route for these pictures, so the downloads end in errors. That is why the
    // number of files below is checked as an upper bound and not as an exact count.
    for (int i = 0; i < 3500; ++i) games.emplace_back("g" + std::to_string(i), "g" + std::to_string(i) + ".png", "1");
    mgr().HandleRemoteSelfGamesConfig(listText(1, games, base()));
    downloadsEnd();
    EXPECT_EQ(mgr().RemoteSelfAdsList().size(), 64u);
    EXPECT_TRUE(log.containsPart("the list names more than 64 games"));
    int files = 0;
    // The name "x" is only a means to reach the folder; no such picture is needed.
    for (const auto& e : fs::directory_iterator(fs::path(picturePath("x")).parent_path())) {
        ++files;
        EXPECT_NE(e.path().filename(), std::string(ZkSDK::SelfAds::SelfAd::PictureKind) + ".dropped.png");
    }
    EXPECT_LE(files, 64 + 1) << "the pictures and the list's own file";
}

TEST_F(SelfAdsDownloadTest, RemoteNamesThatAreNotPlainFileNamesSkipTheirGame) {
    const std::string offer = listText(
        1,
        {{"good", "good.png", "1"}, {"up", "../x", "1"}, {"root", "/x", "1"}, {"sub", "a/b", "1"}, {"empty", "", "1"}},
        base());
    // A bad name costs only its own game. This differs from a bad weight, which ends the reading
    // of the list at that point.
    mgr().HandleRemoteSelfGamesConfig(offer);
    EXPECT_EQ(names(mgr().RemoteSelfAdsList()), (std::vector<std::string>{"good"}));
    for (const char* name : {"up", "root", "sub", "empty"})
        EXPECT_TRUE(log.containsPart("SelfAds: skipped remote game \"" + std::string(name) + "\"")) << name;
    downloadsEnd();
    EXPECT_EQ(engine::Files::readFile(picturePath("good.png")), png);
    // Joined to the cache folder, "../x" would have ended up here, one level above it.
    EXPECT_FALSE(fs::exists(dir / "data" / "x"));
    EXPECT_FALSE(fs::exists(dir / "x"));
    // The downloaded icon is the game's picture once decoded.
    auto& image = world.createObject("Icon").addComponent<engine::CanvasRawImage>();
    mgr().RemoteSelfAdsList()[0].ShowIcon(image);
    handOver();
    ASSERT_TRUE(image.texture);
    EXPECT_EQ(image.texture->width(), 16);
}

TEST_F(SelfAdsDownloadTest, AFailedDownloadWritesNothingAndTheDefaultPictureShows) {
    // One transfer is refused outright and the other breaks off halfway. Neither may leave a file,
    // since a partial picture under the final name would pass for a finished one.
    for (const char* path : {"missing", "half"}) {
        mgr().HandleRemoteSelfGamesConfig(listText(1, {{path, std::string(path) + ".png", "1"}}, base()));
        downloadsEnd();
        EXPECT_FALSE(fs::exists(picturePath(std::string(path) + ".png"))) << path;
        EXPECT_TRUE(log.containsPart("HttpDownload Error: ")) << path;
        // The fallback picture stands in.
        auto& image = world.createObject("Icon").addComponent<engine::CanvasRawImage>();
        mgr().RemoteSelfAdsList()[0].ShowIcon(image);
        // The fallback is set within ShowIcon itself, so no frame has to pass before there is a
        // texture.
        ASSERT_TRUE(image.texture) << path;
        world.destroyImmediate(mgr().object());
        // Both rounds offer version 1. If this round's list stayed in the cache, the next offer
        // would be ignored as not newer.
        fs::remove(cachePath(SelfAdsMgr::RemoteSelfAdsXMLData));
    }
}

TEST_F(SelfAdsDownloadTest, AStalledDownloadLeavesTheListInUseAndNoFile) {
    mgr().HandleRemoteSelfGamesConfig(listText(1, {{"stall", "stall.png", "1"}}, base()));
    // A fixed number of frames, because waiting for the end would not succeed while the server
    // holds the picture back.
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_TRUE(mgr().Downloading());
    // A game can be drawn as soon as its list is accepted; it does not wait for its picture.
    EXPECT_EQ(mgr().GetSelfAd()->Name, "stall");
    EXPECT_FALSE(fs::exists(picturePath("stall.png")));
    auto& image = world.createObject("Icon").addComponent<engine::CanvasRawImage>();
    mgr().RemoteSelfAdsList()[0].ShowIcon(image);
    ASSERT_TRUE(image.texture);  // the default icon meanwhile
}

// Promotion pictures as a list of 64 games can send them: 10 KB on the wire,
// 8 MiB each decoded. The main thread shows the default at once and decodes
// none of them; those decoded are held within the budget, the rest show the
// default, and a picture let go makes room for another.
TEST_F(SelfAdsTest, LargePromotionPicturesAreDecodedOffTheMainThreadWithinABudget) {
    // The large picture is kept beside this source file, not among the game's assets, so it is
    // found through __FILE__.
    std::ifstream in(fs::path(__FILE__).parent_path() / "promotion_2048x1024.png", std::ios::binary);
    const std::string large{std::istreambuf_iterator<char>(in), {}};
    ASSERT_LT(large.size(), 16u << 10);
    using ZkSDK::Tools::PictureDecoder;
    // 2048 by 1024 pixels at 4 bytes each make 8,388,608 bytes, or 8 MiB. All 64 pictures together
    // would need 512 MiB.
    constexpr std::size_t kDecoded = 2048u * 1024 * 4;
    std::vector<engine::CanvasRawImage*> images;
    for (int i = 0; i < 64; ++i) {
        const std::string name = "big" + std::to_string(i) + ".png";
        // Put straight into the cache, so the test is about decoding alone and no download is
        // involved.
        ASSERT_TRUE(engine::Files::writeCacheFile(picturePath(name), large));
        images.push_back(&world.createObject("Image" + std::to_string(i)).addComponent<engine::CanvasRawImage>());
        SelfAd::ShowSprite(*images.back(), true, name, SelfAd::DefaultIcon);
        ASSERT_TRUE(images.back()->texture);
        EXPECT_EQ(images.back()->texture->width(), 16) << "the default stands in; nothing decoded here";
    }
    handOver();
    std::size_t shown = 0;
    for (auto* image : images) shown += image->texture->width() == 2048 ? 1 : 0;
    // A budget of 64 MiB divided by 8 MiB allows 8 pictures at full size; the other 56 images keep
    // the default.
    EXPECT_EQ(shown, PictureDecoder::BudgetBytes / kDecoded);
    EXPECT_LE(PictureDecoder::HeldBytes(), PictureDecoder::BudgetBytes);
    EXPECT_TRUE(log.containsPart("(the promotion pictures held take 64 MiB of their 64 MiB)"));

    // Images own their share of a texture, and the budget counts what is still held. Dropping the
    // last reference gives the bytes back at once, without a frame.
    for (auto* image : images) image->texture = nullptr;
    EXPECT_EQ(PictureDecoder::HeldBytes(), 0u);
    SelfAd::ShowSprite(*images[0], true, "big63.png", SelfAd::DefaultIcon);
    handOver();
    EXPECT_EQ(images[0]->texture->width(), 2048);
}

TEST(SdkSelfAdsAnchor, IconsKeepTheirDesignDistanceFromTheNearestEdges) {
    struct Case {
        float x, y;
        int w, h;
        // The vertical word followed by the horizontal one, as joined in the check below.
        std::string words;
        AnchorPresets preset;
        float offsetX, offsetY;
    };
    using P = AnchorPresets;
    // Positions are measured from the centre of a 1280 by 720 design, whose edges lie 640 and 360
    // away. An x of -580 is therefore 60 from the left edge and a y of -180 is 180 from the
    // bottom. Offsets point inwards, so an icon at the top right gets negative ones: 580 - 640 is
    // -60. The screen's real size does not scale them, as the first two rows show.
    const Case cases[] = {
        {-580, -180, 1280, 720, "BottomLeft", P::BottomLeft, 60, 180},  // the main menu's icon
        {-580, -180, 1920, 1080, "BottomLeft", P::BottomLeft, 60, 180},
        {580, 300, 800, 480, "TopRight", P::TopRight, -60, -60},
        {0, 0, 1920, 1080, "MiddleCenter", P::MiddleCenter, 0, 0},
        {0, -300, 800, 480, "BottomCenter", P::BottonCenter, 0, 60},
        {240, 0, 800, 480, "MiddleCenter", P::MiddleCenter, 0, 0},  // lands on the centre line
    };
    for (const auto& c : cases) {
        auto a = SdkSelfAds::AnchorFor({c.x, c.y}, c.w, c.h);
        EXPECT_EQ(std::string(a.vertical) + a.horizontal, c.words) << c.x << "," << c.y << " on " << c.w;
        EXPECT_EQ(a.preset, c.preset) << c.words;
        EXPECT_EQ(a.offsetX, c.offsetX) << c.x << " on " << c.w;
        EXPECT_EQ(a.offsetY, c.offsetY) << c.y << " on " << c.h;
    }
}

TEST_F(SelfAdsTest, APromoIconShowsAGameAndATapOpensItsStorePage) {
    shipped(listText(1, {{"a", "IconA", "1"}}));
    engine::Device::setScreenSize(1920, 1080);
    auto& canvas = world.createObject("Canvas");
    canvas.addComponent<engine::Canvas>();
    SdkSelfAds* icon = mgr().ShowSelfAdIcon({-580, -180, 0}, &canvas, {1, 1, 1}, 10);
    ASSERT_TRUE(icon);
    auto* rect = icon->object().getComponent<engine::CanvasRect>();
    // The bottom left anchor with the offsets 60 and 180, the same result the anchor table gives
    // for this position.
    EXPECT_EQ(rect->anchorMin, (engine::Vec2{0, 0}));
    EXPECT_EQ(rect->anchoredPosition, (engine::Vec2{60, 180}));
    ASSERT_TRUE(icon->Shown());
    auto* img = icon->object().findChild("ImgIcon")->getComponent<engine::CanvasRawImage>();
    EXPECT_TRUE(img->texture);
    icon->object().getComponent<engine::UiButton>()->click();
    // No store app is installed on this phone, so the tap takes the URL route and starts no
    // intent.
    EXPECT_EQ(android->openedUrls(), (std::vector<std::string>{"market://details?id=com.zk.a"}));
}

// A screen builds its icon before it is shown (the store's canvas at the start):
// nothing is wrong, so no warning is given; the icon shows no game.
TEST_F(SelfAdsTest, AnIconOnAHiddenScreenIsNoFault) {
    shipped(listText(1, {{"a", "IconA", "1"}}));
    auto& canvas = world.createObject("Canvas");
    canvas.addComponent<engine::Canvas>();
    // Hidden before the icon is made, so the icon never becomes active in this test.
    canvas.setActive(false);
    SdkSelfAds* icon = mgr().ShowSelfAdIcon({0, 0, 0}, &canvas, {1, 1, 1}, 10);
    ASSERT_TRUE(icon);
    // Levels are ordered, so this admits everything below Warning.
    for (const engine::LogLine& l : log.lines()) EXPECT_LT(l.level, engine::LogLevel::Warning) << l.text;
    EXPECT_FALSE(icon->Shown());
}

TEST_F(SelfAdsTest, NoIconWithAdsRemovedAndATapOnNoGameDoesNothing) {
    // The game has a weight and can be drawn, but names no package, which leaves the tap without a
    // page to open.
    shipped("<GamesConfig><Games><G><Name>nopackage</Name><Weight>1</Weight></G></Games></GamesConfig>");
    auto& canvas = world.createObject("Canvas");
    canvas.addComponent<engine::Canvas>();
    SdkSelfAds* icon = mgr().ShowSelfAdIcon({0, 0, 0}, &canvas, {1, 1, 1}, 10);
    ASSERT_TRUE(icon);
    icon->object().getComponent<engine::UiButton>()->click();  // a game without a package
    EXPECT_TRUE(android->startedIntents().empty());
    EXPECT_TRUE(android->openedUrls().empty());

    ZkSDK::Ad::AdMgr::Instance().SetRemoveAds();
    // With ads removed the result is null and not a hidden icon, so a caller has to check it
    // before use.
    EXPECT_EQ(mgr().ShowSelfAdIcon({0, 0, 0}, &canvas, {1, 1, 1}, 10), nullptr);
}

TEST_F(SelfAdsTest, TheMoreGamesPanelFitsTheScreenShowsTwoGamesAndCloses) {
    struct Case {
        int w, h;
        const char* panel;
        float match;
        bool width;
    };
    // A landscape screen expects the horizontal panel, match 1 and the width flag off; a portrait
    // screen turns all three round.
    const Case cases[] = {
        {1920, 1080, SelfAdsMgr::MoreSelfAdsPanelHorizontal, 1, false},
        {1080, 1920, SelfAdsMgr::MoreSelfAdsPanelVertical, 0, true},
    };
    shipped(listText(1, {{"a", "IconA", "1"}}));
    for (const auto& c : cases) {
        engine::ProcessState::resetAll();  // the panel is chosen once per process
        engine::Resources::clearCache();
        engine::Device::setScreenSize(c.w, c.h);
        // The same setting that suppresses icons; the panel has to ignore it.
        ZkSDK::Ad::AdMgr::Instance().SetRemoveAds();  // the panel opens all the same
        mgr().ShowMoreSelfAd(false, 10);
        auto* panel = mgr().Panel();
        ASSERT_TRUE(panel) << c.w;
        EXPECT_EQ(panel->object().name(), c.panel);
        EXPECT_TRUE(panel->object().activeInHierarchy());
        EXPECT_EQ(panel->object().parent()->getComponent<engine::CanvasScaler>()->match(), c.match) << c.w;
        EXPECT_EQ(ZkSDK::SelfAds::Adaptations::Width, c.width) << c.w;
        ASSERT_TRUE(panel->ImageSelfAd1() && panel->ImageSelfAd2() && panel->IconSelfAd());
        EXPECT_FALSE(panel->object().findChild("ImgBg/BtnExit")->activeSelf());
        // The list holds a single game, so both large pictures and the icon promote it, and the
        // second button opens the page of com.zk.a as well.
        panel->object().findChild("ImgBg/BtnGame2")->getComponent<engine::UiButton>()->click();
        EXPECT_EQ(android->openedUrls().back(), "market://details?id=com.zk.a");
        panel->object().findChild("BtnClose")->getComponent<engine::UiButton>()->click();
        // Closing deactivates the canvas above the panel and destroys nothing, which is why the
        // canvas is removed by hand before the next round.
        EXPECT_FALSE(panel->object().parent()->activeSelf());
        world.destroyImmediate(*panel->object().parent());
        world.destroyImmediate(mgr().object());
    }
}

}  // namespace
