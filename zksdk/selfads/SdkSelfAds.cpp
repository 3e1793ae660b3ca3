/*
 * Places a promo icon button on the screen and keeps its game changing. Create builds the button
 * from its template and anchors it through AnchorFor; Show must follow, as it wires the tap and
 * starts the Refresh routine. m_SelfAd joins the two: Refresh sets it and the tap handler reads it
 * at the moment of the tap. Hide ends only the refreshing; the button and its last game stay.
 */
#include "zksdk/selfads/SdkSelfAds.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Resources.h"
#include "engine/data/Template.h"
#include "engine/io/Device.h"
#include "engine/render/Texture.h"
#include "engine/ui/AnchorExtensions.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiButton.h"

namespace ZkSDK::SelfAds {

ZK_REGISTER_COMPONENT(SdkSelfAds)

namespace {
// One axis: the offset from the nearest edge's anchor, and which edge.
struct Axis {
    int word;  // -1 low edge, 0 centre, 1 high edge
    float offset;
};
// Keeps the design's distance to the edge. With pos 540, designHalf 640 and screen 1920 the offset
// is 540 - 640 + 960 = 860, so the high edge is chosen with 860 - 960 = -100: 100 pixels in from
// the right, as in the design. Pos -540 mirrors this to the low edge with +100.
Axis axisOf(float pos, float designHalf, int screen) {
    // Without this, 0 would count as negative and a centred icon would move to the low edge on a
    // screen larger than the design.
    if (pos == 0) return {0, 0};
    const int half = screen / 2;
    int offset = static_cast<int>((pos > 0 ? 1.0f : -1.0f) * (std::fabs(pos) - designHalf + static_cast<float>(half)));
    if (offset > 0) return {1, static_cast<float>(offset - half)};
    if (offset < 0) return {-1, static_cast<float>(offset + half)};
    // Reached when the shifted distance truncates to 0: pos 240 on a screen 800 wide gives 240 -
    // 640 + 400 = 0, which is the centre.
    return {0, 0};
}
}  // namespace

IconAnchor SdkSelfAds::AnchorFor(engine::Vec2 pos, int width, int height) {
    const Axis x = axisOf(pos.x, 640, width);
    const Axis y = axisOf(pos.y, 360, height);
    static constexpr const char* horizontal[] = {"Left", "Center", "Right"};
    static constexpr const char* vertical[] = {"Bottom", "Middle", "Top"};
    // The preset named by the vertical word, then the horizontal one.
    static constexpr AnchorPresets presets[3][3] = {
        {AnchorPresets::BottomLeft, AnchorPresets::BottonCenter, AnchorPresets::BottomRight},
        {AnchorPresets::MiddleLeft, AnchorPresets::MiddleCenter, AnchorPresets::MiddleRight},
        {AnchorPresets::TopLeft, AnchorPresets::TopCenter, AnchorPresets::TopRight},
    };
    // The words run from -1 to 1, so adding 1 makes them indexes 0 to 2; y picks the row and x the
    // column.
    return {vertical[y.word + 1], horizontal[x.word + 1], presets[y.word + 1][x.word + 1], x.offset, y.offset};
}

SdkSelfAds* SdkSelfAds::Create(engine::Vec3 pos, engine::Object* parent, engine::Vec3 scale) {
    std::string error;
    auto layout = std::dynamic_pointer_cast<engine::Template>(
        engine::Resources::tryLoad(BtnSelfAdsPath, typeid(engine::Template), error));
    if (!layout) {
        engine::Log::error("SelfAds: " + error);
        return nullptr;
    }
    engine::Object& button = engine::instantiate(*layout, parent);
    button.transform().setLocalScale(scale);
    // Only x and y of pos count. A template without a CanvasRect keeps the place the template
    // gives it.
    if (auto* rect = button.getComponent<engine::CanvasRect>()) {
        const IconAnchor a = AnchorFor({pos.x, pos.y}, engine::Device::screenWidth(), engine::Device::screenHeight());
        AnchorExtensions::SetAnchor(*rect, a.preset, a.offsetX, a.offsetY);
    }
    return &button.addComponent<SdkSelfAds>();
}

void SdkSelfAds::Show(std::function<void(const SelfAd&)> btnClickAction, float refreshTime,
                      GetSelfAd refreshGetSelfAd) {
    if (auto* button = object().getComponent<engine::UiButton>()) {
        // A second Show replaces the earlier action; without the clear, one tap would run both.
        button->onClick.clear();
        button->onClick.add([self = engine::Handle<SdkSelfAds>(this), action = std::move(btnClickAction)] {
            SdkSelfAds* icon = self.get();
            if (icon && icon->m_SelfAd && action) action(*icon->m_SelfAd);
        });
    }
    waitForSecondsRealtime = refreshTime;
    // An icon put on a screen that is not up (the store's canvas at the
    // start) does not refresh, as a routine cannot run on a hidden object;
    // that is the screen's order of work, not a fault to warn about.
    if (!object().activeInHierarchy()) {
        engine::Log::info("SelfAds: the icon's screen is hidden; it shows no game");
        return;
    }
    startRoutine("Refresh", Refresh(std::move(refreshGetSelfAd)));
}

void SdkSelfAds::Hide() { stopRoutine("Refresh"); }

// Picks before the first wait, so the icon does not stay without a game for a whole refreshTime.
// The loop has no end of its own; Hide stops it by its name.
engine::Routine SdkSelfAds::Refresh(GetSelfAd refreshGetSelfAd) {
    for (;;) {
        m_SelfAd = refreshGetSelfAd ? refreshGetSelfAd() : std::nullopt;
        if (m_SelfAd) {
            if (engine::Object* img = object().findChild("ImgIcon"))
                if (auto* image = img->getComponent<engine::CanvasRawImage>()) m_SelfAd->ShowIcon(*image);
        }
        co_await engine::WaitRealSeconds{waitForSecondsRealtime};
    }
}

}  // namespace ZkSDK::SelfAds
