#pragma once
// File access for cache files and downloaded pictures (the white-list
// promotion overlay keeps its list and button images with it). Stateless:
// callers create one where they need it.
#include <string>
#include <string_view>

#include "engine/core/Routine.h"

class FileManager {
public:
    // The full path of a cache file named `filename`, or "" (with an error
    // line) when the name is not a plain file name: empty, absolute, holding
    // a path separator, or "." or "..". Names come from downloaded lists, so
    // one must never reach outside the cache folder.
    //   Android: beside the persistent data folder (in its parent folder).
    //   iOS: in the application's "Documents" folder.
    //   Elsewhere: in the persistent data folder itself; the program's own
    //   folder is read-only asset space on a desktop.
    std::string PathForFile(std::string_view filename) const;

    // Writes all of `bytes` to `path` (replacing the file whole, through a
    // temporary file and a rename). False (and logged) on failure or for an
    // empty path, leaving the old file.
    bool SaveNativeFile(std::string_view bytes, const std::string& path) const;

    // The whole file. Throws std::runtime_error, whose text names the file,
    // when it is missing or unreadable; the caller decides what that means.
    std::string ReadFile(const std::string& filePath) const;

    // A routine for the caller to run: GETs `url` and, once the request is
    // done and succeeded (no transport error, a 2xx status and a non-empty
    // body), replaces the file at `filePath` and raises
    // AdsWL::bUpdateImageToBtn so the overlay reloads its button images. A
    // failed request keeps the old file and is logged.
    engine::Routine DownloadFile(std::string url, std::string filePath) const;
};
