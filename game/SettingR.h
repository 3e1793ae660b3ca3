#pragma once
// A settings record with keys of its own ("S.sound", "S.sensitivity"). The
// look settings in use are the game root's.
class SettingR {
public:
    bool isSound() const { return sound; }
    void setSound(bool value) { sound = value; }
    float getSensitivityValue() const { return sensitivityValue; }
    void setSensitivityValue(float value) { sensitivityValue = value; }

    void initSetting();
    void saveSetting() const;  // writes both keys and saves

    bool sound = true;
    float sensitivityValue = 0.35f;
};
