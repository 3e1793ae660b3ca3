#pragma once
// The level's display as the rules and the actors see it (LevelDisplay):
// each moment goes to the screen that shows it, the heads-up display
// (PlayUI), its overlay (QDT), the result panel (OverUI) or the one-line
// message (ShowMessage), each looked up when it is told, so a screen the
// scene lacks shows nothing. The heads-up display registers it while it is
// up (PlayUI::onCreate to onDestroy).
#include "game/LevelDisplay.h"

class HudDisplay final : public LevelDisplay {
public:
    static HudDisplay& instance();
    // Registers the display, or removes it when it is the registered one.
    static void Register(bool up);

    void ShowPlay() override;
    void RefreshPlayData() override;
    void StartCountdown() override;
    void ShowRounds(const std::string& wave) override;
    void ShowWaveComing(const std::string& text) override;
    void ShowWarning() override;
    void ShowHeadShot() override;
    void ShowEnemyBlood(float share) override;
    void ShowCoins(int coins) override;
    void ShowAddBlood() override;
    void ShowHurt() override;
    void ShowMessage(const std::string& text) override;
    void ShowWeaponButtons() override;
    void HideWeaponButtons() override;
    void ShowSniperButtons() override;
    void ShowBreakBomb(bool show, engine::Handle<engine::Object> bomb) override;
    void ShowRescueHostage(bool show, engine::Handle<engine::Object> hostage) override;
    // The result panel's reason number: 1 for a timed mode's time up, 0 else.
    void ShowResult(LevelEnd reason) override;
};
