#pragma once
// The button router. Most buttons carry this component instead of a handler
// of their own: a click records the button's object name and hands the click
// to the screen that owns the current game state (GameR::gameState), whose
// handler compares the recorded name with its button names. Then the click
// sound plays, unless the handler cleared enableClick.
//
// Handlers are called by name on the screen's published instance (for
// example "StoreBtnResponse" on Store::storeScript), so a screen binds its
// handler with b.method. A state whose screen has not published an instance
// reaches no handler; the click sound still plays.
//
// On a button object the router puts itself first among the click receivers,
// so every handler wired after it already sees the new name. Elsewhere a
// button's click event calls "OnClick" by name. A by-name "OnClick" that the
// router's own button sends to its own object (to reach another component's
// OnClick there) is not routed a second time.
#include <string>

#include "engine/core/Component.h"

class BtnClick : public engine::Component {
    ZK_COMPONENT(BtnClick, engine::Component)
public:
    // The object name of the last clicked button, routed or bound to its
    // handler directly; it stays until the next click.
    static std::string btnName;
    static std::string btnname;  // the same name; the screens' handlers read this one
    // True at every click; a handler sets it false to silence this click.
    static bool enableClick;

    static void bind(engine::ClassBinder<BtnClick>& b);
    void onCreate() override;
    void onStart() override;

    void OnClick();

private:
    // Puts the router first on this object's button (once).
    void wireToButton();
    void route();
    static void playClickSound();

    bool wired_ = false;
};
