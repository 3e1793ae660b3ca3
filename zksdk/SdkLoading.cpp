/*
 * Runs a single waiting overlay with a countdown and at most one waiting caller. Show builds the
 * overlay from its template when the scene has none, resets its state and restarts the countdown;
 * onFrame counts down, swaps in the tips text and finally closes. Hide, ClickHide and the time-out
 * all end in close, which takes the stored callback out before running it, so it runs no more than
 * once.
 */
#include "zksdk/SdkLoading.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/World.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Resources.h"

namespace ZkSDK {

ZK_REGISTER_COMPONENT(SdkLoading)

engine::Handle<SdkLoading> SdkLoading::instance;

ZK_PROCESS_STATE_VALUES(SdkLoading, SdkLoading::instance);

namespace {
constexpr const char* kTemplate = "SdkLoading";

// A new overlay from its template in the current scene, or nullptr (logged)
// when the template is missing, broken or lacks the overlay.
SdkLoading* makeOverlay() {
    std::string error;
    auto layout = std::dynamic_pointer_cast<engine::Template>(
        engine::Resources::tryLoad(kTemplate, typeid(engine::Template), error));
    // A resource of another type also ends here, because the cast then yields null.
    if (!layout) {
        engine::Log::errorf("SdkLoading: cannot load the UI template \"", kTemplate, "\": ", error);
        return nullptr;
    }
    engine::Object& root = engine::instantiate(*layout);
    SdkLoading* overlay = root.getComponent<SdkLoading>();
    if (!overlay) {
        engine::Log::errorf("SdkLoading: the UI template \"", kTemplate, "\" has no SdkLoading on its top object");
        // The copy was already instantiated, so it is removed rather than left in the scene
        // without a component to close it.
        engine::World::current().destroy(root);
        return nullptr;
    }
    return overlay;
}
}  // namespace

bool SdkLoading::Show(const std::string& timeOutTips, std::function<void()> onClosed) {
    SdkLoading* overlay = instance.get();
    if (!overlay) {
        overlay = makeOverlay();
        if (!overlay) return false;
        instance = overlay;
        if (engine::Object* label = overlay->object().findChild("ImgLoading/TxtLoading"))
            overlay->txtLoading = label->getComponent<engine::CanvasText>();
    }
    overlay->setText("Loading...");
    overlay->m_TimeOutTips = timeOutTips;
    overlay->m_IsTimeOut = false;
    overlay->timeIndex = kTimeOutSeconds;
    // The caller it waited for until now waits no longer.
    auto overtaken = std::exchange(overlay->m_OnClosed, std::move(onClosed));
    overlay->object().setActive(true);
    // Run last, when the new caller's state is complete: the overtaken callback may itself call
    // Show or Hide.
    if (overtaken) overtaken();
    return true;
}

void SdkLoading::Hide() {
    if (SdkLoading* overlay = instance.get()) overlay->close(true);
}

void SdkLoading::close(bool markTimeOut) {
    // Taken first: the waiting caller may show the overlay again.
    auto closed = std::exchange(m_OnClosed, nullptr);
    if (markTimeOut) m_IsTimeOut = true;
    // Deactivated before the callback runs; the other way round, an overlay shown again by the
    // callback would be hidden at once.
    object().setActive(false);
    if (closed) closed();
}

void SdkLoading::ClickHide() {
    // timeIndex is negative only after the full 5 seconds, so earlier taps do nothing.
    if (timeIndex < 0) close(false);
}

const std::string& SdkLoading::text() const {
    // Static, so the returned reference stays valid when there is no label.
    static const std::string none;
    const engine::CanvasText* label = txtLoading.get();
    return label ? label->text : none;
}

void SdkLoading::setText(const std::string& text) {
    if (engine::CanvasText* label = txtLoading.get()) label->text = text;
}

void SdkLoading::bind(engine::ClassBinder<SdkLoading>& b) { b.method("ClickHide", &SdkLoading::ClickHide); }

bool SdkLoading::isShown() const { return object().activeInHierarchy(); }

void SdkLoading::onCreate() {
    if (engine::Object* spinner = object().findChild("ImgLoading/ImgLoadBg/ImgLoad")) loadAni = &spinner->transform();
}

void SdkLoading::onFrame() {
    // Real time: the overlay keeps counting while the game is paused.
    float dt = engine::Time::unscaledDeltaTime();
    if (loadAni) loadAni->rotate(engine::Vec3(0, 0, -kSpinDegreesPerSecond * dt));  // clockwise on screen
    // Counts from 5 downwards: below 0 the tips text appears, and below 5 - 6 = -1 the overlay
    // closes. A single 7-second frame right after Show gives -2 and does both at once.
    timeIndex -= dt;
    if (timeIndex < 0) setText(m_TimeOutTips);
    if (timeIndex < kTimeOutSeconds - kCloseSeconds) close(true);
}

}  // namespace ZkSDK
