#pragma once
// A turntable for display models: plays its "idle1" clip on a loop and, while
// `rotating`, turns about its up axis. A tap or click on its collider
// switches the turn on or off; each new start turns the other way.
//
// Also here, RemovePrefabRoot: unpacks a template's children to the scene
// root when created, then removes the empty root.
#include <vector>

#include "engine/core/Component.h"

class AutoRotateObject : public engine::Component {
    ZK_COMPONENT(AutoRotateObject, engine::Component)
public:
    int dir = 1;
    bool rotating = false;
    float speed = 50;  // degrees per second; a random -10..10 is added when created

    static void bind(engine::ClassBinder<AutoRotateObject>& b);

    void onCreate() override;
    void onFrame() override;

    // The tap or click on the collider.
    void Toggle();

private:
    bool tappedThisFrame() const;
};

class RemovePrefabRoot : public engine::Component {
    ZK_COMPONENT(RemovePrefabRoot, engine::Component)
public:
    std::vector<engine::Handle<engine::Object>> children;

    static void bind(engine::ClassBinder<RemovePrefabRoot>& b);

    void onCreate() override;
};
