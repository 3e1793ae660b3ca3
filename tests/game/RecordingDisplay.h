#pragma once
// A LevelDisplay that writes down what it is told, for the tests of the
// folders that tell it (the rules, the root, the service layer's game side,
// the player's rigs): what the display then shows is the display's own
// tests' business.
#include <algorithm>
#include <string>
#include <vector>

#include "game/LevelDisplay.h"

namespace gametest {

class RecordingDisplay final : public LevelDisplay {
public:
    // Registers itself for its lifetime; listen() again after a process
    // reset (a fixture's set-up) has dropped it.
    RecordingDisplay() { listen(); }
    void listen() { LevelDisplay::set(this); }
    ~RecordingDisplay() override {
        if (&LevelDisplay::current() == this) LevelDisplay::set(nullptr);
    }
    RecordingDisplay(const RecordingDisplay&) = delete;
    RecordingDisplay& operator=(const RecordingDisplay&) = delete;

    void ShowPlay() override { told("ShowPlay"); }
    void RefreshPlayData() override { told("RefreshPlayData"); }
    void StartCountdown() override { told("StartCountdown"); }
    void ShowRounds(const std::string& wave) override { told("ShowRounds " + wave); }
    void ShowWarning() override { told("ShowWarning"); }
    void ShowMessage(const std::string& text) override { told("ShowMessage " + text); }
    void ShowAddBlood() override { told("ShowAddBlood"); }
    void ShowHurt() override { told("ShowHurt"); }
    void ShowWeaponButtons() override { told("ShowWeaponButtons"); }
    void HideWeaponButtons() override { told("HideWeaponButtons"); }
    void ShowSniperButtons() override { told("ShowSniperButtons"); }
    void ShowRescueHostage(bool show, engine::Handle<engine::Object>) override {
        told(show ? "ShowRescueHostage on" : "ShowRescueHostage off");
    }
    void ShowBreakBomb(bool show, engine::Handle<engine::Object>) override {
        told(show ? "ShowBreakBomb on" : "ShowBreakBomb off");
    }
    void ShowResult(LevelEnd reason) override { told("ShowResult " + std::to_string(static_cast<int>(reason))); }

    // How often `call` (as written above, with its argument) was told.
    int count(const std::string& call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }
    // The last call starting with `prefix`; "" for none.
    std::string last(const std::string& prefix) const {
        for (auto it = calls.rbegin(); it != calls.rend(); ++it)
            if (it->starts_with(prefix)) return *it;
        return {};
    }

    // The result panels opened, in order.
    std::vector<LevelEnd> results() const {
        std::vector<LevelEnd> r;
        for (const std::string& c : calls)
            if (c.starts_with("ShowResult ")) r.push_back(static_cast<LevelEnd>(std::stoi(c.substr(11))));
        return r;
    }

    std::vector<std::string> calls;

private:
    void told(std::string call) { calls.push_back(std::move(call)); }
};

}  // namespace gametest
