/*
 * Whole-file reads and writes through engine::Files, where a failure ends in one helper that
 * writes an error line and sends an analytics event. A read tests for the file first, so that a
 * missing file is reported apart from one that is there but cannot be read.
 */
#include "zksdk/tools/FileMgr.h"

#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "zksdk/EventEnums.h"
#include "zksdk/analytics/Analytics.h"

namespace ZkSDK::Tools {

namespace {

void failed(FireMgrEnum what, const std::string& message, const char* type) {
    engine::Log::error(std::string("FileMgr: ") + (what == FireMgrEnum::ReadFile ? "ReadFile" : "SaveFile") +
                       " Error:" + message);
    Analytics::Analytics::Event({EventType::FireMgr, what, Result::Failed, type}, {2});
}

}  // namespace

// With an error_code the test does not throw: a path that cannot be examined counts as absent, and
// so does a folder.
bool FileMgr::Exists(const std::string& path) const {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

std::optional<std::string> FileMgr::ReadFile(const std::string& filePath) const {
    engine::Log::info("FileMgr: ReadFile Path:" + filePath);
    if (!Exists(filePath)) {
        failed(FireMgrEnum::ReadFile, "no file " + filePath, "FileNotFound");
        return std::nullopt;
    }
    // A file removed since the test above fails here and is reported as IOError, not as
    // FileNotFound.
    auto bytes = engine::Files::readFile(filePath);
    if (!bytes) failed(FireMgrEnum::ReadFile, "cannot read " + filePath, "IOError");
    return bytes;
}

bool FileMgr::SaveFile(std::string_view bytes, const std::string& path) const {
    engine::Log::info("FileMgr: SaveFile Path:" + path);
    if (engine::Files::writeCacheFile(path, bytes)) return true;
    failed(FireMgrEnum::SaveFile, "cannot write " + path, "IOError");
    return false;
}

}  // namespace ZkSDK::Tools
