#pragma once
// The full-screen more-games panel: two large pictures of picked games, an
// icon that picks again every few real seconds, a close button and an
// optional exit-app button. A tap on a picture or the icon opens that game's
// store page.
#include <functional>
#include <optional>

#include "engine/core/Component.h"
#include "zksdk/selfads/SelfAd.h"

namespace engine {
class CanvasRawImage;
}

namespace ZkSDK::SelfAds {

class MoreSelfAdsPanel : public engine::Component {
    ZK_COMPONENT(MoreSelfAdsPanel, engine::Component)
public:
    static constexpr const char* BtnSelfAd = "BtnSelfAd";
    static constexpr const char* BtnGame1Path = "ImgBg/BtnGame1";
    static constexpr const char* BtnGame2Path = "ImgBg/BtnGame2";
    static constexpr const char* BtnClosePath = "BtnClose";
    static constexpr const char* BtnExitPath = "ImgBg/BtnExit";
    using GetSelfAd = std::function<std::optional<SelfAd>()>;

    void Show();
    void Hide();
    void ShowMoreSelfAd(GetSelfAd getSelfAd, float refreshTime, bool isShowExitBrn);
    void ShowMoreSelfAd(const std::optional<SelfAd>& selfAd1, const std::optional<SelfAd>& selfAd2);
    // Starts the icon's refresh only.
    void ShowSelfAd(GetSelfAd getSelfAd);
    void BtnClick(const std::string& btnName);

    const std::optional<SelfAd>& ImageSelfAd1() const { return m_ImageSelfAd1; }
    const std::optional<SelfAd>& ImageSelfAd2() const { return m_ImageSelfAd2; }
    const std::optional<SelfAd>& IconSelfAd() const { return m_IconSelfAd2; }

    void onCreate() override;

private:
    engine::Routine RefreshIcon(GetSelfAd getSelfAd);

    engine::CanvasRawImage* m_ImgIcon = nullptr;
    engine::CanvasRawImage* m_ImgGame1 = nullptr;
    engine::CanvasRawImage* m_ImgGame2 = nullptr;
    engine::Object* m_BtnExit = nullptr;
    std::optional<SelfAd> m_ImageSelfAd1, m_ImageSelfAd2, m_IconSelfAd2;
    float waitForSecondsRealtime = 10;
};

// Fits the promo canvas to the screen: a screen 16:9 or wider matches the
// canvas to its height, a narrower one to its width.
class Adaptations : public engine::Component {
    ZK_COMPONENT(Adaptations, engine::Component)
public:
    static bool Width;  // the canvas was last fitted to the screen width
    static void SetUICanvasScale(engine::Object& mCanvas);
    void onCreate() override { SetUICanvasScale(object()); }
};

}  // namespace ZkSDK::SelfAds
