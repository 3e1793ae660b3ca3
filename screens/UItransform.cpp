#include "screens/UItransform.h"

#include <glm/common.hpp>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/ui/UiPanel.h"

using namespace engine::literals;

namespace {
const engine::Vec3 kFull{1, 1, 1};
}

engine::Vec3 UItransform::startScale(int effect) {
    switch (effect) {
        case Widen: return {0, 1, 1};
        case Heighten: return {1, 0, 1};
        default: return {0, 0, 0};
    }
}

void UItransform::setAlpha(float a) {
    if (panel) panel->setAlpha(a);
}

void UItransform::onCreate() {
    panel = getComponent<engine::UiPanel>();
    setAlpha(0);
    transform().setLocalScale({0, 0, 0});
}

void UItransform::onEnable() { startRoutine("popIn"_name, popIn()); }

void UItransform::onDisable() {
    setAlpha(0);
    transform().setLocalScale({0, 0, 0});
    transform().setPosition({0, 0, 0});
}

engine::Routine UItransform::popIn() {
    setAlpha(1);
    float t = 0;
    int effect = engine::Random::range(0, 3);
    engine::Vec3 from = startScale(effect);
    int axis = effect == Heighten ? 1 : 0;
    // The first step uses the frame that is running now, so with 0.1 s frames
    // the steps are t = 0.3, 0.6, 0.9 and 1.2 (full size) and the effect ends
    // a third of a second after activation.
    while (transform().localScale()[axis] < 1) {
        t += engine::Time::deltaTime() * kSpeed;
        transform().setLocalScale(glm::mix(from, kFull, glm::min(t, 1.0f)));
        setAlpha(t);
        co_await engine::NextFrame{};
    }
    transform().setLocalScale(kFull);
    transform().setPosition({0, 0, 0});
}

ZK_REGISTER_COMPONENT(UItransform)
