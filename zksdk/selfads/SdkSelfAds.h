#pragma once
// One promo icon button: shows a picked game's icon, picks again every few
// real seconds, and hands a tap on it to its action with the game shown.
#include <functional>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/AnchorPresets.h"
#include "zksdk/selfads/SelfAd.h"

namespace ZkSDK::SelfAds {

// Where an icon sits: the anchor preset's words ("Bottom", "Left") and the
// offsets in screen pixels from that anchor.
struct IconAnchor {
    const char* vertical;
    const char* horizontal;
    AnchorPresets preset;  // the one the two words name
    float offsetX, offsetY;
};

class SdkSelfAds : public engine::Component {
    ZK_COMPONENT(SdkSelfAds, engine::Component)
public:
    static constexpr const char* BtnSelfAdsPath = "SelfAds/BtnSelfAds";
    using GetSelfAd = std::function<std::optional<SelfAd>()>;

    // A design position (1280 by 720, from the screen centre) kept at the
    // same distance from the nearest screen edges on a width by height screen.
    static IconAnchor AnchorFor(engine::Vec2 pos, int width, int height);
    // The button from its template under `parent`, anchored by AnchorFor on
    // the current screen through SetAnchor; nullptr (logged) when the
    // template is missing.
    static SdkSelfAds* Create(engine::Vec3 pos, engine::Object* parent, engine::Vec3 scale);

    // Taps go to btnClickAction with the game shown (none while none is);
    // the shown game is picked again every refreshTime real seconds. An icon
    // on a screen that is not up shows no game (and says so only in the log).
    void Show(std::function<void(const SelfAd&)> btnClickAction, float refreshTime, GetSelfAd refreshGetSelfAd);
    void Hide();

    const std::optional<SelfAd>& Shown() const { return m_SelfAd; }

private:
    engine::Routine Refresh(GetSelfAd refreshGetSelfAd);

    std::optional<SelfAd> m_SelfAd;
    float waitForSecondsRealtime = 10;
};

}  // namespace ZkSDK::SelfAds
