#pragma once
// The pause screen of a level: freezes game time and shows the two look
// settings (sensitivity and smoothing), and offers to resume, to leave for
// the menu scene behind a full-screen ad, or to look at the maker's other
// games. The router hands it the clicks of game state 12.
//
// Slider position p (0..1) and setting v: v = (p + 0.1) * 2, so the sliders
// span 0.2 to 2.2. A setting changes in memory while the panel is open and is
// saved on "Resume" only. Leaving by "Exit" pays nothing.
#include <string>

#include "engine/core/Component.h"

namespace engine {
class UiLabel;
class UiProgressBar;
class UiSlider;
class Tween;
}  // namespace engine

class PauseUI : public engine::Component {
    ZK_COMPONENT(PauseUI, engine::Component)
public:
    static inline const std::string kOtherGamePackage = "com.zk.zombie.frontier";  // the "Game1" button's store page

    static engine::Handle<PauseUI> pauseUIScript;  // published when created
    static std::string LScene;                     // the menu scene to go back to ("UI2" at start)

    // Widgets, from the scene.
    engine::Handle<engine::Object> qPause;  // the panel's root; its child "Canvas" holds the promo icon
    int preState = 0;                       // the state before the pause; stored, not restored
    engine::Handle<engine::UiSlider> sensitivity;
    engine::Handle<engine::UiSlider> smoothSpeedSlider;
    engine::Handle<engine::UiLabel> sensitivityValue;
    engine::Handle<engine::UiLabel> smoothSpeedLabel;
    engine::Handle<engine::Tween> ts;     // the panel's opening tween
    engine::Handle<engine::Object> load;  // shown while leaving
    bool hasAds = false;                  // the promo icon was placed
    // Exit was asked for and waits for its ad: the back key (another Exit)
    // must not start the menu's load a second time.
    bool bExitAsked = false;
    engine::Handle<engine::UiProgressBar> slider;  // the loading bar

    // Slider position of a setting and back.
    static float SliderOf(float value) { return value * 0.5f - 0.1f; }
    static float ValueOf(float position) { return (position + 0.1f) * 2; }

    static void bind(engine::ClassBinder<PauseUI>& b);
    void onCreate() override;
    void onStart() override;
    void onGui() override;

    void ShowQPause();
    void ShowPausedelay();
    // The sliders' change handlers.
    void SensitivityChange();
    void SmoothSpeedChange();
    // The router's click handler; reads BtnClick::btnname.
    void PauseBtnResponse();
    void ShowProgressUI();
    void CompleteSlider();
};
