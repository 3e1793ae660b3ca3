/*
 * Three process-wide queues, one for each pass, take actions from any thread, and the dispatcher
 * component empties them on the main thread. The static execute functions touch only the queues
 * and an atomic count, so they need no dispatcher object to post. onEnable and onDisable keep that
 * count and the known instance up to date. A routine travels as an ordinary update action and is
 * started once that action runs.
 */
#include "zksdk/tools/MainThreadDispatcher.h"

#include <atomic>
#include <exception>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/core/HandOffQueue.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/World.h"
#include "zksdk/tools/PersistentSingleton.h"

namespace ZkSDK::Tools {

ZK_REGISTER_COMPONENT(MainThreadDispatcher)

namespace {

using Action = MainThreadDispatcher::Action;

struct PendingList {
    engine::HandOffQueue<Action> queue;

    void post(Action action) {
        // Thrown in the posting thread, where the mistake was made; a queued empty action would
        // only fail later, in the pass.
        if (!action) throw std::invalid_argument("action");
        queue.post(std::move(action));
    }

    void run(std::vector<Action>& work) {
        queue.drain(work, [](Action& action) {
            try {
                action();
            } catch (const std::exception& e) {
                engine::Log::error(std::string("MainThreadDispatcher: action failed: ") + e.what());
            } catch (...) {
                engine::Log::error("MainThreadDispatcher: action failed");
            }
        });
    }

    void discard() { queue.clear(); }
};

// Never destroyed: a network thread may still post while the process exits.
PendingList& actionQueuesUpdateFunc() {
    // Made by the first caller, from whichever thread; C++ lets just one of several racing threads
    // run the initialiser.
    static PendingList* p = new PendingList;
    return *p;
}
PendingList& actionQueuesLateUpdateFunc() {
    static PendingList* p = new PendingList;
    return *p;
}
PendingList& actionQueuesFixedUpdateFunc() {
    static PendingList* p = new PendingList;
    return *p;
}

// Follows the dispatchers' enable and disable, so the process reset leaves it:
// it is back at 0 once no world holds a dispatcher.
std::atomic<int> liveDispatchers{0};

}  // namespace

engine::Handle<MainThreadDispatcher> MainThreadDispatcher::instance;

ZK_PROCESS_STATE_VALUES(MainThreadDispatcher, MainThreadDispatcher::instance);
ZK_PROCESS_STATE(MainThreadDispatcher) { MainThreadDispatcher::discardPending(); }

MainThreadDispatcher& MainThreadDispatcher::Instance() { return persistentSingleton(instance, "MainThreadExecuter"); }

void MainThreadDispatcher::executeInUpdate(Action action) { actionQueuesUpdateFunc().post(std::move(action)); }
void MainThreadDispatcher::executeInLateUpdate(Action action) { actionQueuesLateUpdateFunc().post(std::move(action)); }
void MainThreadDispatcher::executeInFixedUpdate(Action action) {
    actionQueuesFixedUpdateFunc().post(std::move(action));
}

void MainThreadDispatcher::executeCoroutine(engine::Routine routine) {
    // The atomic count can be read from any thread. With no dispatcher the routine, taken by
    // value, is destroyed on return without having started.
    if (liveDispatchers.load() == 0) return;
    // std::function needs a copyable action; the routine itself is move-only.
    auto held = std::make_shared<engine::Routine>(std::move(routine));
    executeInUpdate([held] {
        // The instance is looked up when the action runs, not when it is posted, as the dispatcher
        // may have been disabled in between. The routine is then dropped with the action. Moving
        // out of `held` works because the action runs once.
        if (MainThreadDispatcher* d = instance.get()) d->startRoutine(std::move(*held));
    });
}

void MainThreadDispatcher::discardPending() {
    actionQueuesUpdateFunc().discard();
    actionQueuesLateUpdateFunc().discard();
    actionQueuesFixedUpdateFunc().discard();
}

void MainThreadDispatcher::onEnable() {
    ++liveDispatchers;
    // A second dispatcher is counted but does not replace the known one.
    if (!instance) instance = this;
}

void MainThreadDispatcher::onDisable() {
    --liveDispatchers;
    // Only the known dispatcher clears the handle: with A known and B also enabled, disabling B
    // leaves A in place.
    if (instance == this) instance.reset();
}

void MainThreadDispatcher::onFrame() { actionQueuesUpdateFunc().run(actionCopiedQueueUpdateFunc); }
void MainThreadDispatcher::onLateFrame() { actionQueuesLateUpdateFunc().run(actionCopiedQueueLateUpdateFunc); }
void MainThreadDispatcher::onPhysicsStep() { actionQueuesFixedUpdateFunc().run(actionCopiedQueueFixedUpdateFunc); }

}  // namespace ZkSDK::Tools
