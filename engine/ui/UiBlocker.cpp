/*
 * Runs its click receivers when a press is released over it while it is still active, and ties
 * those receivers to the targets and methods named in scene data.
 */
#include "engine/ui/UiBlocker.h"

#include "engine/core/Object.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void UiBlocker::pointerReleased(Vec2, bool over) {
    // Hidden or switched off between press and release: the tap is lost.
    if (!over || !isActiveAndEnabled()) return;
    // Lives until the function returns, so it covers every receiver run by invoke.
    UiSystem::CurrentButtonScope scope(object());
    onClick.invoke();
}

bool UiBlocker::describe(std::string& out) const {
    out += isActiveAndEnabled() ? "blocker" : "blocker (disabled)";
    return true;
}

void UiBlocker::onCreate() {
    UiElement::onCreate();
    onClick.addFromData(*this, "click", clickTargets_, clickMethods_);
}

void UiBlocker::bind(ClassBinder<UiBlocker>& b) {
    b.field("clickTargets", &UiBlocker::clickTargets_);
    b.field("clickMethods", &UiBlocker::clickMethods_);
}

ZK_REGISTER_COMPONENT(UiBlocker)

}  // namespace engine
