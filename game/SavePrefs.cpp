#include "game/SavePrefs.h"

#include <cmath>
#include <exception>
#include <limits>

#include "engine/core/ProcessState.h"
#include "engine/prefs/Prefs.h"

using engine::Prefs;

namespace {
constexpr std::string_view kTrue = "true";
constexpr std::string_view kFalse = "false";

// Seedings open now (they nest) and whether a seed was written inside them.
int seedingDepth = 0;
bool seedPending = false;
}  // namespace

ZK_PROCESS_STATE_VALUES(SavePrefsSeeding, seedingDepth, seedPending);

bool SavePrefs::HasKey(std::string_view key) { return Prefs::hasKey(key); }

void SavePrefs::SetString(std::string_view key, std::string_view value) { Prefs::setString(key, value); }
void SavePrefs::SetInt(std::string_view key, int value) { Prefs::setInt(key, value); }
void SavePrefs::SetFloat(std::string_view key, float value) { Prefs::setFloat(key, value); }
void SavePrefs::SetBool(std::string_view key, bool value) { Prefs::setString(key, value ? kTrue : kFalse); }
void SavePrefs::SetLong(std::string_view key, std::int64_t value) {
    Prefs::setFloat(key, static_cast<float>(value));
}

std::string SavePrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Prefs::getString(key, defaultValue);
}
int SavePrefs::GetInt(std::string_view key, int defaultValue) { return Prefs::getInt(key, defaultValue); }
float SavePrefs::GetFloat(std::string_view key, float defaultValue) { return Prefs::getFloat(key, defaultValue); }

bool SavePrefs::GetBool(std::string_view key, bool defaultValue) {
    return Prefs::getString(key, defaultValue ? kTrue : kFalse) == kTrue;
}

std::int64_t SavePrefs::GetLong(std::string_view key, std::int64_t defaultValue) {
    const float f = Prefs::getFloat(key, static_cast<float>(defaultValue));
    // 2^63 is exact as a float; anything at or beyond it (or NaN) has no long.
    constexpr float limit = 9223372036854775808.0f;
    if (!(f >= -limit && f < limit)) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(f);  // truncates toward zero
}

void SavePrefs::DeleteKey(std::string_view key) { Prefs::deleteKey(key); }
void SavePrefs::DeleteAll() { Prefs::deleteAll(); }
bool SavePrefs::Flush() { return Prefs::save(); }

bool SavePrefs::FlushWrite(bool binit) {
    if (binit && seedingDepth > 0) {
        seedPending = true;
        return true;
    }
    return Flush();
}

SavePrefs::Seeding::Seeding() { ++seedingDepth; }

SavePrefs::Seeding::~Seeding() {
    if (committed_) return;
    if (std::uncaught_exceptions() == 0) {
        commit();
        return;
    }
    // Unwinding from a fault: nothing is saved here; the seeds stay in
    // memory unsaved, as any unsaved write does.
    committed_ = true;
    if (seedingDepth > 0 && --seedingDepth == 0) seedPending = false;
}

bool SavePrefs::Seeding::commit() {
    if (committed_) return true;
    committed_ = true;
    if (seedingDepth > 0) --seedingDepth;
    // An inner Seeding leaves the save to the outermost one.
    if (seedingDepth > 0 || !seedPending) return true;
    seedPending = false;
    return Flush();
}
