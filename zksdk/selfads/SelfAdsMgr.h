#pragma once
// The cross-promotion manager: the maker's other games, from the list that
// ships with the game and from a newer remote list (remote configuration,
// cached as a file), picked at random by weight and shown as promo icons.
// Lives on the object "SelfAdsMgr", kept across scene loads. Main thread.
//
// The weight scale runs over both lists: the shipped games from 0 in list
// order, the remote games on from where the shipped ones end.
//
// A start-up that fails (the shipped list missing from the game's assets) is
// logged and reported; the manager goes on with the games read before it,
// and with none the promotions show no game.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/ProcessState.h"
#include "zksdk/selfads/MoreSelfAdsPanel.h"
#include "zksdk/selfads/SelfAd.h"

namespace ZkSDK::SelfAds {

class SdkSelfAds;

class SelfAdsMgr : public engine::Component {
    ZK_COMPONENT(SelfAdsMgr, engine::Component)
public:
    static constexpr const char* GameAdsXmlPath = "SelfAds/SelfAds";
    static constexpr const char* SelfAdsCanvasPath = "SelfAds/SelfAdsCanvas";
    static constexpr const char* SelfAdsPanel = "SelfAdsPanel";
    static constexpr const char* MoreSelfAdsPanelHorizontal = "MoreSelfAdsPanelHorizontal";
    static constexpr const char* MoreSelfAdsPanelVertical = "MoreSelfAdsPanelVertical";
    static constexpr const char* RemoteSelfAdsXMLData = "RemoteSelfAdsXMLData";
    static constexpr const char* GamesConfigVersionPath = "GamesConfig/Version";
    static constexpr const char* GamesConfigGamesPath = "GamesConfig/Games";

    // The manager found in the loaded scenes, else a new one, which reads its lists.
    static SelfAdsMgr& Instance();

    // Offers the remote list (the remote value "SelfGamesConfig", maybe null):
    // taken, cached and its pictures downloaded only when its version is
    // newer than the cached list's.
    void HandleRemoteSelfGamesConfig(const std::optional<std::string>& remoteSelfGamesConfig);
    // Places a promo icon under `parent` at a 1280 by 720 design position
    // from the screen centre, refreshed every `refreshTime` real seconds.
    // Nothing when ads are removed.
    SdkSelfAds* ShowSelfAdIcon(engine::Vec3 position, engine::Object* parent, engine::Vec3 scale, float refreshTime);
    // Opens the more-games panel (set up on first use, vertical on a portrait
    // screen, else horizontal); there is no remove-ads test here.
    void ShowMoreSelfAd(bool bShowExitBtn, float refreshTime);
    // Closes the more-games panel when it exists.
    void Hide();
    MoreSelfAdsPanel* Panel() const { return moreSelfAdsPanel.get(); }
    // The component T added to the child panelName of the promo canvas (made
    // on first use, kept across scene loads); nullptr (logged) when missing.
    template <class T>
    T* GetPanel(const std::string& panelName) {
        engine::Object* panel = PanelObject(panelName);
        return panel ? &panel->addComponent<T>() : nullptr;
    }
    // Whether picture downloads are still under way.
    bool Downloading() const { return isRoutineRunning("DownloadRemoteData"); }
    // One weighted random pick; nullopt with no games.
    std::optional<SelfAd> GetSelfAd() const;
    // Opens the store page of one weighted random pick.
    void OpenSelfAdMarket() const;

    float TotalWeight() const;
    const std::vector<SelfAd>& SelfAdsList() const { return selfAdsList_; }
    const std::vector<SelfAd>& RemoteSelfAdsList() const { return remoteSelfAdsList_; }
    float RefreshAdIntervalTime = 10;

    // The version of a list's text; -1 for no text or one that cannot be read.
    static int GetSelfAdsXMLDataVersion(const std::optional<std::string>& xmlData);
    // Every game of a list's text, in order, handed to addSelfAdToList, then
    // parseComplete. A failure is logged and reported; games handed over
    // before it stay, and parseComplete is not called.
    static void ParsingXMLData(const std::optional<std::string>& xmlData,
                               const std::function<void(SelfAd)>& addSelfAdToList,
                               const std::function<void()>& parseComplete = {});

    void onCreate() override;

private:
    ZK_PROCESS_STATE_ACCESS(SelfAdsMgr);
    static engine::Handle<SelfAdsMgr> m_Instance;

    void Init();
    void ParsingRemoteXMLData(const std::optional<std::string>& xmlData);
    void DownloadRemoteData();
    void Download(const std::string& url, const std::string& fileName);
    std::optional<std::string> ReadCache() const;
    // The text of the list that ships with the game; a missing or unreadable
    // one throws, failing the start-up.
    static std::string ShippedList();

    engine::Object* PanelObject(const std::string& panelName);

    engine::Handle<engine::Object> selfAdsCanvasObj;
    engine::Handle<MoreSelfAdsPanel> moreSelfAdsPanel;
    bool panelChosen_ = false;
    std::vector<SelfAd> selfAdsList_;
    std::vector<SelfAd> remoteSelfAdsList_;
};

}  // namespace ZkSDK::SelfAds
