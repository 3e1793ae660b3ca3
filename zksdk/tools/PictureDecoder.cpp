/*
 * Decode queues a request and starts the one worker thread on first use; the worker reads the
 * file, decodes it, applies the shape, checks the budget and posts the answer through
 * MainThreadDispatcher. One mutex guards the queue, the two flags and the list of held pictures,
 * and is let go while a file is read, decoded or shaped, so callers do not wait for that work. The
 * budget is applied twice: as a pixel limit before decoding and on the final size after shaping.
 */
#include "zksdk/tools/PictureDecoder.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/render/Texture.h"
#include "zksdk/tools/HttpDownload.h"
#include "zksdk/tools/MainThreadDispatcher.h"

namespace ZkSDK::Tools {

namespace {

std::size_t bytesOf(const engine::Texture& t) {
    // Four bytes a pixel, widened before multiplying so that the product is not computed in int. A
    // 1024 by 1024 picture takes 4 MiB, so sixteen of them fill the budget.
    return static_cast<std::size_t>(t.width()) * static_cast<std::size_t>(t.height()) * 4;
}

// Rounds up: 1 byte reads as "1 MiB", exactly 64 MiB as "64 MiB" and one byte more as "65 MiB".
std::string mib(std::size_t bytes) { return std::to_string((bytes + (1u << 20) - 1) >> 20) + " MiB"; }

struct Request {
    std::string path, what;
    PictureDecoder::Done done;
    PictureDecoder::Shape shape;
};

// Never destroyed: the worker may still be decoding while the process exits.
struct Worker {
    std::mutex lock;
    std::condition_variable wake, idle;
    std::deque<Request> queue;
    bool busy = false;
    bool started = false;
    // The pictures handed over, by the texture they live in, and their bytes.
    std::vector<std::pair<std::weak_ptr<engine::Texture>, std::size_t>> held;

    // Under the lock.
    std::size_t heldBytes() {
        // The weak pointers do not keep a picture alive. Dropping the expired ones before adding
        // up gives a released picture's bytes back without its owner having to tell anyone.
        std::erase_if(held, [](const auto& h) { return h.first.expired(); });
        std::size_t n = 0;
        for (const auto& h : held) n += h.second;
        return n;
    }

    void run() {
        for (;;) {
            Request r;
            {
                std::unique_lock<std::mutex> l(lock);
                // Cleared only on coming round again, after the last answer was posted, so a
                // caller woken from WaitIdle finds that answer already in the dispatcher's queue.
                busy = false;
                idle.notify_all();
                wake.wait(l, [&] { return !queue.empty(); });
                r = std::move(queue.front());
                queue.pop_front();
                // Set under the same lock that took the request out; otherwise WaitIdle could see
                // an empty queue and an idle worker while a picture is still to be decoded.
                busy = true;
            }
            std::shared_ptr<engine::Texture> picture = decode(r);
            MainThreadDispatcher::executeInUpdate(
                [done = std::move(r.done), picture = std::move(picture)]() mutable { done(std::move(picture)); });
        }
    }

    std::shared_ptr<engine::Texture> decode(const Request& r) {
        std::size_t room;
        {
            std::lock_guard<std::mutex> l(lock);
            room = roomLeft();
        }
        std::string error;
        auto bytes = engine::Files::readFile(r.path, HttpDownload::MaxPictureBytes, &error);
        if (!bytes) {
            engine::Log::error(r.what + ": " + error);
            return nullptr;
        }
        // Decoding allocates no more than the budget has room for.
        const long long most = std::min<long long>(HttpDownload::MaxPicturePixels, static_cast<long long>(room / 4));
        // With 60 MiB held, `room` is 4 MiB and `most` is 1048576 pixels; with nothing held the
        // room would allow 16777216, so MaxPicturePixels is the limit.
        auto picture = engine::Texture::decode(*bytes, error, {}, most);
        if (!picture) {
            engine::Log::error(r.what + ": " + error +
                               (most < HttpDownload::MaxPicturePixels
                                    ? " (the promotion pictures held take " + mib(PictureDecoder::BudgetBytes - room) +
                                          " of their " + mib(PictureDecoder::BudgetBytes) + ")"
                                    : ""));
            return nullptr;
        }
        // Shaped before the check below, so that the size after scaling is what counts, and
        // outside the lock, since it may take long.
        if (r.shape) r.shape(*picture);
        std::lock_guard<std::mutex> l(lock);
        const std::size_t have = heldBytes();
        // Only a shape that enlarges the picture can fail here, as the decode was limited to the
        // room and no other thread adds to `held`. The subtraction cannot wrap: each entry passed
        // this test, so `have` stays within the budget.
        if (bytesOf(*picture) > PictureDecoder::BudgetBytes - have) {
            engine::Log::error(r.what + ": " + std::to_string(picture->width()) + " by " +
                               std::to_string(picture->height()) + " would take the promotion pictures held past " +
                               mib(PictureDecoder::BudgetBytes));
            return nullptr;
        }
        held.emplace_back(picture, bytesOf(*picture));
        return picture;
    }

    std::size_t roomLeft() { return PictureDecoder::BudgetBytes - std::min(PictureDecoder::BudgetBytes, heldBytes()); }
};

Worker& worker() {
    static Worker* w = new Worker;
    return *w;
}

std::atomic<bool> inStep{true};

}  // namespace

void PictureDecoder::Decode(std::string path, std::string what, Done done, Shape shape) {
    Worker& w = worker();
    {
        std::lock_guard<std::mutex> l(w.lock);
        if (!w.started) {
            w.started = true;
            w.busy = true;  // until the thread waits for its first request
            std::thread([&w] { w.run(); }).detach();
        }
        w.queue.push_back({std::move(path), std::move(what), std::move(done), std::move(shape)});
        w.wake.notify_one();
    }
    if (inStep) MainThreadDispatcher::executeInUpdate([] { PictureDecoder::WaitIdle(); });
}

// Read at each Decode call; turning it off does not withdraw waits already posted.
void PictureDecoder::KeepInStep(bool on) { inStep = on; }

std::size_t PictureDecoder::HeldBytes() {
    Worker& w = worker();
    std::lock_guard<std::mutex> l(w.lock);
    return w.heldBytes();
}

void PictureDecoder::WaitIdle() {
    Worker& w = worker();
    std::unique_lock<std::mutex> l(w.lock);
    w.idle.wait(l, [&] { return w.queue.empty() && !w.busy; });
}

}  // namespace ZkSDK::Tools
