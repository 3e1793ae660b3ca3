#pragma once
// Runs actions posted from any thread on the main thread, once per frame.
//
// The ad networks, the analytics and the remote-configuration client call
// back on threads of their own; each such callback only posts an action here.
// The pending lists are process state: they exist before the dispatcher
// object and outlive it, so actions posted early run once it exists.
//
// Each pass (frame, late frame, physics step) takes the pending actions
// under the lock, then runs them outside it in posting order. An action
// posted while a pass runs waits for the next pass. An action that throws is
// logged and the pass goes on with the next one. When nothing is pending a
// pass costs one atomic read.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Routine.h"

namespace ZkSDK::Tools {

class MainThreadDispatcher : public engine::Component {
    ZK_COMPONENT(MainThreadDispatcher, engine::Component)
public:
    using Action = std::function<void()>;

    // The dispatcher: the known one, else one in the loaded scenes, else a
    // new object "MainThreadExecuter" kept across scene loads. Main thread
    // only; the SDK makes it at start-up, before any other thread can post.
    static MainThreadDispatcher& Instance();

    // Any thread. An empty action throws std::invalid_argument("action") and
    // queues nothing.
    static void executeInUpdate(Action action);
    static void executeInLateUpdate(Action action);
    static void executeInFixedUpdate(Action action);
    // Starts the routine on the dispatcher's object in the next frame; does
    // nothing when no dispatcher exists.
    static void executeCoroutine(engine::Routine routine);

    // Drops every pending action of all three passes, for tearing down a
    // world whose objects the actions may still point into (tests).
    static void discardPending();

    void onEnable() override;
    void onDisable() override;
    void onFrame() override;
    void onLateFrame() override;
    void onPhysicsStep() override;

private:
    ZK_PROCESS_STATE_ACCESS(MainThreadDispatcher);
    static engine::Handle<MainThreadDispatcher> instance;

    // Working copies: swapped with the pending lists, so that both keep their
    // capacity and a steady frame allocates nothing.
    std::vector<Action> actionCopiedQueueUpdateFunc;
    std::vector<Action> actionCopiedQueueLateUpdateFunc;
    std::vector<Action> actionCopiedQueueFixedUpdateFunc;
};

}  // namespace ZkSDK::Tools
