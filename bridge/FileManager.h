#pragma once
// File access for cache files and downloaded pictures (the white-list
// promotion overlay keeps its list and button images with it). Stateless:
// callers create one where they need it.
#include <string>
#include <string_view>

#include "engine/core/Routine.h"

class FileManager {
public:
    // The full path of a cache file named `filename` in the platform's
    // layout (engine::Files::cacheFile: always inside the cache folder of the
    // data folder), or "" (with an error line) when the name is refused.
    // Names come from downloaded lists, so one must never reach outside the
    // cache folder nor name the preferences store.
    std::string PathForFile(std::string_view filename) const;

    // Writes all of `bytes` to `path` (replacing the file whole, through a
    // temporary file and a rename). False (and logged) on failure, for an
    // empty path or one outside the cache folder, leaving the old file.
    bool SaveNativeFile(std::string_view bytes, const std::string& path) const;

    // The whole file. Throws std::runtime_error, whose text names the file,
    // when it is missing or unreadable; the caller decides what that means.
    std::string ReadFile(const std::string& filePath) const;

    // A routine for the caller to run: GETs `url` and, once the request is
    // done and succeeded (no transport error, a 2xx status and a non-empty
    // body), replaces the file at `filePath` (a path in the cache folder)
    // and raises
    // AdsWL::bUpdateImageToBtn so the overlay reloads its button images. A
    // failed request keeps the old file and is logged.
    engine::Routine DownloadFile(std::string url, std::string filePath) const;
};
