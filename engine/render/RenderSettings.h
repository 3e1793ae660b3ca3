#pragma once
// Scene-wide drawing settings: fog and ambient light. Each world has its own
// (held by its RenderSystem); the static accessors read the current world's.
#include "engine/core/Math.h"

namespace engine {

enum class FogMode : int { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

struct RenderSettingsState {
    bool fog = false;
    FogMode fogMode = FogMode::ExponentialSquared;
    Color fogColor{0.5f, 0.5f, 0.5f, 1};
    float fogDensity = 0.01f;    // Exponential modes, per metre
    float fogStartDistance = 0;  // Linear mode, metres from the camera
    float fogEndDistance = 300;  // Linear mode, metres
    Color ambientLight{0.2f, 0.2f, 0.2f, 1};
};

class RenderSettings {
public:
    static RenderSettingsState& current();

    static bool fog() { return current().fog; }
    static void setFog(bool on) { current().fog = on; }
    static FogMode fogMode() { return current().fogMode; }
    static void setFogMode(FogMode m) { current().fogMode = m; }
    static Color fogColor() { return current().fogColor; }
    static void setFogColor(const Color& c) { current().fogColor = c; }
    static float fogDensity() { return current().fogDensity; }
    static void setFogDensity(float d) { current().fogDensity = d < 0 ? 0 : d; }
    static float fogStartDistance() { return current().fogStartDistance; }
    static void setFogStartDistance(float d) { current().fogStartDistance = d; }
    static float fogEndDistance() { return current().fogEndDistance; }
    static void setFogEndDistance(float d) { current().fogEndDistance = d; }
    static Color ambientLight() { return current().ambientLight; }
    static void setAmbientLight(const Color& c) { current().ambientLight = c; }
};

}  // namespace engine
