/*
 * Gives the data tests their component bindings, a shared hook journal and a private asset folder
 * per test. SetUp creates the folder, points the engine's file access at it and empties the
 * resource cache and the journal; TearDown undoes this and deletes the folder. Some tests call the
 * two by hand to start over with an empty folder.
 */
#include "DataFixture.h"

#include <unistd.h>
#include <fstream>

#include "engine/io/Files.h"

namespace datatest {

void Probe::bind(engine::ClassBinder<Probe>& b) {
    b.field("i", &Probe::i)
        .field("f", &Probe::f)
        .field("b", &Probe::b)
        .field("s", &Probe::s)
        .field("v2", &Probe::v2)
        .field("v3", &Probe::v3)
        .field("v4", &Probe::v4)
        .field("c", &Probe::c)
        .field("q", &Probe::q)
        .field("mood", &Probe::mood)
        .field("ints", &Probe::ints)
        .field("floats", &Probe::floats)
        .field("bools", &Probe::bools)
        .field("strings", &Probe::strings)
        .field("v2s", &Probe::v2s)
        .field("v3s", &Probe::v3s)
        .field("v4s", &Probe::v4s)
        .field("colors", &Probe::colors)
        .field("quats", &Probe::quats)
        .field("moods", &Probe::moods)
        .field("target", &Probe::target)
        .field("probe", &Probe::probe)
        .field("targets", &Probe::targets)
        .field("probes", &Probe::probes)
        .field("text", &Probe::text)
        .field("texts", &Probe::texts)
        .field("spawn", &Probe::spawn)
        .field("spawns", &Probe::spawns);
}

void Hooks::bind(engine::ClassBinder<Hooks>& b) {
    b.field("label", &Hooks::label).field("peer", &Hooks::peer).field("frames", &Hooks::frames);
}

// Reads peer inside the hook, so the journal shows whether the reference was set by then; a null
// one is noted as "none".
void Hooks::onCreate() { note("create peer=" + (peer ? peer->name() : std::string("none"))); }

std::vector<std::string>& journal() {
    static std::vector<std::string> j;
    return j;
}

void DataTest::SetUp() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    // Parameterized tests have slashes in their names, which would otherwise turn into nested
    // folders.
    for (char& ch : name)
        if (ch == '/') ch = '_';
    dir = std::filesystem::temp_directory_path() / ("zk-data-" + std::to_string(getpid()) + "-" + name);
    // Clears what an earlier run with the same process id and test name may have left.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    write("scenes/build.json", R"({"scenes": []})");  // tests that need a list write their own first
    engine::Files::setAssetDir(dir);
    engine::Resources::clearCache();
    journal().clear();
}

void DataTest::TearDown() {
    engine::Files::setAssetDir({});
    engine::Resources::clearCache();
    std::filesystem::remove_all(dir);
}

void DataTest::write(const std::string& relative, const std::string& text) {
    auto file = dir / relative;
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of the statement, so the file is complete on return.
    std::ofstream(file, std::ios::binary) << text;
}

ZK_REGISTER_COMPONENT(Probe)
ZK_REGISTER_COMPONENT(Other)
ZK_REGISTER_COMPONENT(Shape)
ZK_REGISTER_COMPONENT(Hooks)

}  // namespace datatest
