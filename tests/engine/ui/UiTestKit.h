#pragma once
// A small kit for UI tests: a world on an 800 x 480 screen (one root unit is
// one pixel and the root's origin is pixel (400, 240)), builders for common
// widgets, and a probe component whose by-name methods write a journal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/io/Device.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiPanel.h"
#include "engine/ui/UiProgressBar.h"
#include "engine/ui/UiRoot.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiWidget.h"

namespace uitest {

inline std::vector<std::string>& journal() {
    static std::vector<std::string> j;
    return j;
}

inline std::string currentName() {
    engine::Object* b = engine::UiSystem::currentButton();
    return b ? b->name() : "none";
}

// Writes "<label>:<event>@<current button>" for each call by name.
class Probe : public engine::Component {
    ZK_COMPONENT(Probe, engine::Component)
public:
    std::string label;
    void Clicked() { journal().push_back(label + ":click@" + currentName()); }
    void Pressed() { journal().push_back(label + ":press@" + currentName()); }
    void Released() { journal().push_back(label + ":release@" + currentName()); }
    void Changed(float v) { journal().push_back(label + ":change " + engine::uiNumber(v)); }
    static void bind(engine::ClassBinder<Probe>& b) {
        b.method("Clicked", &Probe::Clicked);
        b.method("Pressed", &Probe::Pressed);
        b.method("Released", &Probe::Released);
        b.method("Changed", &Probe::Changed);
    }
};

// Root-space point to screen pixel on the 800 x 480 test screen.
inline engine::Vec2 px(float x, float y) { return {x + 400, y + 240}; }

// One world with a UI root; tests of tables build one per case.
class UiScene {
public:
    UiScene() {
        engine::Device::setScreenSize(800, 480);
        journal().clear();
        rootObj = &world.createObject("UI Root");
        rootObj->addComponent<engine::UiRoot>();
    }
    ~UiScene() { engine::Device::setScreenSize(800, 480); }
    UiScene(const UiScene&) = delete;
    UiScene& operator=(const UiScene&) = delete;

    engine::UiSystem& ui() { return world.system<engine::UiSystem>(); }

    engine::Object& object(const std::string& name, engine::Object* parent = nullptr, engine::Vec2 at = {0, 0}) {
        engine::Object& o = world.createObject(name, parent ? parent : rootObj);
        o.transform().setLocalPosition({at.x, at.y, 0});
        return o;
    }

    // A sprite of w x h units with a button, its clicks, presses and releases
    // going to a probe labelled like the button.
    engine::UiButton& button(const std::string& name, engine::Object* parent = nullptr, engine::Vec2 at = {0, 0},
                             engine::Vec2 size = {100, 40}, int depth = 0) {
        engine::Object& o = object(name, parent, at);
        auto& s = o.addComponent<engine::UiSprite>();
        s.width = size.x;
        s.height = size.y;
        s.depth = depth;
        auto& b = o.addComponent<engine::UiButton>();
        probeFor(o, name);
        return b;
    }

    // Wires a probe labelled `label` on o to every event of o's button.
    Probe& probeFor(engine::Object& o, const std::string& label) {
        auto& p = o.addComponent<Probe>();
        p.label = label;
        if (auto* b = o.getComponent<engine::UiButton>()) {
            b->onClick.add(&o, "Clicked");
            b->onPress.add(&o, "Pressed");
            b->onRelease.add(&o, "Released");
        }
        return p;
    }

    engine::World world;
    engine::Object* rootObj = nullptr;
};

}  // namespace uitest
