#pragma once
// Small pieces the screens of the mode screen set share: the profile, the
// opening tween and the reference gun sprite.
#include <string>

#include "engine/core/Handle.h"

namespace engine {
class Object;
class Tween;
class UiLabel;
class UiSprite;
}  // namespace engine
class PlayerR;

class ModeScreen {
public:
    // The sprite every gun picture of the set is measured against.
    static inline const std::string kReferenceSprite = "ak47_gold";

    static PlayerR* player();
    // The opening tween from its beginning, forward.
    static void replay(const engine::Handle<engine::Tween>& t);
};
