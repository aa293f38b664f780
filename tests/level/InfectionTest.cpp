#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "level/CubeFixture.h"

namespace vantor::testing {
namespace {

std::vector<std::string> Names(const std::vector<Ref<CuboExtra>>& cubes) {
    std::vector<std::string> out;
    for (const auto& c : cubes) out.push_back(c ? c->gameObject()->name() : "(gone)");
    return out;
}

// An infected cube looks one unit (one cube) along back, down, forward, left, right and up, in that order,
// and lists the cubes it finds that are not infected yet, on the layers it may reach.
TEST(Infection, FindsNeighboursInRayOrder) {
    // One letter per axis, in the search order: c cube, i infected cube, p plain collider,
    // f cube too far, o cube on a layer the search may not hit, . nothing.
    struct Row {
        const char* around;
        std::vector<std::string> found;
    };
    const Vec3 axes[] = {{0, 0, -1}, {0, -1, 0}, {0, 0, 1}, {-1, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    const char* names[] = {"Back", "Down", "Forward", "Left", "Right", "Up"};
    const Row rows[] = {
        {"cccccc", {"Back", "Down", "Forward", "Left", "Right", "Up"}},
        {"......", {}},
        {"ipfocc", {"Right", "Up"}},
        {"c.i.fc", {"Back", "Up"}},
    };
    for (const Row& r : rows) {
        CubeLevel f;
        CuboExtra* centre = f.Cube(Vec3(0, 5, 0), nullptr, "Centre");
        centre->LayerPlague = 1u << 0;
        centre->RespwandTimer = 1;
        for (int i = 0; i < 6; ++i) {
            const Vec3 at = Vec3(0, 5, 0) + axes[i] * (r.around[i] == 'f' ? 1.6f : 1.0f);
            switch (r.around[i]) {
                case 'c':
                case 'f':
                    f.Cube(at, nullptr, names[i]);
                    break;
                case 'i':
                    f.Cube(at, nullptr, names[i])->infect = true;
                    break;
                case 'o':
                    f.Cube(at, nullptr, names[i])->gameObject()->SetLayer(3);
                    break;
                case 'p': {
                    SceneObject* wall = f.e.scene().CreateObject(names[i], f.root);
                    wall->SetLocalPosition(at);
                    wall->AddComponent<BoxCollider>();
                    break;
                }
                default:
                    break;
            }
        }
        f.Frames(1);
        centre->InfectarCubo();
        EXPECT_TRUE(centre->infect) << r.around;
        EXPECT_TRUE(centre->HaloShown()) << r.around;
        EXPECT_EQ(CubeLevel::ColorOf(centre), Color::red()) << r.around;
        EXPECT_EQ(Names(centre->neighbors()), r.found) << r.around;
        EXPECT_TRUE(centre->IsInvoking("infection")) << r.around;

        // One step later one neighbour is infected; with none the chain has stopped.
        f.Seconds(1.05f);
        int infected = 0;
        for (SceneObject* c : f.root->children())
            if (auto* cube = c->GetComponent<CuboExtra>(); cube && cube != centre && cube->infect) ++infected;
        const int already = static_cast<int>(std::count(r.around, r.around + 6, 'i'));
        EXPECT_EQ(infected - already, r.found.empty() ? 0 : 1) << r.around;
        EXPECT_EQ(centre->neighbors().size(), r.found.empty() ? 0u : r.found.size() - 1) << r.around;
        EXPECT_EQ(centre->IsInvoking("infection"), !r.found.empty()) << r.around;
    }
}

// On a design fitted larger than life the search reaches one cube, not one world unit.
TEST(Infection, FindsNeighboursOnAScaledDesign) {
    for (const float scale : {0.5f, 1.0f, 2.8f}) {
        CubeLevel f;
        f.root->SetLocalScale(Vec3(scale));
        CuboExtra* a = f.Cube(Vec3(0, 0, 0), nullptr, "A");
        f.Cube(Vec3(1, 0, 0), nullptr, "B");
        f.Cube(Vec3(0, 0, 3), nullptr, "C");  // two cells away: out of reach
        f.Frames(1);
        a->InfectarCubo();
        EXPECT_EQ(Names(a->neighbors()), (std::vector<std::string>{"B"})) << scale;
    }
}

// The chain goes on at each cube's own pace: a neighbour infected by a fast cube keeps its own
// step time.
TEST(Infection, SpreadsAlongALineAtEachCubesPace) {
    CubeLevel f;
    CuboExtra* a = f.Cube(Vec3(0, 0, 0), nullptr, "A");
    CuboExtra* b = f.Cube(Vec3(1, 0, 0), nullptr, "B");
    CuboExtra* c = f.Cube(Vec3(2, 0, 0), nullptr, "C");
    a->RespwandTimer = 1;  // b and c keep the default 5 s
    f.Frames(1);
    a->InfectarCubo();
    EXPECT_EQ(Names(a->neighbors()), (std::vector<std::string>{"B"}));
    f.Seconds(0.95f);
    EXPECT_FALSE(b->infect);
    f.Seconds(0.1f);
    EXPECT_TRUE(b->infect);
    EXPECT_TRUE(b->HaloShown());
    EXPECT_EQ(Names(b->neighbors()), (std::vector<std::string>{"C"}));  // A is infected already
    f.Seconds(1.0f);
    EXPECT_FALSE(a->IsInvoking("infection"));
    f.Seconds(3.8f);
    EXPECT_FALSE(c->infect);
    f.Seconds(0.2f);
    EXPECT_TRUE(c->infect);
}

TEST(Infection, ANeighbourGoneMeanwhileIsDroppedAndTheChainGoesOn) {
    CubeLevel f;
    CuboExtra* a = f.Cube(Vec3(0, 0, 0), nullptr, "A");
    CuboExtra* b = f.Cube(Vec3(1, 0, 0), nullptr, "B");
    f.Cube(Vec3(-1, 0, 0), nullptr, "C");
    a->RespwandTimer = 1;
    f.Frames(1);
    a->InfectarCubo();
    ASSERT_EQ(a->neighbors().size(), 2u);
    f.e.scene().Destroy(b->gameObject());
    f.Seconds(2.05f);  // two steps: one drops B (or infects C first), one infects C (or drops B)
    SceneObject* c = f.root->Find("C");
    ASSERT_TRUE(c);
    EXPECT_TRUE(c->GetComponent<CuboExtra>()->infect);
    EXPECT_TRUE(a->neighbors().empty());
    f.Seconds(1.0f);
    EXPECT_FALSE(a->IsInvoking("infection"));
}

}  // namespace
}  // namespace vantor::testing
