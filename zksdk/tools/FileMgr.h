#pragma once
// The SDK's file service: whole files read and written, each with a log line,
// failures logged and reported as analytics events. Writes go only inside
// the cache folder (the SDK writes nothing else), whole or not at all.
#include <optional>
#include <string>
#include <string_view>

namespace ZkSDK::Tools {

class FileMgr {
public:
    bool Exists(const std::string& path) const;
    // The file's bytes, or nullopt (logged and reported) when it cannot be read.
    std::optional<std::string> ReadFile(const std::string& filePath) const;
    // Creates or replaces the file; false (logged and reported) when it cannot.
    bool SaveFile(std::string_view bytes, const std::string& path) const;
};

}  // namespace ZkSDK::Tools
