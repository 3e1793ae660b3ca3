// Content far past anything real: a long chain of templates and a large,
// deep scene are refused or read without exhausting the stack or memory.
#include "DataFixture.h"
#include "engine/core/Log.h"
#include "engine/data/AssetCheck.h"
#include "engine/data/SceneData.h"
#include "engine/data/SceneManager.h"

using namespace engine;

namespace {

class Chains : public datatest::DataTest {
protected:
    void chain(int n) {
        for (int i = 0; i < n; ++i) {
            std::string next = i + 1 < n ? R"({"template": "chain/t)" + std::to_string(i + 1) + "\"}" : "null";
            write("resources/chain/t" + std::to_string(i) + ".template.json",
                  R"({"name": "T", "components": [{"type": "Probe", "fields": {"spawn": )" + next + "}}]}");
        }
        write("scenes/build.json", R"({"scenes": ["start"]})");
        write(
            "scenes/start.json",
            R"({"objects": [{"name": "Root", "components": [{"type": "Probe", "fields": {"spawn": {"template": "chain/t0"}}}]}]})");
    }
};

TEST_F(Chains, AShortChainLoadsAndAVeryLongOneIsRefusedByGameAndCheck) {
    chain(20);
    EXPECT_TRUE(SceneManager::loadSceneNow("start"));
    AssetCheckResult ok = AssetCheck::run();
    EXPECT_TRUE(ok.ok()) << ok.error;

    TearDown();
    SetUp();
    chain(2400);
    LogCapture log;
    EXPECT_FALSE(SceneManager::loadSceneNow("start"));
    ASSERT_EQ(log.lines().size(), 1u);
    const std::string& line = log.lines()[0].text;
    EXPECT_EQ(line.rfind("SceneManager: scenes/start.json: Root: Probe.spawn: template \"chain/t0\": ", 0), 0u) << line;
    const std::string tooDeep = ": templates nested deeper than 64";
    EXPECT_EQ(line.substr(line.size() - tooDeep.size()), tooDeep);
    AssetCheckResult r = AssetCheck::run();
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.error.substr(r.error.size() - std::min(r.error.size(), tooDeep.size())), tooDeep)
        << r.error.substr(0, 300);
}

// Chains of objects with long names, `depth` deep, each chain's top object
// referring to the deepest object of the next chain by its full path.
std::string wideDeepScene(int chains, int depth, std::size_t nameLength) {
    auto name = [&](int c, int d) {
        std::string s = 'c' + std::to_string(c) + 'd' + std::to_string(d) + '-';
        s.resize(nameLength, 'x');
        return s;
    };
    std::string scene = R"({"objects": [)";
    for (int c = 0; c < chains; ++c) {
        std::string deepest;
        int target = (c + 1) % chains;
        for (int d = 0; d < depth; ++d) {
            if (d) deepest += '/';
            deepest += name(target, d);
        }
        if (c) scene += ", ";
        for (int d = 0; d < depth; ++d) {
            scene += R"({"name": ")" + name(c, d) + "\"";
            if (d == 0)
                scene += R"(, "components": [{"type": "Probe", "fields": {"target": {"ref": ")" + deepest + "\"}}}]";
            if (d + 1 < depth) scene += R"(, "children": [)";
        }
        for (int d = 0; d < depth; ++d) scene += d + 1 < depth ? "}]" : "}";
    }
    return scene + "]}";
}

TEST_F(Chains, ALargeDeepSceneResolvesItsReferences) {
    // About 10 MB: 160 chains of 250 objects with 250-character names.
    const int chains = 160, depth = 250;
    std::string text = wideDeepScene(chains, depth, 250);
    auto data = SceneData::parse("scenes/big.json", text, SceneData::Shape::Scene);
    ASSERT_EQ(data->nodes().size(), static_cast<std::size_t>(chains * depth));
    // Each chain's top refers to the bottom of the next chain.
    for (int c = 0; c < chains; ++c) {
        const NodeData& top = data->nodes()[static_cast<std::size_t>(c * depth)];
        ASSERT_EQ(top.components.size(), 1u);
        EXPECT_EQ(top.components[0].fields[0].targets[0], ((c + 1) % chains) * depth + depth - 1) << c;
    }
}

}  // namespace
