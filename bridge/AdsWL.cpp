/*
 * Fetches a list of games to promote and turns it into the entries and pictures an overlay draws.
 * getAds posts RequestJson and hands the body to getAdsRet, which reads the JSON envelope through
 * getRMD, then the XML inside it through ParseWeaponsXml, caches the XML, prunes old pictures and
 * starts the overlay's downloads. loadTextures is a separate step that decodes the cached picture
 * files into the entries. The list, the last reply and its code are static, so all AdsWL objects
 * work on the same ones. Text from outside passes through small parsers that leave their target
 * unchanged when they refuse it.
 */
#include "bridge/AdsWL.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <stdexcept>

#include "bridge/FileManager.h"
#include "bridge/GameZk.h"
#include "bridge/ZkAds.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/data/JsonReader.h"
#include "engine/io/Device.h"
#include "engine/io/Files.h"
#include "engine/net/Http.h"
#include "engine/render/Texture.h"
#include "platform/android/AndroidHost.h"
#include "zksdk/tools/HttpDownload.h"
#include "zksdk/tools/PictureDecoder.h"

using engine::Log;

std::string AdsWL::Server;
bool AdsWL::bTest = false;
int AdsWL::ret = -1;
RMD AdsWL::rmd;
GameWLManager AdsWL::gameWLManager;
bool AdsWL::bUpdateImageToBtn = false;

ZK_PROCESS_STATE_VALUES(AdsWL, AdsWL::Server, AdsWL::bTest, AdsWL::ret, AdsWL::rmd, AdsWL::gameWLManager,
                        AdsWL::bUpdateImageToBtn);

namespace {

// Both ends are inclusive, hence the + 1: for " 12\n" b is 1 and e is 2, so two characters are
// kept. Text of nothing but blanks gives an empty string.
std::string trim(std::string_view s) {
    auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string_view::npos) return {};
    auto e = s.find_last_not_of(" \t\r\n");
    return std::string(s.substr(b, e - b + 1));
}

// The whole trimmed text must be one int: " 25 " gives 25, while "12px", "+5", an empty text and a
// number too large for int are refused. On refusal out is not touched, so callers may ignore the
// result and keep the default they passed in.
bool parseInt(std::string_view text, int& out) {
    const std::string t = trim(text);
    int v = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (t.empty() || ec != std::errc() || end != t.data() + t.size()) return false;
    out = v;
    return true;
}

// Takes true and false in any letter case, since the list may write "True". Anything else, "1"
// included, returns false and leaves out at its earlier value.
bool parseBool(std::string_view text, bool& out) {
    std::string t = trim(text);
    // The unsigned char parameter matters: std::tolower is undefined for the negative values a
    // plain char can hold.
    std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return std::tolower(c); });
    if (t == "true") out = true;
    else if (t == "false") out = false;
    else return false;
    return true;
}

// "x, y": a piece that does not parse leaves the rest of the position as it was.
void parsePosition(std::string_view text, engine::Vec2& pos, const char* what) {
    // For "25, 410" the comma is at 2, so x reads "25" and y reads " 410", trimmed by parseInt.
    // Without a comma npos makes the first substr the whole text, and only x changes.
    const auto comma = text.find(',');
    int v = 0;
    if (!parseInt(text.substr(0, comma), v)) return;
    pos.x = static_cast<float>(v);
    if (comma != std::string_view::npos) {
        const auto rest = text.substr(comma + 1);
        // The second find cuts off anything after another comma, so "1,2,3" gives x 1 and y 2.
        if (parseInt(rest.substr(0, rest.find(',')), v)) pos.y = static_cast<float>(v);
    }
    Log::infof(what, ": ", pos.x, ", ", pos.y);
}

// A picture's reason to be refused, or "" when the entry may be taken.
std::string entryProblem(const GameWL& g) {
    // The first failing check names the reason, and an empty string means the entry passed. The
    // file name is checked here because PicturePath later builds a cache path from it.
    if (!AdsWL::IsPackageId(g.package)) return "package \"" + g.package + "\" is not a package id";
    if (!AdsWL::IsSecureAddress(g.img)) return "picture address \"" + g.img + "\" is not HTTPS";
    if (auto p = engine::Files::fileNameProblem(g.filename); !p.empty())
        return "file name \"" + g.filename + "\": " + p;
    return {};
}

}  // namespace

// The old entry must go before the new one is added, or erase_if would remove both. An updated
// game therefore moves to the end and counts as the newest when the list is cut.
void GameWLManager::addGameWL(GameWL gamewl) {
    std::erase_if(gameWLS, [&](const GameWL& g) { return g.package == gamewl.package; });
    gameWLS.push_back(std::move(gamewl));
    // With a bound of N and N + 1 entries, end minus N is the second entry, so just the first is
    // erased. The size test keeps that subtraction from reaching before begin on a shorter list.
    const auto most = static_cast<std::size_t>(ZkSDK::Tools::HttpDownload::MaxListEntries);
    if (gameWLS.size() > most) gameWLS.erase(gameWLS.begin(), gameWLS.end() - static_cast<std::ptrdiff_t>(most));
}

void GameWLManager::loadTextures() {
    // Decoded and scaled off the main thread; a later load's pictures replace
    // an earlier one's, which then go unused.
    static int loads = 0;  // every load of the process, so a reset list meets no earlier answer
    // The number marks this load's requests. An answer whose number is no longer the latest is
    // dropped, so a slow decode cannot overwrite a picture asked for later.
    const int load = ++loads;
    for (GameWL& g : gameWLS) {
        // The old picture is let go at once, so an entry has none until its new decode arrives,
        // and still none if that decode fails. Drawing code must expect a null texture.
        g.texture = nullptr;
        // The answer comes later, when the vector may have been changed or reallocated, so the
        // callback keeps the file name and looks the entry up again instead of holding a reference
        // to g.
        ZkSDK::Tools::PictureDecoder::Decode(
            AdsWL::PicturePath(g), "AdsWL: " + g.filename,
            [this, load, filename = g.filename](std::shared_ptr<engine::Texture> texture) {
                if (!texture || load != loads) return;
                for (GameWL& e : gameWLS)
                    if (e.filename == filename) {
                        Log::infof("gameWl.texture", texture->width(), ", ", texture->height());
                        e.texture = std::move(texture);
                        return;
                    }
            },
            [name = g.filename, xScale = ZkAds::xScale, yScale = ZkAds::yScale](engine::Texture& t) {
                // The scales were copied when the load began, so this work off the main thread
                // does not read the overlay's statics. Sizes are cut to whole pixels: a width of
                // 33 at scale 1.5 is 49.5 and becomes 49.
                t.name = name;
                t.resizeBilinear(static_cast<int>(static_cast<float>(t.width()) * xScale),
                                 static_cast<int>(static_cast<float>(t.height()) * yScale));
            });
    }
}

bool AdsWL::IsSecureAddress(const std::string& url) { return engine::Http::addressProblem(url).empty(); }

std::string AdsWL::PicturePath(const GameWL& g) { return engine::Files::cacheFile(PictureKind, g.filename).string(); }

// Walks the text part by part. For "a.b" the parts are "a" at 0 and "b" at 2, then start becomes 4
// and the loop ends with two parts. A lone "game" counts one part and is refused.
bool AdsWL::IsPackageId(const std::string& package) {
    int parts = 0;
    std::size_t start = 0;
    // The comparison includes size itself so that a trailing dot is seen: in "a." start becomes 2,
    // the part there is empty and the id is refused. An empty id fails the same way on the first
    // pass.
    while (start <= package.size()) {
        const std::size_t dot = std::min(package.find('.', start), package.size());
        const std::string_view part(package.data() + start, dot - start);
        if (part.empty() || !std::isalpha(static_cast<unsigned char>(part[0]))) return false;
        for (char c : part)
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
        ++parts;
        start = dot + 1;
    }
    return parts >= 2;
}

// A missing host and a failing call both fall through to English, so building a request never
// fails for want of a language.
int AdsWL::SystemLanguage() {
    try {
        if (auto host = platform::AndroidHost::current()) return host->systemLanguage();
    } catch (const std::exception& e) {
        Log::error(std::string("AdsWL: the system language: ") + e.what());
    }
    return kEnglish;
}

// AdsWLVersion is the id of the list held, "-1" before one has been read. Most values travel as
// text, but Language is a JSON number. Equal screen sides count as portrait.
std::string AdsWL::RequestJson() {
    const nlohmann::json request = {
        {"ServerVersion", "1"},
        {"AppVersion", "1"},
        {"ApiLevel", "16"},
        {"PackageName", GameZk::packageName},
        {"Language", SystemLanguage()},
        {"Platform", "Android"},
        {"AdsWLVersion", std::to_string(gameWLManager.id)},
        {"Test", bTest ? "True" : "False"},
        {"orientation", engine::Device::screenHeight() < engine::Device::screenWidth() ? "landscape" : "portrait"},
    };
    return request.dump();
}

engine::Routine AdsWL::getAds() {
    // Cleared first, so each early exit below leaves -1 and the previous request's code cannot
    // pass for this one's.
    ret = -1;
    const std::string url = Server + Path;
    // No server is the default set-up, not a fault: the list is simply not asked for.
    if (Server.empty()) {
        Log::info("AdsWL: no white-list server is set; the promotion list is not requested");
        co_return;
    }
    if (!IsSecureAddress(url)) {
        Log::error("AdsWL: the white-list address \"" + url + "\" is not HTTPS");
        co_return;
    }
    auto request = engine::Http::post(url, RequestJson(), {.timeoutSeconds = 30, .maxBytes = 1024 * 1024});
    co_await request;
    if (!request->isDone()) co_return;
    if (!request->ok()) {
        Log::error(request->error());
        co_return;
    }
    getAdsRet(request->body());
}

// Starts from a fresh RMD so that no field of an earlier reply survives into this one. The result
// is kept in the static rmd and also returned as a copy. Members read before a failure keep their
// values.
RMD AdsWL::getRMD(const std::string& postRet) {
    Log::info(postRet);
    rmd = RMD{};
    try {
        // The one reader's parse: a key given twice or a hostile depth is no reply either.
        const auto j = engine::JsonReader::parse(postRet);
        if (!j.is_object()) return rmd;
        if (auto it = j.find("rc"); it != j.end()) {
            int rc = -1;
            // Going through the text lets parseInt refuse a number outside int. A direct narrowing
            // could turn 4294967296 into 0, which would read as success; here rc stays -1.
            if (it->is_number_integer() && parseInt(it->dump(), rc)) rmd.setRc(rc);
        }
        if (auto it = j.find("msg"); it != j.end() && it->is_string()) rmd.setMsg(it->get<std::string>());
        if (auto it = j.find("data"); it != j.end()) rmd.setData(*it);
    } catch (const engine::DataError&) {
        // A reply that is not JSON reads as no reply.
    } catch (const nlohmann::json::exception&) {
        // Nor does one whose members are not what they claim.
    }
    return rmd;
}

void AdsWL::getAdsRet(const std::string& postRet) {
    RMD reply = getRMD(postRet);
    Log::infof("AdsWL: rc ", reply.rc, " msg ", reply.msg, " data ", reply.data.dump());
    // ret holds the service's own code and is set before the list is read, so 0 says the service
    // answered with success, not that its list was usable.
    ret = reply.rc;
    if (reply.rc != 0) return;
    try {
        if (!reply.data.is_string()) throw std::runtime_error("AdsWL: the reply's data is no list");
        const std::string xml = reply.data.get<std::string>();
        // Parsing comes before saving: a text that throws here is logged below and never replaces
        // the cached list.
        ParseWeaponsXml(xml);
        FileManager files;
        files.SaveNativeFile(xml, files.PathForFile(CacheFile));
        // Pictures of entries no longer listed go: the cache holds the list's own.
        std::vector<std::string> named;
        // The names come from the merged list, not from this reply alone, so the picture of an
        // entry kept from an earlier list stays too.
        for (const GameWL& g : gameWLManager.gameWLS) named.push_back(g.filename);
        engine::Files::pruneCache(PictureKind, named);
        if (ZkAds* overlay = ZkAds::zkAds.get()) overlay->DownloadImg();
    } catch (const std::exception& e) {
        Log::error(e.what());
    }
}

// Merges into the list already held: a package seen before is replaced through addGameWL, other
// entries stay, and positions the text leaves out keep their values.
void AdsWL::ParseWeaponsXml(const std::string& text) {
    pugi::xml_document doc;
    if (auto r = doc.load_string(text.c_str()); !r) throw std::runtime_error(std::string("AdsWL: ") + r.description());
    pugi::xml_node game = doc.child("game");
    if (!game) throw std::runtime_error("AdsWL: no game list");
    GameWLManager& m = gameWLManager;
    for (pugi::xml_node node : game.children()) {
        const std::string_view name = node.name();
        const std::string value = node.text().get();
        if (name == "id") {
            Log::info(value);
            if (!parseInt(value, m.id)) throw std::runtime_error("AdsWL: list id \"" + value + "\" is not a number");
        } else if (name == "MenuShowPos") parsePosition(value, m.menuShowPos, "MenuShowPos");
        else if (name == "StoreShowPos") parsePosition(value, m.storeShowPos, "StoreShowPos");
        else if (name == "PlayShowPos") parsePosition(value, m.playShowPos, "PlayShowPos");
        else if (name == "ExitShowPos") parsePosition(value, m.exitShowPos, "ExitShowPos");
        else if (name == "ads") {
            // Counts the entries read, refused ones included, so a list full of bad entries cannot
            // lengthen the work past the bound.
            int entries = 0;
            for (pugi::xml_node ad : node.children("ad")) {
                if (++entries > ZkSDK::Tools::HttpDownload::MaxListEntries) {
                    Log::error("AdsWL: the list names more than " +
                               std::to_string(ZkSDK::Tools::HttpDownload::MaxListEntries) +
                               " games; the rest are left out");
                    break;
                }
                GameWL g;
                // A missing child reads as empty text, which the parsers refuse, so the defaults
                // of GameWL stand: without showinterval it remains 180.
                parseInt(ad.child("adtype").text().get(), g.adtype);
                g.name = ad.child("name").text().get();
                g.package = ad.child("package").text().get();
                g.img = ad.child("img").text().get();
                g.filename = ad.child("filename").text().get();
                parseBool(ad.child("MenuShow").text().get(), g.bMenuShow);
                parseBool(ad.child("StoreShow").text().get(), g.bStoreShow);
                parseBool(ad.child("PlayShow").text().get(), g.bPlayShow);
                parseBool(ad.child("ExitShow").text().get(), g.bExitShow);
                parseInt(ad.child("showinterval").text().get(), g.showinterval);
                parseInt(ad.child("showcount").text().get(), g.showcount);
                // A refused entry is skipped alone and the rest of the list is still read. This
                // check must stay ahead of addGameWL, because later steps use the stored address
                // and file name.
                if (auto problem = entryProblem(g); !problem.empty()) {
                    Log::error("AdsWL: skipped entry \"" + g.name + "\": " + problem);
                    continue;
                }
                m.addGameWL(std::move(g));
            }
        } else if (node.type() == pugi::node_element && name != "ads") {
            Log::info(value);  // the ad networks' ids
        }
    }
}
