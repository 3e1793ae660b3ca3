/*
 * Registers the component type with the engine and does nothing else.
 */
#include "screens/test.h"

ZK_REGISTER_COMPONENT(test)
