/*
 * Copies two settings between the record and SavePrefs; a missing key gives the same default as
 * the header's initialiser.
 */
#include "game/SettingR.h"

#include "game/SavePrefs.h"

void SettingR::initSetting() {
    sound = SavePrefs::GetBool("S.sound", true);
    sensitivityValue = SavePrefs::GetFloat("S.sensitivity", 0.35f);
}

void SettingR::saveSetting() const {
    SavePrefs::SetBool("S.sound", sound);
    SavePrefs::SetFloat("S.sensitivity", sensitivityValue);
    SavePrefs::Flush();
}
