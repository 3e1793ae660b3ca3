/*
 * Sends rule calls to one unowned registered object, or to an inert one.
 */
#include "game/LevelRules.h"

#include "engine/core/ProcessState.h"

namespace {
// The base's pure methods need bodies here; the rest inherit its defaults.
class NoRules final : public LevelRules {
public:
    void EndLevel(LevelEnd) override {}
    void EnemyDied(const EnemyDeath&) override {}
    void HostageRescued() override {}
};

NoRules noRules;
LevelRules* registered = nullptr;
}  // namespace

ZK_PROCESS_STATE_VALUES(LevelRules, registered);

LevelRules& LevelRules::current() { return registered ? *registered : noRules; }
void LevelRules::set(LevelRules* rules) { registered = rules; }
