#include "engine/prefs/Prefs.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <exception>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <system_error>
#include <thread>
#include <variant>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/Files.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

// The index of each alternative is the value's kind.
using Value = std::variant<int, float, std::string>;
using Values = std::map<std::string, Value, std::less<>>;
constexpr const char* kKindNames[] = {"int", "float", "string"};

constexpr std::chrono::milliseconds kDefaultLockWait{10000};
// A save runs inside a frame: it takes the write lock at once or fails, and
// the changes wait for the next save point.
constexpr std::chrono::milliseconds kSaveLockWait{0};

// A save refused because another connection committed a change to a key
// this one changed too: writing it would put back a value read before that.
// Not one of SQLite's codes, so none of its failures reads as one.
constexpr int kChangedElsewhere = -1;

// `sum` is each row's checksum (rowSum): a byte flipped on the disk inside
// a key or a value passes SQLite's own checks, and would silently drop the
// item. A row without one was written before rows had checksums; opening
// the store gives it its checksum.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value, sum INTEGER)"
    " WITHOUT ROWID";

struct StmtDeleter {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Stmt = std::unique_ptr<sqlite3_stmt, StmtDeleter>;

struct DbDeleter {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Db = std::unique_ptr<sqlite3, DbDeleter>;

enum class OpenResult { Ok, Failed, Damaged, Locked };

// What went wrong in SQLite's words, except that a full disk is called one:
// SQLite says "disk I/O error" for a write or sync the disk had no room for.
std::string reasonOf(sqlite3* db, int rc) {
    const int err = db ? sqlite3_system_errno(db) : 0;
    if ((rc & 0xff) == SQLITE_FULL || err == ENOSPC || err == EDQUOT)
        return err == EDQUOT ? "disk full (the user's disk quota is used up)"
                             : "disk full (no space left on the device)";
    return db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
}

// A failed step with the reason, so the caller writes one clear line.
struct Failure {
    OpenResult kind = OpenResult::Ok;
    std::string why;
    bool busy() const { return kind == OpenResult::Locked; }
};

bool isDamage(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Another connection (usually another copy of the game on the same data
// folder) holds a lock we need.
bool isBusy(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

Failure failure(sqlite3* db, int rc) {
    OpenResult kind = isDamage(rc) ? OpenResult::Damaged : isBusy(rc) ? OpenResult::Locked : OpenResult::Failed;
    return {kind, reasonOf(db, rc)};
}

using Clock = std::chrono::steady_clock;

// Runs `attempt` until it is not held up by another connection's lock or the
// wait is over. SQLite's own busy handler waits inside most calls; a few
// (a reader meeting a writer's recovery, a stale snapshot) give up at once,
// and are tried again here.
template <class F>
auto retryWhileBusy(std::chrono::milliseconds wait, F&& attempt) {
    const auto giveUp = Clock::now() + wait;
    for (;;) {
        auto result = attempt();
        if (!result.busy() || Clock::now() >= giveUp) return result;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

Stmt prepare(sqlite3* db, const char* sql, int& rc) {
    sqlite3_stmt* s = nullptr;
    rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr);
    return Stmt(s);
}

int exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

std::string_view columnText(sqlite3_stmt* s, int col) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, col));
    return p ? std::string_view(p, static_cast<std::size_t>(sqlite3_column_bytes(s, col))) : std::string_view();
}

// The stored value of a row into `out`; false when it does not match its kind.
bool decodeRow(std::string_view kind, sqlite3_stmt* s, int col, Value& out) {
    int type = sqlite3_column_type(s, col);
    if (kind == "int" && type == SQLITE_INTEGER) {
        sqlite3_int64 v = sqlite3_column_int64(s, col);
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
        out = static_cast<int>(v);
        return true;
    }
    if (kind == "float") {
        // SQLite keeps no NaN: it stores NULL in its place.
        if (type == SQLITE_NULL) {
            out = std::numeric_limits<float>::quiet_NaN();
            return true;
        }
        if (type != SQLITE_FLOAT && type != SQLITE_INTEGER) return false;
        out = static_cast<float>(sqlite3_column_double(s, col));
        return true;
    }
    if (kind == "string" && type == SQLITE_TEXT) {
        out = std::string(columnText(s, col));
        return true;
    }
    return false;
}

// A row's checksum: FNV-1a over its key, kind and value, as one 64-bit number.
sqlite3_int64 rowSum(std::string_view key, const Value& v) {
    std::uint64_t h = 14695981039346656037ull;
    auto add = [&h](const void* data, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) {
            h ^= static_cast<const unsigned char*>(data)[i];
            h *= 1099511628211ull;
        }
    };
    add(key.data(), key.size());
    add("", 1);
    add(kKindNames[v.index()], std::strlen(kKindNames[v.index()]) + 1);
    if (const int* i = std::get_if<int>(&v)) {
        const std::int64_t wide = *i;
        add(&wide, sizeof wide);
    } else if (const float* f = std::get_if<float>(&v)) {
        // Every NaN reads back as the one SQLite keeps (none), and a zero may
        // come back without its sign: one checksum for each.
        std::uint32_t bits = 0;
        if (std::isnan(*f)) bits = 0x7fc00000u;
        else if (*f != 0.0f) std::memcpy(&bits, f, sizeof bits);
        add(&bits, sizeof bits);
    } else {
        const std::string& str = std::get<std::string>(v);
        add(str.data(), str.size());
    }
    return static_cast<sqlite3_int64>(h);
}

// The first name beside `file` that holds nothing yet: "<file>.corrupt", then
// "<file>.corrupt2", ... so an earlier damaged file is never replaced.
fs::path freeCorruptName(const fs::path& file) {
    std::error_code ec;
    for (int n = 1;; ++n) {
        fs::path p = file;
        p += n == 1 ? ".corrupt" : ".corrupt" + std::to_string(n);
        if (!fs::exists(p, ec) && !fs::exists(fs::path(p) += "-wal", ec)) return p;
    }
}

class Store {
public:
    std::mutex mutex;

    void ensureOpen() {
        if (!opened_) open(defaultFile());
    }

    static fs::path defaultFile() { return Files::dataDir() / Files::kPrefsFileName; }

    bool open(const fs::path& file) {
        close();
        opened_ = true;
        file_ = file;
        Failure f = retryWhileBusy(lockWait, [this] { return tryOpen(); });
        if (f.kind == OpenResult::Damaged) {
            const std::string damage = f.why;
            fs::path aside = freeCorruptName(file_);
            std::error_code ec;
            if (moveAside(aside, ec)) {
                values_.clear();
                const std::string restored = restoreGoodCopy();
                f = retryWhileBusy(lockWait, [this] { return tryOpen(); });
                if (!restored.empty() && f.kind == OpenResult::Damaged) {
                    // The copy is no better: it goes, and the store starts fresh.
                    std::error_code ignore;
                    fs::remove(file_, ignore);
                    fs::remove(goodCopy(), ignore);
                    values_.clear();
                    f = retryWhileBusy(lockWait, [this] { return tryOpen(); });
                    Log::errorf("preferences file ", file_.string(), " is damaged (", damage, "); moved it to ",
                                aside.string(), "; its last good copy is damaged too, starting fresh");
                } else if (!restored.empty()) {
                    Log::errorf("preferences file ", file_.string(), " is damaged (", damage, "); moved it to ",
                                aside.string(), " and restored the last good copy, ", restored,
                                ": progress since then is lost");
                } else {
                    Log::errorf("preferences file ", file_.string(), " is damaged (", damage, "); moved it to ",
                                aside.string(), " and starting fresh (there is no good copy to restore)");
                }
            } else {
                f = {OpenResult::Failed, f.why + "; cannot move it aside: " + ec.message()};
            }
        }
        if (f.kind == OpenResult::Ok) keepGoodCopy();
        if (f.kind == OpenResult::Locked) {
            Log::errorf("cannot open preferences file ", file_.string(), ": another copy of the game has held it for ",
                        lockWait.count(), " ms (", f.why, "); nothing will be saved");
            dropDb();
        } else if (f.kind != OpenResult::Ok) {
            Log::errorf("cannot open preferences file ", file_.string(), " (", f.why,
                        "); keeping preferences in memory only");
            dropDb();
        }
        return db_ != nullptr;
    }

    // How long opening and saving wait for another connection's lock.
    std::chrono::milliseconds lockWait = kDefaultLockWait;

    void close() {
        dropDb();
        values_.clear();
        base_.clear();
        dirty_.clear();
        wiped_ = false;
        savePending = false;
        saves_ = 0;
        opened_ = false;
        file_.clear();
    }

    fs::path file() const { return opened_ ? file_ : defaultFile(); }
    bool isSaving() const { return db_ != nullptr; }
    int saveCount() const { return saves_; }

    const Value* find(std::string_view key) const {
        auto it = values_.find(key);
        return it == values_.end() ? nullptr : &it->second;
    }

    void set(std::string_view key, Value v) {
        if (auto it = values_.find(key); it != values_.end()) {
            // The value it holds already (the game sets what it read back, at
            // every start): nothing new to write, and a key not yet saved
            // stays marked.
            if (it->second == v) return;
            it->second = std::move(v);
        } else values_.emplace(std::string(key), std::move(v));
        markDirty(key);
    }

    void erase(std::string_view key) {
        auto it = values_.find(key);
        if (it == values_.end()) return;
        values_.erase(it);
        markDirty(key);
    }

    void eraseAll() {
        values_.clear();
        dirty_.clear();
        wiped_ = true;
    }

    bool save() {
        if (transactionDepth > 0) {
            savePending = true;
            return true;
        }
        return saveNow();
    }

    bool hasUnsaved() const { return !dirty_.empty() || wiped_; }

    // Open Prefs::Transactions (they nest) and whether one asked for a save.
    int transactionDepth = 0;
    bool savePending = false;
    std::function<void()> savedHook;

    bool saveNow() {
        if (!db_) {
            if (!warnedMemoryOnly_) Log::warningf("preferences are kept in memory only; not saved to ", file_.string());
            warnedMemoryOnly_ = true;
            return false;
        }
        if (dirty_.empty() && !wiped_) {
            ++saves_;
            return true;
        }
        struct Written {
            int rc;
            std::string why;
            bool busy() const { return isBusy(rc); }
        };
        Written w = retryWhileBusy(kSaveLockWait, [this] {
            int rc = writeChanges();
            if (rc == SQLITE_OK) return Written{rc, {}};
            std::string why = rc == kChangedElsewhere ? conflictWhy_ : reasonOf(db_.get(), rc);
            if (!sqlite3_get_autocommit(db_.get())) exec(db_.get(), "ROLLBACK");
            return Written{rc, why};
        });
        if (w.rc != SQLITE_OK) {
            // The changes stay marked, so the next save writes them again.
            Log::errorf("cannot save preferences to ", file_.string(), ": ", w.why,
                        isBusy(w.rc) ? " (another copy of the game holds the file)" : "");
            return false;
        }
        dirty_.clear();
        wiped_ = false;
        base_ = values_;  // what the disk holds now
        ++saves_;
        if (savedHook) savedHook();
        return true;
    }

private:
    bool opened_ = false;
    fs::path file_;
    Db db_;
    Stmt upsert_, remove_;
    Values values_;
    // The values as the disk held them when this connection last read or
    // wrote it: what a key changed here is checked against before a save
    // that follows another connection's commit.
    Values base_;
    std::string conflictWhy_;
    // Keys set or deleted since the last save; a deleteAll since then is wiped_.
    std::set<std::string, std::less<>> dirty_;
    bool wiped_ = false;
    int saves_ = 0;
    bool warnedMemoryOnly_ = false;
    // SQLite's count of other connections' commits when the store was read.
    sqlite3_int64 dataVersion_ = 0;

    void markDirty(std::string_view key) {
        if (dirty_.find(key) == dirty_.end()) dirty_.emplace(key);
    }

    void dropDb() {
        upsert_.reset();
        remove_.reset();
        db_.reset();
        warnedMemoryOnly_ = false;
    }

    Failure tryOpen() {
        dropDb();
        // SQLite would take an empty name as a private temporary database.
        if (file_.empty()) return {OpenResult::Failed, "no file name given"};
        sqlite3* raw = nullptr;
        int rc = sqlite3_open_v2(file_.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        Db db(raw);
        if (rc != SQLITE_OK) return failure(db.get(), rc);
        sqlite3_extended_result_codes(db.get(), 1);
        // Another copy of the game may hold the lock for a while (its own
        // start-up, a save): wait for it rather than give up.
        sqlite3_busy_timeout(db.get(), static_cast<int>(lockWait.count()));

        if (sqlite3_db_readonly(db.get(), "main") == 1) {
            // Show the saved progress even though it cannot be updated.
            load(db.get());
            return {OpenResult::Failed, "the file is read-only"};
        }
        // WAL keeps the last committed save whole across a kill at any moment;
        // FULL makes a save that returned true survive a power cut as well.
        if ((rc = exec(db.get(), "PRAGMA journal_mode=WAL")) != SQLITE_OK ||
            (rc = exec(db.get(), "PRAGMA synchronous=FULL")) != SQLITE_OK ||
            (rc = exec(db.get(), kSchema)) != SQLITE_OK)
            return failure(db.get(), rc);
        if (Failure f = quickCheck(db.get()); f.kind != OpenResult::Ok) return f;
        // A store written before rows had checksums gets the column.
        if (!hasSumColumn(db.get()) && (rc = exec(db.get(), "ALTER TABLE prefs ADD COLUMN sum INTEGER")) != SQLITE_OK)
            return failure(db.get(), rc);
        std::vector<std::string> unsummed;
        if (Failure f = load(db.get(), &unsummed); f.kind != OpenResult::Ok) return f;
        if (Failure f = addSums(db.get(), unsummed); f.kind != OpenResult::Ok) return f;
        if (Failure f = readDataVersion(db.get(), dataVersion_); f.kind != OpenResult::Ok) return f;
        sqlite3_busy_timeout(db.get(), static_cast<int>(kSaveLockWait.count()));

        upsert_ = prepare(db.get(), "INSERT OR REPLACE INTO prefs (key, kind, value, sum) VALUES (?1, ?2, ?3, ?4)", rc);
        if (rc == SQLITE_OK) remove_ = prepare(db.get(), "DELETE FROM prefs WHERE key = ?1", rc);
        if (rc != SQLITE_OK) return failure(db.get(), rc);
        db_ = std::move(db);
        return {};
    }

    static Failure quickCheck(sqlite3* db) {
        int rc;
        Stmt s = prepare(db, "PRAGMA quick_check", rc);
        if (rc != SQLITE_OK) return failure(db, rc);
        rc = sqlite3_step(s.get());
        if (rc != SQLITE_ROW) return failure(db, rc);
        std::string_view verdict = columnText(s.get(), 0);
        if (verdict != "ok") return {OpenResult::Damaged, std::string(verdict)};
        return {};
    }

    static bool hasSumColumn(sqlite3* db) {
        int rc;
        Stmt s = prepare(db, "SELECT sum FROM prefs LIMIT 0", rc);
        return rc == SQLITE_OK;
    }

    static Failure readDataVersion(sqlite3* db, sqlite3_int64& out) {
        int rc;
        Stmt s = prepare(db, "PRAGMA data_version", rc);
        if (rc != SQLITE_OK) return failure(db, rc);
        if ((rc = sqlite3_step(s.get())) != SQLITE_ROW) return failure(db, rc);
        out = sqlite3_column_int64(s.get(), 0);
        return {};
    }

    // Gives the rows written before checksums theirs, in one transaction.
    Failure addSums(sqlite3* db, const std::vector<std::string>& keys) {
        if (keys.empty()) return {};
        int rc;
        Stmt s = prepare(db, "UPDATE prefs SET sum = ?2 WHERE key = ?1", rc);
        if (rc == SQLITE_OK) rc = exec(db, "BEGIN IMMEDIATE");
        for (auto it = keys.begin(); rc == SQLITE_OK && it != keys.end(); ++it) {
            sqlite3_reset(s.get());
            sqlite3_bind_text(s.get(), 1, it->data(), static_cast<int>(it->size()), SQLITE_STATIC);
            sqlite3_bind_int64(s.get(), 2, rowSum(*it, *find(*it)));
            rc = sqlite3_step(s.get()) == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(db);
        }
        if (rc == SQLITE_OK) rc = exec(db, "COMMIT");
        if (rc != SQLITE_OK) {
            Failure f = failure(db, rc);
            if (!sqlite3_get_autocommit(db)) exec(db, "ROLLBACK");
            return f;
        }
        return {};
    }

    // Every row into values_, which the disk is then known to hold.
    Failure load(sqlite3* db, std::vector<std::string>* unsummed = nullptr) {
        Failure f = readRows(db, values_, unsummed, true);
        base_ = values_;
        return f;
    }

    // Every row into `out`; a row whose checksum does not match is damage.
    // The keys of rows without a checksum go to `unsummed` when given; rows
    // that do not match their kind are skipped (with a line when `warn`).
    Failure readRows(sqlite3* db, Values& out, std::vector<std::string>* unsummed, bool warn) {
        out.clear();
        int rc;
        const bool sums = hasSumColumn(db);
        Stmt s =
            prepare(db, sums ? "SELECT key, kind, value, sum FROM prefs" : "SELECT key, kind, value FROM prefs", rc);
        // Our own table without our columns: some other file under our name.
        // A lock held by another copy is no damage: the file must stay.
        if ((rc & 0xff) == SQLITE_ERROR) return {OpenResult::Damaged, sqlite3_errmsg(db)};
        if (rc != SQLITE_OK) return failure(db, rc);
        while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
            std::string_view key = columnText(s.get(), 0);
            Value v;
            const bool summed = sums && sqlite3_column_type(s.get(), 3) != SQLITE_NULL;
            if (!decodeRow(columnText(s.get(), 1), s.get(), 2, v)) {
                if (summed) return damagedRow(out);
                if (warn) Log::warningf("ignoring preference '", key, "': its value does not match its kind");
                continue;
            }
            if (summed && sqlite3_column_int64(s.get(), 3) != rowSum(key, v)) return damagedRow(out);
            if (!summed && unsummed) unsummed->emplace_back(key);
            out.emplace(std::string(key), std::move(v));
        }
        if (rc != SQLITE_DONE) {
            out.clear();
            return failure(db, rc);
        }
        return {};
    }

    static Failure damagedRow(Values& out) {
        out.clear();
        return {OpenResult::Damaged, "a saved item does not match its checksum"};
    }

    static const Value* valueIn(const Values& m, std::string_view key) {
        auto it = m.find(key);
        return it == m.end() ? nullptr : &it->second;
    }
    static bool same(const Value* a, const Value* b) { return a && b ? *a == *b : a == b; }

    // Another connection committed since this one last read or wrote the
    // store; this one holds the write lock. A key changed here that the
    // other changed too would be written from a value read before its
    // commit: refused (kChangedElsewhere, the key named). Otherwise the
    // other's changes are taken in and this save goes on.
    int takeOthersChanges(sqlite3* db) {
        Values disk;
        if (Failure f = readRows(db, disk, nullptr, false); f.kind != OpenResult::Ok) {
            conflictWhy_ = "it cannot be read again (" + f.why + ")";
            return kChangedElsewhere;
        }
        std::set<std::string, std::less<>> keys(dirty_);
        if (wiped_)
            for (const Values* m : {&disk, &base_})
                for (const auto& [k, v] : *m) keys.insert(k);
        for (const std::string& k : keys)
            if (!same(valueIn(disk, k), valueIn(base_, k))) {
                conflictWhy_ = "another program has saved '" + k +
                               "' since this copy read it (another copy of the game, through a data folder linked "
                               "to this store?); saving now would undo that";
                return kChangedElsewhere;
            }
        for (const Values* m : {&disk, &base_})
            for (const auto& [k, v] : *m)
                if (!dirty_.count(k)) {
                    if (const Value* now = valueIn(disk, k)) values_[k] = *now;
                    else values_.erase(k);
                }
        base_ = std::move(disk);
        return SQLITE_OK;
    }

    // The copy of the store as it was last opened whole, beside it.
    fs::path goodCopy() const { return fs::path(file_) += ".good"; }

    // Replaces the last good copy with the store just opened and checked
    // (through a temporary file and a rename, so a kill leaves the old copy).
    // A store with nothing in it keeps the copy it has.
    void keepGoodCopy() {
        if (values_.empty() || !db_) return;
        const fs::path copy = goodCopy();
        fs::path temp = fs::path(copy) += ".tmp";
        std::error_code ec;
        fs::remove(temp, ec);
        int rc;
        Stmt s = prepare(db_.get(), "VACUUM INTO ?1", rc);
        if (rc == SQLITE_OK) {
            const std::string name = temp.string();
            sqlite3_bind_text(s.get(), 1, name.data(), static_cast<int>(name.size()), SQLITE_STATIC);
            rc = sqlite3_step(s.get());
        }
        if (rc != SQLITE_OK && rc != SQLITE_DONE) {
            Log::warningf("cannot keep a good copy of the preferences as ", copy.string(), ": ",
                          reasonOf(db_.get(), rc));
            fs::remove(temp, ec);
            return;
        }
        if (!syncFile(temp)) {
            fs::remove(temp, ec);
            return;
        }
        fs::rename(temp, copy, ec);
        if (ec) {
            Log::warningf("cannot keep a good copy of the preferences as ", copy.string(), ": ", ec.message());
            fs::remove(temp, ec);
        }
    }

    static bool syncFile(const fs::path& file) {
        const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return false;
        const bool ok = ::fsync(fd) == 0;
        ::close(fd);
        return ok;
    }

    // Puts the last good copy in the damaged store's place (moved aside
    // already). Returns when the copy was made, for the player to be told,
    // or "" when there is no copy.
    std::string restoreGoodCopy() {
        const fs::path copy = goodCopy();
        std::error_code ec;
        if (!fs::is_regular_file(copy, ec)) return {};
        struct stat st {};
        const std::time_t t = ::stat(copy.c_str(), &st) == 0 ? st.st_mtime : std::time(nullptr);
        fs::copy_file(copy, file_, fs::copy_options::overwrite_existing, ec);
        if (ec || !syncFile(file_)) {
            Log::errorf("cannot restore the preferences from ", copy.string(), ": ",
                        ec ? ec.message() : std::string("the copy does not reach the disk"));
            fs::remove(file_, ec);
            return {};
        }
        std::tm utc{};
        char text[32] = "?";
        if (gmtime_r(&t, &utc)) std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &utc);
        return copy.string() + " (kept " + text + ")";
    }

    // Moves the damaged file (and its write-ahead log, which belongs to it) to
    // `aside`; the shared-memory index is rebuilt by SQLite and simply removed.
    bool moveAside(const fs::path& aside, std::error_code& ec) {
        fs::rename(file_, aside, ec);
        if (ec) return false;
        std::error_code ignore;
        fs::path wal = fs::path(file_) += "-wal";
        if (fs::exists(wal, ignore)) fs::rename(wal, fs::path(aside) += "-wal", ignore);
        fs::remove(fs::path(file_) += "-shm", ignore);
        return true;
    }

    int bindValue(sqlite3_stmt* s, const std::string& key, const Value& v) {
        sqlite3_bind_text(s, 2, kKindNames[v.index()], -1, SQLITE_STATIC);
        sqlite3_bind_int64(s, 4, rowSum(key, v));
        if (const int* i = std::get_if<int>(&v)) return sqlite3_bind_int(s, 3, *i);
        if (const float* f = std::get_if<float>(&v)) return sqlite3_bind_double(s, 3, *f);
        const std::string& str = std::get<std::string>(v);
        return sqlite3_bind_text(s, 3, str.data(), static_cast<int>(str.size()), SQLITE_STATIC);
    }

    int runKeyed(sqlite3_stmt* s, const std::string& key, const Value* v) {
        sqlite3_reset(s);
        int rc = sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (rc == SQLITE_OK && v) rc = bindValue(s, key, *v);
        if (rc == SQLITE_OK) rc = sqlite3_step(s);
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    }

    // Every change since the last save as one transaction: all of it lands or none.
    int writeChanges() {
        sqlite3* db = db_.get();
        int rc = exec(db, "BEGIN IMMEDIATE");
        sqlite3_int64 version = 0;
        if (rc == SQLITE_OK && readDataVersion(db, version).kind != OpenResult::Ok) rc = sqlite3_errcode(db);
        if (rc == SQLITE_OK && version != dataVersion_ && (rc = takeOthersChanges(db)) == SQLITE_OK)
            dataVersion_ = version;
        if (rc == SQLITE_OK && wiped_) rc = exec(db, "DELETE FROM prefs");
        for (auto it = dirty_.begin(); rc == SQLITE_OK && it != dirty_.end(); ++it) {
            const Value* v = find(*it);
            rc = v ? runKeyed(upsert_.get(), *it, v) : runKeyed(remove_.get(), *it, nullptr);
        }
        if (rc == SQLITE_OK) rc = exec(db, "COMMIT");
        return rc;
    }
};

Store& store() {
    static Store s;
    return s;
}

// Runs `f` on the opened store under its lock.
template <class F>
auto withStore(F&& f) {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    s.ensureOpen();
    return f(s);
}

template <class T>
T read(std::string_view key, T fallback) {
    return withStore([&](Store& s) {
        const Value* v = s.find(key);
        const T* typed = v ? std::get_if<T>(v) : nullptr;
        return typed ? *typed : fallback;
    });
}

}  // namespace

int Prefs::getInt(std::string_view key, int fallback) { return read<int>(key, fallback); }
float Prefs::getFloat(std::string_view key, float fallback) { return read<float>(key, fallback); }
std::string Prefs::getString(std::string_view key, std::string_view fallback) {
    return withStore([&](Store& s) {
        const Value* v = s.find(key);
        const std::string* typed = v ? std::get_if<std::string>(v) : nullptr;
        return typed ? *typed : std::string(fallback);
    });
}

void Prefs::setInt(std::string_view key, int value) {
    withStore([&](Store& s) { s.set(key, value); });
}
void Prefs::setFloat(std::string_view key, float value) {
    withStore([&](Store& s) { s.set(key, value); });
}
void Prefs::setString(std::string_view key, std::string_view value) {
    withStore([&](Store& s) { s.set(key, std::string(value)); });
}

bool Prefs::hasKey(std::string_view key) {
    return withStore([&](Store& s) { return s.find(key) != nullptr; });
}
void Prefs::deleteKey(std::string_view key) {
    withStore([&](Store& s) { s.erase(key); });
}
void Prefs::deleteAll() {
    withStore([](Store& s) { s.eraseAll(); });
}

bool Prefs::save() {
    return withStore([](Store& s) { return s.save(); });
}
bool Prefs::hasUnsaved() {
    return withStore([](Store& s) { return s.hasUnsaved(); });
}

Prefs::Transaction::Transaction() {
    withStore([](Store& s) { ++s.transactionDepth; });
}

Prefs::Transaction::~Transaction() {
    if (ended_) return;
    if (std::uncaught_exceptions() == 0) {
        commit();
        return;
    }
    ended_ = true;
    withStore([](Store& s) {
        if (s.transactionDepth > 0 && --s.transactionDepth == 0) s.savePending = false;
    });
}

bool Prefs::Transaction::commit() {
    if (ended_) return true;
    ended_ = true;
    return withStore([](Store& s) {
        if (s.transactionDepth > 0) --s.transactionDepth;
        // An inner transaction leaves the save to the outermost one.
        if (s.transactionDepth > 0 || !s.savePending) return true;
        s.savePending = false;
        return s.saveNow();
    });
}

void Prefs::setSavedHook(std::function<void()> hook) {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    s.savedHook = std::move(hook);
}
int Prefs::saveCount() {
    return withStore([](Store& s) { return s.saveCount(); });
}

bool Prefs::open(const fs::path& file) {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    return s.open(file);
}

bool Prefs::reopen() {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    return s.open(s.file());
}

bool Prefs::isSaving() {
    return withStore([](Store& s) { return s.isSaving(); });
}

void Prefs::setLockWait(std::chrono::milliseconds wait) {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    s.lockWait = wait < std::chrono::milliseconds(0) ? kDefaultLockWait : wait;
}

fs::path Prefs::defaultFile() { return Store::defaultFile(); }

void Prefs::close() {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    s.close();
}

fs::path Prefs::file() {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    return s.file();
}

}  // namespace engine
