#include "zksdk/tools/HttpDownload.h"

#include "engine/core/Log.h"
#include "engine/net/Http.h"
#include "zksdk/EventEnums.h"
#include "zksdk/analytics/Analytics.h"

namespace ZkSDK::Tools {

namespace {
// Hands the outcome over and reports it. Kept out of the routine's body,
// which only waits.
void finish(const engine::HttpRequest& request, const std::function<void(std::optional<std::string>)>& getData) {
    // A request still running when the routine resumes was cut short.
    std::string error;
    if (!request.isDone()) error = "download stopped";
    else if (!request.ok()) error = request.error();
    else if (request.body().empty()) error = "empty body";
    if (!error.empty()) {
        if (getData) getData(std::nullopt);
        engine::Log::error("HttpDownload Error: " + error);
        Analytics::Analytics::Event({EventType::HttpDownload, HttpDownloadEnum::Failed, error}, {1});
        return;
    }
    if (getData) getData(request.body());
    Analytics::Analytics::Event({EventType::HttpDownload, HttpDownloadEnum::Success});
}
}  // namespace

engine::Routine HttpDownload::GetData(std::string uri, std::function<void(std::optional<std::string>)> getData) const {
    auto request = engine::Http::get(uri, {.timeoutSeconds = TimeoutSeconds, .maxBytes = MaxBytes});
    co_await request;
    finish(*request, getData);
}

}  // namespace ZkSDK::Tools
