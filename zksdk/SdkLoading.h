#pragma once
// The modal overlay shown while a full-screen or rewarded ad is fetched: a
// blocker with "Loading..." and a spinner, which after 5 seconds of real time
// shows the caller's tips text and a second later closes itself.
//
// The overlay belongs to the current scene: a scene change destroys it and
// the next Show makes it again. Its layout is the UI template "SdkLoading":
// a full-screen touch blocker over every screen, the label at
// "ImgLoading/TxtLoading" and the spinner at "ImgLoading/ImgLoadBg/ImgLoad";
// the template binds a tap on the blocker to ClickHide. Main thread only.
//
// The overlay is the bound on how long the game waits for an ad: a caller
// that holds the game until its ad answers passes an `onClosed` action, run
// once when the overlay closes (its own time-out, a tap on the tips text, or
// Hide, whoever calls it) or a newer Show takes the overlay over: once the
// overlay no longer waits for it, nothing may still hold the game. A scene
// change, which destroys the overlay, drops it unrun.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/ProcessState.h"
#include "engine/ui/Canvas.h"

namespace ZkSDK {

class SdkLoading : public engine::Component {
    ZK_COMPONENT(SdkLoading, engine::Component)
public:
    static constexpr float kTimeOutSeconds = 5.0f;
    static constexpr float kSpinDegreesPerSecond = 180.0f;

    // The overlay, or nullptr before the first Show in this scene.
    static SdkLoading* Instance() { return instance.get(); }
    // Shows "Loading..."; timeOutTips replaces it once the time is up (an
    // empty text empties the label). Without a usable template it logs an
    // error, shows nothing and returns false; onClosed is then not kept.
    static bool Show(const std::string& timeOutTips, std::function<void()> onClosed = {});
    // Hides the overlay and marks it timed out; nothing without an overlay.
    static void Hide();
    // Real seconds from Show until the overlay closes itself.
    static constexpr float kCloseSeconds = kTimeOutSeconds + 1.0f;

    // True once the overlay was hidden (by itself or by Hide) until the next Show.
    bool IsTimeOut() const { return m_IsTimeOut; }
    // A tap on the overlay: once the tips text shows, closes it without
    // marking it timed out.
    void ClickHide();

    // What the label shows; empty without a label.
    const std::string& text() const;
    bool isShown() const;

    void onCreate() override;
    void onFrame() override;
    static void bind(engine::ClassBinder<SdkLoading>& b);

private:
    ZK_PROCESS_STATE_ACCESS(SdkLoading);
    static engine::Handle<SdkLoading> instance;

    void setText(const std::string& text);
    // Closes the overlay; the waiting caller goes on.
    void close(bool markTimeOut);

    engine::Transform* loadAni = nullptr;
    float timeIndex = kTimeOutSeconds;
    engine::Handle<engine::CanvasText> txtLoading;
    bool m_IsTimeOut = false;
    std::string m_TimeOutTips;
    std::function<void()> m_OnClosed;
};

}  // namespace ZkSDK
