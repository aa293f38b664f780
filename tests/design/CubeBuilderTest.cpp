// The level's cube builder on a small in-memory scene.
#include <gtest/gtest.h>

#include "DesignTestScene.h"
#include "core/Log.h"
#include "design/CubeBuilder.h"
#include "design/FileGalleryCS.h"
#include "engine/physics/Physics.h"

using namespace vantor;
using namespace vantor::test;

namespace {

// The design root, its ground, the holder of knocked cubes and a cube template with a renderer
// and a rigid body.
struct DesignScene {
    // Members are built in the order they are declared: the scene reference needs the engine, and
    // the objects below need the scene. Moving a line up past what it uses would break the setup.
    Engine engine;
    Scene& scene = engine.scene();
    SceneObject* templates = scene.CreateObject("Templates");
    SceneObject* cubeTemplate = scene.CreateObject("Cube", templates);
    SceneObject* root = scene.CreateObject("Design");
    SceneObject* ground = scene.CreateObject("Ground", root);
    SceneObject* temporal = scene.CreateObject("Knocked");
    CubeBuilder builder;
    int created = 0;

    DesignScene() {
        engine.AddSystem(std::make_unique<PhysicsWorld>());
        cubeTemplate->AddComponent<MeshRenderer>(Mesh::Cube());
        cubeTemplate->AddComponent<BoxCollider>();
        cubeTemplate->AddComponent<RigidBody>();
        templates->SetActive(false);
        builder.pivote = root;
        builder.ground = ground;
        builder.temporalPivote = temporal;
        builder.cubeTemplate = cubeTemplate;
        builder.CubeMass = 2.5f;
        // Counts cubes through the callback, separately from the builder's own total, so the two
        // can be compared. The lambda keeps a pointer to this object, which must stay where it was
        // built.
        builder.onCubeCreated = [this](SceneObject*) { ++created; };
    }

    // Resets before parsing, so a second call on the same scene acts as a rebuild.
    bool Build(const std::string& text, bool bonus = false) {
        builder.ResetEnvironment();
        return builder.OpenFileIO(text, bonus);
    }

    // The root's cubes still standing, in creation order (the ground left out).
    std::vector<SceneObject*> Cubes() const {
        std::vector<SceneObject*> out;
        // Destroyed cubes remain children of the root until the frame ends, so they are filtered
        // out here.
        for (SceneObject* c : root->children())
            if (c != ground && !c->isDestroying()) out.push_back(c);
        return out;
    }
};

}  // namespace

TEST(CubeBuilder, WorkedExampleNumberForNumber) {
    DesignScene d;
    ASSERT_TRUE(d.Build(kWorkedExample));
    const CubeBuilder& b = d.builder;

    EXPECT_EQ(b.UniversalOffset(), Vec3(1, 1, 1.5f));
    EXPECT_EQ(b.CantidadMaxima(), 3);
    EXPECT_EQ(d.created, 3);
    EXPECT_FLOAT_EQ(b.AlturaMinima(), -0.5f);

    const auto cubes = d.Cubes();
    ASSERT_EQ(cubes.size(), 3u);
    struct Leaf {
        Vec3 local;
        float scale;
        Color32 color;
        // The third leaf lies in a subdivided cell and is therefore not standing.
        bool standing;  // kinematic, no gravity: a cube of the main grid
    };
    const Leaf leaves[] = {
        {{-0.5f, -0.5f, 0}, 1, {255, 0, 0, 255}, true},
        {{0.5f, -0.5f, 0}, 1, {0, 0, 255, 255}, true},
        {{0.625f, 0.625f, 0.25f}, 0.25f, {255, 255, 0, 255}, false},
    };
    for (size_t i = 0; i < cubes.size(); ++i) {
        ExpectNear(cubes[i]->localPosition(), leaves[i].local, "leaf");
        EXPECT_EQ(cubes[i]->localScale(), Vec3(leaves[i].scale));
        EXPECT_EQ(ColorOf(cubes[i]), leaves[i].color);
        const RigidBody* body = cubes[i]->GetComponent<RigidBody>();
        EXPECT_EQ(body->isKinematic(), leaves[i].standing) << i;
        EXPECT_EQ(body->useGravity(), !leaves[i].standing) << i;
        EXPECT_EQ(body->mass(), 2.5f);
    }

    // The small cube at x 0.625 does not count: the bounds follow the two standing cubes.
    EXPECT_FLOAT_EQ(b.minX(), -0.5f);
    EXPECT_FLOAT_EQ(b.maxX(), 0.5f);
    EXPECT_FLOAT_EQ(b.minY(), 0);
    // Heights are measured after the lift, which is HeightCubes - lowest height + 1, here 0 + 0.5
    // + 1 = 1.5. The row at -0.5 thus stands at 1, while the lower bound stays at 0.
    EXPECT_FLOAT_EQ(b.maxY(), 1.0f);
    EXPECT_FLOAT_EQ(b.minZ(), 0);
    EXPECT_FLOAT_EQ(b.maxZ(), 0);
    // The scale is 31 / (largest extent + 1), the 1 being the width of a cube: 31 / (1 + 1) =
    // 15.5.
    EXPECT_FLOAT_EQ(b.h(), 15.5f);

    EXPECT_EQ(d.root->localScale(), Vec3(15.5f));
    // The lift of 1.5 is scaled and then lowered by half of what the scale adds: 15.5 * 1.5 -
    // (15.5 - 1) * 0.5 = 23.25 - 7.25 = 16.
    ExpectNear(d.root->localPosition(), {0, 16, 0}, "root");
    const Vec3 tilt = d.root->localEulerAngles();
    // Euler angles come back between 0 and 360, so a tilt of -5 reads as 355 until it is wrapped.
    EXPECT_NEAR(math::WrapAngle180(tilt.x), -5, 1e-3f);
    EXPECT_NEAR(math::WrapAngle180(tilt.y), 0, 1e-3f);
    EXPECT_NEAR(math::WrapAngle180(tilt.z), 0, 1e-3f);

    EXPECT_EQ(d.ground->parent(), d.root);
    ExpectNear(d.ground->lossyScale(), {31, 1, 31}, "ground scale", 1e-3f);
    // Attached where it stood, at the world origin, before the tilt.
    ExpectNear(d.ground->localPosition(), {0, -16 / 15.5f, 0}, "ground");
    // The ground keeps its world size under a scaled parent, so its local size is divided by the
    // root's scale: 31 / 15.5 = 2 across and 1 / 15.5 in height.
    ExpectNear(d.ground->localScale(), {2, 1 / 15.5f, 2}, "ground local scale");
}

TEST(CubeBuilder, BonusLevelsAreGold) {
    DesignScene d;
    ASSERT_TRUE(d.Build(kWorkedExample, true));
    const auto cubes = d.Cubes();
    ASSERT_EQ(cubes.size(), 3u);
    // Gold is the grey value of the colour put in red and green, with blue at 0. Pure red weighs
    // 0.299, so 255 gives 76; blue weighs 0.114 and gives 29; yellow has both red and green and
    // gives 226.
    EXPECT_EQ(ColorOf(cubes[0]), Color32(76, 76, 0, 255));
    EXPECT_EQ(ColorOf(cubes[1]), Color32(29, 29, 0, 255));
    EXPECT_EQ(ColorOf(cubes[2]), Color32(226, 226, 0, 255));
}

TEST(CubeBuilder, OnlyAMainRecord) {
    DesignScene d;
    d.builder.HeightCubes = 2;
    ASSERT_TRUE(d.Build("main;4,4,4;0;0,0,0"));
    EXPECT_EQ(d.builder.CantidadMaxima(), 0);
    // With no cube to lower it, the minimum keeps its starting value of 999. The bounds stay at 0,
    // so the scale is 31 / (0 + 1) = 31.
    EXPECT_EQ(d.builder.AlturaMinima(), 999);
    EXPECT_EQ(d.builder.h(), 31);
    EXPECT_EQ(d.builder.minY(), 0);
    EXPECT_EQ(d.builder.maxY(), 0);
    // Lifted to HeightCubes - 998, then fitted: 31 * y - 15.
    ExpectNear(d.root->localPosition(), {0, 31 * (2.0f - 998) - 15, 0}, "root");
}

TEST(CubeBuilder, EmptyRecordsAndTrailingBarsChangeNothing) {
    DesignScene plain, padded;
    ASSERT_TRUE(plain.Build(kWorkedExample));
    // Extra bars go before the first record, into the middle of the text and after the last
    // record. Two bars in a row enclose an empty record, which must be passed over without moving
    // anything.
    ASSERT_TRUE(padded.Build("||" + std::string(kWorkedExample).insert(19, "||") + "|"));
    const auto a = plain.Cubes(), b = padded.Cubes();
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i]->localPosition(), b[i]->localPosition());
    EXPECT_EQ(plain.root->localPosition(), padded.root->localPosition());
}

TEST(CubeBuilder, OnlyTheXDivisionMakesALeaf) {
    DesignScene d;
    // The second cube has the divisions 0,5,5: the zero in x makes it a full-size leaf whatever y
    // and z say. The closing record has an unknown kind and is ignored rather than refused.
    ASSERT_TRUE(d.Build("main;2,1,1;0;0,0,0|cube;0,0,0;9,9,9,255;0,0,0|cube;0,5,5;9,9,9,255;1,0,0|skip;me"));
    EXPECT_EQ(d.builder.CantidadMaxima(), 2);
    for (SceneObject* c : d.Cubes()) EXPECT_EQ(c->localScale(), Vec3(1));
}

TEST(CubeBuilder, EmptySubdividedCellStillRecentres) {
    DesignScene d;
    // The cell at (3,3,3) is opened and closed with no cube in it, yet it counts as used. The used
    // cells then run from 0 to 3 and fill the grid, so the offset is 0 and the cube in cell 0 sits
    // at 0 - (4 - 1) / 2 = -1.5.
    ASSERT_TRUE(d.Build("main;4,4,4;0;0,0,0|cube;0,0,0;9,9,9,255;0,0,0|cube;2,2,2;0,0,0,0;3,3,3|child_end"));
    EXPECT_EQ(d.builder.CantidadMaxima(), 1);
    EXPECT_EQ(d.builder.UniversalOffset(), Vec3(0));
    ExpectNear(d.Cubes()[0]->localPosition(), {-1.5f, -1.5f, -1.5f}, "cube");
}

TEST(CubeBuilder, PositiveHeightKeepsZeroInsideTheBounds) {
    DesignScene d;
    d.builder.HeightCubes = 3;
    ASSERT_TRUE(d.Build("main;3,3,1;0;0,0,0|cube;0,0,0;9,9,9,255;0,0,0|cube;0,0,0;9,9,9,255;2,2,0"));
    const auto cubes = d.Cubes();
    EXPECT_FLOAT_EQ(d.builder.AlturaMinima(), -1);
    EXPECT_FLOAT_EQ(d.builder.minY(), 0);
    // The lift is 3 + 1 + 1 = 5, so rows at -1 and 1 rise to 4 and 6. The lower bound remains 0
    // instead of 4, which makes the extent 6 and the scale 31 / 7.
    EXPECT_FLOAT_EQ(d.builder.maxY(), 6);  // the lowest row at 3 + 1, the highest two above it
    EXPECT_FLOAT_EQ(d.builder.minZ(), -1);  // z is centred with the x count too
    EXPECT_FLOAT_EQ(d.builder.h(), 31.0f / 7);
    const float h = 31.0f / 7;
    ExpectNear(d.root->localPosition(), {0, h * 5 - (h - 1) * 0.5f, 0}, "root");
}

TEST(CubeBuilder, BoundsAndStillnessFollowTheCurrentNodesSons) {
    // The leaf at (1,0,0) is replaced in the tree by a subdivided cell: it stays a cube, counts,
    // but neither widens the bounds nor stands still.
    DesignScene replaced;
    // The cell (1,0,0) is given twice, first as a leaf and then as a subdivided cell with one cube
    // inside. That makes three cubes: two leaves of the main grid and the inner one.
    ASSERT_TRUE(replaced.Build("main;2,1,1;0;0,0,0|cube;0,0,0;9,9,9,255;0,0,0|cube;0,0,0;9,9,9,255;1,0,0|"
                               "cube;2,2,2;0,0,0,0;1,0,0|cube;0,0,0;9,9,9,255;0,0,0|child_end"));
    auto cubes = replaced.Cubes();
    ASSERT_EQ(cubes.size(), 3u);
    EXPECT_TRUE(cubes[0]->GetComponent<RigidBody>()->isKinematic());
    EXPECT_FALSE(cubes[1]->GetComponent<RigidBody>()->isKinematic());
    // The replaced leaf stands at x 0.5 and would have raised this bound. Without it the bound
    // keeps its starting value of 0.
    EXPECT_FLOAT_EQ(replaced.builder.maxX(), 0);
    EXPECT_FLOAT_EQ(replaced.builder.minX(), -0.5f);

    // An unclosed subdivided cell is the current node at the end: its cubes are the ones measured.
    DesignScene open;
    // With no child_end, the parser is still inside the subdivided cell when the text ends. The
    // roles are swapped as a result: the main grid's cube is loose and the inner one is kinematic.
    ASSERT_TRUE(open.Build("main;2,1,1;0;0,0,0|cube;0,0,0;9,9,9,255;0,0,0|cube;2,2,2;0,0,0,0;1,0,0|"
                           "cube;0,0,0;9,9,9,255;1,1,1"));
    cubes = open.Cubes();
    ASSERT_EQ(cubes.size(), 2u);
    EXPECT_FALSE(cubes[0]->GetComponent<RigidBody>()->isKinematic());
    EXPECT_TRUE(cubes[1]->GetComponent<RigidBody>()->isKinematic());
}

TEST(CubeBuilder, RebuildDestroysTheOldCubesAndEmptiesTheKnockedHolder) {
    DesignScene d;
    ASSERT_TRUE(d.Build(kWorkedExample));
    // Stands in for a cube knocked off during play, so that the rebuild has something to clear
    // from the holder.
    d.scene.CreateObject("Loose", d.temporal);
    ASSERT_TRUE(d.Build("main;1,1,1;0;0,0,0|cube;0,0,0;1,2,3,255;0,0,0"));
    EXPECT_EQ(d.builder.CantidadMaxima(), 1);
    // Three old cubes, the new one and the ground. The old ones are marked for destruction but
    // still attached, so the child count cannot be used as the cube count right after a rebuild.
    EXPECT_EQ(d.root->childCount(), 5);  // the old cubes go at the end of the frame
    // One step ends the frame and carries out the pending destruction in both the root and the
    // holder.
    d.engine.Step(0.02f);
    EXPECT_EQ(d.root->childCount(), 2);  // one cube and the ground
    EXPECT_EQ(d.temporal->childCount(), 0);
    EXPECT_EQ(d.ground->parent(), d.root);
}

TEST(CubeBuilder, MalformedRecordStopsTheBuildAndKeepsWhatWasMade) {
    // Two good records that make one cube. A bad record placed straight after them is number 3, as
    // counting starts at 1.
    const std::string head = "main;4,4,4;0;0,0,0|cube;0,0,0;255,0,0,255;0,0,0|";
    struct Case {
        std::string text;
        int made;
        int record;
    };
    const Case cases[] = {
        {head + "cube;0,0,0;255,0,0,255", 1, 3},                       // missing field
        {head + "cube;0,0,0;255,0,0,255;1,a,0", 1, 3},                 // number that does not parse
        {head + "cube;0,0,0;255,0,0;1,0,0", 1, 3},                     // colour channel missing
        {head + "cube;0,0,0;255,300,0,255;1,0,0", 1, 3},               // colour channel out of range
        {head + "cube;0,0,0;255,0,0,255;4,0,0", 1, 3},                 // cell outside the main grid
        {head + "cube;0,0,0;255,0,0,255;0,-1,0", 1, 3},                // negative cell
        {head + "cube;2,2,2;0,0,0,0;1,1,1|cube;0,0,0;1,1,1,255;0,0,0|cube;0,0,0;1,1,1,255;0,2,0", 2, 5},
        {head + "child_end|cube;0,0,0;255,0,0,255;1,0,0", 1, 4},       // cube after the main grid was closed
        {"cube;0,0,0;255,0,0,255;0,0,0|main;1,1,1;0;0,0,0", 0, 1},      // cube before main
        {"main;4,4;0;0,0,0|cube;0,0,0;255,0,0,255;0,0,0", 0, 1},        // bad grid size
        {head + "cube;-2,2,2;0,0,0,0;1,0,0", 1, 3},                     // negative division
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        DesignScene d;
        // Set up before the build so that it catches the builder's message. A bad text must log
        // exactly one line, which also shows that parsing stops at the first fault.
        LogCapture log;
        EXPECT_FALSE(d.Build(c.text));
        EXPECT_EQ(d.builder.CantidadMaxima(), c.made);
        EXPECT_EQ(static_cast<int>(d.Cubes().size()), c.made);
        ASSERT_EQ(log.Lines().size(), 1u);
        // The space after the number keeps record 1 from matching a message about record 10.
        EXPECT_NE(log.Lines()[0].find("record " + std::to_string(c.record) + " "), std::string::npos) << log.Lines()[0];
        // Neither lifted, fitted nor tilted; the ground waits detached at the origin.
        EXPECT_EQ(d.root->localPosition(), Vec3(0));
        EXPECT_EQ(d.root->localScale(), Vec3(1));
        EXPECT_EQ(d.root->localRotation(), math::Identity());
        EXPECT_EQ(d.ground->parent(), nullptr);
    }
}

TEST(CubeBuilder, LoadsPackagedDesigns) {
    EXPECT_EQ(CubeBuilder::LoadDesignText("Disenos/ejemplo"), std::string(kWorkedExample));
    // A name with no packaged text gives an empty optional, which callers must test before using
    // the text.
    EXPECT_FALSE(CubeBuilder::LoadDesignText("Disenos/Bonus[5]"));
}

// Feeds the same text to the level's builder and to the gallery preview, which must agree so that
// the album shows what will be played.
TEST(CubeBuilder, SameLayoutAsThePreview) {
    for (const char* name : {"corazon", "hongo", "casita"}) {
        SCOPED_TRACE(name);
        DesignScene d;
        const auto text = CubeBuilder::LoadDesignText(std::string("Disenos/") + name);
        ASSERT_TRUE(text);
        ASSERT_TRUE(d.Build(*text));

        SceneObject* previewCubes = d.scene.CreateObject("PivotCubes");
        auto* preview = d.scene.CreateObject("Preview")->AddComponent<FileGalleryCS>();
        // Both sides copy the same template, so a difference in scale can come only from the
        // layout.
        preview->cubeTemplate = d.cubeTemplate;
        preview->pivotCubes = previewCubes;
        ASSERT_TRUE(preview->OpenFileIO(*text, false));

        const auto cubes = d.Cubes();
        ASSERT_EQ(static_cast<int>(cubes.size()), previewCubes->childCount());
        EXPECT_EQ(static_cast<int>(cubes.size()), d.builder.CantidadMaxima());
        for (size_t i = 0; i < cubes.size(); ++i) {
            // Cubes are matched by creation order and compared exactly, without a tolerance. A
            // change in the order or the arithmetic of one side alone would therefore show up
            // here.
            EXPECT_EQ(cubes[i]->localPosition(), previewCubes->GetChild(i)->localPosition());
            EXPECT_EQ(cubes[i]->localScale(), previewCubes->GetChild(i)->localScale());
        }
        EXPECT_EQ(d.builder.h(), preview->h());
        EXPECT_EQ(d.root->localScale(), previewCubes->localScale());
        // About 31 units across its largest extent (cube centres, one cube wider).
        const Vec3 extent = (Vec3(d.builder.maxX(), d.builder.maxY(), d.builder.maxZ()) -
                             Vec3(d.builder.minX(), d.builder.minY(), d.builder.minZ()) + 1.0f) * d.builder.h();
        EXPECT_NEAR(std::max({extent.x, extent.y, extent.z}), 31, 1e-3f);
    }
}
