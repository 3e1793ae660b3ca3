/*
 * Shows a text line on a panel by running the panel's alpha tweens forwards, then asks for a
 * delayed call, by name, that runs the same tweens backwards.
 */
#include "screens/ShowMessage.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/World.h"
#include "engine/ui/Tween.h"
#include "engine/ui/UiWidget.h"

using namespace engine::literals;

engine::Handle<ShowMessage> ShowMessage::msg;

ZK_PROCESS_STATE_VALUES(ShowMessage, ShowMessage::msg);

void ShowMessage::bind(engine::ClassBinder<ShowMessage>& b) {
    b.field("showTime", &ShowMessage::showTime);
    b.field("guiText", &ShowMessage::guiText);
    b.field("msgPanel", &ShowMessage::msgPanel);
    b.field("ta", &ShowMessage::ta);
    b.method("showMsg", &ShowMessage::showMsg);
    // The delayed call in showMsg asks for PlayAlphaBack by this name, so the two must stay equal.
    b.method("PlayAlphaBack", &ShowMessage::PlayAlphaBack);
    b.method("HideMsg", &ShowMessage::HideMsg);
}

// With showTime at 4 the fade-out is requested for max(0, 4 - 2) = 2 seconds on; a showTime under
// 2 gives 0 rather than a negative delay.
void ShowMessage::showMsg(const std::string& text) {
    engine::Log::info(text);
    if (guiText) guiText->text = text;
    bShow = true;
    startTime = static_cast<float>(engine::Time::time());
    if (msgPanel) msgPanel->setActive(true);
    playTweens(kFadeInSeconds, true);
    // Not cancelling an earlier pending fade-out is deliberate: every message
    // fades at its own time, even when a newer one is up.
    invoke("PlayAlphaBack"_name, std::max(0.0f, showTime - kFadeOutLead));
}

void ShowMessage::PlayAlphaBack() { playTweens(kFadeOutSeconds, false); }

void ShowMessage::HideMsg() {
    if (guiText) guiText->text.clear();
    bShow = false;
    if (msgPanel) msgPanel->setActive(false);
}

void ShowMessage::playTweens(float duration, bool forward) {
    for (const auto& t : ta) {
        if (!t) continue;
        // Both fades share the tweens, so the duration is set again before each play.
        t->duration = duration;
        t->play(forward);
    }
}

ZK_REGISTER_COMPONENT(ShowMessage)
