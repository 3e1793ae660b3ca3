#pragma once
// Small pieces the screens of the mode screen set share: labels, objects
// shown or hidden through handles that may be empty, the one-line message,
// and the dialog shape (remember the state, take one's own, show the root).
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
    static void setText(const engine::Handle<engine::UiLabel>& label, std::string text);
    static void show(const engine::Handle<engine::Object>& o, bool on);
    static void show(engine::Object* o, bool on);
    // The object a label, sprite or other component sits on.
    template <class C>
    static void show(const engine::Handle<C>& c, bool on) {
        if (C* p = c.get()) show(&p->object(), on);
    }
    // `text` with its "$" replaced by `value`.
    static std::string fill(std::string text, const std::string& value);
    // The one-line message, when the scene has one.
    static void message(const std::string& text);
    // The opening tween from its beginning, forward.
    static void replay(const engine::Handle<engine::Tween>& t);

    // Remembers the current game state in `preState`, takes `state` and shows `root`.
    static void open(int& preState, int state, const engine::Handle<engine::Object>& root);
    // The remembered state again and `root` hidden.
    static void close(int preState, const engine::Handle<engine::Object>& root);
};
