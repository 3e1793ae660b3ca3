/*
 * Defines the shared static handle and registers the LevelS component.
 */
#include "game/LevelS.h"

engine::Handle<LevelS> LevelS::levelScript;

ZK_REGISTER_COMPONENT(LevelS)
