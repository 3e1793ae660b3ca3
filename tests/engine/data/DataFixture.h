#pragma once
// Test components with one field of every kind, a hook journal, and a
// fixture that gives each test its own asset folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/data/Template.h"

namespace datatest {

enum class Mood { Calm = 0, Angry = 1, Sleepy = 2 };

class Probe : public engine::Component {
    ZK_COMPONENT(Probe, engine::Component)
public:
    int i = 0;
    float f = 0;
    bool b = false;
    std::string s;
    engine::Vec2 v2{0, 0};
    engine::Vec3 v3{0, 0, 0};
    engine::Vec4 v4{0, 0, 0, 0};
    engine::Color c;
    engine::Quat q{1, 0, 0, 0};
    Mood mood = Mood::Calm;
    std::vector<int> ints;
    std::vector<float> floats;
    std::vector<bool> bools;
    std::vector<std::string> strings;
    std::vector<engine::Vec2> v2s;
    std::vector<engine::Vec3> v3s;
    std::vector<engine::Vec4> v4s;
    std::vector<engine::Color> colors;
    std::vector<engine::Quat> quats;
    std::vector<Mood> moods{Mood::Sleepy};  // a default the file must replace, not extend
    engine::Handle<engine::Object> target;
    engine::Handle<Probe> probe;
    std::vector<engine::Handle<engine::Object>> targets;
    std::vector<engine::Handle<Probe>> probes;
    std::shared_ptr<engine::TextAsset> text;
    std::vector<std::shared_ptr<engine::TextAsset>> texts;
    std::shared_ptr<engine::Template> spawn;
    std::vector<std::shared_ptr<engine::Template>> spawns;

    static void bind(engine::ClassBinder<Probe>& b);
};

// A component of another class, for component references that do not fit.
class Other : public engine::Component {
    ZK_COMPONENT(Other, engine::Component)
};

// Abstract: registered, but no file can create it.
class Shape : public engine::Component {
    ZK_COMPONENT(Shape, engine::Component)
public:
    virtual float area() const = 0;
};

std::vector<std::string>& journal();

// Writes "<label>:create peer=<name>" (what its reference reads when created),
// then enable, start, frame (when asked), destroy.
class Hooks : public engine::Component {
    ZK_COMPONENT(Hooks, engine::Component)
public:
    std::string label = "h";
    engine::Handle<engine::Object> peer;
    bool frames = false;
    static void bind(engine::ClassBinder<Hooks>& b);
    void onCreate() override;
    void onEnable() override { note("enable"); }
    void onStart() override { note("start"); }
    void onFrame() override {
        if (frames) note("frame");
    }
    void onDestroy() override { note("destroy"); }

private:
    void note(const std::string& what) { journal().push_back(label + ":" + what); }
};

// Each test gets a fresh world and an empty asset folder of its own.
class DataTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Writes a file under the asset folder, making folders as needed.
    void write(const std::string& relative, const std::string& text);
    std::filesystem::path dir;
    engine::World world;
};

}  // namespace datatest
