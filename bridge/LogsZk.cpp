#include "bridge/LogsZk.h"

#include <optional>

#include "engine/core/ProcessState.h"
#include "engine/core/World.h"
#include "engine/io/Files.h"
#include "engine/ui/Gui.h"
#include "engine/ui/UiSystem.h"

ZK_REGISTER_COMPONENT(LogsZk)

std::string LogsZk::logstr;

namespace {
std::optional<engine::Rect> screenRect;
}

ZK_PROCESS_STATE_VALUES(LogsZk, LogsZk::logstr, screenRect);

const engine::Rect& LogsZk::rect() {
    if (!screenRect)
        screenRect = engine::Rect{0, 0, float(engine::Device::screenWidth()), float(engine::Device::screenHeight())};
    return *screenRect;
}

// A scene of nothing but debug components has no UI yet: the GUI pass must
// be open before the first onGui.
void LogsZk::onCreate() { engine::World::current().system<engine::UiSystem>(); }

void LogsZk::onGui() { engine::Gui::label(rect(), logstr); }
