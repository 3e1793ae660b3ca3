#pragma once
// The heads-up display of a level: health, ammunition, coins, items, kill
// and task counters, the timed modes' countdown, the recommended-weapon
// button, the sniper guns' scope overlay and zoom slider, and the buttons
// that jump, crouch, reload, zoom, switch weapons, use or buy items and
// pause. The router hands it the clicks of game state 0.
//
// Its buttons act on the level's rig through LevelRig: the arm-model
// controller acts at once; the first-person rig's weapon set switches,
// refills and zooms the weapon of slot gun + 1, and its body and weapon read
// the held buttons of LevelState::controls, which the player code clears as
// it consumes them (jump, crouch and zoom at the end of the step that read
// them; reload when the weapon starts the reload). Out of play
// (LevelState::InputLive) its buttons and its zoom slider do nothing. Every
// part that changes health, ammunition, coins or item counts calls
// updatePlayData.
//
// The countdown of the timed modes (sniper, hostage rescue, break-bomb)
// shows the whole seconds left and ends the level as "TIME UP" at 0. While
// the game is not in play (pause, a dialog such as the gun offer) its clock
// holds with its label, and goes on from there once play resumes.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/LevelState.h"

namespace engine {
class UiLabel;
class UiProgressBar;
class UiSlider;
class UiSprite;
}  // namespace engine
class ImgWpRecommend;

class PlayUI : public engine::Component {
    ZK_COMPONENT(PlayUI, engine::Component)
public:
    static constexpr float kBlinkSeconds = 0.5f;
    static constexpr float kTutorialSeconds = 8;  // the tutorial panel stays this long
    static constexpr int kTutorialGames = 2;      // ... while fewer games were finished
    static constexpr float kOfferDelay = 0.5f;    // seconds until the in-level weapon offer
    static constexpr int kBuyCount = 5;           // items one buy button buys at most
    static constexpr float kMedicalHealth = 40;
    static constexpr float kFullHealth = 100;
    static constexpr float kDecoyForce = 2500;
    static constexpr float kDecoyLife = 10;      // seconds a thrown decoy lives
    static constexpr float kScopeFovRange = 37;  // degrees the zoom slider spans above GameR::fovmin
    static constexpr float kNoScopeFov = 60;
    static constexpr float kScopeLeaveDelay = 0.01f;  // seconds from a scoped shot to leaving the scope
    static constexpr int kGrenadeGun = 8;

    static engine::Handle<PlayUI> playUIScript;  // published when created

    // Widgets and objects, from the scene.
    engine::Handle<engine::Object> playUI;           // the display's root; "rightbottom/WpBtn" below it
    engine::Handle<ImgWpRecommend> weaponRecommend;  // the in-level weapon offer
    engine::Handle<engine::Object> sniperShot;       // shown for sniper guns
    engine::Handle<engine::UiSlider> cameraFovS;     // the scope zoom slider
    engine::Handle<engine::Object> slight;           // the scope overlay
    float preCameraFovSV = 0;                        // the slider's value when created
    engine::Handle<engine::UiLabel> gunClip, medicalCount, coinsCount, eggCount, gCount, killCount;
    engine::Handle<engine::UiSprite> medicalSS, clipSS, gSS, eggSS;  // blink while their count is 0
    float timeS = 0, timeS2 = 0, timeS3 = 0;                         // their blink times
    float switchWTime = 0;                                           // not read
    engine::Handle<engine::Object> egg;                              // not read
    engine::Handle<engine::UiProgressBar> bloodSlider;               // the health bar
    engine::Handle<engine::UiSprite> eggCool, gCool;                 // cool-down fills; gCool is not used
    float eggStartCoolTime = -100;                                   // game time of the last decoy throw
    float eggCoolTime = 60;                                          // decoy cool-down, seconds
    float eggCoolTime2 = 0.017f;                                     // 1 / eggCoolTime
    float gCoolTime2 = 0.1f;                                         // 1 / gCoolTime
    engine::Handle<engine::Object> eggBtn;
    engine::Handle<engine::Object> snperIcon;  // shown for scoped guns
    bool& bHide = LevelState::controls.hide;   // enemies hold fire while set; nothing sets it
    engine::Handle<engine::UiSprite> genageSprite, tjWpSprite;
    engine::Handle<engine::UiLabel> curLevel;                  // the level label; its parent is its group
    int curTjWeapon = 0;                                       // the gun of the try-a-weapon button
    float tjWpScaleX = 1, tjWpScaleY = 1;                      // not read
    engine::Handle<engine::Object> ydPanel;                    // the tutorial panel
    engine::Handle<engine::UiLabel> leftTime, task, taskname;  // each label's parent is its group

    // The held buttons by their old names, for the readers that still use them.
    bool& bJump = LevelState::controls.jump;      // walker jumps; cleared by the player body
    bool& bCrouch = LevelState::controls.crouch;  // walker toggles crouching; cleared by the player body
    bool& bZoom = LevelState::controls.zoom;      // player body toggles the weapon zoom; cleared there
    bool& bReload = LevelState::controls.reload;  // the weapon starts a reload and clears it
    bool& bSight = LevelState::controls.sight;    // looking through a sniper scope

    engine::Handle<engine::Object> weaponObj;        // the first-person weapon root
    engine::Handle<engine::Object> radar;            // the minimap
    engine::Handle<engine::Object> bloodTweenAlpha;  // the hit flash; the player body restarts its tween
    bool bShooting = false;                          // a scoped shot's re-entry is pending
    int recoGun = 0;                                 // the randomly recommended gun

    static void bind(engine::ClassBinder<PlayUI>& b);
    void onCreate() override;
    void onStart() override;
    void onFrame() override;
    void onDestroy() override;

    // Opens (state 0, the level runs) or closes the display.
    void ShowPlay(bool bShow);
    // Refreshes health, ammunition, coins and item counts after any change.
    void updatePlayData();
    // The router's click handler; reads BtnClick::btnname.
    void PlayBtnResponse();

    // Scope of the sniper guns: leave, enter, and after a scoped shot leave
    // at once and come back when the weapon can fire again.
    void ShowWp();
    void HideWp();
    void ShowWpFromSniper();
    void ShowWpDeleay();
    // Puts `gun` in the player's hand now (weapon trials).
    void SwitchWp(int gun);
    // The zoom slider's change handler.
    void DoCameraFovS();
    // (Re)starts the timed modes' countdown.
    void StartShowTime();
    void SetRecoWp();
    // The try-a-weapon panel for coins ("RecommandWP"), on a gun not owned yet.
    void offerGunForCoins();
    void ShowRecoWp(bool bShow);
    void ShowRecoWpSprite(bool bShow);
    void ShowWeaponWindow();
    void HideYDPanel();
    void UnlockWeaponCallback();
    void ShowTjWeapon() {}

private:
    // A display button by object name, with the member that answers it.
    struct Button {
        std::string_view name;
        void (PlayUI::*press)();
    };
    // The button named `name`; nullptr for none of the display's.
    static const Button* button(std::string_view name);
    void openOffer();
    void reload();
    void pause();
    void jump();
    void crouch();
    void switchGun();
    void buyClips();  // or grenades, with the grenade in hand
    void useMedicalKit();
    void takeGrenade();
    void decoy();
    void openNewGift();
    void zoom();

    engine::Routine ShowTime();
    engine::Routine LeaveScopeForShot();
    engine::Routine ReenterScopeAfterShot(float seconds);

    void leaveScope();
    void enterScope();
    void throwDecoy();
    void buyGrenades();
    void blink(const engine::Handle<engine::UiSprite>& sprite, int count, float& t);

    // Game seconds the level spent out of play since the countdown started:
    // the countdown leaves them out.
    double heldSeconds_ = 0;
};
