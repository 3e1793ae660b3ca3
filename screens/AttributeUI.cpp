/*
 * Fills the attribute panel's labels and progress bar each time it is shown, and forwards its
 * upgrade button. The values come from two sources, the player's profile and the mode manager,
 * each checked separately so that one can be missing without blanking the other's part. Nothing is
 * refreshed while the panel stays open.
 */
#include "screens/AttributeUI.h"

#include "engine/core/Object.h"
#include "engine/core/ProcessState.h"
#include "engine/ui/UiProgressBar.h"
#include "engine/ui/UiWidget.h"
#include "game/GameR.h"
#include "game/GameStringR.h"
#include "game/ModeManagerR.h"
#include "game/PlayerR.h"
#include "screens/BtnClick.h"
#include "screens/CommonUI.h"
#include "screens/ModeScreen.h"
#include "screens/ScreenUi.h"
#include "screens/UpgradeUI.h"

engine::Handle<AttributeUI> AttributeUI::attributeUIScript;

ZK_PROCESS_STATE_VALUES(AttributeUI, AttributeUI::attributeUIScript);

void AttributeUI::bind(engine::ClassBinder<AttributeUI>& b) {
    b.field("attributeObj", &AttributeUI::attributeObj);
    b.field("cmode", &AttributeUI::cmode);
    b.field("emode", &AttributeUI::emode);
    b.field("zmode", &AttributeUI::zmode);
    b.field("level", &AttributeUI::level);
    b.field("defense", &AttributeUI::defense);
    b.method("AttributeBtnResponse", &AttributeUI::AttributeBtnResponse);
}

void AttributeUI::onCreate() { attributeUIScript = this; }

void AttributeUI::onDestroy() {
    if (attributeUIScript.get() == this) attributeUIScript = {};
}

// Each pass works on the result of the one before. "a-b, c (d)" with 3 wins, 1 loss, 20 kills and
// 5 head shots becomes "3-1, 20 (5)". The text must not use these four letters for anything else,
// or they are replaced too.
std::string AttributeUI::ResultLine(std::string_view text, const PlayerR& p) {
    std::string line = GameStringR::Fill(text, "a", p.CWin);
    line = GameStringR::Fill(line, "b", p.CLost);
    line = GameStringR::Fill(line, "c", p.CKills);
    return GameStringR::Fill(line, "d", p.CHeadShots);
}

void AttributeUI::ShowAttribute(bool bShow) {
    screenui::show(attributeObj, bShow);
    if (!bShow) return;
    // Without a profile these labels keep their earlier text.
    if (const PlayerR* p = PlayerR::profile.get()) {
        screenui::setText(cmode, ResultLine(GameStringR::TJResult, *p));
        screenui::setText(emode, GameStringR::TJBestResult + std::to_string(p->EKills));
        screenui::setText(level, std::to_string(p->level));
        if (defense) defense->setValue(p->levelUpgrade);
    }
    if (GameR::modeManager) screenui::setText(zmode, "LV:" + std::to_string(GameR::modeManager->zombieModeLevel()));
}

void AttributeUI::AttributeBtnResponse() {
    // A prefix test, so names with something after "Upgrade" count as well.
    if (!BtnClick::btnname.starts_with("Upgrade")) return;
    if (UpgradeUI* u = UpgradeUI::upgradeUIScript.get()) u->ShowUpgrade(true);
}

ZK_REGISTER_COMPONENT(AttributeUI)
