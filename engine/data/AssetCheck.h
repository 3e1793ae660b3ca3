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
#include <functional>
#include <string>

namespace engine {

struct AssetCheckResult {
    int filesChecked = 0;
    std::string error;  // the first fault, "file: object path: field: reason"
    bool ok() const { return error.empty(); }
};

// Checks one file the way the code that reads it does: returns "" when the
// file is sound, else the fault as "file: path: field: reason".
using AssetValidator = std::function<std::string(const std::string& relPath, const std::string& text)>;

class AssetCheck {
public:
    // Checks Files::assetDir(). Clears the resource cache before and after.
    static AssetCheckResult run();

    // Adds a validator for one file under the asset folder, by its path there
    // ("resources/Weapons.xml"). It runs after the generic checks of its kind
    // pass. The modules that read the file register it (at static
    // initialisation or before run()); a second one for the same path is
    // added beside the first.
    static void addValidator(std::string relPath, AssetValidator validator);
};

}  // namespace engine
