#pragma once
// The on-screen debug log: every line written here is drawn as one label
// over the whole screen on every GUI pass. It grows for the whole process.
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/UiGeometry.h"

class LogsZk : public engine::Component {
    ZK_COMPONENT(LogsZk, engine::Component)
public:
    static std::string logstr;

    // Any component may write; appends the text and "\r\n".
    static void Log(const std::string& str) { logstr += str + "\r\n"; }
    // The full screen, taken at first use.
    static const engine::Rect& rect();

    void onCreate() override;
    void onGui() override;
};
