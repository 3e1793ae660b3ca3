/*
 * Runs the map selection: ShowMapSelf sets the locked and unlock parts for mapIndex and starts the
 * routine that wipes the picture to mapName. Opening the screen, pressing a numbered map button
 * and completing a purchase all pass through it. The first two set bChange and bPress beforehand,
 * and bPress stays set until the wipe ends. mapIndex counts from 1, while GetMapByIndex is given
 * numbers from 0.
 */
#include "screens/MapUI.h"

#include <charconv>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/ProcessState.h"
#include "engine/ui/UiWidget.h"
#include "game/GameR.h"
#include "game/MapManagerR.h"
#include "game/MapR.h"
#include "screens/BtnClick.h"
#include "screens/CommonUI.h"
#include "screens/MapTween.h"
#include "screens/ModeScreen.h"
#include "screens/RecommandEquiped.h"
#include "screens/ScreenUi.h"
#include "screens/Shop.h"
#include "screens/UpgradeTjUI.h"

engine::Handle<MapUI> MapUI::mapScript;
int MapUI::mapIndex = 1;
int MapUI::activeMapIndex = 1;

ZK_PROCESS_STATE_VALUES(MapUI, MapUI::mapScript, MapUI::mapIndex, MapUI::activeMapIndex);

namespace {

constexpr float kClosedBelow = 0.02f;

// The map number of a map button ("3Map" -> 3), or 0 for any other name.
int mapButton(std::string_view name) {
    constexpr std::string_view suffix = "Map";
    // A bare "Map" has no number and is refused here. Further down the digits must use up the rest
    // of the name and be above zero, so "3aMap" and "0Map" give 0 too.
    if (!name.ends_with(suffix) || name.size() == suffix.size()) return 0;
    name.remove_suffix(suffix.size());
    int n = 0;
    auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), n);
    return ec == std::errc() && end == name.data() + name.size() && n > 0 ? n : 0;
}

// Takes the index from 0. With no map manager, or no map at that index, the answer is not owned.
bool owned(int index) {
    const MapR* m = GameR::mapManager ? GameR::mapManager->GetMapByIndex(index) : nullptr;
    return m && m->active;
}

}  // namespace

void MapUI::bind(engine::ClassBinder<MapUI>& b) {
    b.field("mapUI", &MapUI::mapUI);
    b.field("map", &MapUI::map);
    b.field("unLockDesc", &MapUI::unLockDesc);
    b.field("unlockAllMap", &MapUI::unlockAllMap);
    b.field("unlockOneMap", &MapUI::unlockOneMap);
    b.method("ShowMap", &MapUI::ShowMap);
    b.method("ShowMapSelf", &MapUI::ShowMapSelf);
    b.method("MapBtnResponse", &MapUI::MapBtnResponse);
    b.method("StartGame", &MapUI::StartGame);
    b.method("ShowSelectedMap", &MapUI::ShowSelectedMap);
}

void MapUI::onStart() {
    mapScript = this;
    screenui::show(mapUI, false);
}

void MapUI::onDestroy() {
    // Another MapUI may have published itself by now, so the handle is cleared only while it still
    // names this one.
    if (mapScript.get() == this) mapScript = {};
}

void MapUI::ShowMap(bool bShow) {
    if (!bShow) {
        screenui::show(mapUI, false);
        return;
    }
    // A fallback that ShowMapSelf replaces when the shown map is owned: with mapIndex at 3 and
    // that map locked, the current map stays 1.
    if (GameR::mapManager) GameR::mapManager->curMapIndex1 = 1;
    screenui::show(mapUI, true);
    GameR::gameState = GameState::MAP;
    bChange = bPress = true;
    ShowMapSelf();
}

void MapUI::ShowMapSelf() {
    mapName = "map" + std::to_string(mapIndex);
    int ownedMaps = 0;
    for (int i = 0; i < kMaps; ++i) ownedMaps += owned(i) ? 1 : 0;
    // The offer for all maps is shown while at most one map is owned.
    screenui::show(unlockAllMap, ownedMaps < 2);
    engine::Object* locked = unLockDesc ? unLockDesc->object().parent() : nullptr;
    const bool mine = owned(mapIndex - 1);
    screenui::show(locked, !mine);
    screenui::show(unlockOneMap, !mine);
    if (mine && GameR::mapManager) GameR::mapManager->curMapIndex1 = mapIndex;
    engine::Log::infof("GameR.mapManager.SetCurMapIndex:", GameR::mapManager ? GameR::mapManager->curMapIndex1 : 0);
    startRoutine("ShowSelectedMap");
}

engine::Routine MapUI::ShowSelectedMap() {
    for (;;) {
        engine::UiSprite* picture = map.get();
        if (!picture) co_return;
        if (MapTween::wipeStep(*picture, a, bChange, bOpen, mapName, kClosedBelow)) bPress = false;
        // With no wipe under way, as after a purchase made while the picture is at rest, both
        // flags are false and the routine ends on its first pass, leaving the picture as it is.
        if (!bChange && !bOpen) co_return;
        co_await engine::WaitSeconds{kWipeStepSeconds};
    }
}

void MapUI::MapBtnResponse() {
    const std::string& name = BtnClick::btnname;
    if (const int n = mapButton(name)) {
        if (bPress) return;
        mapIndex = n;
        bChange = bPress = true;
        ShowMapSelf();
    } else if (name == "UnlockMapOne") {
        MapR* map = GameR::mapManager ? GameR::mapManager->GetMapByIndex(mapIndex - 1) : nullptr;
        if (!map) return;
        GameR::mapManager->SetCurUnlockMap(map);
        // The map shown is bought for its price, as in the Kor1 store; bought, it is the current map.
        if (!Shop::BuyMap(*map)) return;
        ShowMapSelf();
        CommonUI::Refresh();
    } else if (name == "BackBtn") {
        screenui::show(mapUI, false);
        if (RecommandEquiped* r = RecommandEquiped::recommandEquipedScript.get()) r->ShowRecommandEquiped(true);
    }
}

void MapUI::StartGame() {
    if (UpgradeTjUI* tj = UpgradeTjUI::upgradeTjUIScript.get()) tj->ShowUpgradeTj(true);
}

ZK_REGISTER_COMPONENT(MapUI)
