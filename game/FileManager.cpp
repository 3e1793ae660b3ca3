/*
 * Builds paths for cache files and moves whole files between memory, disk and the network.
 * PathForFile answers a refused name with an empty string, and SaveNativeFile, ReadFile and
 * DownloadFile each test for an empty path, so a refusal passes through them as an ordinary
 * failure.
 */
#include "game/FileManager.h"

#include <stdexcept>

#include "bridge/AdsWL.h"
#include "engine/core/Log.h"
#include "engine/io/Device.h"
#include "engine/io/Files.h"
#include "engine/net/Http.h"

using engine::Files;
using engine::Log;

namespace {

// The text up to, not including, the last '/'.
std::string parentFolder(const std::string& path) {
    auto slash = path.rfind('/');
    // "/a/b" gives "/a"; "/a" and a path without a slash both give an empty string.
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

}  // namespace

std::string FileManager::PathForFile(std::string_view filename) const {
    if (!Files::isSafeFileName(filename)) {
        Log::errorf("FileManager: refused file name \"", filename, "\"");
        return {};
    }
    const std::string data = Files::dataDir().string();
    std::string folder;
    switch (engine::Device::platform()) {
        case engine::Platform::Android:
            folder = parentFolder(data);
            break;
        case engine::Platform::IPhone:
            // Drops the last five characters, then one more folder: "/a/b/cdef" becomes "/a/b",
            // then "/a/Documents". The size test keeps the unsigned subtraction from wrapping on a
            // shorter path.
            folder = parentFolder(data.substr(0, data.size() >= 5 ? data.size() - 5 : 0)) + "/Documents";
            break;
        case engine::Platform::Other:
            folder = data;
            break;
    }
    return folder + "/" + std::string(filename);
}

bool FileManager::SaveNativeFile(std::string_view bytes, const std::string& path) const {
    if (path.empty()) {
        Log::error("FileManager: no path to save to");
        return false;
    }
    return Files::writeFileAtomic(path, bytes);
}

std::string FileManager::ReadFile(const std::string& filePath) const {
    Log::infof("FileManager: ReadFile ", filePath);
    auto bytes = filePath.empty() ? std::nullopt : Files::readFile(filePath);
    if (!bytes) throw std::runtime_error("cannot read file \"" + filePath + "\"");
    // Without the move the contents would be copied, as *bytes is not a plain local variable.
    return std::move(*bytes);
}

// Both strings are taken by value so that they live in the coroutine's frame; references could
// dangle while the routine is suspended.
engine::Routine FileManager::DownloadFile(std::string url, std::string filePath) const {
    auto request = engine::Http::get(url);
    co_await request;
    // A request still running when the routine resumes was cut short: keep the old file.
    if (!request->isDone()) co_return;
    if (!request->ok() || request->body().empty()) {
        Log::errorf("FileManager: download of ", url, " failed (status ", request->status(), ", ",
                    request->error().empty() ? std::string("empty body") : request->error(), ")");
        co_return;
    }
    if (filePath.empty() || !Files::writeFileAtomic(filePath, request->body())) {
        Log::errorf("FileManager: cannot save the download of ", url, " to \"", filePath, "\"");
        co_return;
    }
    // Raised only after the write succeeded; a reload before it would find the old picture.
    AdsWL::bUpdateImageToBtn = true;
}
