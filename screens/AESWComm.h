#pragma once
// The hub of the mode screen set: weapon, equipment, item-pack and attribute tabs (game states 2 to 5).
// Only its entry points stand so far.
#include <string>

#include "engine/core/Component.h"

class AESWComm : public engine::Component {
    ZK_COMPONENT(AESWComm, engine::Component)
public:
    static engine::Handle<AESWComm> aeswComm;  // published when it starts

    void onStart() override { aeswComm = this; }
    void ShowAESWComm(bool /*bShow*/) {}
    void ShowWeapon(int /*qType*/) {}
    void ShowEquip(int /*pc*/) {}
    int ShowCommBtn(const std::string& /*btnname*/) { return 0; }
};
