#pragma once
// A billboard that faces the camera and spins slowly about the line of sight.
#include "engine/core/Component.h"

class BBFull : public engine::Component {
    ZK_COMPONENT(BBFull, engine::Component)
public:
    static constexpr const char* kDefaultCamera = "MainCamera";

    engine::Handle<engine::Object> Camera_;  // the camera's object; the one named "MainCamera" when unset
    float Rot = 0;                           // degrees
    float RotSpeed = 0;                      // degrees per second

    static void bind(engine::ClassBinder<BBFull>& b);
    // Faces the camera, turned by Rot about the vertical axis.
    void onStart() override;
    // Rot grows by RotSpeed; faces the camera again, rolled by Rot.
    void onFrame() override;

private:
    void faceCamera();
};
