/*
 * Runs the promotion overlay against a loopback server that plays both the list service and the
 * picture host. A JSON reply carries an XML list; AdsWL parses it into the shared gameWLManager
 * and caches it, the pictures are downloaded to their own cache files, decoded off the main thread
 * and handed over in later frames, and the overlay draws them as GUI items. Tests that need the
 * network set the reply before starting the overlay and settle it before checking. The others feed
 * XML straight to the parser and either clear the server address or step only a few frames.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "BridgeTest.h"
#include "bridge/AdsWL.h"
#include "bridge/FileManager.h"
#include "bridge/GameZk.h"
#include "bridge/ZkAds.h"
#include "engine/io/Device.h"
#include "engine/io/Files.h"
#include "engine/render/Texture.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/LoopbackServer.h"
#include "zksdk/tools/MainThreadDispatcher.h"
#include "zksdk/tools/PictureDecoder.h"

namespace fs = std::filesystem;

namespace {

// A real picture from the assets, 16 by 18 pixels, so that sizes and positions can be checked
// exactly. A file that cannot be opened gives an empty string.
std::string pngBytes() {
    std::ifstream in(engine::Files::assetDir() / "resources" / "SelfAds" / "Image" / "DefaultIcon.png",
                     std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// An entry of a list: package p, picture <base>/<p>.png, cache file <p>.png, then more elements.
std::string entry(const std::string& p, const std::string& base, const std::string& more = "") {
    return "<ad><name>" + p + "</name><package>com.zk." + p + "</package><img>" + base + "/" + p +
           ".png</img><filename>" + p + ".png</filename>" + more + "</ad>";
}
// Here the extra elements stand beside the ads element, so they set fields of the list, such as
// the row's positions, and not of one entry.
std::string list(int id, const std::string& ads, const std::string& more = "") {
    return "<game><id>" + std::to_string(id) + "</id><AdmobId>ca-app</AdmobId>" + more + "<ads>" + ads +
           "</ads></game>";
}
// Wraps the XML as a string inside the JSON answer; dump() escapes its quotes and line breaks. In
// these tests rc 0 brings a list to accept and rc 3 an error.
std::string reply(int rc, const std::string& xml) {
    return nlohmann::json{{"rc", rc}, {"msg", "ok"}, {"data", xml}}.dump();
}

class WhiteListTest : public bridgetest::BridgeTest {
protected:
    void SetUp() override {
        BridgeTest::SetUp();
        png = pngBytes();
        auto& http = local.server();
        // Keeps the body of each request and answers with whatever serve() set last, so the reply
        // has to be set before the overlay asks.
        http.Post(AdsWL::Path, [this](const httplib::Request& q, httplib::Response& r) {
            std::lock_guard lock(mutex);
            requests.push_back(q.body);
            r.set_content(answer, "application/json");
        });
        http.Get("/fail.png", [](const httplib::Request&, httplib::Response& r) { r.status = 500; });
        // Announces the full length but sends half and then returns false, which breaks the
        // transfer off: the client sees a picture cut short.
        http.Get("/half.png", [this](const httplib::Request&, httplib::Response& r) {
            r.set_content_provider(png.size(), "image/png", [this](std::size_t, std::size_t, httplib::DataSink& sink) {
                sink.write(png.data(), png.size() / 2);
                return false;
            });
        });
        // Hostile pictures: a small file announcing 4000 by 4000 pixels, one of
        // 2 MiB, and a redirect to plain HTTP elsewhere.
        http.Get("/huge.png", [this](const httplib::Request&, httplib::Response& r) {
            std::string huge = png;
            // In a PNG the width and height are 4-byte big-endian numbers at offsets 16 and 20,
            // after the 8-byte signature and the header chunk's length and type. The bytes 0x0fa0
            // are 4000, so the file claims 16,000,000 pixels without growing.
            for (int at : {16, 20}) huge.replace(at, 4, std::string("\0\0\x0f\xa0", 4));
            r.set_content(huge, "image/png");
        });
        http.Get("/fat.png", [this](const httplib::Request&, httplib::Response& r) {
            // The zeros follow a complete picture, so it is the size of the response that has to
            // get it refused, not a decoding error.
            r.set_content(png + std::string(2u << 20, '\0'), "image/png");
        });
        http.Get("/away.png", [](const httplib::Request&, httplib::Response& r) {
            r.set_redirect("http://promo.example/away.png");
        });
        // Matches any simple picture name. It is registered after the special ones because httplib
        // takes the first handler that matches; placed earlier, it would answer for them with a
        // good picture.
        http.Get(R"(/(\w+)\.png)",
                 [this](const httplib::Request&, httplib::Response& r) { r.set_content(png, "image/png"); });
        local.start();
        // Read once the server has started. This address is plain HTTP and is accepted on the
        // loopback host, while a plain address elsewhere is expected to fail.
        AdsWL::Server = local.base();
        // The size at which list positions and pictures are drawn unscaled; 1600 by 960 doubles
        // them.
        engine::Device::setScreenSize(800, 480);
    }
    std::string cachePath(const std::string& name) { return FileManager().PathForFile(name); }
    // Where an entry's picture of that file name is kept.
    std::string picturePath(const std::string& name) {
        return engine::Files::cacheFile(AdsWL::PictureKind, name).string();
    }
    // Frames until the overlay's request and downloads have ended (bounded by wall time).
    // The pictures asked for so far, decoded and handed over.
    void pictures() {
        // The order matters: the dispatcher exists before decoding is waited for, the decoder is
        // idle before the frames are stepped, and the textures are filled in by those frames.
        ZkSDK::Tools::MainThreadDispatcher::Instance();
        ZkSDK::Tools::PictureDecoder::WaitIdle();
        w().step(0.02f);
        w().step(0.02f);
    }
    void settle(ZkAds& overlay) {
        // One frame first, so that the overlay can start its routines; otherwise the wait could
        // find none running and end before the request was made.
        w().step(0.02f);
        // Both names are polled because the list request is followed by the picture downloads, and
        // the wait has to outlast the two of them.
        const bool ended = testsupport::stepWhile(
            [this] { w().step(0.02f); },
            [&overlay] { return overlay.isRoutineRunning("getAds") || overlay.isRoutineRunning("DownloadImg"); });
        w().step(0.02f);  // the GUI pass that reloads the pictures
        pictures();
        ASSERT_TRUE(ended);
    }
    ZkAds& startOverlay() {
        // The fallback pictures are set before the first frame is stepped. The component belongs
        // to its object in the world; callers hold just a reference.
        auto& o = w().createObject("ZkAds").addComponent<ZkAds>();
        o.gameImg = engine::Texture::fromColor(engine::Color::white(), 8, 8);
        o.gameClose = engine::Texture::fromColor(engine::Color::white(), 4, 4);
        return o;
    }
    std::vector<engine::GuiItem> drawn() { return w().system<engine::UiSystem>().guiItems(); }
    void tap(float x, float y) {
        // Callers give y from the top, as GUI rectangles do, while the UI system counts from the
        // bottom: at height 960, a tap at y 60 is passed on as 900. The frame after it lets the
        // GUI pass see the tap.
        w().system<engine::UiSystem>().tap({x, static_cast<float>(engine::Device::screenHeight()) - y});
        w().step(0.02f);
    }
    // Keeps the order of the list, which the parsing test relies on.
    std::vector<std::string> packages() {
        std::vector<std::string> p;
        for (const auto& g : AdsWL::gameWLManager.gameWLS) p.push_back(g.package);
        return p;
    }

    // The server's handler runs on its own thread: what it answers and what it
    // was asked are handed over under the mutex.
    void serve(std::string reply) {
        std::lock_guard lock(mutex);
        answer = std::move(reply);
    }
    std::vector<std::string> asked() {
        std::lock_guard lock(mutex);
        return requests;
    }
    std::mutex mutex;
    std::vector<std::string> requests;
    std::string answer;
    // Written in SetUp before the server starts and not changed after, so the handlers read it
    // without the mutex.
    std::string png;
    // Last, so that it stops (its threads joined) before what its handlers read goes.
    testsupport::LoopbackServer local;
};

TEST_F(WhiteListTest, FirstStartAsksWithNoVersionThenCachesTheListAndItsPictures) {
    serve(reply(0, list(7, entry("a", local.base()) + entry("b", local.base()))));
    android->setSystemLanguage(15);  // a phone set to German
    ZkAds& overlay = startOverlay();
    settle(overlay);
    const auto requests = asked();
    ASSERT_EQ(requests.size(), 1u);
    const auto request = nlohmann::json::parse(requests[0]);
    EXPECT_EQ(request["Language"], 15) << "the system's language";
    // With no cached list there is no version to report, and "-1" is sent as a string.
    EXPECT_EQ(request["AdsWLVersion"], "-1");
    EXPECT_EQ(request["PackageName"], GameZk::packageName);
    EXPECT_EQ(request["orientation"], "landscape");
    EXPECT_EQ(request["Test"], "False");
    // No cache yet: logged, start-up goes on, and a first start is no error.
    EXPECT_TRUE(log->containsPart("WL.wat"));
    for (const auto& line : log->lines()) {
        // The missing cache has to be mentioned, but at the Info level.
        if (line.text.find("WL.wat") != std::string::npos) {
            EXPECT_TRUE(line.level == engine::LogLevel::Info) << line.text;
        }
    }
    EXPECT_EQ(AdsWL::ret, 0);
    EXPECT_EQ(AdsWL::gameWLManager.id, 7);
    EXPECT_EQ(packages(), (std::vector<std::string>{"com.zk.a", "com.zk.b"}));
    EXPECT_TRUE(engine::Files::readFile(cachePath(AdsWL::CacheFile)).has_value());
    EXPECT_EQ(engine::Files::readFile(picturePath("a.png")), png);
    ASSERT_TRUE(AdsWL::gameWLManager.gameWLS[0].texture);
    EXPECT_EQ(AdsWL::gameWLManager.gameWLS[0].texture->width(), 16);  // 800 wide: scale 1
}

TEST_F(WhiteListTest, ListsAreReadFieldByFieldAndUnsafeEntriesAreSkipped) {
    const std::string base = "https://cdn.example";
    // Parsed directly, with no overlay and no server. Each bad entry breaks one rule, so the
    // reasons logged can be told apart, and the last one is a good entry with one unreadable
    // number.
    AdsWL::ParseWeaponsXml(
        list(3,
             entry("a", base) + entry("b", base) + entry("a", base, "<MenuShow>FALSE</MenuShow>") +
                 // The names and addresses a list must not carry.
                 "<ad><package>../x</package><img>https://c/x.png</img><filename>x</filename></ad>"
                 "<ad><package>com.zk.p</package><img>http://c/x.png</img><filename>x</filename></ad>"
                 "<ad><package>com.zk.q</package><img>https://c/x.png</img><filename>../x</filename></ad>"
                 "<ad><package>com.zk.r</package><img>https://c/x.png</img><filename>/x</filename></ad>"
                 "<ad><package>com.zk.s</package><img>https://c/x.png</img><filename>a/b</filename></ad>"
                 "<ad><package>com.zk.t</package><img>https://c/x.png</img><filename></filename></ad>"
                 "<ad><package>com.zk.u</package><img>https://c/x.png</img><filename>u</filename>"
                 "<showcount>many</showcount><adtype>1</adtype></ad>",
             "<MenuShowPos> 40 , 12 </MenuShowPos><StoreShowPos>40</StoreShowPos>"
             "<PlayShowPos>x,5</PlayShowPos>"));
    // A package held already is replaced and moves to the end.
    EXPECT_EQ(packages(), (std::vector<std::string>{"com.zk.b", "com.zk.a", "com.zk.u"}));
    // The later com.zk.a entry won, and its upper-case FALSE was read as false.
    EXPECT_FALSE(AdsWL::gameWLManager.gameWLS[1].bMenuShow);
    EXPECT_EQ(AdsWL::gameWLManager.gameWLS[2].showcount, 2);  // a bad value keeps its default
    EXPECT_EQ(AdsWL::gameWLManager.gameWLS[2].adtype, 1);
    // Spaces around the numbers are ignored.
    EXPECT_EQ(AdsWL::gameWLManager.menuShowPos, (engine::Vec2{40, 12}));
    // A position is read up to its first bad part: "40" sets x and leaves y at 410, while "x,5"
    // sets nothing, so its readable 5 is dropped too.
    EXPECT_EQ(AdsWL::gameWLManager.storeShowPos, (engine::Vec2{40, 410}));
    EXPECT_EQ(AdsWL::gameWLManager.playShowPos, (engine::Vec2{0, 410}));
    for (const char* why : {"package \"../x\"", "\"http://c/x.png\" is not HTTPS", "file name \"../x\"",
                            "file name \"/x\"", "file name \"a/b\"", "file name \"\""})
        EXPECT_TRUE(log->containsPart(why)) << why;
    // Unlike a bad entry, which is skipped, or a bad number in one, which keeps its default, a
    // list with an unreadable id or with broken XML is rejected as a whole by throwing.
    EXPECT_THROW(AdsWL::ParseWeaponsXml("<game><id>seven</id></game>"), std::runtime_error);
    EXPECT_THROW(AdsWL::ParseWeaponsXml("<game>"), std::runtime_error);
}

TEST_F(WhiteListTest, FailedRepliesAndDownloadsKeepTheCachedListAndPictures) {
    struct Case {
        const char* what;
        std::string answer;
        std::string server;
    };
    // The cached list has id 2 and names the two pictures whose downloads fail: one with status
    // 500, one cut off halfway.
    const std::string cachedList = list(2, entry("fail", local.base()) + entry("half", local.base()));
    // The first three get a reply that must be rejected; the last two never get one. The error
    // reply carries a well-formed list with id 9, so accepting it by mistake would show in the id.
    const std::vector<Case> cases = {
        {"an error code", reply(3, list(9, entry("n", local.base()))), local.base()},
        {"no JSON", "<html>", local.base()},
        {"a list that is not one", reply(0, "<game><id>x</id></game>"), local.base()},
        {"no server", "", "http://127.0.0.1:1"},
        {"a plain address", "", "http://wl.example"},
    };
    for (const auto& c : cases) {
        FileManager files;
        ASSERT_TRUE(files.SaveNativeFile(cachedList, cachePath(AdsWL::CacheFile)));
        ASSERT_TRUE(files.SaveNativeFile("OLD", picturePath("fail.png")));
        ASSERT_TRUE(files.SaveNativeFile("OLD", picturePath("half.png")));
        // Emptied for each case, so the id 2 found later must have been read from the cache file
        // in this pass.
        AdsWL::gameWLManager = {};
        serve(c.answer);
        AdsWL::Server = c.server;
        ZkAds& overlay = startOverlay();
        overlay.DownloadImg();  // the cached list's pictures fail to download
        settle(overlay);
        EXPECT_EQ(AdsWL::gameWLManager.id, 2) << c.what;
        EXPECT_EQ(engine::Files::readFile(cachePath(AdsWL::CacheFile)), cachedList) << c.what;
        EXPECT_EQ(engine::Files::readFile(picturePath("fail.png")), "OLD") << c.what;
        EXPECT_EQ(engine::Files::readFile(picturePath("half.png")), "OLD") << c.what;
        // Removed at once, so that the next case runs with its own overlay alone.
        w().destroyImmediate(overlay.object());
    }
}

TEST_F(WhiteListTest, WithNoServerSetTheListIsNotAskedForAndNoErrorBlamesTheAddress) {
    // Undoes the address set in SetUp, before the overlay's first frame could use it.
    AdsWL::Server.clear();
    ZkAds& overlay = startOverlay();
    settle(overlay);
    EXPECT_TRUE(asked().empty());
    EXPECT_TRUE(log->contains("AdsWL: no white-list server is set; the promotion list is not requested"));
    EXPECT_FALSE(log->containsPart("HTTPS"));
}

// A hostile list and picture server on the loopback host: pictures too large
// in bytes or pixels and a redirect off the rule are refused and none is
// kept; a picture named after the list's cache file stays apart from it; a
// list bigger than the bound is cut; pictures of dropped entries go.
TEST_F(WhiteListTest, HostileListsAndPicturesAreBoundedAndKeptApart) {
    // The special entries come first and the 70 plain ones after them, 74 in all against a bound
    // of 64, so the cut falls on plain ones. The fourth uses the name of the list's own cache file
    // for its picture.
    std::string ads = entry("huge", local.base()) + entry("fat", local.base()) + entry("away", local.base()) +
                      "<ad><package>com.zk.w</package><img>" + local.base() +
                      "/w.png</img>"
                      "<filename>WL.wat</filename></ad>";
    for (int i = 0; i < 70; ++i) ads += entry("g" + std::to_string(i), local.base());
    const std::string xml = list(5, ads);
    serve(reply(0, xml));
    FileManager files;
    // Saved before the overlay starts, under a name the new list does not mention, so the update
    // has to remove it.
    ASSERT_TRUE(files.SaveNativeFile(png, picturePath("dropped.png")));  // of an earlier list
    ZkAds& overlay = startOverlay();
    settle(overlay);

    // The cached file is the XML as received, all 74 entries included; the bound applies to the
    // entries held in memory. It also shows that the picture named WL.wat went to another file.
    EXPECT_EQ(engine::Files::readFile(cachePath(AdsWL::CacheFile)), xml) << "the list's cache file was overwritten";
    EXPECT_EQ(engine::Files::readFile(picturePath("WL.wat")), png);
    // A claim of 16,000,000 pixels is over the bound of 2,097,152, and the message shows that the
    // announced size was what got it refused.
    EXPECT_TRUE(log->containsPart("has more than 2097152 pixels"));
    // The picture with 2 MiB of padding is over the 1 MiB allowed for a response.
    EXPECT_TRUE(log->containsPart("response larger than 1048576 bytes"));
    EXPECT_TRUE(log->containsPart("redirect to http://promo.example/away.png refused"));
    EXPECT_FALSE(fs::exists(picturePath("fat.png")));
    EXPECT_FALSE(fs::exists(picturePath("away.png")));
    EXPECT_FALSE(fs::exists(picturePath("dropped.png")));
    EXPECT_EQ(AdsWL::gameWLManager.gameWLS.size(), 64u);
    EXPECT_TRUE(log->containsPart("the list names more than 64 games"));
    for (const GameWL& g : AdsWL::gameWLManager.gameWLS) {
        if (g.filename == "huge.png") {
            EXPECT_FALSE(g.texture) << "decoded past the bound";
        }
    }
    // Counts files by the picture prefix, so the list's cache file and anything else in the folder
    // are left out.
    int pictures = 0;
    for (const auto& e : fs::directory_iterator(fs::path(picturePath("x")).parent_path()))
        pictures += e.path().filename().string().starts_with(std::string(AdsWL::PictureKind) + ".") ? 1 : 0;
    EXPECT_LE(pictures, 64);
}

TEST_F(WhiteListTest, TheRowStandsWhereTheScreenStatePutsIt) {
    const std::string base = "https://cdn.example";
    // Three entries with different flags. Flags not given keep their defaults, which show an entry
    // in the menu and in play but not in the store or on exit.
    AdsWL::ParseWeaponsXml(list(1,
                                entry("menu", base) +
                                    entry("store", base,
                                          "<MenuShow>false</MenuShow><StoreShow>true</StoreShow>"
                                          "<PlayShow>false</PlayShow>") +
                                    entry("exit", base, "<MenuShow>false</MenuShow><ExitShow>true</ExitShow>"),
                                "<MenuShowPos>25,25</MenuShowPos><StoreShowPos>0,300</StoreShowPos>"
                                "<PlayShowPos>100,410</PlayShowPos><ExitShowPos>50,50</ExitShowPos>"));
    engine::Device::setScreenSize(1600, 960);  // scale 2 on both axes
    ZkAds& overlay = startOverlay();
    // Cleared before the first frame, so no request is made that could replace the list parsed
    // above.
    AdsWL::Server.clear();
    w().step(0.02f);
    struct Case {
        int state;
        std::vector<engine::Rect> buttons;  // fallback pictures, 120 wide at scale 2, 10 apart
    };
    // List positions are doubled: 25,25 becomes 50,50 and 100,410 becomes 200,820. PAUSE and
    // GAMEOVER share the play position and show two entries, the second at 200 + 120 + 10 = 330;
    // the store entry turns PlayShow off. MORE shows the store entry alone, at 0,600.
    const std::vector<Case> cases = {
        {GameStateZk::MENU, {{50, 50, 120, 120}}},
        {GameStateZk::EXIT, {{100, 100, 120, 120}}},
        {GameStateZk::PAUSE, {{200, 820, 120, 120}, {330, 820, 120, 120}}},
        {GameStateZk::GAMEOVER, {{200, 820, 120, 120}, {330, 820, 120, 120}}},
        {GameStateZk::MORE, {{0, 600, 120, 120}}},
    };
    for (const auto& c : cases) {
        GameZk::gameState = c.state;
        // The row is drawn anew each frame, so one step is enough for the new state to show.
        w().step(0.02f);
        std::vector<engine::Rect> buttons;
        for (const auto& item : drawn())
            if (item.kind == engine::GuiItem::Kind::Button) buttons.push_back(item.rect);
        // A fatal check, because the loop below indexes both lists by the same count.
        ASSERT_EQ(buttons.size(), c.buttons.size()) << c.state;
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            EXPECT_EQ(buttons[i].x, c.buttons[i].x) << c.state;
            EXPECT_EQ(buttons[i].y, c.buttons[i].y) << c.state;
            EXPECT_EQ(buttons[i].width, c.buttons[i].width) << c.state;
        }
    }
    GameZk::gameState = GameStateZk::MENU;
    w().step(0.02f);
    // Inside the menu button, which covers 50 to 170 on both axes.
    tap(60, 60);
    // The tap may open an address or start an intent; the sum asks for exactly one of the two.
    EXPECT_EQ(android->openedUrls().size() + android->startedIntents().size(), 1u);
    (void)overlay;
}

// A full list of large pictures, each 10 KB on the wire and 8 MiB decoded:
// the load returns before any is decoded, and those decoded stay within the
// promotion pictures' budget, the rest left to the row's default picture.
TEST_F(WhiteListTest, AFullListOfLargePicturesIsDecodedOffTheMainThreadWithinTheBudget) {
    // Found relative to this source file. At 2048 by 1024 the picture has 2,097,152 pixels,
    // exactly the bound, so it is still accepted; at four bytes a pixel that is 8 MiB.
    std::ifstream in(fs::path(__FILE__).parent_path().parent_path() / "zksdk" / "promotion_2048x1024.png",
                     std::ios::binary);
    const std::string large{std::istreambuf_iterator<char>(in), {}};
    // Stops here if the picture could not be read, since empty files would make the later counts
    // meaningless.
    ASSERT_FALSE(large.empty());
    FileManager files;
    std::string ads;
    for (int i = 0; i < 64; ++i) {
        ads += entry("g" + std::to_string(i), "https://c");
        // Stored under the names the list gives, so the pictures load from the cache without any
        // download.
        ASSERT_TRUE(files.SaveNativeFile(large, picturePath("g" + std::to_string(i) + ".png")));
    }
    AdsWL::ParseWeaponsXml(list(1, ads));
    ASSERT_EQ(AdsWL::gameWLManager.gameWLS.size(), 64u);
    startOverlay();
    // Starts the loading; no frame is stepped before the next check, so no texture may be set yet.
    AdsWL::gameWLManager.loadTextures();
    for (const GameWL& g : AdsWL::gameWLManager.gameWLS) EXPECT_FALSE(g.texture) << g.filename;
    pictures();
    std::size_t held = 0, decoded = 0;
    for (const GameWL& g : AdsWL::gameWLManager.gameWLS)
        if (g.texture) {
            ++decoded;
            held += g.texture->pixels().size();
        }
    // Eight pictures of 8 MiB come to 64 MiB, which the budget must hold, while the other 56 stay
    // without a texture.
    EXPECT_EQ(decoded, 8u);
    EXPECT_LE(held, ZkSDK::Tools::PictureDecoder::BudgetBytes);
}

TEST_F(WhiteListTest, TheFullScreenPromotionShowsAtMostItsCountAndNeverInPlay) {
    FileManager files;
    // Saved first, because loadTextures() below takes the picture from the cache.
    ASSERT_TRUE(files.SaveNativeFile(png, picturePath("full.png")));
    // One entry of type 1, shown full screen at most twice and at least 10 seconds apart.
    AdsWL::ParseWeaponsXml(list(1,
                                "<ad><adtype>1</adtype><package>com.zk.full</package><img>https://c/full.png</img>"
                                "<filename>full.png</filename><showinterval>10</showinterval><showcount>2</showcount>"
                                "</ad>"));
    AdsWL::Server.clear();
    ZkAds& overlay = startOverlay();
    AdsWL::gameWLManager.loadTextures();
    pictures();
    // Steps one frame and then looks for the entry's own texture among the items drawn, so each
    // call also moves time on by 0.02 s.
    auto showing = [&] {
        w().step(0.02f);
        for (const auto& item : drawn())
            if (item.kind == engine::GuiItem::Kind::Texture && item.texture == AdsWL::gameWLManager.gameWLS[0].texture)
                return true;
        return false;
    };
    // The close button: the picture's top-right corner, 16 by 18 centred on 800 by 480, close 45 by 46.
    auto close = [&] { tap(400 + 8 - 45 + 2, 240 - 9 + 2); };
    ASSERT_EQ(AdsWL::gameWLManager.gameWLS.size(), 1u);
    EXPECT_TRUE(showing());  // at once the first time
    // The centred picture spans x 392 to 408 and starts at y 231. The close button is 45 wide and
    // ends at the right edge, so it starts at 363, and the tap at 365,233 lands 2 pixels inside
    // it.
    close();
    EXPECT_FALSE(showing());
    for (int i = 0; i < 250; ++i) w().step(0.02f);  // 5 s: too soon
    EXPECT_FALSE(showing());
    GameZk::gameState = GameStateZk::GAMEPLAY;
    // Another 6 s, about 11 since the close: the interval of 10 has passed, so it is the GAMEPLAY
    // state that holds the picture back.
    for (int i = 0; i < 300; ++i) w().step(0.02f);  // past the interval, but in play
    EXPECT_FALSE(showing());
    GameZk::gameState = GameStateZk::MENU;
    // Shown in the first frame back in the menu, as the interval ran out during play.
    EXPECT_TRUE(showing());
    close();
    // 12 s, longer than the interval and in the menu, so what stops a third showing is the count.
    for (int i = 0; i < 600; ++i) w().step(0.02f);
    EXPECT_FALSE(showing());  // twice is its count
    EXPECT_EQ(AdsWL::gameWLManager.gameWLS[0].hasShowCount, 2);
    (void)overlay;
}

}  // namespace
