#include "screens/Store.h"

engine::Handle<Store> Store::storeScript;

ZK_REGISTER_COMPONENT(Store)
