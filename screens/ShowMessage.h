#pragma once
// The one-line message that fades in over whatever screen is up and fades out
// again by itself: purchases, refusals, unlocks and grants are reported here.
//
// Timeline of one message (game seconds from showMsg): the panel fades in over
// 0.5 s, stays, and starts a 1 s fade-out at showTime - 2 (2 s by default).
// A new message replaces the text at once and fades in again from wherever
// the fade is; a fade-out already pending for an earlier message still runs
// at its own time, so it may cut the new message short.
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class AlphaTween;
class UiLabel;
}  // namespace engine

class ShowMessage : public engine::Component {
    ZK_COMPONENT(ShowMessage, engine::Component)
public:
    static engine::Handle<ShowMessage> msg;  // published when created

    bool bShow = false;   // a message is up
    float showTime = 4;   // seconds; the fade-out starts kFadeOutLead before this
    float startTime = 0;  // game time of the last message
    engine::Handle<engine::UiLabel> guiText;
    engine::Handle<engine::Object> msgPanel;
    // The panel's transparency tweens, from transparent (0) to opaque (1).
    std::vector<engine::Handle<engine::AlphaTween>> ta;

    static constexpr float kFadeInSeconds = 0.5f;
    static constexpr float kFadeOutSeconds = 1.0f;
    // The fade-out starts this long before showTime is over.
    static constexpr float kFadeOutLead = 2.0f;

    static void bind(engine::ClassBinder<ShowMessage>& b);
    void onCreate() override { msg = this; }

    void showMsg(const std::string& text);
    // The fade-out; requested by showMsg as a delayed call by name. The panel
    // stays active, transparent, until the next message.
    void PlayAlphaBack();
    // Clears the text and hides the panel at once.
    void HideMsg();

private:
    void playTweens(float duration, bool forward);
};
