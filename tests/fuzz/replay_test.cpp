// Every input a fuzz run once found faulty stays a test: the files of
// fuzz/regressions/<harness>/ go through that harness again, with the seeds its
// "Seeds:" line names, so a fault that comes back fails here, in the ordinary
// build, without the fuzzer.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz/FuzzTarget.h"

namespace fs = std::filesystem;

namespace {

const fs::path kSource = ZK_SOURCE_DIR;

std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The files a harness's "Seeds:" line names: globs of one "*" in the file
// name part, from the project's top.
std::vector<fs::path> seedsOf(const std::string& harness) {
    std::vector<fs::path> out;
    std::string source = readAll(kSource / "fuzz" / (harness + "_fuzz.cpp"));
    auto at = source.find("// Seeds:");
    if (at == std::string::npos) return out;
    std::istringstream line(source.substr(at + 9, source.find('\n', at) - at - 9));
    for (std::string glob; line >> glob;) {
        fs::path pattern = kSource / glob;
        std::string name = pattern.filename().string();
        std::string re;
        for (char c : name) re += c == '*' ? std::string("[^/]*") : c == '.' ? std::string("\\.") : std::string(1, c);
        std::regex match(re);
        std::vector<fs::path> dirs{kSource};
        // Walk the folder part, expanding a "*" part to every subfolder.
        for (const auto& part : pattern.parent_path().lexically_relative(kSource)) {
            std::vector<fs::path> next;
            for (const auto& d : dirs) {
                if (part == "*") {
                    for (const auto& e : fs::directory_iterator(d))
                        if (e.is_directory()) next.push_back(e.path());
                } else if (fs::is_directory(d / part)) {
                    next.push_back(d / part);
                }
            }
            dirs = std::move(next);
        }
        for (const auto& d : dirs)
            for (const auto& e : fs::directory_iterator(d))
                if (e.is_regular_file() && std::regex_match(e.path().filename().string(), match))
                    out.push_back(e.path());
    }
    return out;
}

std::vector<fs::path> regressionsOf(const std::string& harness) {
    std::vector<fs::path> out;
    fs::path dir = kSource / "fuzz" / "regressions" / harness;
    if (fs::is_directory(dir))
        for (const auto& e : fs::directory_iterator(dir))
            if (e.is_regular_file() && e.path().filename().string().front() != '.') out.push_back(e.path());
    return out;
}

// Whether the harness took the file; a fault escaping it fails the test.
bool replay(const zkfuzz::Target& target, const fs::path& file) {
    SCOPED_TRACE(file.string());
    std::string bytes = readAll(file);
    // Like libFuzzer, hand over a buffer of exactly the input's size, so a read
    // past its end is a read past an allocation.
    std::vector<std::uint8_t> input(bytes.begin(), bytes.end());
    bool taken = false;
    EXPECT_NO_THROW(taken = target.body(input.data(), input.size()));
    return taken;
}

class Replay : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override { zkfuzz::setUpOnce(); }
    void TearDown() override { zkfuzz::afterInput(); }
    const zkfuzz::Target& target() const {
        for (const auto& t : zkfuzz::Targets::all())
            if (t.name == GetParam()) return t;
        throw std::logic_error("no harness " + GetParam());
    }
};

// The seeds are the game's own files: the harness must reach the reader's
// accepting path with them, or it fuzzes nothing but the first refusal.
TEST_P(Replay, SeedsReachTheReader) {
    auto seeds = seedsOf(GetParam());
    ASSERT_FALSE(seeds.empty()) << "the harness names no seed file that exists";
    int taken = 0;
    for (const auto& f : seeds) taken += replay(target(), f);
    EXPECT_GT(taken, 0) << "no seed was accepted";
}

TEST_P(Replay, RegressionsStayFixed) {
    for (const auto& f : regressionsOf(GetParam())) replay(target(), f);
}

std::vector<std::string> harnessNames() {
    std::vector<std::string> names;
    for (const auto& t : zkfuzz::Targets::all()) names.push_back(t.name);
    return names;
}

INSTANTIATE_TEST_SUITE_P(Harness, Replay, ::testing::ValuesIn(harnessNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
