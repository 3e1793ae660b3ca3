#pragma once
// The classic store of the menu scene.
#include "engine/core/Component.h"

class Store : public engine::Component {
    ZK_COMPONENT(Store, engine::Component)
public:
    static engine::Handle<Store> storeScript;  // published when created

    void onCreate() override { storeScript = this; }
    // Refreshes the coin and medkit labels of the top bar.
    void UpdateStore() { ++labelRefreshes; }
    int labelRefreshes = 0;
};
