// BM_PromotionPictures: a list's 64 downloaded pictures, each 2048 x 1024 (10
// KB on the wire), asked for at once as the white list's overlay does. The
// time is the main thread's: asking, then the frame that hands the pictures
// over; the decoding runs on the decoder's thread between them. The counter
// held_MiB is what the decoded pictures hold (the budget: 64 MiB). The
// picture is the one the tests use.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/io/Files.h"
#include "engine/render/Texture.h"
#include "zksdk/tools/MainThreadDispatcher.h"
#include "zksdk/tools/PictureDecoder.h"

using ZkSDK::Tools::PictureDecoder;

namespace {

void BM_PromotionPictures(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / "zk-pictures-bench";
    std::filesystem::create_directories(dir);
    const std::string png = engine::Files::readFile(ZK_LARGE_PICTURE).value_or("");
    std::vector<std::string> files;
    for (int i = 0; i < 64; ++i) {
        files.push_back((dir / ("p" + std::to_string(i) + ".png")).string());
        engine::Files::writeFileAtomic(files.back(), png);
    }
    engine::World world;
    ZkSDK::Tools::MainThreadDispatcher::Instance();
    std::vector<std::shared_ptr<engine::Texture>> held(files.size());
    double heldMiB = 0;
    for (auto _ : state) {
        for (auto& t : held) t = nullptr;
        for (std::size_t i = 0; i < files.size(); ++i)
            PictureDecoder::Decode(files[i], "bench", [&held, i](std::shared_ptr<engine::Texture> t) { held[i] = t; });
        state.PauseTiming();
        PictureDecoder::WaitIdle();
        state.ResumeTiming();
        world.step(1.0f / 60);
        heldMiB = static_cast<double>(PictureDecoder::HeldBytes()) / (1 << 20);
    }
    state.counters["held_MiB"] = heldMiB;
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PromotionPictures)->Unit(benchmark::kMillisecond);

// BM_PromotionPicturesDecodedInline: the same 64 decoded on the calling
// thread and all held, for the comparison: the main thread's time and memory
// when pictures are decoded where they are asked for.
void BM_PromotionPicturesDecodedInline(benchmark::State& state) {
    const std::string png = engine::Files::readFile(ZK_LARGE_PICTURE).value_or("");
    std::vector<std::shared_ptr<engine::Texture>> held(64);
    for (auto _ : state) {
        for (auto& t : held) t = nullptr;
        std::string error;
        for (auto& t : held) t = engine::Texture::decode(png, error);
    }
    state.counters["held_MiB"] = static_cast<double>(held.size() * 2048 * 1024 * 4) / (1 << 20);
}
BENCHMARK(BM_PromotionPicturesDecodedInline)->Unit(benchmark::kMillisecond);

}  // namespace
