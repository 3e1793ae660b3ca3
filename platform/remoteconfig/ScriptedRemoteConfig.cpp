/*
 * Plays the remote service from memory. Each asynchronous call is entered in the call script
 * first, then its answer is posted to the client's thread after the set delay. Values move one way
 * through three maps: a good fetch copies server to fetched, activate copies fetched to active,
 * and getString reads active alone. Work posted by fetch and activate holds the shared state
 * rather than the client, so it can still finish once the client is gone. One mutex guards that
 * state for the setters, the readers and the posted work.
 */
#include "platform/remoteconfig/ScriptedRemoteConfig.h"

namespace platform {

namespace {
// The stand-in clock as a wall time, so fetch and throttle times move with it.
std::chrono::system_clock::time_point wallOf(double clock) {
    // Clock 0 stands at a fixed wall time, and a clock of 2.5 reads two and a half seconds later.
    return std::chrono::system_clock::time_point(std::chrono::seconds(1'800'000'000)) +
           std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(clock));
}
}  // namespace

ScriptedRemoteConfig::ScriptedRemoteConfig() = default;

void ScriptedRemoteConfig::setServerValue(const std::string& key, const std::string& value) {
    std::lock_guard lock(shared_->mutex);
    shared_->server[key] = value;
}

void ScriptedRemoteConfig::setDependencyStatus(DependencyStatus s) {
    std::lock_guard lock(shared_->mutex);
    shared_->dependency = s;
}

void ScriptedRemoteConfig::setFetchAnswer(FetchAnswer a) {
    std::lock_guard lock(shared_->mutex);
    shared_->answer = a;
}

void ScriptedRemoteConfig::setAnswerDelay(double seconds) {
    std::lock_guard lock(shared_->mutex);
    shared_->delay = seconds;
}

int ScriptedRemoteConfig::serverFetches() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->serverFetches;
}

void ScriptedRemoteConfig::checkDependencies(std::function<void(DependencyStatus)> onComplete) {
    const bool fail = script_->enter("checkDependencies") == Outcome::Fail;
    std::lock_guard lock(shared_->mutex);
    // A scripted failure replaces only Available; a status already set to UnavailableMissing is
    // reported unchanged. The status is settled here, so changing it during the delay does not
    // alter this answer.
    const DependencyStatus status = fail && shared_->dependency == DependencyStatus::Available
                                        ? DependencyStatus::UnavailableOther
                                        : shared_->dependency;
    thread_->post(shared_->delay, [onComplete = std::move(onComplete), status] { onComplete(status); });
}

void ScriptedRemoteConfig::fetch(std::chrono::seconds maxCacheAge, std::function<void(TaskEnd)> onComplete) {
    const bool fail = script_->enter("fetch", std::to_string(maxCacheAge.count())) == Outcome::Fail;
    std::lock_guard lock(shared_->mutex);
    // The cache age is measured from the moment of asking, so the answer delay does not make the
    // values look older.
    const double asked = PackageThread::now();
    const double delay = shared_->delay;
    thread_->post(delay, [shared = shared_, onComplete = std::move(onComplete), fail, maxCacheAge, asked] {
        TaskEnd end = TaskEnd::Completed;
        {
            std::lock_guard lock(shared->mutex);
            ConfigInfo& info = shared->info;
            // The cache is tried before the scripted failure, so a failing fetch still completes
            // while the values are fresh. The comparison is strict: asked at 100 with values from
            // 40, a maximum age of 60 goes to the server and 61 does not.
            const bool cached =
                shared->fetchedAt && asked - *shared->fetchedAt < static_cast<double>(maxCacheAge.count());
            if (cached) {
                info.lastFetchStatus = LastFetchStatus::Success;
            } else if (fail) {
                ++shared->serverFetches;
                info.lastFetchStatus = LastFetchStatus::Failure;
                info.lastFetchFailureReason = FetchFailureReason::Error;
                end = TaskEnd::Faulted;
            } else {
                // The answer is read when the work runs, unlike fail and the delay, which were
                // taken at the call.
                switch (shared->answer) {
                    case FetchAnswer::Normal:
                        ++shared->serverFetches;
                        // This is a copy, so server values set later stay unseen until another
                        // good fetch.
                        shared->fetched = shared->server;
                        shared->fetchedAt = PackageThread::now();
                        info.lastFetchStatus = LastFetchStatus::Success;
                        info.fetchTime = wallOf(PackageThread::now());
                        break;
                    case FetchAnswer::Throttled:
                        info.lastFetchStatus = LastFetchStatus::Failure;
                        info.lastFetchFailureReason = FetchFailureReason::Throttled;
                        info.throttledEndTime = wallOf(PackageThread::now() + 3600);
                        end = TaskEnd::Faulted;
                        break;
                    // The task itself ends Completed here; only the status in info tells that the
                    // fetch is pending.
                    case FetchAnswer::Pending: info.lastFetchStatus = LastFetchStatus::Pending; break;
                    case FetchAnswer::Canceled:
                        info.lastFetchStatus = LastFetchStatus::Failure;
                        info.lastFetchFailureReason = FetchFailureReason::Error;
                        end = TaskEnd::Canceled;
                        break;
                }
            }
        }
        // The lock is released by now. A completion that calls info or activate takes the same
        // non-recursive mutex and would deadlock under it.
        onComplete(end);
    });
}

ConfigInfo ScriptedRemoteConfig::info() const {
    script_->enter("info");
    std::lock_guard lock(shared_->mutex);
    return shared_->info;
}

void ScriptedRemoteConfig::activate(std::function<void(TaskEnd)> onComplete) {
    const bool fail = script_->enter("activate") == Outcome::Fail;
    std::lock_guard lock(shared_->mutex);
    thread_->post(shared_->delay, [shared = shared_, onComplete = std::move(onComplete), fail] {
        {
            std::lock_guard lock(shared->mutex);
            // The whole map is replaced, so activating before a good fetch leaves no active
            // values. On failure the earlier ones stay readable.
            if (!fail) shared->active = shared->fetched;
        }
        onComplete(fail ? TaskEnd::Faulted : TaskEnd::Completed);
    });
}

std::optional<std::string> ScriptedRemoteConfig::getString(const std::string& key) const {
    script_->enter("getString", key);
    std::lock_guard lock(shared_->mutex);
    auto it = shared_->active.find(key);
    if (it == shared_->active.end()) return std::nullopt;
    return it->second;
}

}  // namespace platform
