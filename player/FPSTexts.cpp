/*
 * Formats health, ammo and the controls hint into the label on each component's own object, and
 * runs a colour overlay that fades and then destroys its object. The text displays share one
 * helper, so text and colour are written together. The hint is a small state machine stepped once
 * per frame: it waits for movement or the help key, fades, then swaps to the control list, whose
 * visibility the key toggles. The overlay's fade runs as a routine started by its entry call.
 */
#include "player/FPSTexts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/World.h"
#include "engine/ui/UiWidget.h"
#include "player/FPSPlayer.h"
#include "player/FPSRigidBodyWalker.h"

using namespace engine::literals;

using engine::Time;

namespace {

// A number as the displays print it: whole values without decimals.
std::string number(float v) {
    char buf[32];
    // The 1e9 bound keeps the cast inside int range; larger values, infinities and NaN fall
    // through to %g. So 75 prints as "75" and 62.5 as "62.5".
    if (std::floor(v) == v && std::abs(v) < 1e9f) std::snprintf(buf, sizeof buf, "%d", static_cast<int>(v));
    else std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}

void show(engine::Component& c, const std::string& text, const engine::Color& color) {
    if (auto* label = c.getComponent<engine::UiLabel>()) {
        label->text = text;
        label->color = color;
    }
}

}  // namespace

const char* const HelpText::kControls =
    "Mouse 1 : fire weapon\nMouse 2 : raise sights\nW : forward\nS : backward\nA : strafe left\nD : strafe right\n"
    "Left Shift : sprint\nLeft Ctrl : crouch\nSpace : jump\nE : use item\nR : reload\nF : toggle semi auto\n"
    "H : holster weapon\nG : drop weapon\nZ : pick up physics object\nX : throw held physics object\n"
    "Q : enter bullet time\nTab : pause game\nV : restart level\nEsc : exit game";

void HealthText::bind(engine::ClassBinder<HealthText>& b) {
    b.field("healthGui", &HealthText::healthGui);
    b.field("textColor", &HealthText::textColor);
}

void HealthText::onFrame() { show(*this, "Health : " + number(healthGui), textColor); }

void AmmoText::bind(engine::ClassBinder<AmmoText>& b) {
    b.field("ammoGui", &AmmoText::ammoGui);
    b.field("ammoGui2", &AmmoText::ammoGui2);
    b.field("textColor", &AmmoText::textColor);
}

void AmmoText::onStart() {
    horizontalOffsetAmt = horizontalOffset;
    verticalOffsetAmt = verticalOffset;
}

void AmmoText::onFrame() {
    show(*this, "Ammo : " + std::to_string(ammoGui) + " / " + std::to_string(ammoGui2), textColor);
}

void HelpText::bind(engine::ClassBinder<HelpText>& b) {
    b.field("textColor", &HelpText::textColor);
    b.field("fadeTime", &HelpText::fadeTime);
}

void HelpText::onStart() {
    startTime = static_cast<float>(Time::time());
    show(*this, kHint, textColor);
}

void HelpText::showControls() {
    helpTextState = false;
    // The fade has lowered alpha, so it is restored or the list would stay transparent when shown.
    textColor.a = 1;
    show(*this, kControls, textColor);
    // Disables the label rather than clearing its text, so the next key press only has to enable
    // it.
    if (initialHide)
        if (auto* label = getComponent<engine::UiLabel>()) label->setEnabled(false);
    initialHide = false;
}

void HelpText::onFrame() {
    FPSRigidBodyWalker* walker = walker_.get();
    // The lookup can still find nothing; key then reads false and a waiting hint stays up.
    if (!walker || !walker->object().activeInHierarchy())
        walker_ = walker = world().findComponent<FPSRigidBodyWalker>();
    auto* player = walker ? walker->getComponent<FPSPlayer>() : nullptr;
    const bool key = player && FPSPlayer::pressed(player->showHelp);
    const float now = static_cast<float>(Time::time());
    if (!helpTextState) {
        if (key)
            if (auto* label = getComponent<engine::UiLabel>()) label->setEnabled(!label->enabled());
        return;
    }
    if (moveState) {
        if (walker && (std::abs(walker->inputX) > 0.75f || std::abs(walker->inputY) > 0.75f)) {
            // A move before fadeTime has passed is booked at its end: with start 0 and fadeTime 5,
            // moving at 2 gives moveTime 5, so the fade begins at 5 and the list follows just
            // after 6.
            moveTime = std::max(now, startTime + fadeTime);
            moveState = false;
        } else if (key) {
            moveTime = now;
            moveState = false;
            byKey_ = true;
        }
    }
    if (moveState) return;
    // The key skips both the minimum display time and the fade, swapping in the same frame.
    if (byKey_) {
        showControls();
        return;
    }
    if (now < startTime + fadeTime) return;
    // Alpha drops by one per second, matching the one-second wait after moveTime below.
    textColor.a = std::max(0.0f, textColor.a - Time::deltaTime());
    show(*this, kHint, textColor);
    if (now > moveTime + 1) showControls();
}

void PainFade::FadeIn(engine::Color color, float fadeLength) {
    color_ = color;
    object().setLayer(kLayer);
    transform().setPosition({0.5f, 0.5f, 1000});
    auto* image = getComponent<engine::UiWidget>();
    if (!image) image = &object().addComponent<engine::UiWidget>();
    // Starts transparent; the routine writes the first visible alpha a frame later.
    color_.a = 0;
    image->color = color_;
    startRoutine("DoFade"_name, DoFade(fadeLength, true));
}

engine::Routine PainFade::DoFade(float fadeLength, bool /*destroyTexture*/) {
    const float start = static_cast<float>(Time::time());
    for (;;) {
        co_await engine::NextFrame{};
        // With fadeLength 2, half a second in gives (0.5 - 2) / -2 = 0.75. A zero or negative
        // length gives 0 and ends on this first pass.
        const float elapsed = static_cast<float>(Time::time()) - start;
        // Inverse interpolation of the elapsed time between fadeLength and 0: from 1 down to 0.
        const float alpha = fadeLength > 0 ? std::clamp((elapsed - fadeLength) / (0 - fadeLength), 0.0f, 1.0f) : 0;
        if (auto* image = getComponent<engine::UiWidget>()) image->color.a = alpha;
        if (elapsed >= fadeLength) break;
    }
    world().destroy(object());
}

ZK_REGISTER_COMPONENT(HealthText)
ZK_REGISTER_COMPONENT(AmmoText)
ZK_REGISTER_COMPONENT(HelpText)
ZK_REGISTER_COMPONENT(PainFade)
