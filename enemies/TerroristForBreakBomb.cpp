/*
 * Registers a distinct type that adds no behaviour to Terrorist.
 */
#include "enemies/TerroristForBreakBomb.h"

ZK_REGISTER_COMPONENT(TerroristForBreakBomb)
