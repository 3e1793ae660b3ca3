/*
 * Turns scene names or build indices into loaded scenes, either at once or through a queue worked
 * off at the end of frames. A queued request becomes an operation held by the world's SceneLoading
 * system, which reads the file, waits for permission and then switches. Both routes share
 * readScene, which yields checked data or an error text, and activate, which swaps the scenes. A
 * load refused before activate therefore leaves the current scene in place. Build indices come
 * from a cached list that is read again when its path or time stamp differs.
 */
#include "engine/data/SceneManager.h"

#include <algorithm>
#include <deque>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/JsonReader.h"
#include "engine/data/SceneBuilder.h"
#include "engine/io/Files.h"

namespace engine {

namespace {

std::string sceneFile(std::string_view name) { return "scenes/" + std::string(name) + ".json"; }

// Switches the world to a checked scene: build the new objects unawake, drop
// the old scene, then wake the new objects.
void activate(World& world, const std::string& name, int buildIndex, const std::shared_ptr<const SceneData>& data) {
    // Taken before createScene, so that it still refers to the scene to unload.
    Scene& old = world.activeScene();
    world.createScene(name, buildIndex);
    auto instance = SceneBuilder::build(world, data, 0, static_cast<int>(data->nodes().size()), nullptr);
    world.unloadScene(old);
    std::vector<Handle<Object>> tops;
    for (Object* o : SceneBuilder::tops(*instance)) tops.emplace_back(o);
    for (auto& h : tops)  // a created hook may destroy a later object
        if (Object* o = h.get()) world.wake(*o);
    world.markLevelLoaded();
}

}  // namespace

// Per world: the loads waiting for their scene-switch step, oldest first.
// Only the oldest may switch; a held load keeps the later ones waiting.
class SceneLoading : public System {
public:
    explicit SceneLoading(World& world) : world_(world) {}

    void add(std::shared_ptr<SceneLoadOperation> op) { queue_.push_back(std::move(op)); }

    // Ends a load that changed nothing.
    static std::shared_ptr<SceneLoadOperation> failed(std::shared_ptr<SceneLoadOperation> op, std::string error) {
        // Logged first, since the next line moves the text away.
        Log::error("SceneManager: " + error);
        op->error_ = std::move(error);
        op->finish();
        return op;
    }

    // The flag keeps at most one advance pending, however many frames end before it runs.
    void endFrame() override {
        if (queue_.empty() || scheduled_) return;
        scheduled_ = true;
        world_.atSceneSwitch([this] { advance(); });
    }

private:
    void advance() {
        // Cleared before any return, so the next endFrame can ask for another step if loads
        // remain.
        scheduled_ = false;
        // A failed load does not use up the step: with a broken file queued ahead of a good one,
        // the first is dropped and the second can switch in the same step.
        while (!queue_.empty()) {
            auto op = queue_.front();
            // Data read at an earlier step is kept, so a held load is not read again.
            if (!op->data_) {
                std::string error;
                op->data_ = SceneManager::readScene(op->name_, error);
                if (!op->data_) {
                    queue_.pop_front();
                    failed(op, error);
                    continue;
                }
                op->setProgress(0.9f);
            }
            // The load stays in front, so its permission is tested again at the next step.
            if (!op->allowSceneActivation) return;
            // Removed before activate, because hooks run there may queue further loads; the local
            // pointer keeps the operation alive.
            queue_.pop_front();
            activate(world_, op->name_, op->buildIndex_, op->data_);
            op->data_.reset();
            op->finish();
            return;  // one switch per frame
        }
    }

    World& world_;
    std::deque<std::shared_ptr<SceneLoadOperation>> queue_;
    bool scheduled_ = false;
};

std::shared_ptr<const SceneData> SceneManager::readScene(std::string_view name, std::string& error) {
    if (!Files::isSafeFileName(name)) {
        error = "\"" + std::string(name) + "\" is not a scene name";
        return nullptr;
    }
    std::string file = sceneFile(name);
    auto text = Files::readFile(Files::assetDir() / file);
    if (!text) {
        error = file + ": no such scene file";
        return nullptr;
    }
    try {
        // Checks run in the order they were added and the first fault ends the read. A DataError
        // thrown by a check is caught below as well.
        auto data = SceneData::parse(file, *text, SceneData::Shape::Scene);
        for (const SceneCheck& check : sceneChecks())
            if (std::string problem = check(name, *data); !problem.empty()) {
                error = file + ": " + problem;
                return nullptr;
            }
        return data;
    } catch (const DataError& e) {
        error = e.what();
        return nullptr;
    }
}

std::vector<SceneManager::SceneCheck>& SceneManager::sceneChecks() {
    // Built on first use, so static initialisers in other source files can add checks whatever
    // order they run in.
    static std::vector<SceneCheck> checks;
    return checks;
}

bool SceneManager::addSceneCheck(SceneCheck check) {
    sceneChecks().push_back(std::move(check));
    return true;
}

// A name without a file fails here, and the operation comes back already finished with its error.
// Faults inside the file show only when advance reads it.
std::shared_ptr<SceneLoadOperation> SceneManager::loadSceneAsync(std::string_view name) {
    auto op = std::make_shared<SceneLoadOperation>();
    op->name_ = std::string(name);
    op->buildIndex_ = buildIndexOf(name);
    // Takes the file system's error, so is_regular_file returns false instead of throwing.
    std::error_code ec;
    if (!Files::isSafeFileName(name) || !std::filesystem::is_regular_file(Files::assetDir() / sceneFile(name), ec))
        return SceneLoading::failed(op, "no scene named \"" + std::string(name) + "\" (" + sceneFile(name) + ")");
    World::current().system<SceneLoading>().add(op);
    return op;
}

std::shared_ptr<SceneLoadOperation> SceneManager::loadSceneAsync(int buildIndex) {
    const auto& list = buildList();
    // With two listed scenes, 0 and 1 pass while -1 and 2 fail.
    if (buildIndex < 0 || buildIndex >= static_cast<int>(list.size())) {
        auto op = std::make_shared<SceneLoadOperation>();
        op->buildIndex_ = buildIndex;
        return SceneLoading::failed(op, "no scene at build index " + std::to_string(buildIndex));
    }
    return loadSceneAsync(list[static_cast<std::size_t>(buildIndex)]);
}

void SceneManager::loadScene(std::string_view name) { loadSceneAsync(name); }
void SceneManager::loadScene(int buildIndex) { loadSceneAsync(buildIndex); }

// Bypasses the queue: loads already waiting stay there and can still switch the scene later.
bool SceneManager::loadSceneNow(std::string_view name) {
    std::string error;
    auto data = readScene(name, error);
    if (!data) {
        Log::error("SceneManager: " + error);
        return false;
    }
    activate(World::current(), std::string(name), buildIndexOf(name), data);
    return true;
}

void SceneManager::reloadActiveScene() { loadScene(activeSceneName()); }

std::string SceneManager::activeSceneName() { return World::current().activeScene().name; }
int SceneManager::activeSceneBuildIndex() { return World::current().activeScene().buildIndex; }

int SceneManager::buildIndexOf(std::string_view name) {
    const auto& list = buildList();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] == name) return static_cast<int>(i);
    return -1;
}

const std::vector<std::string>& SceneManager::buildList() {
    // Read again when the folder or the file changes (tests switch folders).
    static std::filesystem::path readFrom;
    static std::filesystem::file_time_type readStamp;
    static std::vector<std::string> names;
    std::filesystem::path file = Files::assetDir() / kBuildListFile;
    std::error_code ec;
    auto stamp = std::filesystem::last_write_time(file, ec);
    // A missing file gets a stamp too, the error value of last_write_time, so its absence is
    // remembered and logged once until something changes.
    if (!readFrom.empty() && file == readFrom && stamp == readStamp) return names;
    readFrom = file;
    readStamp = stamp;
    names.clear();
    std::string error;
    auto text = Files::readFile(file);
    if (!text) error = std::string(kBuildListFile) + ": no build list";
    else if (auto list = parseBuildList(*text, error)) names = std::move(*list);
    if (!error.empty()) Log::error("SceneManager: " + error);
    return names;
}

std::optional<std::vector<std::string>> SceneManager::parseBuildList(std::string_view text, std::string& error) {
    const std::string file = kBuildListFile;
    try {
        JsonReader::Json doc = JsonReader::parse(text, file, /*comments=*/true);
        if (!doc.is_object() || doc.size() != 1 || !doc.contains("scenes"))
            throw DataError(file, "", "", "expects {\"scenes\": [\"name\", ...]}");
        JsonReader r(doc, "", file);
        const JsonReader::Json& list = *r.list("scenes", true);
        std::vector<std::string> names;
        for (const auto& n : list) {
            std::string name = n.is_string() ? n.get<std::string>() : std::string();
            // Each accepted entry adds one name, so the count is the index of the entry at hand:
            // ["UI2", 5] fails at scenes[1].
            if (!Files::isSafeFileName(name))
                r.fail("scenes[" + std::to_string(names.size()) + "]", "expects a scene name, got " + n.dump());
            // buildIndexOf returns the first match, so a repeated name would leave its later
            // position unreportable.
            if (std::find(names.begin(), names.end(), name) != names.end())
                throw DataError(file, "", "", "\"" + name + "\" is listed twice");
            names.push_back(std::move(name));
        }
        return names;
    } catch (const DataError& e) {
        error = e.what();
        return std::nullopt;
    }
}

}  // namespace engine
