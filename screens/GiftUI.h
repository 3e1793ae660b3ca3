#pragma once
// The gift panel of the mode screen set (game state 19), offering the
// luxury gift: four guns, coins and items. It opens at the first start of
// the set in a process (unless the mode select is current; a return from a
// level does not offer it again), from the top bar and from the mode select's
// first "BeginButtom", but never once the profile holds the gift or any of its
// guns is owned; the objects that advertise it then hide themselves.
// Nothing grants the gift yet (getGiftRet3 has no caller). Its handler is
// bound to its buttons behind the router.
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "game/GUNS.h"

namespace engine {
class Tween;
}

class GiftUI : public engine::Component {
    ZK_COMPONENT(GiftUI, engine::Component)
public:
    static engine::Handle<GiftUI> giftUIScript;  // published when it starts
    static bool bStartOffered;                   // it has offered itself at a start in this process

    engine::Handle<engine::Object> giftUI;    // the panel's root
    engine::Handle<engine::Tween> giftScale;  // the opening tween
    int gift3_gun1 = GUNS::AWP, gift3_gun2 = GUNS::AWP, gift3_gun3 = GUNS::AWP, gift3_gun4 = GUNS::AWP;
    std::vector<engine::Handle<engine::Object>> liBaoObj;  // what advertises the gift
    bool bShowLiBao = true;
    int preState = 0;

    static void bind(engine::ClassBinder<GiftUI>& b);
    void onStart() override;
    void onFrame() override;

    void ShowGiftUI();
    // "Close" hides the panel; "Get" does nothing. Reads BtnClick::btnname.
    void GiftBtnResponse();
    // The grant of the gift.
    void getGiftRet3();

    // The items both gifts hand out: grenades and gloves of one type (added
    // and selected), medkits and decoys.
    static void grantItems(int type);

private:
    bool given() const;
    std::array<int, 4> guns() const { return {gift3_gun1, gift3_gun2, gift3_gun3, gift3_gun4}; }
};
