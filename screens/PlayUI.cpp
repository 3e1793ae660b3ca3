#include "screens/PlayUI.h"

#include "engine/core/ProcessState.h"
#include "game/GameR.h"
#include "game/GameState.h"

engine::Handle<PlayUI> PlayUI::playUIScript;
float PlayUI::gStartCoolTime = -100;
float PlayUI::gCoolTime = 10;

ZK_PROCESS_STATE(PlayUI) {
    PlayUI::playUIScript = {};
    PlayUI::gStartCoolTime = -100;
    PlayUI::gCoolTime = 10;
}

void PlayUI::ShowPlay(bool bShow) {
    if (bShow) GameR::gameState = GameState::GAMEPLAY;
}

ZK_REGISTER_COMPONENT(PlayUI)
