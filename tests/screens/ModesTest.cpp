/*
 * Gives each mode screen test a game root, a UI root, a message panel and a small sprite atlas,
 * plus builders for hand-made screens. Tests assemble a screen from named nodes, click it by path,
 * and read back visibility, labels and the message. The player, guns and mode are reached through
 * static managers, so those accessors are for use after SetUp has created the game root.
 */
#include "ModesTest.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/ui/Atlas.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiProgressBar.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiWidget.h"
#include "game/GameR.h"
#include "game/ModeManagerR.h"
#include "game/WeaponManagerR.h"
#include "player/PlayerRManager.h"
#include "screens/BtnClick.h"

namespace screentest {

void ModesTest::SetUp() {
    ScreensTest::SetUp();
    // Seeded before the game root is created, so random draws during its start-up repeat from run
    // to run as well.
    engine::Random::seed(1);
    // The catalogues log every start; a test that reads the log captures it itself.
    engine::Log::setEnabled(false);
    w().createObject("GameR").addComponent<GameR>();
    ui = &w().createObject("UI Root");
    rig = makeMessage();
    atlas = std::make_shared<engine::Atlas>();
    // The reference sprite of the gun pictures is half the size the screens draw them at.
    atlas->addSprite("ak47_gold", {120, 48});
    atlas->addSprite("awp", {220, 90});
    atlas->addSprite("rsass", {200, 80});
    for (const char* s : {"map1", "map2", "map3", "map4", "map5", "LevelLock", "LevelNormal", "NULL", "grenade1",
                          "medical", "decoy", "gloves1", "armor1", "acr"})
        atlas->addSprite(s, {100, 100});
}

void ModesTest::TearDown() {
    ScreensTest::TearDown();
    // Logging is switched for the whole process; left off, it would silence the tests that run
    // afterwards.
    engine::Log::setEnabled(true);
}

engine::Object& ModesTest::node(const std::string& name, engine::Object* parent, bool active) {
    engine::Object& o = w().createObject(name, parent ? parent : ui);
    // The node is created shown and then switched off, so components the caller adds later go onto
    // an object that is already inactive.
    if (!active) o.setActive(false);
    return o;
}

engine::UiLabel& ModesTest::label(const std::string& name, engine::Object* parent) {
    return node(name, parent).addComponent<engine::UiLabel>();
}

engine::UiSprite& ModesTest::sprite(const std::string& name, engine::Object* parent, const std::string& spriteName) {
    auto& s = node(name, parent).addComponent<engine::UiSprite>();
    s.atlas = atlas;
    if (!spriteName.empty()) {
        s.setSpriteName(spriteName);
        // A name the atlas lacks leaves the sprite's own size as it was; "awp", for one, gives 220
        // by 90.
        if (const engine::Vec2* size = atlas->spriteSize(spriteName)) {
            s.width = size->x;
            s.height = size->y;
        }
    }
    return s;
}

engine::UiProgressBar& ModesTest::bar(const std::string& name, engine::Object* parent) {
    return node(name, parent).addComponent<engine::UiProgressBar>();
}

engine::Object& ModesTest::button(const std::string& name, engine::Object* parent, engine::Component& screen,
                                  const std::string& handler) {
    engine::Object& o = node(name, parent);
    auto& b = o.addComponent<engine::UiButton>();
    // The router goes on before the handler is added, to keep the order in which a click reaches
    // them.
    o.addComponent<BtnClick>();
    b.onClick.add(&screen.object(), handler);
    return o;
}

void ModesTest::click(const std::string& path) {
    w().system<engine::UiSystem>().click(path);
    steps(1, kFrame);
}

bool ModesTest::shown(const std::string& path) { return shown(w().find(path)); }

// A node that is on under a hidden parent counts as hidden, and so does null. A misspelt path
// therefore also reads as not shown.
bool ModesTest::shown(const engine::Object* o) const { return o && o->activeInHierarchy(); }

std::string ModesTest::text(const std::string& path) {
    engine::Object* o = w().find(path);
    auto* l = o ? o->getComponent<engine::UiLabel>() : nullptr;
    return l ? l->text : "<no label " + path + ">";
}

// Refers to the label's live text, so a later message or clearMessage() changes what the caller
// holds; copy it to compare before and after.
const std::string& ModesTest::message() const { return rig.label->text; }
void ModesTest::clearMessage() { rig.label->text.clear(); }

PlayerR& ModesTest::player() { return *PlayerRManager::player; }
WeaponR& ModesTest::gun(int g) { return *GameR::weaponManager->GetWeapon(g); }
// Writes the field directly, without going through a screen's mode button.
void ModesTest::setMode(int mode) { GameR::modeManager->curMode = mode; }

}  // namespace screentest
