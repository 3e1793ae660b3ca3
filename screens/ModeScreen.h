#pragma once
// Small pieces the screens of the mode screen set share: the profile, the
// "$" fill of texts, the opening tween and the dialog shape (remember the
// state, take one's own, show the root).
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
    // `text` with its "$" replaced by `value`.
    static std::string fill(std::string text, const std::string& value);
    // The opening tween from its beginning, forward.
    static void replay(const engine::Handle<engine::Tween>& t);

    // Remembers the current game state in `preState`, takes `state` and shows `root`.
    static void open(int& preState, int state, const engine::Handle<engine::Object>& root);
    // The remembered state again and `root` hidden.
    static void close(int preState, const engine::Handle<engine::Object>& root);
};
