#pragma once
// The game's facade over the preferences store. It adds two encodings the
// store lacks: booleans (stored as the strings "true" and "false") and longs
// (stored as floats, so they keep only 24 bits of precision). Everything else
// is forwarded unchanged.
//
// No setter saves by itself: the game's saving setters write their key and
// then call Flush(), so every change is on disk before the next frame (or,
// inside a Transaction, with the rest of its work). A
// missing key, or a key stored as another kind, reads as the default.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/prefs/Prefs.h"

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

    // One save for a piece of work that writes many keys (a catalogue's
    // seeds, a purchase's coins and goods, a level's payment and
    // statistics): while one lives, every Flush waits for its end, which
    // saves once (engine::Prefs::Transaction).
    using Transaction = engine::Prefs::Transaction;
};
