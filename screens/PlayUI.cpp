#include "screens/PlayUI.h"

engine::Handle<PlayUI> PlayUI::playUIScript;

ZK_REGISTER_COMPONENT(PlayUI)
