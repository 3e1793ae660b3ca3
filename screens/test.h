#pragma once
// A marker component of the scenes, with no behaviour of its own.
#include "engine/core/Component.h"

class test : public engine::Component {
    ZK_COMPONENT(test, engine::Component)
};
