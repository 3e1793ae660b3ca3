#pragma once
// The in-play overlay of a level: wave and head-shot banners, the enemy
// health bar and the rising coin label.
#include <string>

#include "engine/core/Component.h"

class QDT : public engine::Component {
    ZK_COMPONENT(QDT, engine::Component)
public:
    static engine::Handle<QDT> qdt;  // published when created

    void onCreate() override { qdt = this; }

    void ShowRounds(const std::string& /*str*/) {}
    void ShowHeadShot() {}
    void showEnemyBlood(float /*val*/) {}
    void ShowCoins(int /*coins*/) {}
};
