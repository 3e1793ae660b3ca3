/*
 * Moves bytes between the network, memory and the cache folder for callers that hold only a name,
 * a path or a URL. A caller first turns a name into a path and passes that path to the read, save
 * or download call; no object state links the calls. A download reports success through one static
 * flag, not to its caller.
 */
#include "bridge/FileManager.h"

#include <stdexcept>

#include "bridge/AdsWL.h"
#include "engine/core/Log.h"
#include "engine/io/Device.h"
#include "engine/io/Files.h"
#include "engine/net/Http.h"
#include "zksdk/tools/HttpDownload.h"

using engine::Files;
using engine::Log;

std::string FileManager::PathForFile(std::string_view filename) const { return Files::cacheFile(filename).string(); }

bool FileManager::SaveNativeFile(std::string_view bytes, const std::string& path) const {
    if (path.empty()) {
        Log::error("FileManager: no path to save to");
        return false;
    }
    return Files::writeCacheFile(path, bytes);
}

std::string FileManager::ReadFile(const std::string& filePath) const {
    Log::infof("FileManager: ReadFile ", filePath);
    auto bytes = filePath.empty() ? std::nullopt : Files::readFile(filePath);
    if (!bytes) throw std::runtime_error("cannot read file \"" + filePath + "\"");
    // The optional is a local about to go, so its string is moved out rather than copied.
    return std::move(*bytes);
}

// Both strings are taken by value because the routine goes on after the call returns. The body
// must not use `this`: ZkAds::DownloadImg starts it on a local FileManager.
engine::Routine FileManager::DownloadFile(std::string url, std::string filePath) const {
    // Only pictures come this way: their bound, and the engine's address rule.
    auto request = engine::Http::get(url, {.timeoutSeconds = ZkSDK::Tools::HttpDownload::TimeoutSeconds,
                                           .maxBytes = ZkSDK::Tools::HttpDownload::MaxPictureBytes});
    co_await request;
    // A request still running when the routine resumes was cut short: keep the old file.
    if (!request->isDone()) co_return;
    if (!request->ok() || request->body().empty()) {
        Log::errorf("FileManager: download of ", url, " failed (status ", request->status(), ", ",
                    request->error().empty() ? std::string("empty body") : request->error(), ")");
        co_return;
    }
    if (filePath.empty() || !Files::writeCacheFile(filePath, request->body())) {
        Log::errorf("FileManager: cannot save the download of ", url, " to \"", filePath, "\"");
        co_return;
    }
    // Raised only after the new file is in place, since the overlay answers it by reloading.
    AdsWL::bUpdateImageToBtn = true;
}
