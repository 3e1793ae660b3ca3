#pragma once
// The SDK's singletons live on objects kept across scene loads: the known
// instance, else one found in the loaded scenes, else a new object of the
// given name carrying a new component. Main thread only.
#include "engine/core/Handle.h"
#include "engine/core/World.h"

namespace ZkSDK::Tools {

template <class T>
T& persistentSingleton(engine::Handle<T>& instance, const char* objectName) {
    if (T* t = instance.get()) return *t;
    engine::World& world = engine::World::current();
    T* t = world.findComponent<T>();
    if (!t) {
        engine::Object& o = world.createObject(objectName);
        world.keepAcrossLoads(o);
        t = &o.addComponent<T>();
    }
    instance = t;
    return *t;
}

}  // namespace ZkSDK::Tools
