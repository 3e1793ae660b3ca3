/*
 * Runs the more-games panel and fits its canvas to the screen. onCreate finds the pictures and
 * sends the taps of the buttons under the panel to BtnClick by object name. ShowMoreSelfAd then
 * fills the two large pictures and starts the RefreshIcon routine. BtnClick opens store pages from
 * the stored games, so a picture and its stored game must change together.
 */
#include "zksdk/selfads/MoreSelfAdsPanel.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/ProcessState.h"
#include "engine/io/Device.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiButton.h"
#include "zksdk/SDKMgr.h"
#include "zksdk/ad/AdMgr.h"
#include "zksdk/selfads/SelfAdsMgr.h"

namespace ZkSDK::SelfAds {

ZK_REGISTER_COMPONENT(MoreSelfAdsPanel)
ZK_REGISTER_COMPONENT(Adaptations)

bool Adaptations::Width = false;
ZK_PROCESS_STATE_VALUES(Adaptations, Adaptations::Width);

namespace {
// A missing button, child or component ends in the same logged error and a null pointer, so users
// of the result must check it.
engine::CanvasRawImage* imageAt(engine::Object& root, const std::string& button, const char* image, const char* what) {
    engine::Object* b = root.findChild(button);
    engine::Object* i = b ? b->findChild(image) : nullptr;
    auto* raw = i ? i->getComponent<engine::CanvasRawImage>() : nullptr;
    if (!raw) engine::Log::error(std::string("SelfAds: No ") + what + " In MoreSelfAdsPanel");
    return raw;
}
void show(engine::CanvasRawImage* image, const std::optional<SelfAd>& ad, const char* defaultImage) {
    if (!image) return;
    if (ad) ad->ShowImage(*image, defaultImage);
    else image->texture = nullptr;
}
// A picture that shows no game has no page to open.
void openStorePage(const std::optional<SelfAd>& ad) {
    if (ad) ad->OpenStorePage();
}
}  // namespace

void MoreSelfAdsPanel::onCreate() {
    // The handler looks the panel up through a Handle at the tap, so a tap after the panel is gone
    // does nothing.
    for (auto* button : object().getComponentsInChildren<engine::UiButton>(true))
        button->onClick.add([self = engine::Handle<MoreSelfAdsPanel>(this), name = button->object().name()] {
            if (MoreSelfAdsPanel* panel = self.get()) panel->BtnClick(name);
        });
    m_ImgIcon = imageAt(object(), BtnSelfAd, "ImgIcon", "BtnSelfAd");
    m_ImgGame1 = imageAt(object(), BtnGame1Path, "Img", "BtnGame1");
    m_ImgGame2 = imageAt(object(), BtnGame2Path, "Img", "BtnGame2");
    m_BtnExit = object().findChild(BtnExitPath);
}

void MoreSelfAdsPanel::Show() {
    // The canvas comes up before the panel, and both before ShowMoreSelfAd starts the icon's
    // routine, which cannot run on a hidden object.
    if (engine::Object* canvas = object().parent()) canvas->setActive(true);
    object().setActive(true);
}

void MoreSelfAdsPanel::Hide() {
    // Showing the panel again through Show alone leaves the icon still; ShowSelfAd has to start
    // the routine again.
    stopRoutine("RefreshIcon");
    object().setActive(false);
    if (engine::Object* canvas = object().parent()) canvas->setActive(false);
}

void MoreSelfAdsPanel::ShowMoreSelfAd(GetSelfAd getSelfAd, float refreshTime, bool isShowExitBrn) {
    waitForSecondsRealtime = refreshTime;
    Show();
    // Two independent draws, so both pictures may show the same game. They come before getSelfAd
    // is moved into the routine below.
    std::optional<SelfAd> first = getSelfAd ? getSelfAd() : std::nullopt;
    std::optional<SelfAd> second = getSelfAd ? getSelfAd() : std::nullopt;
    ShowMoreSelfAd(first, second);
    ShowSelfAd(std::move(getSelfAd));
    if (m_BtnExit) m_BtnExit->setActive(isShowExitBrn);
}

void MoreSelfAdsPanel::ShowMoreSelfAd(const std::optional<SelfAd>& selfAd1, const std::optional<SelfAd>& selfAd2) {
    m_ImageSelfAd1 = selfAd1;
    m_ImageSelfAd2 = selfAd2;
    show(m_ImgGame1, selfAd1, SelfAd::DefaultImage1);
    show(m_ImgGame2, selfAd2, SelfAd::DefaultImage2);
}

void MoreSelfAdsPanel::ShowSelfAd(GetSelfAd getSelfAd) {
    startRoutine("RefreshIcon", RefreshIcon(std::move(getSelfAd)));
}

// getSelfAd is taken by value so that it lives in the coroutine's own frame; a reference would
// dangle after the first wait.
engine::Routine MoreSelfAdsPanel::RefreshIcon(GetSelfAd getSelfAd) {
    for (;;) {
        m_IconSelfAd2 = getSelfAd ? getSelfAd() : std::nullopt;
        if (m_ImgIcon) {
            if (m_IconSelfAd2) m_IconSelfAd2->ShowIcon(*m_ImgIcon);
            else m_ImgIcon->texture = nullptr;
        }
        co_await engine::WaitRealSeconds{waitForSecondsRealtime};
    }
}

void MoreSelfAdsPanel::BtnClick(const std::string& btnName) {
    if (btnName == "BtnSelfAd") openStorePage(m_IconSelfAd2);
    else if (btnName == "BtnGame1") openStorePage(m_ImageSelfAd1);
    else if (btnName == "BtnGame2") openStorePage(m_ImageSelfAd2);
    else if (btnName == "BtnClose") Hide();
    else if (btnName == "BtnExit") engine::Device::requestQuit();
}

void Adaptations::SetUICanvasScale(engine::Object& mCanvas) {
    // The casts matter: 1024 by 768 in whole numbers would give 1, not 1.33. That screen is below
    // 16:9, so the match is 0 (width); 1920 by 1080 equals the limit and gets 1 (height).
    const float r =
        static_cast<float>(engine::Device::screenWidth()) / static_cast<float>(engine::Device::screenHeight());
    auto* scaler = mCanvas.getComponent<engine::CanvasScaler>();
    Width = r < 1.7777778f;
    if (scaler) scaler->setMatch(Width ? 0.0f : 1.0f);
}

}  // namespace ZkSDK::SelfAds
