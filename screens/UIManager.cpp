#include "screens/UIManager.h"

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"

engine::Handle<UIManager> UIManager::Instance;

ZK_PROCESS_STATE_VALUES(UIManager, UIManager::Instance);

void UIManager::bind(engine::ClassBinder<UIManager>& b) { b.method("Cons", &UIManager::Cons); }

void UIManager::Cons() {
    const std::pair<const char*, bool> flags[] = {
        {"menuComplete-----", menuComplete},       {"storeComplete-----", storeComplete},
        {"mapComplete-----", mapComplete},         {"weaponComplete-----", weaponComplete},
        {"setComplete-----", setComplete},         {"shopComplete-----", shopComplete},
        {"defneseComplete-----", defneseComplete},
    };
    for (const auto& [label, on] : flags) engine::Log::error(engine::Log::join(label, on ? "True" : "False"));
}

ZK_REGISTER_COMPONENT(UIManager)
