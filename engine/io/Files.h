#pragma once
// The two folders the game sees: the read-only asset folder and the
// persistent data folder, with whole-file reads and atomic whole-file writes.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Files {
public:
    // The asset folder: the ZKGAME_ASSETS environment variable, else the first
    // "assets" folder found walking up from the program's own folder.
    static std::filesystem::path assetDir();
    // An empty path drops the override.
    static void setAssetDir(const std::filesystem::path& dir);

    // The persistent data folder: setDataDir (the --data flag), else
    // ZKGAME_DATA, else $XDG_DATA_HOME/zkgame, else ~/.local/share/zkgame.
    // Created on first use; returned absolute. An empty setDataDir drops the override.
    static std::filesystem::path dataDir();
    static void setDataDir(const std::filesystem::path& dir);

    // The whole file, or nullopt if it cannot be read.
    static std::optional<std::string> readFile(const std::filesystem::path& file);
    // Writes through a temporary file in the same folder and a rename, so the
    // file is either the old one or the new one, never half of either.
    // Returns false (and logs) on failure, leaving the old file.
    static bool writeFileAtomic(const std::filesystem::path& file, std::string_view data);

    // A file under the asset folder by relative path ("appConfig.json").
    static std::optional<std::string> readAsset(std::string_view relative);

    // True when a name from outside the program is a plain file name: not
    // empty, not absolute, no path separator, not "." or "..".
    static bool isSafeFileName(std::string_view name);
};

}  // namespace engine
