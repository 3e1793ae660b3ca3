#pragma once
// The key-value preferences store: typed int, float and string values in one
// SQLite file in the persistent data folder.
//
// Writes stay in memory until save(); a save is one transaction, so a process
// killed at any moment leaves the last saved state whole. Reading a key as
// another kind than it was stored gives the default.
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Prefs {
public:
    static int getInt(std::string_view key, int fallback = 0);
    static float getFloat(std::string_view key, float fallback = 0.0f);
    static std::string getString(std::string_view key, std::string_view fallback = "");
    static void setInt(std::string_view key, int value);
    static void setFloat(std::string_view key, float value);
    static void setString(std::string_view key, std::string_view value);
    static bool hasKey(std::string_view key);
    static void deleteKey(std::string_view key);
    static void deleteAll();

    // Writes the store to disk in one transaction. Returns false (and logs)
    // if the write failed; the values stay in memory either way and the
    // next save writes them again. A save never waits for another
    // connection's lock (it would freeze the frame that asked): a held file
    // fails the save at once, and the next save point tries again. A store
    // that another program has committed to since it was read is never
    // written over: every save fails, saying so, until it is opened again.
    // A full disk is named as one ("disk full") in the failure's line.
    // Inside a Transaction the save is left to the transaction's end.
    static bool save();
    // Whether something set or deleted has not reached the disk yet. Setting
    // a key to the value (and kind) it holds changes nothing.
    static bool hasUnsaved();

    // Groups the saves of one piece of work (a purchase: the coins and the
    // goods) into one: while one lives, save() only notes that a save is
    // wanted and returns true, and commit() (or the end of the scope) of the
    // outermost one saves once, so a process killed at any moment leaves all
    // of the work on disk or none of it. Left by an exception, it saves
    // nothing: the changes stay in memory unsaved, as any unsaved write does.
    // Main thread only; transactions nest.
    class Transaction {
    public:
        Transaction();
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        // Ends this transaction; the outermost one saves when a save was
        // asked inside. False (and a log line) when that save failed.
        bool commit();

    private:
        bool ended_ = false;
    };

    // Runs after every save that reached the disk (for tests that stop a
    // process at a save point); an empty function removes it.
    static void setSavedHook(std::function<void()> hook);
    // How many saves have run since the store was opened (for tests). Only
    // saves that succeeded count; a save with nothing changed succeeds.
    static int saveCount();

    // Opens the store at `file` (default: defaultFile(), opened on first
    // use), dropping anything unsaved: the way a restart sees it. Returns
    // true when the store is on disk and saves.
    //
    // The game keeps one copy per data folder (Files::lockDataDir); another
    // connection to the file (a tool, a copy started without the lock) is
    // waited for up to the lock wait when opening, and a file is never
    // moved aside because it is held. A store that cannot be
    // opened (held too long, unreadable, read-only) logs an error and keeps
    // working in memory, save() returning false: a program that must not
    // play on without saving checks the result.
    //
    // Each row carries a checksum of its key, kind and value, so a byte the
    // disk flipped is noticed even where SQLite's own check passes; rows of
    // a store written before checksums are read as they are and given one.
    // A store opened whole (with something in it) is copied to
    // "<file>.good". A damaged file is moved aside to "<file>.corrupt" and
    // the last good copy put in its place, with an error line saying so
    // and when the copy was kept; with no good copy a fresh store starts.
    static bool open(const std::filesystem::path& file);
    static bool reopen();  // the same file again
    static void close();   // drops unsaved writes; the next use opens the default file
    static std::filesystem::path file();
    // <data folder>/prefs.sqlite
    static std::filesystem::path defaultFile();
    // Whether the opened store writes to disk (false: in memory only).
    static bool isSaving();
    // How long opening waits for another connection's lock (default 10 s);
    // a negative wait restores the default. Kept across open().
    static void setLockWait(std::chrono::milliseconds wait);
};

}  // namespace engine
