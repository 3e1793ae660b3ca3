#pragma once
// Draws the 2D screens over the scene from the UI's own state: the retained
// toolkit's sprites and labels, the canvas items, the particles of effects
// that live in the UI (flat squares in screen pixels), then the immediate-mode
// GUI pass, in the order the UI hit-tests them (UiLayout::Order) so what is on
// top for a finger is on top for the eye. Clipping panels become scissor
// rectangles.
#include <epoxy/gl.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Atlas.h"
#include "host/Batch2D.h"
#include "host/Font.h"
#include "host/Gl.h"

namespace engine {
class Object;
class ParticleSystem;
struct Particle;
class Texture;
class World;
}  // namespace engine

namespace host {

class UiDraw {
public:
    explicit UiDraw(const Font& font) : font_(font) {}
    ~UiDraw();
    UiDraw(const UiDraw&) = delete;
    UiDraw& operator=(const UiDraw&) = delete;

    // `height`: the screen's, in pixels (the GUI pass counts from its top).
    // Returns how many particles of the UI's effects it drew.
    int draw(engine::World& world, Batch2D& batch, int height);

private:
    // The texture of an atlas sprite, made once.
    GLuint spriteTexture(const engine::Atlas& atlas, const std::string& sprite, engine::Vec2 size);
    GLuint texture(const std::shared_ptr<engine::Texture>& t);
    void drawGui(engine::World& world, Batch2D& batch, int height);
    int drawParticles(const engine::ParticleSystem& ps, const glm::mat4& toScreen, float alpha, Batch2D& batch);

    const Font& font_;
    std::map<std::string, GLuint, std::less<>> sprites_;
    TextureCache textures_;
};

// The pixel height a label's text is drawn at in a box of that size: most of
// the box's height, shrunk so the widest line fits its width.
float labelPixels(const Font& font, const std::string& text, float boxWidth, float boxHeight);

// For an object of the UI (under a retained root, or on a canvas): the matrix
// from world points to screen pixels, true. False for the 3D world's objects,
// which the scene draws through its camera. An effect emitted from a UI object
// leaves its particles in world space beside the widgets, so this places them.
bool uiFrame(const engine::Object& o, glm::mat4& toScreen);

// A live particle's colour: its own, fading out as its lifetime runs down.
engine::Color particleColor(const engine::Particle& p);

}  // namespace host
