#include "zksdk/SdkLoading.h"

#include "engine/core/World.h"

namespace ZkSDK {

ZK_REGISTER_COMPONENT(SdkLoading)

engine::Handle<SdkLoading> SdkLoading::instance;

namespace {
// The overlay's layout: blocker, label and spinner under their fixed names.
engine::Object& buildOverlay(engine::World& world) {
    engine::Object& root = world.createObjectUnawake("SdkLoading");
    engine::Object& panel = world.createObjectUnawake("ImgLoading", &root);
    world.createObjectUnawake("TxtLoading", &panel);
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
    }
    overlay->txtLoading = "Loading...";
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

bool SdkLoading::isShown() const { return object().activeInHierarchy(); }

void SdkLoading::onCreate() {
    if (engine::Object* spinner = object().findChild("ImgLoading/ImgLoadBg/ImgLoad")) loadAni = &spinner->transform();
}

void SdkLoading::onFrame() {
    // Real time: the overlay keeps counting while the game is paused.
    float dt = engine::Time::unscaledDeltaTime();
    if (loadAni) loadAni->rotate(engine::Vec3(0, 0, -kSpinDegreesPerSecond * dt));  // clockwise on screen
    timeIndex -= dt;
    if (timeIndex < 0) txtLoading = m_TimeOutTips;
    if (timeIndex < -1) Hide();
}

}  // namespace ZkSDK
