#include "engine/io/Files.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <mutex>
#include <system_error>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/OwnFile.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

struct FolderState {
    std::mutex mutex;
    fs::path assetOverride;
    fs::path dataOverride;
    fs::path createdDataDir;  // the last data folder made sure to exist
    int lockFd = -1;          // the data folder's lock file while held
    int storeFd = -1;         // the preferences store, locked with it
    fs::path lockedDir;
};

FolderState& folders() {
    static FolderState s;
    return s;
}

std::string errnoText(int err) { return std::error_code(err, std::generic_category()).message(); }

// An environment variable, or empty when unset or empty.
fs::path envPath(const char* name) {
    const char* v = std::getenv(name);
    return v && *v ? fs::path(v) : fs::path();
}

fs::path homeDir() {
    if (fs::path home = envPath("HOME"); !home.empty()) return home;
    // Services started without a login shell may have no HOME.
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir) return pw->pw_dir;
    return {};
}

fs::path defaultDataDir() {
    if (fs::path p = envPath("ZKGAME_DATA"); !p.empty()) return p;
    // A relative XDG_DATA_HOME is invalid by the XDG rules and is ignored.
    if (fs::path xdg = envPath("XDG_DATA_HOME"); !xdg.empty() && xdg.is_absolute()) return xdg / "zkgame";
    if (fs::path home = homeDir(); !home.empty()) return home / ".local" / "share" / "zkgame";
    return fs::path(".zkgame");
}

// The first "assets" folder found walking up from the program's own folder.
fs::path findAssetDirNearProgram() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    for (fs::path dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
        fs::path candidate = dir / "assets";
        if (fs::is_directory(candidate, ec)) return candidate;
        if (dir == dir.root_path()) break;
    }
    return {};
}

bool writeAll(int fd, std::string_view data) {
    const char* p = data.data();
    std::size_t left = data.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// Makes a finished rename survive a power cut, not only a process kill.
void syncFolder(const fs::path& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Creates a fresh temporary file beside `file`; -1 (errno set) on failure.
int createTempBeside(const fs::path& file, fs::path& tempOut) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 16; ++attempt) {
        // A char, not ".", in front: g++ 12 at -O2 warns falsely (-Wrestrict) on "." + std::string.
        tempOut = file.parent_path() / ('.' + file.filename().string() + ".tmp." + std::to_string(::getpid()) + "." +
                                        std::to_string(counter.fetch_add(1)));
        // 0666 so the process umask decides, as for any newly created file.
        int fd = ::open(tempOut.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

}  // namespace

fs::path Files::assetDir() {
    {
        std::lock_guard lock(folders().mutex);
        if (!folders().assetOverride.empty()) return folders().assetOverride;
    }
    if (fs::path env = envPath("ZKGAME_ASSETS"); !env.empty()) return env;
    // Neither the program nor its source tree moves while it runs: look once.
    static const fs::path found = [] {
        std::error_code ec;
#ifdef ZK_SOURCE_ASSETS
        if (const fs::path source = ZK_SOURCE_ASSETS; fs::is_directory(source, ec)) return source;
#endif
        fs::path near = findAssetDirNearProgram();
        if (near.empty())
            Log::warning(
                "no assets folder: not in the source tree this program was built from, nor near "
                "the program; set ZKGAME_ASSETS to the game's assets folder");
        return near.empty() ? fs::path("assets") : near;
    }();
    return found;
}

void Files::setAssetDir(const fs::path& dir) {
    std::lock_guard lock(folders().mutex);
    folders().assetOverride = dir;
}

fs::path Files::dataDir() {
    fs::path dir;
    {
        std::lock_guard lock(folders().mutex);
        dir = folders().dataOverride;
    }
    if (dir.empty()) dir = defaultDataDir();
    std::error_code ec;
    dir = fs::absolute(dir, ec);

    std::lock_guard lock(folders().mutex);
    if (folders().createdDataDir != dir) {
        fs::create_directories(dir, ec);
        if (ec) Log::errorf("cannot create the data folder ", dir.string(), ": ", ec.message());
        else folders().createdDataDir = dir;
    }
    return dir;
}

void Files::setDataDir(const fs::path& dir) {
    std::lock_guard lock(folders().mutex);
    folders().dataOverride = dir;
}

namespace {

// Takes the kernel's advisory lock on `fd`, waiting until `giveUp`; false
// with `why` set when another holder keeps it (why empty) or locking failed.
bool lockUntil(int fd, std::chrono::steady_clock::time_point giveUp, std::string& why) {
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR) {
            why = errnoText(errno);
            return false;
        }
        if (std::chrono::steady_clock::now() >= giveUp) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

}  // namespace

std::string Files::lockDataDir(std::chrono::milliseconds wait) {
    const fs::path dir = dataDir();
    std::lock_guard lock(folders().mutex);
    FolderState& f = folders();
    if (f.lockFd >= 0 && f.lockedDir == dir) return {};
    if (f.lockFd >= 0) ::close(f.lockFd);
    if (f.storeFd >= 0) ::close(f.storeFd);
    f.lockFd = f.storeFd = -1;
    const fs::path file = dir / kLockFileName;
    std::string why;
    const int fd = openOwnFile(file, O_RDWR | O_CREAT, why);
    if (fd < 0) return "cannot open the lock file " + file.string() + ": " + why;
    const auto giveUp = std::chrono::steady_clock::now() + wait;
    if (!lockUntil(fd, giveUp, why)) {
        if (!why.empty()) {
            ::close(fd);
            return "cannot lock " + file.string() + ": " + why;
        }
        char holder[32] = {};
        const ssize_t n = ::pread(fd, holder, sizeof holder - 1, 0);
        std::string pid(holder, n > 0 ? static_cast<std::size_t>(n) : 0);
        while (!pid.empty() && !std::isdigit(static_cast<unsigned char>(pid.back()))) pid.pop_back();
        ::close(fd);
        return "the data folder " + dir.string() + " is in use by another copy of the game" +
               (pid.empty() ? std::string() : " (process " + pid + ")");
    }
    // The store is locked too, as a file: another data folder may reach the
    // same one through a link, and two copies saving their own view of the
    // balance into one store would lose coins. The lock is the inode's, so
    // every name of the file shares it. The descriptor stays open while the
    // lock is held: closing any descriptor of the file would drop SQLite's
    // own locks on it.
    const fs::path store = dir / kPrefsFileName;
    const int storeFd = ::open(store.c_str(), O_RDWR | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
    struct stat st {};
    if (storeFd < 0 || ::fstat(storeFd, &st) != 0 || !S_ISREG(st.st_mode)) {
        why = storeFd < 0 ? errnoText(errno) : "not a regular file";
        if (storeFd >= 0) ::close(storeFd);
        ::close(fd);
        return "cannot open the preferences store " + store.string() + ": " + why;
    }
    if (!lockUntil(storeFd, giveUp, why)) {
        ::close(storeFd);
        ::close(fd);
        if (!why.empty()) return "cannot lock " + store.string() + ": " + why;
        std::error_code ec;
        const fs::path real = fs::canonical(store, ec);
        return "the preferences store " + store.string() +
               (!ec && real != store ? " (" + real.string() + ")" : std::string()) +
               " is in use by another copy of the game, through another data folder that links to it";
    }
    // Who holds it, for the refusal of the next copy.
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size()))
        Log::warningf("cannot write the process id into ", file.string(), ": ", errnoText(errno));
    f.lockFd = fd;
    f.storeFd = storeFd;
    f.lockedDir = dir;
    return {};
}

void Files::unlockDataDir() {
    std::lock_guard lock(folders().mutex);
    if (folders().lockFd >= 0) ::close(folders().lockFd);
    if (folders().storeFd >= 0) ::close(folders().storeFd);
    folders().lockFd = folders().storeFd = -1;
    folders().lockedDir.clear();
}

std::optional<std::string> Files::readFile(const fs::path& file) {
    std::string why;
    auto out = readFile(file, std::numeric_limits<std::size_t>::max(), &why);
    // A missing file is an ordinary answer (no cache yet); anything else is worth a line.
    if (!out && why != kMissing) Log::warningf("cannot read ", file.string(), ": ", why);
    return out;
}

std::optional<std::string> Files::readFile(const fs::path& file, std::size_t maxBytes, std::string* why) {
    auto fail = [&](std::string reason) -> std::optional<std::string> {
        if (why) *why = std::move(reason);
        return std::nullopt;
    };
    // O_NONBLOCK: a pipe is refused below instead of waiting for a writer.
    int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return fail(errno == ENOENT ? std::string(kMissing) : errnoText(errno));
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return fail("not a regular file");
    }
    auto tooLarge = [&] {
        ::close(fd);
        return fail("larger than " + std::to_string(maxBytes) + " bytes");
    };
    if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) return tooLarge();
    // One spare byte lets the read that meets the end of the file land without a reallocation.
    std::string out(static_cast<std::size_t>(st.st_size) + 1, '\0');
    std::size_t got = 0;
    for (;;) {
        if (got > maxBytes) return tooLarge();              // the file grew past the limit while we read it
        if (got == out.size()) out.resize(out.size() * 2);  // the file grew while we read it
        ssize_t n = ::read(fd, out.data() + got, out.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const std::string reason = errnoText(errno);
            ::close(fd);
            return fail(reason);
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (got > maxBytes) return fail("larger than " + std::to_string(maxBytes) + " bytes");
    out.resize(got);
    return out;
}

bool Files::writeFileAtomic(const fs::path& file, std::string_view data) {
    if (file.filename().empty()) {
        Log::errorf("cannot write ", file.string(), ": not a file name");
        return false;
    }
    fs::path temp;
    int fd = createTempBeside(file, temp);
    if (fd < 0) {
        Log::errorf("cannot write ", file.string(), ": ", errnoText(errno));
        return false;
    }
    const char* step = nullptr;
    if (!writeAll(fd, data)) step = "write";
    else if (::fsync(fd) != 0) step = "sync";
    int err = step ? errno : 0;
    if (::close(fd) != 0 && !step) {
        step = "close";
        err = errno;
    }
    if (!step && ::rename(temp.c_str(), file.c_str()) != 0) {
        step = "rename";
        err = errno;
    }
    if (step) {
        ::unlink(temp.c_str());
        Log::errorf("cannot write ", file.string(), " (", step, "): ", errnoText(err));
        return false;
    }
    syncFolder(file.parent_path().empty() ? fs::path(".") : file.parent_path());
    return true;
}

std::optional<std::string> Files::readAsset(std::string_view relative) {
    fs::path rel(relative);
    bool escapes = relative.empty() || rel.is_absolute();
    for (const auto& part : rel)
        if (part == "..") escapes = true;
    if (escapes) {
        Log::errorf("refusing asset path '", relative, "': not inside the asset folder");
        return std::nullopt;
    }
    return readFile(assetDir() / rel);
}

std::string Files::fileNameProblem(std::string_view name) {
    // NAME_MAX of the file systems the game runs on, in bytes.
    constexpr std::size_t kLongestName = 255;
    if (name.empty()) return "an empty name";
    // Built with append, not '"' + ...: g++ 12's -Wrestrict misfires on that.
    if (name == "." || name == "..") return std::string("\"").append(name).append("\" names a folder");
    if (name.size() > kLongestName)
        return "longer than " + std::to_string(kLongestName) + " bytes (" + std::to_string(name.size()) + ")";
    for (char c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\') return "a path separator";
        if (u < 0x20 || u == 0x7f) return "a control character";
    }
    // Phones and desktops alike may fold case in file names.
    std::string lower(name);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (std::string_view suffix : {"", "-wal", "-shm", "-journal"})
        if (lower == std::string(kPrefsFileName) + std::string(suffix)) return "a name of the preferences store";
    return {};
}

fs::path Files::cacheDir() { return dataDir() / "cache"; }

std::string Files::cacheFileIn(Platform platform, std::string_view persistentDataPath,
                               std::string_view applicationDataPath, std::string_view name) {
    auto parent = [](std::string_view path) {
        auto slash = path.rfind('/');
        return std::string(slash == std::string_view::npos ? std::string_view() : path.substr(0, slash));
    };
    switch (platform) {
        case Platform::Android: return parent(persistentDataPath) + "/" + std::string(name);
        case Platform::IPhone: {
            std::string_view shortened =
                persistentDataPath.substr(0, persistentDataPath.size() >= 5 ? persistentDataPath.size() - 5 : 0);
            return parent(shortened) + "/Documents/" + std::string(name);
        }
        case Platform::Other: break;
    }
    return parent(applicationDataPath) + "/" + std::string(name);
}

fs::path Files::cacheFile(std::string_view name) {
    if (std::string why = fileNameProblem(name); !why.empty()) {
        Log::errorf("refused file name \"", name, "\": ", why);
        return {};
    }
    const std::string cache = cacheDir().generic_string();
    fs::path file = cacheFileIn(Device::platform(), cache + "/files", cache + "/Data", name);
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    if (ec) Log::errorf("cannot create the cache folder ", file.parent_path().string(), ": ", ec.message());
    return file;
}

fs::path Files::cacheFile(std::string_view kind, std::string_view name) {
    if (std::string why = fileNameProblem(name); !why.empty()) {
        Log::errorf("refused file name \"", name, "\": ", why);
        return {};
    }
    return cacheFile(std::string(kind) + "." + std::string(name));
}

int Files::pruneCache(std::string_view kind, const std::vector<std::string>& keep) {
    const fs::path any = cacheFile(kind, "x");
    if (any.empty()) return 0;
    const std::string prefix = std::string(kind) + ".";
    std::vector<fs::path> drop;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(any.parent_path(), ec)) {
        const std::string name = e.path().filename().string();
        if (!name.starts_with(prefix) || !e.is_regular_file(ec)) continue;
        if (std::find(keep.begin(), keep.end(), name.substr(prefix.size())) == keep.end()) drop.push_back(e.path());
    }
    int removed = 0;
    for (const fs::path& f : drop) removed += fs::remove(f, ec) ? 1 : 0;
    return removed;
}

bool Files::writeCacheFile(const fs::path& file, std::string_view data) {
    // Compared as written, after "." and ".." are resolved, so "../" cannot climb out.
    std::error_code ec;
    const fs::path target = fs::absolute(file, ec).lexically_normal();
    const fs::path cache = cacheDir().lexically_normal();
    const fs::path rel = target.lexically_relative(cache);
    if (file.empty() || rel.empty() || *rel.begin() == ".." || rel == ".") {
        Log::errorf("refusing to write \"", file.string(), "\": not a file in the cache folder ", cache.string());
        return false;
    }
    return writeFileAtomic(target, data);
}

}  // namespace engine
