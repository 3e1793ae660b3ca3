/*
 * Keeps the shipped and the remote list of promoted games and draws games from them by weight.
 * Init reads the shipped list, then the cached remote one; HandleRemoteSelfGamesConfig later
 * replaces the remote list when a higher version arrives. Remote weight ranges carry on where the
 * shipped ones end, so both lists form one scale and the shipped list has to be read first. The
 * icon and the panel get callbacks into GetSelfAd instead of the lists, so their next pick follows
 * a list that has changed.
 */
#include "zksdk/selfads/SelfAdsMgr.h"

#include <pugixml.hpp>

#include <cctype>
#include <charconv>
#include <filesystem>
#include <new>
#include <random>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/data/AssetCheck.h"
#include "engine/data/DataError.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Resources.h"
#include "engine/data/Template.h"
#include "engine/io/Device.h"
#include "engine/io/Files.h"
#include "zksdk/EventEnums.h"
#include "zksdk/SDKMgr.h"
#include "zksdk/ad/AdMgr.h"
#include "zksdk/analytics/Analytics.h"
#include "zksdk/analytics/Word.h"
#include "zksdk/selfads/MoreSelfAdsPanel.h"
#include "zksdk/selfads/SdkSelfAds.h"
#include "zksdk/tools/FileMgr.h"
#include "zksdk/tools/HttpDownload.h"
#include "zksdk/tools/PersistentSingleton.h"
#include "zksdk/tools/SdkTools.h"

namespace ZkSDK::SelfAds {

using Analytics::Analytics;
using engine::Log;

ZK_REGISTER_COMPONENT(SelfAdsMgr)

engine::Handle<SelfAdsMgr> SelfAdsMgr::m_Instance;

ZK_PROCESS_STATE_VALUES(SelfAdsMgr, SelfAdsMgr::m_Instance);

namespace {

// A failure of a list's text, with the type name its analytics event ends in.
class ListError : public std::runtime_error {
public:
    // The pointer is kept, not the text, so type must outlive the exception; the throws here pass
    // string literals.
    ListError(const char* type, const std::string& message) : std::runtime_error(message), type_(type) {}
    std::string shortName() const { return type_; }
    std::string fullName() const { return std::string("ZkSDK.SelfAds.") + type_; }

private:
    const char* type_;
};

// The full type name of a failure that escaped the steps that report their own.
std::string failureTypeName(const std::exception& e) {
    // ShippedList's missing-resource failure comes this way: it is thrown while the argument for
    // ParsingXMLData is evaluated, before that method's own catch applies.
    if (const auto* list = dynamic_cast<const ListError*>(&e)) return list->fullName();
    if (dynamic_cast<const std::filesystem::filesystem_error*>(&e)) return "std.filesystem.filesystem_error";
    if (dynamic_cast<const std::bad_alloc*>(&e)) return "std.bad_alloc";
    return "std.exception";
}

// The caller owns doc because pugixml nodes point into it: it must stay alive for as long as nodes
// are read.
void loadList(pugi::xml_document& doc, const std::string& xmlData) {
    pugi::xml_parse_result r = doc.load_string(xmlData.c_str());
    if (!r) throw ListError("XmlError", std::string(r.description()) + " at offset " + std::to_string(r.offset));
}

// With at most MaxListEntries games, the total stays well inside an int.
constexpr float kMaxWeight = 1e6f;

float weightOf(const pugi::xml_node& game) {
    pugi::xml_node node = game.child("Weight");
    // A game without a Weight gets 0 and so an empty range that no draw can hit. A Weight node
    // with no text is different: it fails as not a number.
    if (!node) return 0;
    const std::string text = node.text().get();
    float w = 0;
    auto first = text.data(), last = text.data() + text.size();
    while (first < last && std::isspace(static_cast<unsigned char>(*first))) ++first;
    while (last > first && std::isspace(static_cast<unsigned char>(last[-1]))) --last;
    // from_chars skips no leading spaces, hence the trimming, and stops at the first foreign
    // character, so "5kg" is caught by end != last. It also reads "nan", which the negated range
    // test below refuses because both of its comparisons are false.
    auto [end, ec] = std::from_chars(first, last, w);
    if (ec != std::errc() || end != last) throw ListError("FormatError", "Weight \"" + text + "\" is not a number");
    // The weights add up to the range a random whole number is drawn from:
    // an infinite, negative or huge one would break the draw.
    if (!(w >= 0 && w <= kMaxWeight))
        throw ListError("FormatError", "Weight \"" + text + "\" is not a number from 0 to " +
                                           std::to_string(static_cast<int>(kMaxWeight)));
    return w;
}

// Hands the list's games to `add` in list order; a fault throws after the
// games before it were handed over.
void readGames(const std::string& xmlData, const std::function<void(SelfAd)>& add) {
    pugi::xml_document doc;
    // The comma expression makes sure the text is loaded before the path is looked up in doc.
    pugi::xml_node games = (loadList(doc, xmlData), doc).first_element_by_path(SelfAdsMgr::GamesConfigGamesPath);
    if (!games) throw ListError("MissingNode", std::string("no ") + SelfAdsMgr::GamesConfigGamesPath);
    int entries = 0;
    for (pugi::xml_node game : games.children()) {
        // Every child node counts, whatever its name. Going over the limit ends the loop without a
        // throw, so the caller still treats the list as read to its end.
        if (++entries > Tools::HttpDownload::MaxListEntries) {
            Log::error("SelfAds: the list names more than " + std::to_string(Tools::HttpDownload::MaxListEntries) +
                       " games; the rest are left out");
            break;
        }
        SelfAd ad;
        // A missing child gives an empty text in pugixml, not a fault; within a game only the
        // weight can throw.
        ad.Name = game.child("Name").text().get();
        ad.Pacakge = game.child("Pacakge").text().get();
        ad.Icon = game.child("Icon").text().get();
        ad.IconURL = game.child("IconURL").text().get();
        ad.Image = game.child("Image").text().get();
        ad.ImageURL = game.child("ImageURL").text().get();
        ad.Weight = weightOf(game);
        add(std::move(ad));
    }
}

// The asset check refuses a shipped list that the start-up would stop reading part-way.
const bool kValidatorAdded =
    (engine::AssetCheck::addValidator(std::string("resources/") + SelfAdsMgr::GameAdsXmlPath + ".xml",
                                      [](const std::string& file, const std::string& text) -> std::string {
                                          try {
                                              // The games are thrown away; what counts is whether
                                              // reading them throws.
                                              readGames(text, [](SelfAd) {});
                                              return "";
                                          } catch (const ListError& e) {
                                              return engine::DataError::format(file, "", "", e.what());
                                          }
                                      }),
     true);

std::string logLine(const char* head, const SelfAd& ad) {
    return std::string(head) + ad.Name + " ,SelfAds: Pacakge: " + ad.Pacakge + " ,SelfAds: Icon: " + ad.Icon +
           " ,SelfAds: Image: " + ad.Image + " ,SelfAds: Weight: " + ZkSDK::Analytics::numberText(ad.Weight);
}

// A remote game names its picture files itself: only a plain base name may
// become a cache file.
bool remoteNamesAreSound(const SelfAd& ad) {
    // One bad name drops the whole game, as both names are later turned into cache paths.
    for (const std::string* name : {&ad.Icon, &ad.Image}) {
        const std::string problem = engine::Files::fileNameProblem(*name);
        if (!problem.empty()) {
            Log::error("SelfAds: skipped remote game \"" + ad.Name + "\": picture name \"" + *name + "\": " + problem);
            return false;
        }
    }
    return true;
}

}  // namespace

SelfAdsMgr& SelfAdsMgr::Instance() { return Tools::persistentSingleton(m_Instance, "SelfAdsMgr"); }

void SelfAdsMgr::onCreate() { Init(); }

// A malformed list does not end in the catch below, since ParsingXMLData reports it and returns;
// the cached list is then still read. A missing shipped list does end there, and the cached one is
// skipped.
void SelfAdsMgr::Init() {
    Analytics::Event({EventType::InitSDK, InitSDKEnum::InitSelfAds});
    try {
        ParsingXMLData(ShippedList(), [this](SelfAd ad) {
            // Each range starts where the previous one ends: weights 10, 0 and 30 give [0, 10),
            // [10, 10) and [10, 40). This has to be set before push_back, while back() is still
            // the previous game.
            ad.WeightStart = selfAdsList_.empty() ? 0 : selfAdsList_.back().WeightEnd;
            ad.WeightEnd = ad.WeightStart + ad.Weight;
            Log::info(logLine("SelfAds: Local Game:  ,SelfAds: Name: ", ad));
            selfAdsList_.push_back(std::move(ad));
        });
        ParsingRemoteXMLData(ReadCache());
        Analytics::Event({EventType::InitSDK, InitSDKEnum::InitSelfAds, Result::Success});
    } catch (const std::exception& e) {
        // The manager goes on with the games read so far.
        Log::info(std::string("SelfAds: Init Error: ") + e.what());
        Analytics::Event({EventType::InitSDK, InitSDKEnum::InitSelfAds, Result::Failed, failureTypeName(e)}, {2});
    }
}

std::string SelfAdsMgr::ShippedList() {
    // Every copy of the game carries its list: without it the installed game
    // is incomplete, which the start-up reports as its failure.
    std::string error;
    auto list = std::dynamic_pointer_cast<engine::TextAsset>(
        engine::Resources::tryLoad(GameAdsXmlPath, typeid(engine::TextAsset), error));
    if (!list) throw ListError("MissingResource", error);
    return list->text;
}

std::optional<std::string> SelfAdsMgr::ReadCache() const {
    const std::string path = Tools::SdkTools::PathForFile(RemoteSelfAdsXMLData);
    std::error_code ec;
    // The error_code form of exists does not throw; a path that cannot be checked counts as
    // absent.
    if (path.empty() || !std::filesystem::exists(path, ec)) {
        // A first start has no cache yet: nothing is wrong.
        Log::info(std::string("SelfAds: ") + RemoteSelfAdsXMLData + " File Not Exist");
        return std::nullopt;
    }
    auto text = engine::Files::readFile(path);
    if (!text) Log::error("SelfAds: cannot read " + path);
    return text;
}

// Games are handed over as they are read, so those before a fault stay in the caller's list, while
// parseComplete runs only after a full read. For a remote list this means that a faulty text
// starts no downloads. Exceptions other than ListError pass on to the caller.
void SelfAdsMgr::ParsingXMLData(const std::optional<std::string>& xmlData,
                                const std::function<void(SelfAd)>& addSelfAdToList,
                                const std::function<void()>& parseComplete) {
    if (!xmlData) return;
    try {
        readGames(*xmlData, addSelfAdToList);
        if (parseComplete) parseComplete();
    } catch (const ListError& e) {
        Log::error(std::string("SelfAds: ") + e.what());
        Analytics::Event({EventType::SelfAds, SelfAdsEnum::ParsingXMLData, Result::Failed, e.fullName()}, {2});
    }
}

void SelfAdsMgr::ParsingRemoteXMLData(const std::optional<std::string>& xmlData) {
    if (!xmlData) return;
    // Cleared only once there is a text, so an absent one keeps the current games. The new list
    // replaces the old one and is not merged with it.
    remoteSelfAdsList_.clear();
    ParsingXMLData(
        xmlData,
        [this](SelfAd ad) {
            // Refused before a range is given out, so a skipped game leaves no gap on the weight
            // scale.
            if (!remoteNamesAreSound(ad)) return;
            // The first remote game starts at the end of the shipped list. With shipped games
            // ending at 40, remote weights 5 and 15 give [40, 45) and [45, 60).
            const std::vector<SelfAd>& before = remoteSelfAdsList_.empty() ? selfAdsList_ : remoteSelfAdsList_;
            ad.WeightStart = before.empty() ? 0 : before.back().WeightEnd;
            ad.WeightEnd = ad.WeightStart + ad.Weight;
            // Makes ShowSprite look for the pictures in the cache folder instead of the resources.
            ad.IsRemote = true;
            Log::info(logLine("SelfAds: Remote Game: ,SelfAds: Name: ", ad));
            remoteSelfAdsList_.push_back(std::move(ad));
        },
        [this] { DownloadRemoteData(); });
}

void SelfAdsMgr::DownloadRemoteData() {
    // Pictures of games the list no longer names go: the cache holds the current list's only.
    std::vector<std::string> named;
    // All names are gathered before pruning, so a picture that is still listed survives and
    // Download then finds it in place.
    for (const SelfAd& ad : remoteSelfAdsList_) named.insert(named.end(), {ad.Icon, ad.Image});
    engine::Files::pruneCache(SelfAd::PictureKind, named);
    for (const SelfAd& ad : remoteSelfAdsList_) {
        Download(ad.IconURL, ad.Icon);
        Download(ad.ImageURL, ad.Image);
    }
}

void SelfAdsMgr::Download(const std::string& url, const std::string& fileName) {
    const std::string path = SelfAd::PicturePath(fileName);
    std::error_code ec;
    // An existing file is kept without looking at the url, so a changed picture reaches the player
    // only under a new file name.
    if (url.empty() || path.empty() || std::filesystem::exists(path, ec)) return;
    // A failed download hands over nothing, so nothing is written and a
    // later list can try again; a good one replaces the file whole.
    startRoutine("DownloadRemoteData", Tools::HttpDownload().GetData(url, [path](std::optional<std::string> bytes) {
        // The callback has its own copy of path and does not touch the manager, as Download has
        // returned by the time the bytes arrive.
        if (bytes) Tools::FileMgr().SaveFile(*bytes, path);
    }));
}

// Gives -1 for an absent or unreadable list, so any version from 0 up wins over a missing cache.
int SelfAdsMgr::GetSelfAdsXMLDataVersion(const std::optional<std::string>& xmlData) {
    if (!xmlData) return -1;
    try {
        pugi::xml_document doc;
        pugi::xml_node version = (loadList(doc, *xmlData), doc).first_element_by_path(GamesConfigVersionPath);
        if (!version) throw ListError("MissingNode", std::string("no ") + GamesConfigVersionPath);
        const std::string text = version.text().get();
        int v = 0;
        // Nothing is trimmed here, unlike in weightOf: " 7" and "7a" are both refused.
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
        if (ec != std::errc() || end != text.data() + text.size() || text.empty())
            throw ListError("FormatError", "Version \"" + text + "\" is not a whole number");
        return v;
    } catch (const ListError& e) {
        Log::error(std::string("SelfAds: ") + e.what());
        Analytics::Event({EventType::SelfAds, SelfAdsEnum::GetSelfAdsXMLDataVersion, Result::Failed, e.shortName()},
                         {2});
        return -1;
    }
}

void SelfAdsMgr::HandleRemoteSelfGamesConfig(const std::optional<std::string>& remoteSelfGamesConfig) {
    if (!remoteSelfGamesConfig) return;
    const int cur = GetSelfAdsXMLDataVersion(ReadCache());
    Log::info("SelfAds: curRemoteSelfAdsXMLDataVersion: " + std::to_string(cur));
    const int ver = GetSelfAdsXMLDataVersion(remoteSelfGamesConfig);
    Log::info("SelfAds: remoteSelfAdsXMLDataVersion: " + std::to_string(ver));
    // With version 4 cached, a served 4 changes nothing and a served 5 is taken. An unreadable
    // text counts as -1 and loses even to a missing cache, so it is not saved.
    if (cur >= ver) return;
    Analytics::Event({EventType::SelfAds, SelfAdsEnum::UpdateRemoteSelfAdsXMLData, ver});
    const std::string path = Tools::SdkTools::PathForFile(RemoteSelfAdsXMLData);
    // A failed save is only logged: the new list still takes effect for this run.
    if (path.empty() || !Tools::FileMgr().SaveFile(*remoteSelfGamesConfig, path))
        Log::error("SelfAds: cannot save " + path);
    ParsingRemoteXMLData(remoteSelfGamesConfig);
}

// No summing is needed: the last range's end is the total, and a remote end already includes the
// shipped weights below it.
float SelfAdsMgr::TotalWeight() const {
    if (!remoteSelfAdsList_.empty()) return remoteSelfAdsList_.back().WeightEnd;
    return selfAdsList_.empty() ? 0 : selfAdsList_.back().WeightEnd;
}

// Returns a copy, so the game an icon or panel holds outlives a replaced remote list.
std::optional<SelfAd> SelfAdsMgr::GetSelfAd() const {
    const float total = TotalWeight();
    Log::info("SelfAds: TotalWeight:" + ZkSDK::Analytics::numberText(total));
    std::random_device source;
    std::mt19937 generator(source());
    const int bound = static_cast<int>(total);
    // A total of 40 draws from 0 to 39, so a game with range [0, 10) is hit by 10 of the 40
    // numbers. With a total of 0 the bounds would be 0 and -1, which the distribution does not
    // allow, hence the fixed 0.
    const int v = bound > 1 ? std::uniform_int_distribution<int>(0, bound - 1)(generator) : 0;
    Log::info("SelfAds: Random Weight Value:" + std::to_string(v));
    for (const SelfAd& ad : selfAdsList_)
        if (ad.IsInWeight(static_cast<float>(v))) {
            Log::info("SelfAds: Get Self Ad:" + ad.Name + " at Local Config");
            return ad;
        }
    for (const SelfAd& ad : remoteSelfAdsList_)
        if (ad.IsInWeight(static_cast<float>(v))) {
            Log::info("SelfAds: Get Self Ad:" + ad.Name + " at Remote Config");
            return ad;
        }
    // Reached when no range holds the number, as when all weights are 0: the first game stands in,
    // so the result is empty only when both lists are.
    if (!selfAdsList_.empty()) return selfAdsList_.front();
    if (!remoteSelfAdsList_.empty()) return remoteSelfAdsList_.front();
    return std::nullopt;
}

void SelfAdsMgr::OpenSelfAdMarket() const {
    if (auto ad = GetSelfAd()) ad->OpenStorePage();
}

SdkSelfAds* SelfAdsMgr::ShowSelfAdIcon(engine::Vec3 position, engine::Object* parent, engine::Vec3 scale,
                                       float refreshTime) {
    // Callers have to expect nullptr, both when ads are removed and when the button cannot be
    // created.
    if (Ad::AdMgr::Instance().IsRemoveAds()) return nullptr;
    Analytics::Event({EventType::SelfAds, SelfAdsEnum::ShowSelfAd});
    SdkSelfAds* icon = SdkSelfAds::Create(position, parent, scale);
    if (!icon) return nullptr;
    icon->Show([](const SelfAd& ad) { ad.OpenStorePage(); }, refreshTime,
               [self = engine::Handle<SelfAdsMgr>(this)]() -> std::optional<SelfAd> {
                   // The routine can call this long after ShowSelfAdIcon returned, so the manager
                   // is looked up each time; once it is gone, the icon is given no game.
                   if (SelfAdsMgr* mgr = self.get()) return mgr->GetSelfAd();
                   return std::nullopt;
               });
    return icon;
}

void SelfAdsMgr::ShowMoreSelfAd(bool bShowExitBtn, float refreshTime) {
    Analytics::Event({EventType::SelfAds, SelfAdsEnum::ShowMoreSelfAd});
    if (!panelChosen_) {
        // Set before the panel is looked up, so the choice is made once: a later rotation keeps
        // the same panel, and one that was not found is not searched for again. A square screen
        // counts as horizontal.
        panelChosen_ = true;
        const bool portrait = engine::Device::screenWidth() < engine::Device::screenHeight();
        if (auto* panel =
                GetPanel<MoreSelfAdsPanel>(portrait ? MoreSelfAdsPanelVertical : MoreSelfAdsPanelHorizontal)) {
            moreSelfAdsPanel = panel;
            // Adding the component fits the canvas, as Adaptations does its work in onCreate.
            if (engine::Object* canvas = panel->object().parent()) canvas->addComponent<Adaptations>();
        }
    }
    if (MoreSelfAdsPanel* panel = moreSelfAdsPanel.get())
        panel->ShowMoreSelfAd(
            [self = engine::Handle<SelfAdsMgr>(this)]() -> std::optional<SelfAd> {
                if (SelfAdsMgr* mgr = self.get()) return mgr->GetSelfAd();
                return std::nullopt;
            },
            refreshTime, bShowExitBtn);
}

void SelfAdsMgr::Hide() {
    if (MoreSelfAdsPanel* panel = moreSelfAdsPanel.get()) panel->Hide();
}

engine::Object* SelfAdsMgr::PanelObject(const std::string& panelName) {
    // The canvas is built at first use and shared by later calls. If it has been destroyed, the
    // handle gives null and a new one is built.
    if (!selfAdsCanvasObj.get()) {
        std::string error;
        auto layout = std::dynamic_pointer_cast<engine::Template>(
            engine::Resources::tryLoad(SelfAdsCanvasPath, typeid(engine::Template), error));
        if (!layout) {
            Log::error("SelfAds: " + error);
            return nullptr;
        }
        engine::Object& canvas = engine::instantiate(*layout);
        // Without this, the next scene load would take the canvas and the panel in it away.
        world().keepAcrossLoads(canvas);
        selfAdsCanvasObj = &canvas;
    }
    engine::Object* panel = selfAdsCanvasObj.get()->findChild(panelName);
    if (!panel) Log::error("SelfAds: No " + panelName + " In SelfAdsCanvas");
    return panel;
}

}  // namespace ZkSDK::SelfAds
