#pragma once
// The promotions' downloaded pictures are read and decoded on a worker thread
// of their own, never on the main one, and all of them held at once stay
// within one budget of decoded bytes: a list of many small files that each
// announce a large picture neither fills the memory nor stalls the frames.
//
// A picture is held while anyone keeps the texture it was handed as; what a
// picture would take past the budget is refused, logged, and the caller
// shows its default picture instead.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace engine {
class Texture;
}

namespace ZkSDK::Tools {

class PictureDecoder {
public:
    // Decoded bytes (width x height x 4 each) of all the pictures held at once.
    static constexpr std::size_t BudgetBytes = 64u << 20;
    // Worker thread: what is made of the decoded picture before it is handed
    // over (a scale); the budget counts the result.
    using Shape = std::function<void(engine::Texture&)>;
    // Main thread, in a later frame (MainThreadDispatcher): the picture, or
    // nullptr when the file cannot be read or decoded or would pass the budget.
    using Done = std::function<void(std::shared_ptr<engine::Texture>)>;

    // Reads the cache file `path` and decodes it, `what` naming it in messages.
    static void Decode(std::string path, std::string what, Done done, Shape shape = {});
    // The decoded bytes of the pictures held now.
    static std::size_t HeldBytes();
    // Blocks until every request made so far has been decoded and its answer
    // posted to the main thread (tests, benchmarks).
    static void WaitIdle();
    // On (the default), for runs whose steps do not keep to the wall clock
    // (headless runs, scripts, tests): there a decode's length in game time
    // would be the machine's load, so the frame after a request waits for the
    // decoder and the picture comes two frames after it was asked for, on
    // every run alike. A window that keeps to the wall clock turns it off: its
    // main thread never waits.
    static void KeepInStep(bool on);
};

}  // namespace ZkSDK::Tools
