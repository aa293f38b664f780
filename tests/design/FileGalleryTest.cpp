// The preview turntable: the same layout as the level build, flat grey on request, and the
// camera circling on the physics clock.
#include <gtest/gtest.h>

#include "DesignTestScene.h"
#include "core/Log.h"
#include "design/FileGalleryCS.h"
#include "engine/Engine.h"
#include "support/LevelFakes.h"

using namespace vantor;
using namespace vantor::test;

namespace {

struct PreviewScene {
    Engine engine;
    Scene& scene = engine.scene();
    SceneObject* cubeTemplate = scene.CreateObject("PreviewCube");
    SceneObject* holder = scene.CreateObject("Preview");
    SceneObject* cubes = scene.CreateObject("PivotCubes", holder);
    SceneObject* camera = scene.CreateObject("PivotCamera", holder);
    FileGalleryCS* preview = nullptr;
    vantor::testing::FakeProgression* progression =
        scene.CreateObject("Progression")->AddComponent<vantor::testing::FakeProgression>();

    PreviewScene() {
        cubeTemplate->AddComponent<MeshRenderer>(Mesh::Cube());
        preview = holder->AddComponent<FileGalleryCS>();
        preview->cubeTemplate = cubeTemplate;
        preview->pivotCubes = cubes;
        preview->pivotCamera = camera;
        preview->progression = progression;
    }

    std::vector<SceneObject*> Cubes() const {
        std::vector<SceneObject*> out;
        for (SceneObject* c : cubes->children())
            if (!c->isDestroying()) out.push_back(c);
        return out;
    }
    float Angle() const { return math::WrapAngle180(camera->localEulerAngles().y); }
    // Steps one frame and returns how many physics steps it ran.
    int Frame(float dt = 0.02f) {
        engine.Step(dt);
        return engine.fixedStepsLastFrame();
    }
};

}  // namespace

TEST(FileGallery, BuildsTheWorkedExampleInLocalPositions) {
    PreviewScene p;
    EXPECT_EQ(FileGalleryCS::instance, p.preview);
    ASSERT_TRUE(p.preview->OpenFile("ejemplo", false, "Disenos"));
    const auto cubes = p.Cubes();
    ASSERT_EQ(cubes.size(), 3u);
    const Vec3 locals[] = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.625f, 0.625f, 0.25f}};
    const float scales[] = {1, 1, 0.25f};
    const Color32 colors[] = {{255, 0, 0, 255}, {0, 0, 255, 255}, {255, 255, 0, 255}};
    for (size_t i = 0; i < 3; ++i) {
        ExpectNear(cubes[i]->localPosition(), locals[i], "cube");
        EXPECT_EQ(cubes[i]->localScale(), Vec3(scales[i]));
        EXPECT_EQ(ColorOf(cubes[i]), colors[i]);
    }
    EXPECT_EQ(p.preview->universalOffset, Vec3(1, 1, 1.5f));
    EXPECT_FLOAT_EQ(p.preview->alturaMinima, -0.5f);
    EXPECT_FLOAT_EQ(p.preview->h(), 15.5f);
    EXPECT_EQ(p.cubes->localScale(), Vec3(15.5f));
    ExpectNear(p.cubes->localPosition(), {0, 16, 0}, "pivotCubes");
    EXPECT_EQ(p.cubes->localRotation(), math::Identity());  // no tilt on the preview
}

// Away from the origin (a turntable standing out of the level's view) the design builds as it
// does at the origin, relative to the preview's own place across the ground: the same cube
// positions under the holder, lifted to the same height, the same fit. (Walking from the preview's
// world position and then using the result as positions under the holder would count that
// position twice and fit the design to the distance.)
TEST(FileGallery, PreviewAwayFromTheOriginBuildsAsAtTheOrigin) {
    PreviewScene home;
    ASSERT_TRUE(home.preview->OpenFile("casita", false, "Disenos"));
    PreviewScene p;
    const Vec3 at(4000, 0, -6);
    p.holder->SetPosition(at);
    ASSERT_TRUE(p.preview->OpenFile("casita", false, "Disenos"));
    const auto cubes = p.Cubes(), homeCubes = home.Cubes();
    ASSERT_EQ(cubes.size(), homeCubes.size());
    for (size_t i = 0; i < cubes.size(); ++i) ExpectNear(cubes[i]->localPosition(), homeCubes[i]->localPosition(), "cube");
    EXPECT_FLOAT_EQ(p.preview->alturaMinima, home.preview->alturaMinima);
    EXPECT_FLOAT_EQ(p.cubes->position().y, home.cubes->position().y);
    EXPECT_FLOAT_EQ(p.preview->h(), home.preview->h());
    EXPECT_EQ(p.cubes->localScale(), home.cubes->localScale());
}

TEST(FileGallery, GreyPreviewAndFreshBuilds) {
    PreviewScene p;
    ASSERT_TRUE(p.preview->OpenFile("casita", false, "Disenos"));
    const size_t houseCubes = p.Cubes().size();
    ASSERT_GT(houseCubes, 3u);

    // A second build starts from a unit holder and destroys the first one's cubes.
    ASSERT_TRUE(p.preview->OpenFile("ejemplo", true, "Disenos"));
    EXPECT_EQ(p.Cubes().size(), 3u);
    for (SceneObject* c : p.Cubes()) EXPECT_EQ(ColorOf(c), FileGalleryCS::kGrey);
    EXPECT_EQ(p.cubes->localScale(), Vec3(15.5f));
    p.Frame();
    EXPECT_EQ(p.cubes->childCount(), 3);
}

TEST(FileGallery, MissingDesignClearsAndSendsTheProgressionHome) {
    PreviewScene p;
    ASSERT_TRUE(p.preview->OpenFile("ejemplo", false, "Disenos"));
    p.progression->SetNivelActual(UserLevel(2, 7));
    EXPECT_FALSE(p.preview->OpenFile("Bonus[5]", false, "Disenos"));
    EXPECT_EQ(p.progression->NivelActual(), UserLevel(0, 0));
    EXPECT_TRUE(p.Cubes().empty());
    EXPECT_EQ(p.cubes->localScale(), Vec3(1));
    p.Frame();
    EXPECT_EQ(p.cubes->childCount(), 0);
}

TEST(FileGallery, MalformedRecordStopsTheBuildWhereItStands) {
    PreviewScene p;
    LogCapture log;
    EXPECT_FALSE(p.preview->OpenFileIO("main;4,4,4;0;0,0,0|cube;0,0,0;1,2,3,255;0,0,0|cube;0,0,0;1,2,3;1,0,0|"
                                       "cube;0,0,0;1,2,3,255;2,0,0",
                                       false));
    EXPECT_EQ(p.Cubes().size(), 1u);
    EXPECT_TRUE(log.Contains("record 3"));
    EXPECT_EQ(p.cubes->localScale(), Vec3(1));
    EXPECT_EQ(p.cubes->localPosition(), Vec3(0));
}

TEST(FileGallery, CameraCirclesAtFortyDegreesPerSecondOnThePhysicsClock) {
    PreviewScene p;
    p.camera->SetLocalEulerAngles(Vec3(0, 70, 0));
    p.preview->AbrirGirar("ejemplo", false, true, "Disenos");
    EXPECT_EQ(p.Angle(), 0);  // reset rotation
    EXPECT_TRUE(p.preview->IsCircling());
    int steps = 0;
    for (int i = 0; i < 50; ++i) steps += p.Frame();
    ASSERT_GT(steps, 0);
    EXPECT_NEAR(p.Angle(), -0.8f * steps, 1e-3f);

    // Hidden pivots keep circling.
    p.preview->SetActivePivotes(false);
    EXPECT_FALSE(p.cubes->activeSelf());
    EXPECT_FALSE(p.camera->activeSelf());
    const float before = p.Angle();
    const int more = p.Frame();
    EXPECT_NEAR(p.Angle(), before - 0.8f * more, 1e-3f);
    p.preview->SetActivePivotes(true);
    EXPECT_TRUE(p.cubes->activeSelf() && p.camera->activeSelf());

    // Reopening without a reset keeps the angle and a single circling routine.
    const float now = p.Angle();
    p.preview->AbrirGirar("ejemplo", false, false, "Disenos");
    EXPECT_EQ(p.Angle(), now);
    const int n = p.Frame();
    EXPECT_NEAR(p.Angle(), now - 0.8f * n, 1e-3f);
}

TEST(FileGallery, GiraCamaraSetsTheAngleAndMayPauseTheCircling) {
    PreviewScene p;
    p.preview->AbrirGirar("ejemplo", false, true, "Disenos");
    for (int i = 0; i < 10; ++i) p.Frame();

    p.preview->GiraCamara(30, 0);
    EXPECT_NEAR(p.Angle(), 30, 1e-4f);
    const int n = p.Frame();
    EXPECT_NEAR(p.Angle(), 30 - 0.8f * n, 1e-3f);

    p.preview->GiraCamara(0, 4);
    EXPECT_EQ(p.Angle(), 0);
    EXPECT_FALSE(p.preview->IsCircling());
    for (int i = 0; i < 195; ++i) p.Frame();  // 3.9 s
    EXPECT_EQ(p.Angle(), 0);
    for (int i = 0; i < 10; ++i) p.Frame();  // past 4 s
    EXPECT_TRUE(p.preview->IsCircling());
    EXPECT_LT(p.Angle(), 0);
}
