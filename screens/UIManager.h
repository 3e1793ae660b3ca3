#pragma once
// Stays active in the menu scene while panels come and go: the classic main
// menu runs its slide routines on it, and it carries the flags by which one
// panel's animation waits for the others. A panel's animation sets its flag
// false while it runs and true when it has finished.
#include "engine/core/Component.h"

class UIManager : public engine::Component {
    ZK_COMPONENT(UIManager, engine::Component)
public:
    static engine::Handle<UIManager> Instance;  // published when created

    bool menuComplete = true;
    bool storeComplete = true;
    bool mapComplete = true;
    bool weaponComplete = true;
    bool setComplete = true;
    bool shopComplete = true;
    bool defneseComplete = true;
    bool levelComplete = true;

    static void bind(engine::ClassBinder<UIManager>& b);
    void onCreate() override { Instance = this; }

    // Logs the flags as error lines, for chasing a stuck animation.
    void Cons();
};
