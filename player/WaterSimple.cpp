/*
 * Scrolls a shared material's two wave layers by writing an offset vector and two scaled matrices
 * into it each frame.
 */
#include "player/WaterSimple.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace {

// Keeps the fractional part, so the offset stays bounded as time grows; floor makes -0.25 wrap to
// 0.75, which keeps backward scrolling continuous.
float repeat1(float v) { return v - std::floor(v); }

// Translation (x, y, 0) with scale (s, s, 1).
glm::mat4 waveMatrix(float x, float y, float s) {
    glm::mat4 m(1.0f);
    m[0][0] = s;
    m[1][1] = s;
    m[3][0] = x;
    m[3][1] = y;
    return m;
}

}  // namespace

void WaterSimple::onFrame() {
    auto* r = object().getComponent<engine::Renderer>();
    engine::Material* m = r ? r->sharedMaterial() : nullptr;
    if (!m) return;
    const engine::Vec4 speed = m->getVector("WaveSpeed");
    const float waveScale = m->getFloat("_WaveScale");
    const float t = static_cast<float>(engine::Time::time()) / 20;
    const engine::Vec4 offset(repeat1(speed.x * waveScale * t), repeat1(speed.y * waveScale * t),
                              repeat1(speed.z * waveScale * t), repeat1(speed.w * waveScale * t));
    m->setVector("_WaveOffset", offset);
    // A wave scale of 0 falls back to a matrix scale of 1 instead of dividing by zero.
    const float s = waveScale != 0 ? 1 / waveScale : 1;
    m->setMatrix("_WaveMatrix", waveMatrix(offset.x, offset.y, s));
    m->setMatrix("_WaveMatrix2", waveMatrix(offset.z, offset.w, s * 0.45f));
}

ZK_REGISTER_COMPONENT(WaterSimple)
