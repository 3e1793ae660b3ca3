/*
 * Registers lights as a component and binds their four fields to data names.
 */
#include "engine/render/Light.h"

namespace engine {

ZK_REGISTER_COMPONENT(Light)

void Light::bind(ClassBinder<Light>& b) {
    b.field("type", &Light::type);
    b.field("color", &Light::color);
    b.field("intensity", &Light::intensity);
    b.field("range", &Light::range);
}

}  // namespace engine
