#include "engine/io/Device.h"

#include <atomic>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"

namespace engine {
namespace {

// The game was laid out for an 800 by 480 Android phone; that is what it sees
// until a host says otherwise.
struct DeviceState {
    Platform platform = Platform::Android;
    std::string productName = "zkgame";
    int width = 800;
    int height = 480;
    bool keepAwake = false;
    std::string lastUrl;
};

DeviceState& device() {
    static DeviceState s;
    return s;
}

// A quit may be asked from a signal handler or another thread.
std::atomic<bool> gQuit{false};

}  // namespace

Platform Device::platform() { return device().platform; }
void Device::setPlatform(Platform p) { device().platform = p; }

const std::string& Device::productName() { return device().productName; }
void Device::setProductName(std::string name) { device().productName = std::move(name); }

int Device::screenWidth() { return device().width; }
int Device::screenHeight() { return device().height; }

void Device::setScreenSize(int width, int height) {
    // Layout code divides by these.
    if (width <= 0 || height <= 0) {
        Log::errorf("ignoring screen size ", width, "x", height, ": both sides must be positive");
        return;
    }
    device().width = width;
    device().height = height;
}

bool Device::keepAwake() { return device().keepAwake; }
void Device::setKeepAwake(bool on) { device().keepAwake = on; }

void Device::requestQuit() { gQuit.store(true); }
bool Device::quitRequested() { return gQuit.load(); }
void Device::clearQuitRequest() { gQuit.store(false); }

void Device::openUrl(std::string url) {
    Log::infof("open url ", url);
    device().lastUrl = std::move(url);
}
const std::string& Device::lastOpenedUrl() { return device().lastUrl; }

void Device::reset() {
    device() = DeviceState{};
    gQuit.store(false);
}

ZK_PROCESS_STATE(Device) { Device::reset(); }

}  // namespace engine
