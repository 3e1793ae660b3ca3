#pragma once
// Scene loading. Scene files are assets/scenes/<name>.json; the build list,
// assets/scenes/build.json ({"scenes": ["UI2", "map1", ...]}), gives each
// listed scene its build index (its position). A scene not in the list still
// loads by name, with build index -1.
//
// Loading is single-scene: the new scene's objects are built, then every
// object of the old scene is destroyed (hooks run) except those kept across
// loads, then the new objects' created hooks run. The file is read and
// checked completely first; a file that fails leaves the current scene as it
// was (one error line naming the file, object path and field).
//
// When a load takes effect: loadScene and loadSceneAsync act at the
// scene-switch step at the end of a frame (World::atSceneSwitch), never in
// the middle of one, so the caller's frame finishes in the old scene.
// loadSceneNow acts at once; it is for start-up, tools and tests, outside a
// frame.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Operation.h"
#include "engine/data/SceneData.h"

namespace engine {

// An asynchronous load. The file is read and checked at the end of the frame
// the load was asked for; progress is then 0.9 and stays there while
// allowSceneActivation is false. Once it is true the scene is switched at the
// next scene-switch step, and the operation is done (progress 1).
class SceneLoadOperation : public Operation {
public:
    bool allowSceneActivation = true;

    const std::string& sceneName() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    // Empty unless the load failed (it is then done and changed nothing).
    const std::string& error() const { return error_; }

private:
    friend class SceneLoading;
    friend class SceneManager;
    std::string name_;
    int buildIndex_ = -1;
    std::shared_ptr<const SceneData> data_;
    std::string error_;
};

class SceneManager {
public:
    static void loadScene(std::string_view name);
    static void loadScene(int buildIndex);
    static std::shared_ptr<SceneLoadOperation> loadSceneAsync(std::string_view name);
    static std::shared_ptr<SceneLoadOperation> loadSceneAsync(int buildIndex);
    // Loads at once; false (and an error line) when the scene cannot be read.
    static bool loadSceneNow(std::string_view name);

    // A rule a scene must keep beyond its file's own checks (a level scene
    // carries what its modes need): "" when the scene named `name` keeps it,
    // else the fault as "object path: reason". Every scene read runs the
    // rules, so a load and the asset check refuse the same scene with the
    // same message ("scenes/<name>.json: " first). Returns true, for a
    // static initialiser.
    using SceneCheck = std::function<std::string(std::string_view name, const SceneData& data)>;
    static bool addSceneCheck(SceneCheck check);
    // Loads the active scene again from its file (at the scene-switch step).
    static void reloadActiveScene();

    static std::string activeSceneName();
    static int activeSceneBuildIndex();
    // -1 when the name is not in the build list.
    static int buildIndexOf(std::string_view name);
    // Scene names in build order (empty, with an error line, when the list is
    // missing or broken). Re-read when the asset folder or the file changes.
    static const std::vector<std::string>& buildList();
    static constexpr const char* kBuildListFile = "scenes/build.json";
    // Reads a build list's text; nullopt with the reason in `error` for a
    // malformed list, a name that is not a plain file name, or a repeated name.
    static std::optional<std::vector<std::string>> parseBuildList(std::string_view text, std::string& error);

    // Reads and checks scenes/<name>.json without loading it; nullptr with the
    // reason in `error` when it cannot be read.
    static std::shared_ptr<const SceneData> readScene(std::string_view name, std::string& error);

private:
    static std::vector<SceneCheck>& sceneChecks();
};

}  // namespace engine
