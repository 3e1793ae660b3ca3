#include "screens/Exit.h"

engine::Handle<Exit> Exit::exitScript;

ZK_REGISTER_COMPONENT(Exit)
