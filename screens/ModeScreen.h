#pragma once
// Small pieces the screens of the mode screen set share: labels, objects
// shown or hidden through handles that may be empty, the one-line message,
// the dialog shape (remember the state, take one's own, show the root) and
// gun pictures scaled against the reference atlas sprite.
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

    // The picture's size in reference units: the widget's size over the
    // reference sprite's in its atlas, per axis (1 when either is missing).
    static void referenceScale(const engine::UiSprite* picture, float& scaleX, float& scaleY);
    // The picture shows `spriteName`, sized to that sprite's size times the
    // scale, truncated.
    static void showGun(const engine::Handle<engine::UiSprite>& picture, const std::string& spriteName, float scaleX,
                        float scaleY);
    // Refreshes the top bar of the set, when the scene has one.
    static void updateTopBar();
};
