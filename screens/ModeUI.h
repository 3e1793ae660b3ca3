#pragma once
// The mode select of the mode screen set (game state 10): competitive,
// zombie and elite mode, one selection mark per mode, and "BeginButtom" on to
// the hub. The chosen mode is held in memory only (ModeManagerR::curMode).
#include <vector>

#include "engine/core/Component.h"

class ModeUI : public engine::Component {
    ZK_COMPONENT(ModeUI, engine::Component)
public:
    static engine::Handle<ModeUI> modeUIScript;  // published when created
    static bool bGift;                           // the gift panel is still to be offered, once a process

    engine::Handle<engine::Object> modeUI;
    std::vector<engine::Handle<engine::Object>> selecteds;  // one mark per mode number

    static void bind(engine::ClassBinder<ModeUI>& b);
    void onCreate() override;

    // true: the screen shown in state 10 with its marks; false: hidden.
    void ShowMode(bool bShow);
    // Only the mark of the current mode is shown (none when it has no mark).
    void ShowSelecteds();
    void ModeBtnResponse();

    // The screens of this set play modes 0 to 2 only. Another set (or the
    // process start) may leave a different current mode behind; entering the
    // set takes the competitive mode instead, so no screen of the set starts
    // a mode it has no level choice for.
    static void EnterSetMode();
};
