/*
 * Passes typed reads and writes on to engine::Prefs, storing bools as text and 64-bit integers as
 * floats. The setters do not save; callers finish a group of writes with Flush.
 */
#include "game/SavePrefs.h"

#include <cmath>
#include <limits>

#include "engine/prefs/Prefs.h"

using engine::Prefs;

namespace {
constexpr std::string_view kTrue = "true";
constexpr std::string_view kFalse = "false";
}  // namespace

bool SavePrefs::HasKey(std::string_view key) { return Prefs::hasKey(key); }

void SavePrefs::SetString(std::string_view key, std::string_view value) { Prefs::setString(key, value); }
void SavePrefs::SetInt(std::string_view key, int value) { Prefs::setInt(key, value); }
void SavePrefs::SetFloat(std::string_view key, float value) { Prefs::setFloat(key, value); }
void SavePrefs::SetBool(std::string_view key, bool value) { Prefs::setString(key, value ? kTrue : kFalse); }
// A float has 24 significant bits, so not every whole number above 16777216 survives: 16777217
// reads back as 16777216.
void SavePrefs::SetLong(std::string_view key, std::int64_t value) { Prefs::setFloat(key, static_cast<float>(value)); }

std::string SavePrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Prefs::getString(key, defaultValue);
}
int SavePrefs::GetInt(std::string_view key, int defaultValue) { return Prefs::getInt(key, defaultValue); }
float SavePrefs::GetFloat(std::string_view key, float defaultValue) { return Prefs::getFloat(key, defaultValue); }

bool SavePrefs::GetBool(std::string_view key, bool defaultValue) {
    // The default becomes the same text as a stored value, so one comparison serves both. Text
    // other than exactly "true" reads as false.
    return Prefs::getString(key, defaultValue ? kTrue : kFalse) == kTrue;
}

std::int64_t SavePrefs::GetLong(std::string_view key, std::int64_t defaultValue) {
    const float f = Prefs::getFloat(key, static_cast<float>(defaultValue));
    // 2^63 is exact as a float; anything at or beyond it (or NaN) has no long.
    constexpr float limit = 9223372036854775808.0f;
    // Written as a negated range so that NaN, which fails both comparisons, is caught too. Casting
    // such values would be undefined behaviour.
    if (!(f >= -limit && f < limit)) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(f);  // truncates toward zero
}

void SavePrefs::DeleteKey(std::string_view key) { Prefs::deleteKey(key); }
void SavePrefs::DeleteAll() { Prefs::deleteAll(); }
bool SavePrefs::Flush() { return Prefs::save(); }
