#pragma once
// The device the game runs on: its platform, name, screen and the few
// requests the game makes of it (keep awake, quit, open a page).
#include <string>

namespace engine {

enum class Platform { Android, IPhone, Other };

// Facts about the device the game runs on; settable for tests.
class Device {
public:
    static Platform platform();
    static void setPlatform(Platform p);
    static const std::string& productName();
    static void setProductName(std::string name);
    static int screenWidth();
    static int screenHeight();
    static void setScreenSize(int width, int height);
    static bool keepAwake();
    static void setKeepAwake(bool on);
    static void requestQuit();
    static bool quitRequested();
    static void clearQuitRequest();
    // Opening a URL is recorded (the headless back-end has no browser).
    static void openUrl(std::string url);
    static const std::string& lastOpenedUrl();
    // The game never runs inside a desktop editor.
    static constexpr bool isEditor() { return false; }
    // Back to the defaults (Android, "zkgame", 800x480, nothing asked); part of
    // engine::ProcessState::resetAll().
    static void reset();
};

}  // namespace engine
