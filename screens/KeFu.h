#pragma once
// The customer-service panel of the mode screen set (game state 20); "OK"
// returns to the state it was opened from. Its handler is bound to its
// buttons behind the router.
#include "engine/core/Component.h"

class KeFu : public engine::Component {
    ZK_COMPONENT(KeFu, engine::Component)
public:
    static engine::Handle<KeFu> keFuScript;  // published when it starts

    engine::Handle<engine::Object> keFuObj;  // the panel's root
    int preState = 0;

    static void bind(engine::ClassBinder<KeFu>& b);
    void onStart() override;

    void ShowKeFu();
    // Reads BtnClick::btnname.
    void KeFuBtnResponse();
};
