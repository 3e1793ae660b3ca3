/*
 * Draws a page of sniper levels, keeps track of the chosen one and starts loading it. ShowLevelS
 * opens the screen on page 0 with the highest reached level chosen; LevelBtnResponse then changes
 * curPage or selectedLevel and redraws through ShowLevel, which copies the choice into
 * curSelectLevel. "Play" ends in ShowLoading, which writes that choice to the mode's counter
 * before LoadCurrentMap starts the scene. Clicks it does not know are offered to the store.
 */
#include "screens/LevelS.h"

#include <charconv>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/ProcessState.h"
#include "engine/data/SceneManager.h"
#include "engine/ui/UiWidget.h"
#include "game/GameR.h"
#include "game/MapManagerR.h"
#include "game/ModeManagerR.h"
#include "screens/BtnClick.h"
#include "screens/ModeCounters.h"
#include "screens/SceneLoadBar.h"
#include "screens/Store.h"

engine::Handle<LevelS> LevelS::levelScript;
int LevelS::curSelectLevel = -1;
std::string LevelS::LScene = "map";

ZK_PROCESS_STATE_VALUES(LevelS, LevelS::levelScript, LevelS::curSelectLevel, LevelS::LScene);

namespace {
int currentMap() { return GameR::mapManager ? GameR::mapManager->curMapIndex1 : 1; }
}  // namespace

void LevelS::bind(engine::ClassBinder<LevelS>& b) {
    b.field("levelObj", &LevelS::levelObj);
    b.field("map", &LevelS::map);
    b.field("loading", &LevelS::loading);
    b.field("mapName", &LevelS::mapName);
    b.field("level", &LevelS::level);
    b.field("levelCount", &LevelS::levelCount);
    b.method("ShowLevelS", &LevelS::ShowLevelS);
    b.method("ShowLevel", &LevelS::ShowLevel);
    b.method("LevelBtnResponse", &LevelS::LevelBtnResponse);
    b.method("ShowLoading", &LevelS::ShowLoading);
}

void LevelS::onStart() {
    if (levelObj) levelObj->setActive(false);
}

int LevelS::reached() const {
    // The map number counts from 1 and the mode manager's index from 0, so map 1 asks for index 0.
    // Without a manager only level 1 is open.
    return GameR::modeManager ? GameR::modeManager->getSniperModeLevel(currentMap() - 1) : 1;
}

void LevelS::ShowLevelS(bool bShow) {
    if (!bShow) {
        if (levelObj) levelObj->setActive(false);
        return;
    }
    if (loading) loading->setActive(false);
    if (Store* s = Store::storeScript.get()) {
        s->ShowWeapon(false);
        s->ShowMap(false);
        s->ShowShop(false);
        s->ShowDefense(false);
        s->ShowSet(false);
    }
    curPage = 0;
    ShowLevel(false);
    // The old state must be read before the next line overwrites it; "Back" hands it to the store.
    preState = GameR::gameState;
    GameR::gameState = GameState::LEVEL;
    if (levelObj) levelObj->setActive(true);
}

void LevelS::ShowLevel(bool bSelectedLevel) {
    const int top = reached();
    // selectedLevel keeps the last tap even after the screen was closed, so opening passes false
    // to start from the reached level instead.
    curSelectLevel = bSelectedLevel ? selectedLevel : top;
    for (int i = 1; i <= levelCount; ++i) {
        // Level numbers run on across pages: with twelve buttons, button 3 on page 1 is level 15.
        const int n = i + levelCount * curPage;
        engine::Object* button = level ? level->findChild("Level" + std::to_string(i)) : nullptr;
        if (!button) continue;
        if (engine::Object* l = button->findChild("Label"))
            if (auto* label = l->getComponent<engine::UiLabel>()) label->text = std::to_string(n);
        // The chosen level wins over the other cases. With level 5 reached and level 3 chosen, 3
        // gets "box6", 5 gets "box5" and 6 gets "6".
        if (auto* sprite = button->getComponent<engine::UiSprite>())
            sprite->setSpriteName(n == curSelectLevel ? "box6" : top < n ? "6" : "box5");
    }
    if (map) map->setSpriteName("map" + std::to_string(currentMap()));
    if (mapName && GameR::mapManager)
        if (const MapR* m = GameR::mapManager->GetCurMap()) mapName->text = m->name;
}

void LevelS::LevelBtnResponse() {
    const std::string& name = BtnClick::btnname;
    if (name == "Pre" || name == "Next") {
        if (name == "Pre" && curPage == 0) return;
        curPage += name == "Pre" ? -1 : 1;
        // The page turns; the chosen level stays chosen.
        selectedLevel = curSelectLevel;
        // ShowLevel(true) copies selectedLevel back into curSelectLevel. Just after opening with
        // level 7 reached, selectedLevel may still be 1, and without the assignment above a page
        // turn would choose level 1.
        ShowLevel(true);
    } else if (name.starts_with("Level")) {
        int k = 0;
        // Skips the five letters of "Level". The rest must be a whole number: "Level3" gives 3,
        // while "Level" or "Level3x" is ignored.
        const char* first = name.data() + 5;
        const char* last = name.data() + name.size();
        if (auto [p, ec] = std::from_chars(first, last, k); ec != std::errc{} || p != last) return;
        const int n = k + levelCount * curPage;
        engine::Log::info(engine::Log::join("selectedLevel:", n));
        // Levels beyond the reached one cannot be chosen, so the old choice stays.
        if (n > reached()) return;
        selectedLevel = n;
        ShowLevel(true);
    } else if (name == "Back") {
        ShowLevelS(false);
        engine::Log::info(engine::Log::join("preState:", preState));
        // ShowLevelS(false) does not restore the game state; the remembered one goes to the store
        // instead.
        if (Store* s = Store::storeScript.get()) s->ShowStore(true, preState);
    } else if (name == "Play") {
        // The store's play path: its full-screen ad first, then this screen's loading.
        if (Store* s = Store::storeScript.get()) {
            s->startLevel([self = engine::Handle<LevelS>(this)] {
                if (LevelS* l = self.get()) l->ShowLoading();
            });
        } else {
            ShowLoading();
        }
    } else if (Store* s = Store::storeScript.get(); s && s->StoreBtnResponse() == 1) {
        // The store's handler has already run at this point; its result 1 means that this screen
        // has to give way.
        ShowLevelS(false);
    }
}

void LevelS::ShowLoading() {
    // Must be set before loading begins, as the choice reaches the mode through this counter.
    ModeCounters::SniperLevel() = curSelectLevel;
    if (loading) loading->setActive(true);
    LoadCurrentMap(LScene);
}

bool LevelS::LoadCurrentMap(std::string& scene) {
    // A load blocks a new one only while it is unfinished and has no error; a failed load can
    // therefore be started again.
    if (GameR::async && !GameR::async->isDone() && GameR::async->error().empty()) return false;
    scene = SceneLoadBar::LevelScene();
    GameR::async = engine::SceneManager::loadSceneAsync(scene);
    GameR::async->allowSceneActivation = true;
    return true;
}

ZK_REGISTER_COMPONENT(LevelS)
