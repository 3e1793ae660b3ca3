#pragma once
// The headless remote-configuration client. The "server" holds the values a
// fetch brings; a fetch answers on the client's PackageThread
// ("remote-config") after `answerDelay` seconds of stand-in time, as the
// script says, and keeps what it brought apart from the active values until
// activate. A fetch within the maximum cache age of the last good one is
// answered from the cache without asking the server.
//
// Script by operation name through script(): "checkDependencies" (fail: the
// status set by setDependencyStatus, Available unless set), "fetch" (fail:
// the fetch fails, reason Error, task faulted), "activate" (fail: nothing
// becomes active, task faulted); any can throw instead. setFetchAnswer makes
// fetches end throttled or pending instead.
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/CallScript.h"
#include "platform/PackageThread.h"
#include "platform/remoteconfig/RemoteConfigClient.h"

namespace platform {

class ScriptedRemoteConfig : public RemoteConfigClient {
public:
    enum class FetchAnswer { Normal, Throttled, Pending, Canceled };

    ScriptedRemoteConfig();

    CallScript& script() { return *script_; }
    void setServerValue(const std::string& key, const std::string& value);
    void setDependencyStatus(DependencyStatus s);
    void setFetchAnswer(FetchAnswer a);
    void setAnswerDelay(double seconds);
    // Fetches that reached the server (a cached answer does not).
    int serverFetches() const;

    void checkDependencies(std::function<void(DependencyStatus)> onComplete) override;
    void fetch(std::chrono::seconds maxCacheAge, std::function<void(TaskEnd)> onComplete) override;
    ConfigInfo info() const override;
    void activate(std::function<void(TaskEnd)> onComplete) override;
    std::optional<std::string> getString(const std::string& key) const override;

private:
    using Values = std::map<std::string, std::string>;
    struct Shared {
        mutable std::mutex mutex;
        Values server, fetched, active;
        DependencyStatus dependency = DependencyStatus::Available;
        FetchAnswer answer = FetchAnswer::Normal;
        double delay = 0;
        ConfigInfo info;
        std::optional<double> fetchedAt;  // stand-in clock of the last good fetch
        int serverFetches = 0;
    };
    std::shared_ptr<CallScript> script_ = std::make_shared<CallScript>();
    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
    std::shared_ptr<PackageThread> thread_ = std::make_shared<PackageThread>("remote-config");
};

}  // namespace platform
