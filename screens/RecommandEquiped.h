#pragma once
// The recommended loadout of the mode screen set (game state 7), between the
// hub and the map selection: the equipped main and sub gun, five item slots
// (medkit, decoy, grenade, gloves, armour) and the one recommended gun for
// coins. Its buttons send the player back to the hub to fill or replace a
// slot. Its handler is bound to its buttons behind the router.
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class UiLabel;
class UiSprite;
}  // namespace engine

class RecommandEquiped : public engine::Component {
    ZK_COMPONENT(RecommandEquiped, engine::Component)
public:
    static constexpr int kSlots = 5;  // 0 medkit, 1 decoy, 2 grenade, 3 gloves, 4 armour

    static engine::Handle<RecommandEquiped> recommandEquipedScript;  // published when it is created

    engine::Handle<engine::Object> recommandEquipedObj;  // the screen's root
    engine::Handle<engine::UiSprite> recommandGun;       // the offered gun; its parent is the whole offer
    engine::Handle<engine::UiLabel> recommandGunName;
    engine::Handle<engine::UiLabel> recommandGunPrice;  // with a child "coin", the coin icon
    engine::Handle<engine::UiSprite> mainGun;
    engine::Handle<engine::UiSprite> subGun;
    // The slots, each with children "no" (shown when empty), "Num" (count) and "prop" (picture).
    std::vector<engine::Handle<engine::Object>> props;
    int rWpIndex = -1;  // the offered gun, -1 for none
    float wpScaleX = 1, wpScaleY = 1;

    static void bind(engine::ClassBinder<RecommandEquiped>& b);
    void onCreate() override;

    // true: state 7, the screen shown, the offer and the loadout drawn; false: hidden.
    void ShowRecommandEquiped(bool bShow);
    void ShowRecommandGun();
    void ShowEquiped();
    // Reads BtnClick::btnname.
    void RecommandEquipedResponse();
    void RERet();

private:
    void hide();
    void unlockGold();
};
