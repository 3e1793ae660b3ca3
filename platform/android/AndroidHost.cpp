/*
 * Builds a separate scripted host per call; Installed keeps the one it requested.
 */
#include "platform/android/AndroidHost.h"

#include "platform/android/ScriptedAndroid.h"

namespace platform {

std::shared_ptr<AndroidHost> AndroidHost::makeDefault() { return std::make_shared<ScriptedAndroid>(); }

}  // namespace platform
