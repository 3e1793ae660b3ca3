#pragma once
// The game's facade over the preferences store. It adds two encodings the
// store lacks: booleans (stored as the strings "true" and "false") and longs
// (stored as floats, so they keep only 24 bits of precision). Everything else
// is forwarded unchanged.
//
// No setter saves by itself: the game's saving setters write their key and
// then call Flush(), so every change is on disk before the next frame. A
// missing key, or a key stored as another kind, reads as the default.
#include <cstdint>
#include <string>
#include <string_view>

class SavePrefs {
public:
    static bool HasKey(std::string_view key);

    static void SetString(std::string_view key, std::string_view value);
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetBool(std::string_view key, bool value);
    static void SetLong(std::string_view key, std::int64_t value);

    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    // True only when the stored string is exactly "true".
    static bool GetBool(std::string_view key, bool defaultValue = false);
    // The stored float truncated toward zero. A float outside the long range
    // (infinities included) or not a number reads as the smallest long.
    static std::int64_t GetLong(std::string_view key, std::int64_t defaultValue);

    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Saves the store to disk; false (and a log line from the store) on failure.
    static bool Flush();

    // The seeding rule of the catalogue setters: a call with binit set only
    // seeds a fresh install, so it is skipped once the key is saved.
    static bool SkipSeed(std::string_view key, bool binit) { return binit && HasKey(key); }

    // The save after a saving setter's write. A seeding write (binit set)
    // made while a Seeding lives is left to the Seeding's one save.
    static bool FlushWrite(bool binit);

    // Seeds a whole catalogue in one save: while it lives, seeding writes are
    // kept in memory, and commit() (or the end of its scope) saves them in
    // one transaction, so a process killed while seeding leaves the old
    // store or the whole seed, and a fresh install of many items pays for
    // one save instead of one per key. A save by any other setter meanwhile
    // would carry part of the seed, so nothing else saves inside one.
    class Seeding {
    public:
        Seeding();
        ~Seeding();
        Seeding(const Seeding&) = delete;
        Seeding& operator=(const Seeding&) = delete;
        // Saves the seeds written so far (nothing when none was); false (and
        // a log line from the store) when the save failed.
        bool commit();

    private:
        bool committed_ = false;
    };
};
