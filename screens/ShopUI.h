#pragma once
// The item-pack tab of the mode set's hub (game state 4): four fixed packs of
// grenades, gloves, armour, decoys and medkits, each bought whole for coins.
// Its handler is bound to the pack buttons ("buy" + pack number) in the scene.
#include "engine/core/Component.h"

class ShopUI : public engine::Component {
    ZK_COMPONENT(ShopUI, engine::Component)
public:
    static engine::Handle<ShopUI> shopUIScript;  // published when created, cleared when destroyed

    engine::Handle<engine::Object> shopObj;

    // One pack: its price, the type of grenade, gloves and armour it holds
    // (positions in their lists, which become the selected ones) and how many
    // of each item it adds.
    struct Pack {
        int price;
        int type;
        int grenades, gloves, armors, decoys, medkits;
    };
    // Pack number n (1 to 4) is Packs[n - 1].
    static const Pack Packs[4];

    static void bind(engine::ClassBinder<ShopUI>& b);
    void onCreate() override;
    void onDestroy() override;

    void ShowShop(bool bShow);
    void ShopBtnResponse();
};
