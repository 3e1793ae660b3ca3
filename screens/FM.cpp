/*
 * Only registers the component class; it defines no methods here.
 */
#include "screens/FM.h"

ZK_REGISTER_COMPONENT(FM)
