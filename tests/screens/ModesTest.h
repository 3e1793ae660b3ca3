#pragma once
// The fixture of the mode screen set's tests: the game root with the real
// catalogues and a fresh profile, a message panel, and small hand-built
// screens whose buttons carry the router first and the screen's handler
// after it, as the authored scene wires them.
#include <memory>
#include <string>

#include "ScreensTest.h"

namespace engine {
class Atlas;
class Component;
class Object;
class UiProgressBar;
class UiSprite;
}  // namespace engine
class PlayerR;
class WeaponR;

namespace screentest {

class ModesTest : public ScreensTest {
protected:
    static constexpr float kFrame = 0.02f;

    void SetUp() override;
    void TearDown() override;

    // An object under the UI root (or under `parent`), shown unless `active` is false.
    engine::Object& node(const std::string& name, engine::Object* parent = nullptr, bool active = true);
    engine::UiLabel& label(const std::string& name, engine::Object* parent);
    // A sprite of the test atlas, sized like its atlas entry when it has one.
    engine::UiSprite& sprite(const std::string& name, engine::Object* parent, const std::string& spriteName = "");
    engine::UiProgressBar& bar(const std::string& name, engine::Object* parent);
    // A button that records its name through the router, then calls `handler` on `screen`'s object.
    engine::Object& button(const std::string& name, engine::Object* parent, engine::Component& screen,
                           const std::string& handler);
    // The component on an object of its own under the UI root.
    template <class T>
    T& screen(const std::string& name);

    // A click as a finger gives it, then one frame.
    void click(const std::string& path);
    bool shown(const std::string& path);
    bool shown(const engine::Object* o) const;
    std::string text(const std::string& path);
    // The last one-line message.
    const std::string& message() const;
    void clearMessage();

    PlayerR& player();
    WeaponR& gun(int g);
    void setMode(int mode);

    engine::Object* ui = nullptr;
    std::shared_ptr<engine::Atlas> atlas;
    MessageRig rig{};
};

template <class T>
T& ModesTest::screen(const std::string& name) {
    return node(name + "Screen").template addComponent<T>();
}

}  // namespace screentest
