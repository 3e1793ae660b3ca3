#include <gtest/gtest.h>

#include <DetourNavMesh.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/nav/Crowd.h"
#include "engine/nav/NavMeshBuilder.h"

using engine::Crowd;

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr float kHalf = 30;  // the floor is 60 m square

// A crowd on a bare square floor, built as the navigation builds one.
class CrowdOnFloor : public ::testing::Test {
protected:
    void SetUp() override {
        const std::vector<engine::Vec3> vertices{
            {-kHalf, 0, -kHalf}, {kHalf, 0, -kHalf}, {kHalf, 0, kHalf}, {-kHalf, 0, kHalf}};
        const std::vector<int> indices{0, 2, 1, 0, 3, 2};
        engine::NavBuildSettings settings;
        settings.cellSize = 0.4f;
        engine::NavBuildOutput out;
        std::string error;
        ASSERT_TRUE(engine::buildNavMeshData(vertices, indices, settings, out, error)) << error;
        mesh = dtAllocNavMesh();
        ASSERT_TRUE(mesh && dtStatusSucceed(mesh->init(out.data, out.size, DT_TILE_FREE_DATA)));
        ASSERT_TRUE(crowd->init(256, mesh));
    }
    void TearDown() override {
        crowd.reset();  // its queries go before the mesh they were made on
        dtFreeNavMesh(mesh);
    }

    // The six nearest across the ground within the agent's range, nearest
    // first and ties by index, of those whose heights overlap: worked out
    // over every agent from where they all stood as the step began.
    std::vector<int> nearestSix(int i, const std::vector<std::pair<bool, std::vector<float>>>& before) const {
        const Crowd::Agent& a = crowd->agent(i);
        const std::vector<float>& p = before[static_cast<std::size_t>(i)].second;
        std::vector<std::pair<float, int>> found;
        for (int j = 0; j < crowd->maxAgents(); ++j) {
            if (j == i || !before[static_cast<std::size_t>(j)].first) continue;
            const std::vector<float>& q = before[static_cast<std::size_t>(j)].second;
            const float dx = q[0] - p[0], dz = q[2] - p[2];
            const float d2 = dx * dx + dz * dz;
            const float r = a.params.neighbourRange;
            if (d2 > r * r || std::abs(q[1] - p[1]) >= (a.params.height + crowd->agent(j).params.height) * 0.5f)
                continue;
            found.emplace_back(d2, j);
        }
        std::sort(found.begin(), found.end());
        std::vector<int> six;
        for (std::size_t k = 0; k < found.size() && k < Crowd::kMaxNeighbours; ++k) six.push_back(found[k].second);
        return six;
    }

    dtNavMesh* mesh = nullptr;
    std::unique_ptr<Crowd> crowd = std::make_unique<Crowd>();
};

// Agents walking across one another, joining, leaving and jumping about:
// whenever an agent looks for its neighbours it finds exactly the six
// nearest of the whole crowd, however its lists of those near it were last made.
TEST_F(CrowdOnFloor, NeighboursAreAlwaysTheNearestSixOfTheWholeCrowd) {
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> across(-kHalf + 2, kHalf - 2), near(-4, 4);
    auto place = [&](float x, float z) {
        const float at[3] = {x, 0, z};
        return crowd->addAgent(at, engine::CrowdAgentParams{});
    };
    auto send = [&](int i, float x, float z) {
        const float to[3] = {x, 0, z};
        const float extents[3] = {1, 2, 1};
        dtNavMeshQuery* q = dtAllocNavMeshQuery();
        ASSERT_TRUE(q && dtStatusSucceed(q->init(mesh, 64)));
        dtQueryFilter filter;
        dtPolyRef ref = 0;
        float on[3];
        ASSERT_TRUE(dtStatusSucceed(q->findNearestPoly(to, extents, &filter, &ref, on)) && ref);
        dtFreeNavMeshQuery(q);
        ASSERT_TRUE(crowd->requestMoveTarget(i, ref, on));
    };
    // Two knots that walk through each other, and a thin scatter.
    std::vector<int> agents;
    for (int k = 0; k < 60; ++k) agents.push_back(place(-8 + near(rng), near(rng)));
    for (int k = 0; k < 60; ++k) agents.push_back(place(8 + near(rng), near(rng)));
    for (int k = 0; k < 40; ++k) agents.push_back(place(across(rng), across(rng)));
    for (int i : agents) ASSERT_GE(i, 0);
    for (std::size_t k = 0; k < agents.size(); ++k)
        send(agents[k], k < 60 ? 10 + near(rng) : k < 120 ? -10 + near(rng) : across(rng), across(rng) * 0.2f);

    int checked = 0;
    for (int step = 0; step < 400; ++step) {
        if (step == 100) {
            // Some leave, and newcomers take their places.
            for (std::size_t k = 0; k < agents.size(); k += 7) crowd->removeAgent(agents[k]);
            for (int k = 0; k < 10; ++k) place(near(rng), near(rng));
        }
        if (step == 200) {
            // One is put down far from where it was (as a warp does), among the others.
            Crowd::Agent& a = crowd->agent(agents[1]);
            a.npos[0] = 0;
            a.npos[2] = 0;
        }
        // One of the scattered comes to look much farther.
        if (step == 25 || step == 75) crowd->agent(agents[130]).params.neighbourRange *= 2.5f;
        std::vector<std::pair<bool, std::vector<float>>> before;
        for (int j = 0; j < crowd->maxAgents(); ++j) {
            const bool in = crowd->isActive(j);
            before.emplace_back(
                in, in ? std::vector<float>(crowd->agent(j).npos, crowd->agent(j).npos + 3) : std::vector<float>());
        }
        crowd->update(kFrame);
        for (int j = 0; j < crowd->maxAgents(); ++j) {
            if (!before[static_cast<std::size_t>(j)].first || !crowd->isActive(j)) continue;
            const Crowd::Agent& a = crowd->agent(j);
            if (a.neighboursAge != 0) continue;  // kept those it had this step
            ASSERT_EQ(std::vector<int>(a.neis, a.neis + a.nneis), nearestSix(j, before))
                << "agent " << j << ", step " << step;
            ++checked;
        }
    }
    EXPECT_GT(checked, 400 * 60);  // most agents looked on most steps
}

}  // namespace
