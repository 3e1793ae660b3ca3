#include "engine/prefs/Prefs.h"

#include <sqlite3.h>

#include <chrono>
#include <cmath>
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

#include "engine/core/Log.h"
#include "engine/io/Files.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

// The index of each alternative is the value's kind.
using Value = std::variant<int, float, std::string>;
constexpr const char* kKindNames[] = {"int", "float", "string"};

constexpr std::chrono::milliseconds kDefaultLockWait{10000};
// A save runs inside a frame: it takes the write lock at once or fails, and
// the changes wait for the next save point.
constexpr std::chrono::milliseconds kSaveLockWait{0};

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value)"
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
    return {kind, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)};
}

using Clock = std::chrono::steady_clock;

// Runs `attempt` until it is not held up by another connection's lock or the
// wait is over. SQLite's own busy handler waits inside most calls; a few
// (a reader meeting a writer's recovery, a stale snapshot) give up at once,
// and are tried again here.
template <class F> auto retryWhileBusy(std::chrono::milliseconds wait, F&& attempt) {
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
            fs::path aside = freeCorruptName(file_);
            std::error_code ec;
            if (moveAside(aside, ec)) {
                Log::errorf("preferences file ", file_.string(), " is damaged (", f.why, "); moved it to ",
                            aside.string(), " and starting fresh");
                values_.clear();
                f = retryWhileBusy(lockWait, [this] { return tryOpen(); });
            } else {
                f = {OpenResult::Failed, f.why + "; cannot move it aside: " + ec.message()};
            }
        }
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
        } else
            values_.emplace(std::string(key), std::move(v));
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
            std::string why = sqlite3_errmsg(db_.get());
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
        ++saves_;
        if (savedHook) savedHook();
        return true;
    }

private:
    bool opened_ = false;
    fs::path file_;
    Db db_;
    Stmt upsert_, remove_;
    std::map<std::string, Value, std::less<>> values_;
    // Keys set or deleted since the last save; a deleteAll since then is wiped_.
    std::set<std::string, std::less<>> dirty_;
    bool wiped_ = false;
    int saves_ = 0;
    bool warnedMemoryOnly_ = false;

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
        if (Failure f = load(db.get()); f.kind != OpenResult::Ok) return f;
        sqlite3_busy_timeout(db.get(), static_cast<int>(kSaveLockWait.count()));

        upsert_ = prepare(db.get(), "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)", rc);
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

    Failure load(sqlite3* db) {
        values_.clear();
        int rc;
        Stmt s = prepare(db, "SELECT key, kind, value FROM prefs", rc);
        // Our own table without our columns: some other file under our name.
        // A lock held by another copy is no damage: the file must stay.
        if ((rc & 0xff) == SQLITE_ERROR) return {OpenResult::Damaged, sqlite3_errmsg(db)};
        if (rc != SQLITE_OK) return failure(db, rc);
        while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
            std::string_view key = columnText(s.get(), 0);
            Value v;
            if (!decodeRow(columnText(s.get(), 1), s.get(), 2, v)) {
                Log::warningf("ignoring preference '", key, "': its value does not match its kind");
                continue;
            }
            values_.emplace(std::string(key), std::move(v));
        }
        if (rc != SQLITE_DONE) {
            values_.clear();
            return failure(db, rc);
        }
        return {};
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

    int bindValue(sqlite3_stmt* s, const Value& v) {
        sqlite3_bind_text(s, 2, kKindNames[v.index()], -1, SQLITE_STATIC);
        if (const int* i = std::get_if<int>(&v)) return sqlite3_bind_int(s, 3, *i);
        if (const float* f = std::get_if<float>(&v)) return sqlite3_bind_double(s, 3, *f);
        const std::string& str = std::get<std::string>(v);
        return sqlite3_bind_text(s, 3, str.data(), static_cast<int>(str.size()), SQLITE_STATIC);
    }

    int runKeyed(sqlite3_stmt* s, const std::string& key, const Value* v) {
        sqlite3_reset(s);
        int rc = sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (rc == SQLITE_OK && v) rc = bindValue(s, *v);
        if (rc == SQLITE_OK) rc = sqlite3_step(s);
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    }

    // Every change since the last save as one transaction: all of it lands or none.
    int writeChanges() {
        sqlite3* db = db_.get();
        int rc = exec(db, "BEGIN IMMEDIATE");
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
template <class F> auto withStore(F&& f) {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    s.ensureOpen();
    return f(s);
}

template <class T> T read(std::string_view key, T fallback) {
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

void Prefs::setInt(std::string_view key, int value) { withStore([&](Store& s) { s.set(key, value); }); }
void Prefs::setFloat(std::string_view key, float value) { withStore([&](Store& s) { s.set(key, value); }); }
void Prefs::setString(std::string_view key, std::string_view value) {
    withStore([&](Store& s) { s.set(key, std::string(value)); });
}

bool Prefs::hasKey(std::string_view key) { return withStore([&](Store& s) { return s.find(key) != nullptr; }); }
void Prefs::deleteKey(std::string_view key) { withStore([&](Store& s) { s.erase(key); }); }
void Prefs::deleteAll() { withStore([](Store& s) { s.eraseAll(); }); }

bool Prefs::save() { return withStore([](Store& s) { return s.save(); }); }
bool Prefs::hasUnsaved() { return withStore([](Store& s) { return s.hasUnsaved(); }); }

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
int Prefs::saveCount() { return withStore([](Store& s) { return s.saveCount(); }); }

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
