/*
 * Builds the zombie level list as one page object per group of levels and turns a tap into the
 * chosen level. ShowLevel(true) first lets CreateMap copy the template page as often as needed,
 * then ShowMapsInfo fills the copies; a tap runs only the second step again. The pages live in
 * mapsArray until ClearMaps destroys them, and one shared marker object moves to the slot of the
 * chosen level. That choice is kept in ModeCounters::ZombieLevel(), where LevelInfoUI reads it.
 */
#include "screens/LevelUI.h"

#include <array>
#include <charconv>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/ProcessState.h"
#include "engine/core/World.h"
#include "engine/data/Instantiate.h"
#include "engine/ui/UiPanel.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiWidget.h"
#include "game/GameR.h"
#include "game/MapManagerR.h"
#include "game/ModeManagerR.h"
#include "screens/BtnClick.h"
#include "screens/LevelInfoUI.h"
#include "screens/MapUI.h"
#include "screens/ModeCounters.h"
#include "screens/ModeScreen.h"
#include "screens/ScreenUi.h"

engine::Handle<LevelUI> LevelUI::levelUIScript;
int LevelUI::preScrollView = -1;

ZK_PROCESS_STATE_VALUES(LevelUI, LevelUI::levelUIScript, LevelUI::preScrollView);

namespace {

// Ordered as the stars fill up: a result of 2 shows the left and middle ones.
constexpr std::array<const char*, 3> kStars = {"StarLeft", "StarMid", "StarRight"};

// Gives null if either the path or the component is missing, so a page without some part is drawn
// without it.
template <class T>
T* at(const engine::Object& page, const std::string& path) {
    engine::Object* o = page.findChild(path);
    return o ? o->getComponent<T>() : nullptr;
}

}  // namespace

void LevelUI::bind(engine::ClassBinder<LevelUI>& b) {
    b.field("levelUI", &LevelUI::levelUI);
    b.field("mapSprite", &LevelUI::mapSprite);
    b.field("uiGrid", &LevelUI::uiGrid);
    b.field("selected", &LevelUI::selected);
    b.field("sv", &LevelUI::sv);
    b.field("allTran", &LevelUI::allTran);
    b.method("ShowLevel", &LevelUI::ShowLevel);
    b.method("LevelBtnResponse", &LevelUI::LevelBtnResponse);
}

void LevelUI::onStart() {
    levelUIScript = this;
    screenui::show(levelUI, false);
}

int LevelUI::reached() const { return GameR::modeManager ? GameR::modeManager->zombieModeLevel() : 1; }

void LevelUI::ShowLevel(bool bShow) {
    if (!bShow) {
        screenui::show(levelUI, false);
        return;
    }
    screenui::show(levelUI, true);
    GameR::gameState = GameState::LEVEL;
    // The order matters: ShowMapsInfo only fills pages that are already in mapsArray.
    CreateMap();
    ShowMapsInfo();
}

void LevelUI::ClearMaps() {
    engine::Object* tmpl = mapSprite.get();
    engine::Transform* home = tmpl && tmpl->parent() ? &tmpl->parent()->transform() : nullptr;
    // The marker may hang below a page's sprite and would be destroyed along with that page, so it
    // first moves back beside the template.
    if (engine::Object* marker = selected.get()) marker->transform().setParent(home, false);
    for (const auto& page : mapsArray) {
        engine::Object* p = page.get();
        // A handle is empty if its page is already gone, for example with its scene.
        if (!p) continue;
        // Out of the grid and out of path lookups now; the object goes at the end of the frame.
        p->setActive(false);
        p->transform().setParent(nullptr, false);
        world().destroy(*p);
    }
    mapsArray.clear();
}

void LevelUI::CreateMap() {
    // Old pages go first, so opening the list twice does not double them.
    ClearMaps();
    const int z = reached();
    // Rounds up, so a partly filled page still counts. If a page held 10 levels, 20 reached levels
    // would give 2 pages and 21 would give 3; 0 gives none.
    const int pages = z / kLevelsPerPage + (z % kLevelsPerPage != 0 ? 1 : 0);
    engine::Log::infof("GameR.modeManager.zombieModeLevel:", z);
    engine::Log::infof("mapCount:", pages, ",", pages % kLevelsPerPage);
    engine::Object* tmpl = mapSprite.get();
    if (!tmpl) return;
    // The template serves only as a source for copies and stays out of sight, which is why each
    // copy is switched on below.
    tmpl->setActive(false);
    for (int p = 0; p < pages; ++p) {
        engine::Object* page = engine::instantiate(*tmpl, tmpl->parent());
        if (!page) continue;
        page->transform().setLocalScale(tmpl->transform().localScale());
        page->setName(std::to_string(p) + "MapSprite");
        page->setActive(true);
        mapsArray.emplace_back(page);
    }
    // Done once, after the loop, when all the new pages are in place.
    if (engine::UiGrid* grid = uiGrid.get()) grid->repositionNow();
}

void LevelUI::ShowMapsInfo() {
    const int z = reached();
    const int mode = GameR::modeManager ? GameR::modeManager->curMode : 0;
    const int map = GameR::mapManager ? GameR::mapManager->curMapIndex1 : 1;
    for (std::size_t p = 0; p < mapsArray.size(); ++p) {
        const engine::Object* page = mapsArray[p].get();
        if (!page) continue;
        for (int i = 1; i <= kLevelsPerPage; ++i) {
            // Page indexes count from 0 and slots from 1, so slot 1 of page 0 is level 1 and
            // numbering continues on the next page.
            const int n = kLevelsPerPage * static_cast<int>(p) + i;
            const std::string slot = "Level" + std::to_string(i) + "/";
            if (auto* num = at<engine::UiLabel>(*page, slot + "LevelNum")) num->text = std::to_string(n);
            auto* sprite = at<engine::UiSprite>(*page, slot + "LevelSprite");
            engine::Object* trough = page->findChild(slot + "StarTrough");
            // Pages are created whole, so the last one can hold slots beyond the reached level;
            // these are drawn locked and without stars.
            if (z < n) {
                if (sprite) sprite->setSpriteName("LevelLock");
                screenui::show(trough, false);
                engine::Log::info("LevelLock");
            } else {
                if (sprite) sprite->setSpriteName("LevelNormal");
                screenui::show(trough, true);
                // The map index is shifted to start at 0, while the level is passed counting from
                // 1.
                const int stars = GameR::modeManager ? GameR::modeManager->getStars(mode, map - 1, n) : 0;
                for (std::size_t s = 0; s < kStars.size(); ++s)
                    screenui::show(trough ? trough->findChild(kStars[s]) : nullptr, static_cast<int>(s) < stars);
            }
            if (n != ModeCounters::ZombieLevel() || !sprite) continue;
            // Replaces the name set just above. As every slot is redrawn on each call, the slot
            // chosen before gets its usual sprite back without extra work.
            sprite->setSpriteName("NULL");
            if (engine::Object* marker = selected.get()) {
                marker->transform().setParent(&sprite->transform(), false);
                // Position and scale are reset so that the marker sits at the sprite's origin in
                // plain size, whatever slot it came from.
                marker->transform().setLocalPosition({0, 0, 0});
                marker->transform().setLocalScale({1, 1, 1});
            }
        }
    }
}

void LevelUI::LevelBtnResponse() {
    const std::string& name = BtnClick::btnname;
    if (name == "LevelSprite") {
        // The buttons of all slots share the name "LevelSprite", so the name alone cannot tell the
        // level. It is read from the "LevelNum" label beside the clicked button, where
        // ShowMapsInfo wrote it.
        const engine::Object* clicked = engine::UiSystem::currentButton();
        const engine::Object* slot = clicked ? clicked->parent() : nullptr;
        const engine::Object* numObj = slot ? slot->findChild("LevelNum") : nullptr;
        const auto* num = numObj ? numObj->getComponent<engine::UiLabel>() : nullptr;
        if (!num) return;
        int n = 0;
        auto [end, ec] = std::from_chars(num->text.data(), num->text.data() + num->text.size(), n);
        // The whole label must be a number, and locked levels are refused; in both cases the
        // earlier choice stays.
        if (ec != std::errc() || end != num->text.data() + num->text.size() || n > reached()) return;
        // Must come before both calls below: the redraw places the marker by this counter, and the
        // information screen takes its targets from it.
        ModeCounters::ZombieLevel() = n;
        ShowMapsInfo();
        if (LevelInfoUI* info = LevelInfoUI::levelInfoUIScript.get()) info->ShowLevelInfo();
    } else if (name == "BackSprite") {
        screenui::show(levelUI, false);
        if (MapUI* m = MapUI::mapScript.get()) m->ShowMap(true);
        // The pages are not kept for the next visit; ShowLevel(true) builds them again from the
        // level reached by then.
        ClearMaps();
    }
}

ZK_REGISTER_COMPONENT(LevelUI)
