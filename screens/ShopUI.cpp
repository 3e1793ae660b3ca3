/*
 * Turns a click on a pack button into a purchase. ShopBtnResponse takes the pack number from the
 * click's name, finds its row in Packs and checks that row against PropManagerR, then hands
 * Shop::Buy a callback that adds the items. Stock and selection change in that callback alone, not
 * in the click handler.
 */
#include "screens/ShopUI.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/ProcessState.h"
#include "game/GameR.h"
#include "game/PropManagerR.h"
#include "screens/BtnClick.h"
#include "screens/CommonUI.h"
#include "screens/ModeScreen.h"
#include "screens/ScreenText.h"
#include "screens/ScreenUi.h"
#include "screens/Shop.h"

engine::Handle<ShopUI> ShopUI::shopUIScript;

ZK_PROCESS_STATE_VALUES(ShopUI, ShopUI::shopUIScript);

const ShopUI::Pack ShopUI::Packs[4] = {
    {20000, 2, 10, 5, 5, 5, 10},
    {15000, 1, 10, 5, 5, 5, 10},
    {10000, 0, 10, 5, 5, 5, 10},
    {5000, 0, 5, 2, 2, 2, 5},
};

namespace {

void addCount(PropR* item, int n) {
    // setCount takes the new total, not the increase: 3 grenades and a pack of 10 give 13.
    if (item) item->setCount(item->count + n, false);
}

}  // namespace

void ShopUI::bind(engine::ClassBinder<ShopUI>& b) {
    b.field("shopObj", &ShopUI::shopObj);
    b.method("ShopBtnResponse", &ShopUI::ShopBtnResponse);
}

void ShopUI::onCreate() { shopUIScript = this; }

void ShopUI::onDestroy() {
    // Another instance may have published itself since; its handle must survive this one's end.
    if (shopUIScript.get() == this) shopUIScript = {};
}

void ShopUI::ShowShop(bool bShow) { screenui::show(shopObj, bShow); }

void ShopUI::ShopBtnResponse() {
    const int n = ScreenText::numberAfter(BtnClick::btnname, "buy");
    PropManagerR* props = GameR::propManager.get();
    // The range test has to precede the index below: "buy3" gives n = 3 and Packs[2], type 0 for
    // 10000 coins.
    if (n < 1 || n > 4 || !props) return;
    const Pack& pack = Packs[n - 1];
    // A pack names a type its lists lack only when the catalogue is damaged:
    // refuse it before any coin is taken.
    if (!props->getGrenade(pack.type) || !props->getGlove(pack.type) || !props->getArmor(pack.type)) {
        engine::Log::error(engine::Log::join("ShopUI: pack ", n, " names item type ", pack.type,
                                             ", which the equipment catalogue lacks; not sold"));
        return;
    }
    // The argument is ignored because one pack is bought at a time; pack can be captured by
    // reference since it lives in a static table.
    const auto grant = [props, &pack](int) {
        addCount(props->getGrenade(pack.type), pack.grenades);
        addCount(props->getGlove(pack.type), pack.gloves);
        addCount(props->getArmor(pack.type), pack.armors);
        addCount(props->decoy, pack.decoys);
        addCount(props->medical, pack.medkits);
        props->setCurSelectedGrenade(pack.type);
        props->setCurSelectedGlove(pack.type);
        props->setCurSelectedArmor(pack.type);
    };
    if (Shop::Buy(1, pack.price, grant) != 1) return;
    CommonUI::Refresh();
}

ZK_REGISTER_COMPONENT(ShopUI)
