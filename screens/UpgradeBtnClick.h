#pragma once
// The hold button of the defence upgrade screens. Its press and release
// events call OnPress (true, then false) and its click OnClick; the screens
// read the flag once per frame and take one upgrade step while it is set.
#include "engine/core/Component.h"

class UpgradeBtnClick : public engine::Component {
    ZK_COMPONENT(UpgradeBtnClick, engine::Component)
public:
    // True from the button's press until its release or click.
    static bool bUpgradeBtnPressed;

    static void bind(engine::ClassBinder<UpgradeBtnClick>& b);

    void OnPress(bool isPressed);
    void OnClick();
};
