#pragma once
// The two folders the game sees: the read-only asset folder and the
// persistent data folder, with whole-file reads and atomic whole-file writes.
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/Device.h"

namespace engine {

class Files {
public:
    // The preferences store's file in the data folder. SQLite keeps files of
    // its own beside it under this name + "-wal", "-shm" and "-journal".
    static constexpr std::string_view kPrefsFileName = "prefs.sqlite";

    // The asset folder: the ZKGAME_ASSETS environment variable, else the
    // assets folder of the source tree the program was built from, else the
    // first "assets" folder found walking up from the program's own folder.
    static std::filesystem::path assetDir();
    // An empty path drops the override.
    static void setAssetDir(const std::filesystem::path& dir);

    // The persistent data folder: setDataDir (the --data flag), else
    // ZKGAME_DATA, else $XDG_DATA_HOME/zkgame, else ~/.local/share/zkgame.
    // Created on first use; returned absolute. An empty setDataDir drops the override.
    static std::filesystem::path dataDir();
    static void setDataDir(const std::filesystem::path& dir);

    // One copy of the game per data folder and per store: a copy that plays
    // takes the lock file <data folder>/zkgame.lock and the preferences store
    // itself (advisory locks of the kernel's, so a killed copy leaves nothing
    // to clear) and holds them until it ends or calls unlockDataDir. A second
    // copy on the same folder, or on another folder whose store is the same
    // file (a symbolic or hard link), waits up to `wait` and is then refused.
    // The lock file is opened as the game's own file (engine/core/OwnFile.h). Returns
    // "" once held (also when this process holds it already), else the
    // reason, naming the folder and the holder's process id (or the store).
    static constexpr std::string_view kLockFileName = "zkgame.lock";
    static std::string lockDataDir(std::chrono::milliseconds wait);
    static void unlockDataDir();

    // The whole file, or nullopt if it cannot be read.
    static std::optional<std::string> readFile(const std::filesystem::path& file);
    // The whole file when it is a regular file of at most `maxBytes` (a
    // device such as /dev/zero, a folder, a pipe are refused without waiting
    // for a writer, so a read always ends); else nullopt, with the reason in `why` when given
    // (kMissing for a file that is not there). Logs nothing.
    static constexpr std::string_view kMissing = "no such file";
    static std::optional<std::string> readFile(const std::filesystem::path& file, std::size_t maxBytes,
                                               std::string* why = nullptr);
    // Writes through a temporary file in the same folder and a rename, so the
    // file is either the old one or the new one, never half of either.
    // Returns false (and logs) on failure, leaving the old file.
    static bool writeFileAtomic(const std::filesystem::path& file, std::string_view data);

    // A file under the asset folder by relative path ("appConfig.json").
    static std::optional<std::string> readAsset(std::string_view relative);

    // The one check of a file name from outside the program (cache files of
    // the SDK and the game, downloaded pictures, scene names): "" when it is
    // a plain file name, else the reason it is refused. Refused: an empty
    // name, "." and "..", a path separator ('/' or '\\'), a control
    // character (0x00-0x1f, 0x7f), more than 255 bytes (the longest name the
    // file systems take) and the preferences store's own names (any case).
    static std::string fileNameProblem(std::string_view name);
    static bool isSafeFileName(std::string_view name) { return fileNameProblem(name).empty(); }

    // The folder of cache files: <data folder>/cache. Nothing else the game
    // keeps lives there, so no cache file name can name the store.
    static std::filesystem::path cacheDir();
    // Where the cache file `name` goes on the device's platform (Device),
    // made sure to exist; an empty path and an error line naming the reason
    // when the name is refused (fileNameProblem). The platform layouts of
    // cacheFileIn are applied to stand-in phone paths inside cacheDir(), so
    // every layout stays inside the data folder:
    //   Android: persistent data path <cache>/files      → <cache>/name
    //   iOS:     the same persistent data path           → <cache>/Documents/name
    //   other:   application data path <cache>/Data      → <cache>/name
    static std::filesystem::path cacheFile(std::string_view name);
    // The cache file of one kind of download ("WLPicture", "SelfAdsPicture")
    // named from outside: "<kind>.<name>", so that no name in a downloaded
    // list can be that of a list's own cache file ("WL.wat") or of another
    // kind's file. An empty path and an error line when the name is refused.
    static std::filesystem::path cacheFile(std::string_view kind, std::string_view name);
    // Removes the files of `kind` whose names are not in `keep` (the entries
    // a new list dropped), so the cache holds no more than the lists name.
    // Returns how many were removed.
    static int pruneCache(std::string_view kind, const std::vector<std::string>& keep);
    // The platform layouts of a cache file path, on the phone's own paths:
    //   Android: the persistent data path's parent folder, joined with name;
    //   iOS: the persistent data path less its last 5 characters, cut back
    //        to its parent folder, joined with "Documents" and name;
    //   other: the application data path's parent folder, joined with name.
    // A parent folder is the text up to, not including, the last '/'. The
    // name is not checked here.
    static std::string cacheFileIn(Platform platform, std::string_view persistentDataPath,
                                   std::string_view applicationDataPath, std::string_view name);
    // Writes a whole cache file (as writeFileAtomic) at a path that must lie
    // inside cacheDir(); any other path is refused with an error line, so a
    // path from outside can never replace the store or another file.
    static bool writeCacheFile(const std::filesystem::path& file, std::string_view data);
};

}  // namespace engine
