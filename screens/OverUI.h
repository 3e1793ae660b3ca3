#pragma once
// The level-end screen, the single way a level ends (a mode's win, the
// player's death on either path, a timed mode's countdown, the zombie mode's
// crystal). ShowGameOver hands back guns that were only lent, counts the
// game, unlocks the next level on a win, shows the title, wears the armour
// and gloves, pays the level's reward counter into the coin balance and books
// the mode's tallies and stars (all in one save, so a player who closes the
// game during the ad keeps the reward), and 2.3 s later asks for a
// full-screen ad whose continuation is the result panel ShowQOver: kills,
// head shots, time, reward and stars. From there
// the player restarts, goes on or leaves for the menu scene. The router hands
// it the clicks of game state 6.
//
// Once per level: a second end (a late kill, the crystal falling after the
// player died) changes nothing, so nothing is paid, counted or worn twice and
// one ad is asked for. The display clears the guard when a level opens it.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class UiLabel;
class UiProgressBar;
}  // namespace engine

class OverUI : public engine::Component {
    ZK_COMPONENT(OverUI, engine::Component)
public:
    static constexpr float kOverDelay = 2.3f;  // seconds from the end to the ad
    static constexpr int kReasonOther = 0;     // ShowGameOver's reason: any end but a time-up
    static constexpr int kReasonTimeUp = 1;
    static inline const std::string kOtherGamePackage = "com.zk.zombie.frontier";  // the "Game1" button's store page

    static engine::Handle<OverUI> overUIScript;  // published when created
    static std::string LScene;                   // the menu scene to go back to ("UI2" at start)
    static int playCount;                        // result panels shown in this process

    // Widgets, from the scene.
    engine::Handle<engine::Object> qOver;  // the result panel's root; its child "Canvas" holds the promo icon
    engine::Handle<engine::UiLabel> kills, headShots, time, reward;
    engine::Handle<engine::Object> levelObj;  // the level label's group
    engine::Handle<engine::UiLabel> level;
    engine::Handle<engine::Object> nextLevelBtn;
    bool btnEnable = false;
    engine::Handle<engine::UiLabel> result;        // the title
    engine::Handle<engine::UiLabel> mode;          // not written
    engine::Handle<engine::Object> go1, go2, go3;  // not used
    engine::Handle<engine::Object> starsParent;
    std::vector<engine::Handle<engine::Object>> stars;  // three
    engine::Handle<engine::Object> starBg;
    std::function<void()> action;  // run when the recommendation panel closes back here; nothing sets it
    engine::Handle<engine::UiProgressBar> slider;  // the loading bar

    static void bind(engine::ClassBinder<OverUI>& b);
    void onCreate() override;
    void onStart() override;
    void onGui() override;

    // Ends the level; reason 1 is the time-up result, 0 any other end.
    void ShowGameOver(int reason);
    // The banner and the full-screen ad, 2.3 s after the end.
    void ShowOverDelay();
    // The result panel; the ad's continuation.
    void ShowQOver();
    // The router's click handler; reads BtnClick::btnname.
    void ResponseQOverBtn();
    void Restart();
    void Next();
    void ShowProgressUI();
    void ShowRateDelay();
    void ClearAllStars();
    void EnableBtn() { btnEnable = true; }
    void star1() { showStar(0); }
    void star2() { showStar(1); }
    void star3() { showStar(2); }
    void ShowCBtn() {}
    void CompleteSlider();

    // A new level is in play: the next end counts again.
    void ClearGameOver();
    bool IsGameOver() const { return bGameOver_; }

private:
    // The result's bookkeeping, once per level: the profile's game count,
    // the kill total, the reward into the balance, tallies, stars saved and
    // the level number raised. Run as the level ends, before its ad.
    void settleResult();
    void showStar(int i);

    bool bGameOver_ = false;  // this level has ended
    bool bWin_ = false;       // ... and was won, as it stood when it ended
    bool bSettled_ = false;   // ... and its result is booked
    int starsWon_ = 0;        // 0 on a loss and where a mode awards none
};
