#pragma once
// Checks every file under the asset folder the way the game will read it, and
// stops at the first bad one (`zkgame --check-assets`, run by `make test`):
//   scenes/build.json       the build list; every listed scene has a file
//   scenes/<name>.json      read and checked like a scene load
//   resources/...           loaded by the resource kind its file ending names
//                           (a file no kind reads, or one hidden behind a file
//                           of the same path with an earlier ending, is an
//                           error); .json and .xml text must be well formed.
//                           Where several kinds share an ending (".json"),
//                           the file must load as one of them or be text;
//                           files that scenes and templates refer to are
//                           loaded there as their field's kind.
//   anything else           .json and .xml must be well formed
// Hidden files (a name starting with '.') are skipped.
#include <string>

namespace engine {

struct AssetCheckResult {
    int filesChecked = 0;
    std::string error;  // the first fault, "file: object path: field: reason"
    bool ok() const { return error.empty(); }
};

class AssetCheck {
public:
    // Checks Files::assetDir(). Clears the resource cache before and after.
    static AssetCheckResult run();
};

}  // namespace engine
