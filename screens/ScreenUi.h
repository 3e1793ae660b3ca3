#pragma once
// What every screen does to its scene objects through handles that may be
// empty (an object the scene lacks): show or hide it, write a label, show the
// one-line message, open and close a dialog. Each does nothing to a target
// that is missing.
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/ui/UiWidget.h"
#include "game/GameStringR.h"

namespace screenui {

inline void show(engine::Object* o, bool on) {
    if (o) o->setActive(on);
}
inline void show(const engine::Handle<engine::Object>& o, bool on) { show(o.get(), on); }
// The object a label, sprite or other component sits on.
template <class C>
void show(const engine::Handle<C>& c, bool on) {
    if (C* p = c.get()) p->object().setActive(on);
}

inline void setText(const engine::Handle<engine::UiLabel>& label, std::string text) {
    if (engine::UiLabel* l = label.get()) l->text = std::move(text);
}

// A price as the offers show it: the coins, then the word ("19990 Coins"),
// spaced so the number reads apart from it.
inline std::string priceText(int coins) { return std::to_string(coins) + ' ' + GameStringR::coins; }

// The one-line message panel, when the scene has one.
void message(const std::string& text);

// The shape of every dialog: opening remembers the game state in `preState`,
// takes the dialog's own `state` and shows `root`; closing puts the
// remembered state back and hides `root`.
void openDialog(int& preState, int state, const engine::Handle<engine::Object>& root);
void closeDialog(int preState, const engine::Handle<engine::Object>& root);

}  // namespace screenui
