/*
 * Lists the asset folder into relative paths, sorts them, and sends each file to one check chosen
 * by where it lies: the build list, a scene, a resource, or plain syntax. The helpers share one
 * convention: an empty string means sound and any other text is the fault, which run() stores in
 * the result and stops on. Validators registered by path run last, on a file that has already
 * passed its generic check.
 */
#include "engine/data/AssetCheck.h"

#include <algorithm>
#include <filesystem>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "engine/data/DataError.h"
#include "engine/data/JsonReader.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneManager.h"
#include "engine/io/Files.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

bool endsWith(std::string_view s, std::string_view end) {
    // The size test must come first: with a longer `end` the subtraction would wrap and substr
    // would throw.
    return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

// The text's syntax, for files whose readers are not ours.
std::string syntaxError(const std::string& rel, const std::string& text) {
    if (endsWith(rel, ".json")) {
        try {
            (void)JsonReader::parse(text, rel);
        } catch (const DataError& e) {
            return e.what();
        }
    } else if (endsWith(rel, ".xml")) {
        pugi::xml_document doc;
        pugi::xml_parse_result r = doc.load_buffer(text.data(), text.size());
        if (!r)
            return DataError::format(
                rel, "", "", std::string("bad XML: ") + r.description() + " at byte " + std::to_string(r.offset));
    }
    return {};
}

// The kinds whose file ending matches, longest ending only (".template.json"
// before ".json"); several kinds may share one ending.
std::vector<const ResourceKind*> kindsFor(const std::string& rel, std::string& ending) {
    std::vector<const ResourceKind*> found;
    for (const ResourceKind* k : ResourceKinds::all())
        for (const std::string& ext : k->extensions) {
            // `ending` starts empty and holds the longest match so far. For "a.template.json", a
            // kind with ".json" is added first; ".template.json" is longer, so it clears the list
            // and takes over, and a later ".json" is skipped as shorter. An equal length adds a
            // kind beside the others.
            if (!endsWith(rel, ext) || ext.size() < ending.size()) continue;
            if (ext.size() > ending.size()) found.clear();
            ending = ext;
            found.push_back(k);
        }
    return found;
}

bool isText(const ResourceKind* k) { return *k->type == typeid(TextAsset); }

// Loads the file as `kind` and takes the kind's fuller look at it; "" when sound.
std::string loadAndCheck(const std::string& rel, const std::string& path, const ResourceKind& kind) {
    std::string error;
    std::shared_ptr<Resource> r = Resources::tryLoad(path, *kind.type, error);
    if (!r) return error;
    // The check is optional. Its message carries no file name, so the path is put in front here,
    // while a load error is passed on as it came.
    if (kind.check)
        if (std::string bad = kind.check(*r); !bad.empty()) return DataError::format(rel, "", "", bad);
    return {};
}

std::string checkBuildList(const fs::path& dir, const std::string& text) {
    std::string error;
    auto names = SceneManager::parseBuildList(text, error);
    // A null result means the text could not be parsed; a parsed but empty list is a separate
    // fault below.
    if (!names) return error;
    // The game starts in the first listed scene: without one there is no game.
    if (names->empty())
        return DataError::format(SceneManager::kBuildListFile, "", "scenes", "the build list names no scene");
    for (const std::string& n : *names) {
        std::error_code ec;
        // With an error_code a failed lookup counts as "no such file" instead of throwing. The
        // name "map1" is looked up as scenes/map1.json.
        if (!fs::is_regular_file(dir / "scenes" / (n + ".json"), ec))
            return DataError::format(SceneManager::kBuildListFile, "", "",
                                     "\"" + n + "\" has no file scenes/" + n + ".json");
    }
    return {};
}

std::string checkScene(const std::string& rel) {
    // Relies on the caller having matched the "scenes/" prefix. "scenes/map1.json" becomes
    // "map1.json" here and "map1" for readScene; "scenes/a/b.json" still holds a slash and is
    // refused.
    std::string name = rel.substr(std::string("scenes/").size());
    if (name.find('/') != std::string::npos || !endsWith(name, ".json"))
        return DataError::format(rel, "", "", "scene files are scenes/<name>.json");
    std::string error;
    // The 5 is the length of ".json", which the test above has proved present. The returned scene
    // is not needed; only `error` decides.
    SceneManager::readScene(name.substr(0, name.size() - 5), error);
    return error;
}

// The file that hides this one from `kind`: the same path with one of the
// kind's endings that it tries first. "" when none does.
std::string hiddenBy(const fs::path& dir, const std::string& path, const std::string& ending,
                     const ResourceKind& kind) {
    for (const std::string& ext : kind.extensions) {
        // The order of a kind's extensions is its order of preference, so the search ends at the
        // file's own ending. With ".png" before ".jpg", a.jpg is hidden by an existing a.png, but
        // a.png is hidden by nothing.
        if (ext == ending) break;
        std::error_code ec;
        if (fs::is_regular_file(dir / "resources" / (path + ext), ec)) return "resources/" + path + ext;
    }
    return {};
}

std::string checkResource(const fs::path& dir, const std::string& rel, const std::string& text) {
    std::string path = rel.substr(std::string("resources/").size());
    std::string ending;
    std::vector<const ResourceKind*> kinds = kindsFor(path, ending);
    if (kinds.empty()) return DataError::format(rel, "", "", "no resource kind reads this kind of file");
    // Resources are loaded by path without folder or ending: "resources/ui/a.png" becomes "ui/a".
    // kindsFor() must have set `ending` before this cut.
    path.resize(path.size() - ending.size());
    auto neverLoaded = [&](const std::string& first) {
        return DataError::format(rel, "", "", "never loaded: " + first + " has the same path and comes first");
    };

    if (kinds.size() == 1) {
        const ResourceKind* kind = kinds.front();
        if (std::string first = hiddenBy(dir, path, ending, *kind); !first.empty()) return neverLoaded(first);
        if (std::string error = loadAndCheck(rel, path, *kind); !error.empty()) return error;
        // A text kind gets the syntax check on top of loading; for another kind, its own load and
        // check have the last word.
        return isText(kind) ? syntaxError(rel, text) : std::string();
    }

    // An ending several kinds share: which one the file is, only the code (or
    // the field) that loads it knows. Files referred to from scenes and
    // templates were loaded as their field's kind there; here the file must be
    // well formed and readable as one of the kinds that can reach it.
    if (std::string bad = syntaxError(rel, text); !bad.empty()) return bad;
    std::string firstError, hidden;
    // One kind that accepts the file is enough. A kind for which another file comes first cannot
    // reach this one, so it is skipped and not tried.
    for (const ResourceKind* kind : kinds) {
        if (std::string first = hiddenBy(dir, path, ending, *kind); !first.empty()) {
            if (hidden.empty()) hidden = first;
            continue;
        }
        // The syntax passed above, which is all that is asked of a text file here.
        if (isText(kind)) return {};
        std::string error = loadAndCheck(rel, path, *kind);
        if (error.empty()) return {};
        if (firstError.empty()) firstError = error + " (read as " + kind->name + ")";
    }
    // Reached when no kind accepted the file. A hiding file is reported ahead of a load error; if
    // `hidden` is empty, every kind was tried and failed, so `firstError` is set.
    return !hidden.empty() ? neverLoaded(hidden) : firstError;
}

std::vector<std::pair<std::string, AssetValidator>>& validators() {
    // Being local to the function, the list is built on first use, so registrations made during
    // static initialisation find it ready whatever the order of the source files.
    static std::vector<std::pair<std::string, AssetValidator>> list;
    return list;
}

std::string runValidators(const std::string& rel, const std::string& text) {
    // Validators for the same path run in the order they were added, up to the first fault.
    for (const auto& [path, validate] : validators())
        if (path == rel)
            if (std::string error = validate(rel, text); !error.empty()) return error;
    return {};
}

}  // namespace

void AssetCheck::addValidator(std::string relPath, AssetValidator validator) {
    validators().emplace_back(std::move(relPath), std::move(validator));
}

AssetCheckResult AssetCheck::run() {
    AssetCheckResult result;
    fs::path dir = Files::assetDir();
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        result.error = "no asset folder at " + dir.string();
        return result;
    }
    std::vector<std::string> files;
    // Stepping with increment(ec) instead of ++ turns a listing error into a value: it ends the
    // loop and is reported below.
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        std::string leaf = it->path().filename().string();
        if (!leaf.empty() && leaf.front() == '.') {
            // Skipping the entry alone would still descend into it, and files inside a hidden
            // folder need not start with a dot themselves.
            if (it->is_directory()) it.disable_recursion_pending();
            continue;
        }
        // generic_string() gives forward slashes on every platform; the prefix tests below and the
        // validators' paths depend on that.
        if (it->is_regular_file()) files.push_back(fs::relative(it->path(), dir).generic_string());
    }
    if (ec) {
        result.error = "cannot list " + dir.string() + ": " + ec.message();
        return result;
    }
    // Directory order is unspecified; sorting makes the first fault the same on each run.
    std::sort(files.begin(), files.end());

    // Resources loaded before the check should not stand in for the files as they are now.
    Resources::clearCache();
    for (const std::string& rel : files) {
        auto text = Files::readFile(dir / rel);
        if (!text) result.error = DataError::format(rel, "", "", "cannot be read");
        else if (rel == SceneManager::kBuildListFile) result.error = checkBuildList(dir, *text);
        else if (rel.rfind("scenes/", 0) == 0) result.error = checkScene(rel);
        else if (rel.rfind("resources/", 0) == 0) result.error = checkResource(dir, rel, *text);
        else result.error = syntaxError(rel, *text);
        if (result.ok() && text) result.error = runValidators(rel, *text);
        // The failing file is counted too: a fault in the third file gives 3.
        ++result.filesChecked;
        if (!result.ok()) break;
    }
    Resources::clearCache();
    return result;
}

}  // namespace engine
