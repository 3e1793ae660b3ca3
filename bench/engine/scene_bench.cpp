// Scene loading cost per object: read, check, build, wake, unload the scene
// before, and the new scene's first frame.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneData.h"
#include "engine/data/SceneManager.h"
#include "engine/io/Files.h"

namespace scenebench {

// Times scene loading from generated JSON, once through SceneManager into a live world and once as
// parsing alone. The three Bench components give the loader fields of different kinds to fill, and
// sceneText() writes objects that use them. Type and field names in that text must match the
// registered classes and their bind() calls. BM_LoadScene puts the text in a temporary asset
// folder, while BM_ReadScene hands it straight to the parser.
class BenchMotion : public engine::Component {
    ZK_COMPONENT(BenchMotion, engine::Component)
public:
    engine::Vec3 velocity{0, 0, 0};
    float speed = 0;
    bool grounded = false;
    static void bind(engine::ClassBinder<BenchMotion>& b) {
        b.field("velocity", &BenchMotion::velocity)
            .field("speed", &BenchMotion::speed)
            .field("grounded", &BenchMotion::grounded);
    }
};

class BenchLabel : public engine::Component {
    ZK_COMPONENT(BenchLabel, engine::Component)
public:
    std::string text;
    engine::Color color;
    int size = 0;
    static void bind(engine::ClassBinder<BenchLabel>& b) {
        b.field("text", &BenchLabel::text).field("color", &BenchLabel::color).field("size", &BenchLabel::size);
    }
};

// Covers the two shapes the others lack: a reference to another object and a list.
class BenchLink : public engine::Component {
    ZK_COMPONENT(BenchLink, engine::Component)
public:
    engine::Handle<engine::Object> next;
    std::vector<int> values;
    static void bind(engine::ClassBinder<BenchLink>& b) {
        b.field("next", &BenchLink::next).field("values", &BenchLink::values);
    }
};

// The scene text names components by type string, so each class has to be registered before a load
// can create it.
ZK_REGISTER_COMPONENT(BenchMotion)
ZK_REGISTER_COMPONENT(BenchLabel)
ZK_REGISTER_COMPONENT(BenchLink)

// Groups of ten: a parent and nine children, each object with the three
// components above and a reference to the next object in the file.
std::string sceneText(int n) {
    // Object 10 gets the path G1 and object 13 gets G1/O13, because children hang under their
    // group's parent.
    auto pathOf = [](int i) {
        int group = i / 10;
        std::string root = "G" + std::to_string(group);
        return i % 10 == 0 ? root : root + "/O" + std::to_string(i);
    };
    // The returned text leaves the object's own brace open, so that the loop below can add a
    // children list to a parent or close a child at once.
    auto object = [&](int i) {
        // The last object has nothing after it and gets null.
        std::string next = i + 1 < n ? "{\"ref\": \"" + pathOf(i + 1) + "\"}" : "null";
        return "{\"name\": \"" + (i % 10 == 0 ? "G" + std::to_string(i / 10) : "O" + std::to_string(i)) +
               "\", \"tag\": \"Bench\", \"position\": [" + std::to_string(i) +
               ", 0, 1], \"rotation\": [0, 45, 0],"
               " \"components\": ["
               "{\"type\": \"BenchMotion\", \"fields\": {\"velocity\": [1, 2, 3], \"speed\": 4.5, \"grounded\": true}},"
               "{\"type\": \"BenchLabel\", \"fields\": {\"text\": \"object " +
               std::to_string(i) +
               "\", \"color\": \"#ff8000\", \"size\": 12}},"
               "{\"type\": \"BenchLink\", \"fields\": {\"next\": " +
               next + ", \"values\": [1, 2, 3]}}]";
    };
    std::string s = "{\"objects\": [";
    for (int i = 0; i < n; ++i) {
        // With n = 12, object 0 opens G0 and its children list, 1 to 9 fill it, and object 10
        // first closes both with "]}, " before opening G1. Only the first child of a group goes
        // without a leading comma.
        if (i % 10 == 0) s += (i ? "]}, " : "") + object(i) + ", \"children\": [";
        else s += (i % 10 == 1 ? "" : ", ") + object(i) + "}";
    }
    // Closes the last group's children, the group, the object list and the root, so n must be at
    // least 1.
    return s + "]}]}";
}

void BM_LoadScene(benchmark::State& state) {
    int n = static_cast<int>(state.range(0));
    // The process id keeps runs at the same time out of each other's folder.
    auto dir = std::filesystem::temp_directory_path() / ("zk-scene-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir / "scenes");
    // Each stream is a temporary that closes at the end of its statement, so both files are
    // complete before the load.
    std::ofstream(dir / "scenes/build.json") << R"({"scenes": []})";
    std::ofstream(dir / "scenes/bench.json") << sceneText(n);
    engine::Files::setAssetDir(dir);
    {
        // The inner block destroys the world before the asset folder is reset, the cache cleared
        // and the files removed.
        engine::World world;
        // As in the game, frames run between loads: the first frame starts
        // the new objects, so the next load unloads a settled scene.
        for (auto _ : state) {
            if (!engine::SceneManager::loadSceneNow("bench")) state.SkipWithError("the generated scene did not load");
            world.step(1.0f / 60);
        }
    }
    engine::Files::setAssetDir({});
    engine::Resources::clearCache();
    std::filesystem::remove_all(dir);
    state.counters["per_object"] = benchmark::Counter(
        static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LoadScene)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Reading and checking alone: the file's text to SceneData, nothing built.
void BM_ReadScene(benchmark::State& state) {
    int n = static_cast<int>(state.range(0));
    // Built once outside the loop, so neither generating the text nor the disk enters the time.
    std::string text = sceneText(n);
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::SceneData::parse("scenes/bench.json", text, engine::SceneData::Shape::Scene));
    state.counters["per_object"] = benchmark::Counter(
        static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ReadScene)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace scenebench
