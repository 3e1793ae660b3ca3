#pragma once
// The start-up loading screen of the classic menu set: shown on the first
// menu start of the process, it closes itself after 5 seconds (or half a
// second after the host says the loading advertisement finished) and opens
// the main menu.
#include "engine/core/Component.h"

class Loading : public engine::Component {
    ZK_COMPONENT(Loading, engine::Component)
public:
    static engine::Handle<Loading> loadScript;      // published when created
    static engine::Handle<engine::Object> loadObj;  // the panel
    static int preState;                            // the game state to restore on closing

    static void bind(engine::ClassBinder<Loading>& b);
    void onCreate() override;

    // true: remember the state, enter state 42, show the panel, close in 5 s.
    // false: restore the state and hide the panel.
    void ShowLoading(bool bShow);
    void HideLoading();
    // An entry point by name for the host: the loading advertisement finished.
    void HideLoadingDeleay();
    void HideLDeleay();

    engine::Handle<engine::Object> panel;  // the scene's "loadObj"
};
