#include "zksdk/tools/HttpDownload.h"

#include "engine/core/Log.h"
#include "engine/net/Http.h"
#include "zksdk/EventEnums.h"
#include "zksdk/analytics/Analytics.h"

namespace ZkSDK::Tools {

engine::Routine HttpDownload::GetData(std::string uri, std::function<void(std::optional<std::string>)> getData) {
    auto request = engine::Http::get(uri, {.timeoutSeconds = TimeoutSeconds, .maxBytes = MaxBytes});
    co_await request;
    // A request still running when the routine resumes was cut short.
    std::string error = !request->isDone() ? "download stopped"
                        : !request->ok()   ? request->error()
                        : request->body().empty() ? "empty body"
                                                  : "";
    if (!error.empty()) {
        if (getData) getData(std::nullopt);
        engine::Log::error("HttpDownload Error: " + error);
        Analytics::Analytics::Event({EventType::HttpDownload, HttpDownloadEnum::Failed, error}, {1});
        co_return;
    }
    if (getData) getData(request->body());
    Analytics::Analytics::Event({EventType::HttpDownload, HttpDownloadEnum::Success});
}

}  // namespace ZkSDK::Tools
