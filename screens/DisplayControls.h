#pragma once
// Controls of a level that stand beside the heads-up display rather than in
// it: the stick and fire button of the level's rig, the arm-model rig's own
// fire and knife buttons. They are up while the display is up and go with it
// when the level ends, so the result panel shows no stick and no fire button.
//
// `replaces` names a control of the level (an object name, or the end of its
// path: "Controls/Fire") that these controls stand in for: while they are up
// that one is hidden, and it comes back when they go away (their rig is
// switched off). The arm-model rig fires by a button of its own, bound to its
// controller; the display's fire button, which the first-person rig fires
// with, gives way to it, so one fire button shows.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class DisplayControls : public engine::Component {
    ZK_COMPONENT(DisplayControls, engine::Component)
public:
    std::vector<engine::Handle<engine::Object>> controls;  // shown and hidden with the display
    std::string replaces;                                  // the control these stand in for, if any

    static void bind(engine::ClassBinder<DisplayControls>& b);
    void onFrame() override;
    void onDisable() override;

private:
    engine::Handle<engine::Object> replaced_;
};
