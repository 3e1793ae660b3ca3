#pragma once
// What the running level shows: the heads-up display (screens/) implements
// it; the rules and the actors tell it what happened through
// LevelDisplay::current(), so none of them includes screens/. With no display
// registered (a test of one actor, a level scene without its display) every
// call does nothing.
//
// The display reads LevelState for what it counts (kills, coins, time); these
// calls are the moments it cannot see in the data: a banner, a flash, a panel.
// One thread: the main thread.
#include <string>

#include "engine/core/Handle.h"
#include "game/LevelState.h"

namespace engine {
class Object;
}

class LevelDisplay {
public:
    virtual ~LevelDisplay() = default;

    // The level opened: the display shows its play controls.
    virtual void ShowPlay() {}
    // The counters changed (ammunition, health, coins): redraw them.
    virtual void RefreshPlayData() {}
    // A timed level's countdown starts from LevelState::tally.timeLimit.
    virtual void StartCountdown() {}
    // A wave begins; `wave` as the banner shows it.
    virtual void ShowRounds(const std::string& /*wave*/) {}
    // The wave was cleared and the next one is on its way: `text` blinks
    // until that wave begins (ShowRounds).
    virtual void ShowWaveComing(const std::string& /*text*/) {}
    // The zombie mode's warning banner.
    virtual void ShowWarning() {}
    // A kill by a shot to the head.
    virtual void ShowHeadShot() {}
    // The enemy hit last has this share of its health left (0 to 1).
    virtual void ShowEnemyBlood(float /*share*/) {}
    // Coins earned by one kill.
    virtual void ShowCoins(int /*coins*/) {}
    // The player was healed.
    virtual void ShowAddBlood() {}
    // The player was hurt (the pain flash).
    virtual void ShowHurt() {}
    // A one-line message.
    virtual void ShowMessage(const std::string& /*text*/) {}
    // The weapon buttons for the gun in hand: shown, hidden, or the sniper's set.
    virtual void ShowWeaponButtons() {}
    virtual void HideWeaponButtons() {}
    virtual void ShowSniperButtons() {}
    // The bomb or hostage within reach (an empty handle: none), with the
    // button that defuses or frees it.
    virtual void ShowBreakBomb(bool /*show*/, engine::Handle<engine::Object> /*bomb*/) {}
    virtual void ShowRescueHostage(bool /*show*/, engine::Handle<engine::Object> /*hostage*/) {}
    // The level ended (LevelState holds the end): the result panel opens.
    virtual void ShowResult(LevelEnd /*reason*/) {}

    // The registered display, or a stand-in that shows nothing.
    static LevelDisplay& current();
    // Registers (or, with nullptr, removes) the display. Not owned.
    static void set(LevelDisplay* display);
};
