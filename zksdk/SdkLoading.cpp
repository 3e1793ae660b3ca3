#include "zksdk/SdkLoading.h"

#include "engine/core/ProcessState.h"
#include "engine/core/World.h"
#include "engine/ui/UiWidget.h"

namespace ZkSDK {

ZK_REGISTER_COMPONENT(SdkLoading)

engine::Handle<SdkLoading> SdkLoading::instance;

ZK_PROCESS_STATE(SdkLoading) { SdkLoading::instance = {}; }

namespace {
// The overlay's layout: blocker, label and spinner under their fixed names.
engine::Object& buildOverlay(engine::World& world) {
    engine::Object& root = world.createObjectUnawake("SdkLoading");
    engine::Object& panel = world.createObjectUnawake("ImgLoading", &root);
    world.createObjectUnawake("TxtLoading", &panel).addComponent<engine::UiLabel>();
    engine::Object& bg = world.createObjectUnawake("ImgLoadBg", &panel);
    world.createObjectUnawake("ImgLoad", &bg);
    return root;
}
}  // namespace

void SdkLoading::Show(const std::string& timeOutTips) {
    SdkLoading* overlay = instance.get();
    if (!overlay) {
        engine::World& world = engine::World::current();
        engine::Object& root = buildOverlay(world);
        overlay = &root.addComponent<SdkLoading>();
        world.wake(root);
        instance = overlay;
        if (engine::Object* label = root.findChild("ImgLoading/TxtLoading"))
            overlay->txtLoading = label->getComponent<engine::UiLabel>();
    }
    overlay->setText("Loading...");
    overlay->m_TimeOutTips = timeOutTips;
    overlay->m_IsTimeOut = false;
    overlay->timeIndex = kTimeOutSeconds;
    overlay->object().setActive(true);
}

void SdkLoading::Hide() {
    SdkLoading* overlay = instance.get();
    if (!overlay) return;
    overlay->m_IsTimeOut = true;
    overlay->object().setActive(false);
}

void SdkLoading::ClickHide() {
    if (timeIndex < 0) object().setActive(false);
}

const std::string& SdkLoading::text() const {
    static const std::string none;
    const engine::UiLabel* label = txtLoading.get();
    return label ? label->text : none;
}

void SdkLoading::setText(const std::string& text) {
    if (engine::UiLabel* label = txtLoading.get()) label->text = text;
}

bool SdkLoading::isShown() const { return object().activeInHierarchy(); }

void SdkLoading::onCreate() {
    if (engine::Object* spinner = object().findChild("ImgLoading/ImgLoadBg/ImgLoad")) loadAni = &spinner->transform();
}

void SdkLoading::onFrame() {
    // Real time: the overlay keeps counting while the game is paused.
    float dt = engine::Time::unscaledDeltaTime();
    if (loadAni) loadAni->rotate(engine::Vec3(0, 0, -kSpinDegreesPerSecond * dt));  // clockwise on screen
    timeIndex -= dt;
    if (timeIndex < 0) setText(m_TimeOutTips);
    if (timeIndex < -1) Hide();
}

}  // namespace ZkSDK
