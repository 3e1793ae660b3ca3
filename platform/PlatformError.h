#pragma once
// What a platform call throws when the phone's side raises an error (a Java
// exception on Android, a client error in a service package). The message is
// the platform's own text.
#include <stdexcept>
#include <string>

namespace platform {

class PlatformError : public std::runtime_error {
public:
    explicit PlatformError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace platform
