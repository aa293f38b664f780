// Batching of renderers into instanced draws (null backend), and real drawing through an
// offscreen GL context into a render texture.
#include <gtest/gtest.h>

#include <cstdlib>


#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Halo.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Window.h"
#include "OffscreenGL.h"

using namespace vantor;

namespace {

// A scene to render without a window: the system is built with no Window, so tests read its
// batches and counts instead of pixels. Members are initialised in the order they stand, and
// engine has to come first because the initialiser of render calls it.
struct Stage {
    Engine engine;
    RenderSystem* render = engine.AddSystem(std::make_unique<RenderSystem>());
    Camera* camera = nullptr;
    Stage() {
        SceneObject* c = engine.scene().CreateObject("Camera");
        c->SetPosition(Vec3(0, 0, -10));
        camera = c->AddComponent<Camera>();
    }
    // Puts each renderer on a new root object, so two calls with the same mesh and material differ
    // only in their place and can still end up in one batch.
    MeshRenderer* Add(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> mat, const Vec3& pos = Vec3(0)) {
        SceneObject* o = engine.scene().CreateObject("R");
        o->SetPosition(pos);
        return o->AddComponent<MeshRenderer>(std::move(mesh), std::move(mat));
    }
};

}  // namespace

// A batch is keyed by mesh and material together. Mesh::Cube() is called again for each object, so
// one draw for 4096 cubes also needs the results of those calls to count as the same mesh.
TEST(RenderSystem, OneDrawPerMeshAndMaterial) {
    auto red = Material::Make("Red", ShaderKind::Lit, Color::red());
    auto glass = Material::Make("Glass", ShaderKind::Transparent);
    const struct {
        const char* name;
        int cubesRed, cubesGlass, spheresRed;
        // Expected number of mesh and material pairs in use: 4000 red cubes and 96 red spheres
        // share a material but not a mesh, which gives 2.
        int draws;
    } cases[] = {
        {"4096 cubes, one material", 4096, 0, 0, 1},
        {"two materials", 2000, 2096, 0, 2},
        {"two meshes", 4000, 0, 96, 2},
        {"nothing", 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        Stage s;
        // Fills a 64 by 64 grid: with integer division, cube 4095 lands at (63, 63, 0).
        for (int i = 0; i < c.cubesRed; ++i) s.Add(Mesh::Cube(), red, Vec3(i % 64, i / 64, 0));
        for (int i = 0; i < c.cubesGlass; ++i) s.Add(Mesh::Cube(), glass);
        for (int i = 0; i < c.spheresRed; ++i) s.Add(Mesh::Sphere(), red);
        s.engine.Step(1.0f / 60);
        EXPECT_EQ(s.render->drawCallsLastFrame(), c.draws) << c.name;
        EXPECT_EQ(s.render->lastFrame().instances, c.cubesRed + c.cubesGlass + c.spheresRed) << c.name;
        if (c.cubesGlass) {
            // Transparent surfaces draw after opaque ones.
            const auto& order = s.render->drawOrder();
            // drawOrder() holds indices into batches(), so its last entry names the batch drawn
            // last; the check goes through it rather than reading the last batch of the list.
            EXPECT_EQ(s.render->batches()[order.back()].material, glass.get()) << c.name;
        }
    }
}

TEST(RenderSystem, DrawsOnlyWhatIsEnabledActiveAndInTheCullingMask) {
    Stage s;
    auto mat = Material::Make("M", ShaderKind::Lit);
    MeshRenderer* a = s.Add(Mesh::Cube(), mat);
    MeshRenderer* b = s.Add(Mesh::Cube(), mat);
    MeshRenderer* c = s.Add(Mesh::Cube(), mat);
    // The halo sits on a child object and brings something of its own to draw, so once shown it
    // counts as a fourth instance and as a second draw beside the cubes' batch.
    SceneObject* halo = Halo::Attach(c->gameObject());
    ASSERT_NE(halo, nullptr);
    c->gameObject()->SetLayer(5);
    // Each count runs a whole frame, which also carries out a pending Destroy at its end. The
    // counts below build on each other and cannot be reordered.
    auto instances = [&] {
        s.engine.Step(1.0f / 60);
        return s.render->lastFrame().instances;
    };
    EXPECT_EQ(instances(), 3);  // the halo starts hidden
    halo->SetActive(true);
    EXPECT_EQ(instances(), 4);
    EXPECT_EQ(s.render->drawCallsLastFrame(), 2);
    // From 4: switching off the renderer of a leaves 3, deactivating the whole object of b leaves
    // 2, and masking out layer 5 hides c, so that the halo alone remains.
    a->SetEnabled(false);
    EXPECT_EQ(instances(), 3);
    b->gameObject()->SetActive(false);
    EXPECT_EQ(instances(), 2);
    s.camera->cullingMask = ~(1u << 5);
    EXPECT_EQ(instances(), 1);  // the halo child is on the default layer
    s.engine.scene().Destroy(halo);
    EXPECT_EQ(instances(), 1);   // drawn in the frame of its destruction
    EXPECT_EQ(instances(), 0);
    // The layer of a is still let through by the mask, so enabling it is enough to bring it back.
    a->SetEnabled(true);
    EXPECT_EQ(instances(), 1);
}

TEST(RenderSystem, InstanceColourIsMaterialTimesRendererColour) {
    Stage s;
    MeshRenderer* r = s.Add(Mesh::Cube(), Material::Make("Half", ShaderKind::Unlit, Color(0.5f, 1, 1, 1)));
    Colorable* colorable = r;
    // Colours multiply channel by channel: (0.5, 1, 1, 1) times (1, 0.5, 0, 0.25) gives (0.5, 0.5,
    // 0, 0.25). Setting it through Colorable shows that a caller needs no knowledge of the
    // renderer's type.
    colorable->SetColor(Color(1, 0.5f, 0, 0.25f));
    // Builds the batches directly, without stepping the engine; drawOrder()[0] then leads to the
    // batch of the single cube.
    s.render->BuildBatches(*s.camera);
    const InstanceData& d = s.render->batches()[s.render->drawOrder()[0]].instances[0];
    EXPECT_FLOAT_EQ(d.color[0], 0.5f);
    EXPECT_FLOAT_EQ(d.color[1], 0.5f);
    EXPECT_FLOAT_EQ(d.color[2], 0.0f);
    EXPECT_FLOAT_EQ(d.color[3], 0.25f);
    // The matrix is stored by columns, so element 12 is the x of the translation, 0 for an object
    // at the origin.
    EXPECT_FLOAT_EQ(d.model[12], 0.0f);
}

TEST(RenderSystem, OverlaysRunAfterTheScenePassInOrder) {
    Stage s;
    std::vector<int> calls;
    // Registered first but with order 10, so it has to run after the one below, which takes the
    // default order. Going by registration would give {2, 1}.
    s.render->AddOverlay([&](const OverlayContext&) { calls.push_back(2); }, 10);
    const int id = s.render->AddOverlay([&](const OverlayContext& ctx) {
        // Stage gives the system no window, so overlays are still called but are told that there
        // is no GL to draw with.
        EXPECT_FALSE(ctx.hasGL);
        calls.push_back(1);
    });
    s.engine.Step(1.0f / 60);
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    s.render->RemoveOverlay(id);
    s.engine.Step(1.0f / 60);
    // The list is not cleared in between: the second frame adds just the 2 of the overlay that is
    // left.
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 2}));
}

TEST(RenderSystem, OffscreenGLDrawsInstancedCubesIntoARenderTexture) {
    Window window;
    // OpenOffscreen returns a reason when it cannot provide a context and an empty string on
    // success, so a machine without one skips the test instead of failing it.
    if (const std::string skip = rendertest::OpenOffscreen(window, 64, 64); !skip.empty()) GTEST_SKIP() << skip;
    {
        // The inner block ends the engine, its render system and the render texture before
        // window.Close(), while the GL context that their objects belong to is still there.
        Engine engine;
        RenderSystem* render = engine.AddSystem(std::make_unique<RenderSystem>(&window));
        ASSERT_TRUE(render->hasGL());
        SceneObject* camObj = engine.scene().CreateObject("Camera");
        camObj->SetPosition(Vec3(0, 0, -10));
        Camera* cam = camObj->AddComponent<Camera>();
        cam->backgroundColor = Color::black();
        // 96 by 64 differs from the 64 by 64 window, so the width check below fails if the
        // window's pixels are read instead of the texture's.
        auto target = std::make_shared<RenderTexture>(96, 64);
        cam->targetTexture = target;
        auto unlit = Material::Make("Flat", ShaderKind::Unlit);
        // A red column on the left of the picture and a blue one on the right, 64 cubes each.
        for (int i = 0; i < 128; ++i) {
            SceneObject* o = engine.scene().CreateObject("Cube");
            // In a column y runs from -1.6 for the first cube to 63 * 0.05 - 1.6 = 1.55 for the
            // last, so both columns cover y 0, where the pixels are sampled.
            o->SetPosition(Vec3(i < 64 ? -2.0f : 2.0f, (i % 64) * 0.05f - 1.6f, 0));
            // The colour belongs to the renderer and not to the material, which is why red and
            // blue cubes still fit in one draw.
            o->AddComponent<MeshRenderer>(Mesh::Cube(), unlit, i < 64 ? Color::red() : Color(0, 0, 1, 1));
        }
        engine.Step(1.0f / 60);
        EXPECT_EQ(render->drawCallsLastFrame(), 1);
        Texture shot;
        ASSERT_TRUE(target->ReadPixels(shot));
        ASSERT_EQ(shot.width(), 96);
        // The camera maps world points to pixels of its target, so the results can index the
        // picture directly.
        const Vec3 left = cam->WorldToScreenPoint(Vec3(-2, 0, 0));
        const Vec3 right = cam->WorldToScreenPoint(Vec3(2, 0, 0));
        EXPECT_EQ(shot.GetPixel32(static_cast<int>(left.x), static_cast<int>(left.y)), Color32(255, 0, 0, 255));
        EXPECT_EQ(shot.GetPixel32(static_cast<int>(right.x), static_cast<int>(right.y)), Color32(0, 0, 255, 255));
        // Column 48 is the middle of 96, and row 60 of 64 is near the top because row 0 is the
        // bottom.
        EXPECT_EQ(shot.GetPixel32(48, 60), Color32(0, 0, 0, 255));  // background above the gap
    }
    window.Close();
}

TEST(RenderSystem, SpritesOfOneTextureShareADrawAndTakeTheirPixelSize) {
    Stage s;
    auto tex = std::make_shared<Texture>(200, 50);
    auto other = std::make_shared<Texture>(8, 8);
    std::vector<SpriteRenderer*> sprites;
    // Each renderer gets its own Sprite of the same texture, so a single draw shows that batches
    // go by texture and not by sprite object.
    for (int i = 0; i < 3; ++i) {
        SceneObject* o = s.engine.scene().CreateObject("Sprite");
        o->SetPosition(Vec3(i, 0, 0));
        sprites.push_back(o->AddComponent<SpriteRenderer>());
        sprites.back()->SetSprite(Sprite::Create(tex));
    }
    SceneObject* empty = s.engine.scene().CreateObject("Empty");
    // Has no sprite yet, so it must add neither an instance nor a draw.
    SpriteRenderer* none = empty->AddComponent<SpriteRenderer>();
    s.engine.Step(1.0f / 60);
    EXPECT_EQ(s.render->drawCallsLastFrame(), 1);
    EXPECT_EQ(s.render->lastFrame().instances, 3);
    const InstanceData& d = s.render->batches()[s.render->drawOrder()[0]].instances[0];
    // Elements 0 and 5 are the x and y scale of an unrotated matrix; the height of 50 pixels gives
    // 0.5.
    EXPECT_FLOAT_EQ(d.model[0], 2.0f);   // 200 pixels at 100 per unit
    EXPECT_FLOAT_EQ(d.model[5], 0.5f);
    // Two sprites of tex remain and one of other joins them: 3 instances again, but from 2
    // textures and so in 2 draws.
    none->SetSprite(Sprite::Create(other));
    sprites[0]->SetEnabled(false);
    s.engine.Step(1.0f / 60);
    EXPECT_EQ(s.render->drawCallsLastFrame(), 2);
    EXPECT_EQ(s.render->lastFrame().instances, 3);
}

// Renderers standing on a parent are drawn from one kept batch with the parent's matrix: the
// parent turning changes no instance; a cube that moves, changes layer or goes leaves the batch
// and is drawn on its own (or not at all); a colour change is made in place.
TEST(RenderSystem, StandingRenderersAreDrawnWithTheirParentUntilOneMoves) {
    Stage s;
    // Half alpha, to see below that the material's colour is already multiplied into the kept
    // instances.
    auto mat = Material::Make("M", ShaderKind::Lit, Color(1, 1, 1, 0.5f));
    SceneObject* root = s.engine.scene().CreateObject("Root");
    root->SetLocalPosition({0, 1, 0});
    std::vector<MeshRenderer*> cubes;
    for (int i = 0; i < 100; ++i) {
        SceneObject* o = s.engine.scene().CreateObject("Cube", root);
        // Ten rows of ten. The positions are whole numbers, which lets find() compare floats
        // exactly.
        o->SetLocalPosition(Vec3(i % 10, i / 10, 0));
        cubes.push_back(o->AddComponent<MeshRenderer>(Mesh::Cube(), mat));
        cubes.back()->standsOnParent = true;
    }
    MeshRenderer* own = s.Add(Mesh::Cube(), mat);
    own->standsOnParent = true;  // no parent: drawn on its own
    // Steps one frame and returns the standing draw, recognised by a non-zero standingId, or null
    // if there is none. The pointer leads into the draw list of that frame, so d is fetched again
    // after a step and not used across one.
    const auto frame = [&] {
        s.engine.Step(1.0f / 60);
        const DrawItem* standing = nullptr;
        for (const DrawItem& d : s.render->draws())
            if (d.standingId) standing = &d;
        return standing;
    };
    const DrawItem* d = frame();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->count, 100u);
    // 100 standing cubes in one draw, and own in another.
    EXPECT_EQ(s.render->lastFrame().instances, 101);
    EXPECT_EQ(s.render->drawCallsLastFrame(), 2);
    // Copied out as a value because d is replaced by the next frame.
    const uint64_t version = d->standingVersion;
    // Instances are in the parent's space: cube 15 at (5, 1, 0).
    const auto find = [](const DrawItem* item, float x, float y) -> const InstanceData* {
        for (uint32_t i = 0; i < item->count; ++i)
            if (item->instances[i].model[12] == x && item->instances[i].model[13] == y) return &item->instances[i];
        return nullptr;
    };
    ASSERT_NE(find(d, 5, 1), nullptr);
    EXPECT_FLOAT_EQ(find(d, 5, 1)->color[3], 0.5f);

    root->SetLocalRotation(math::Euler(0, 90, 0));
    d = frame();
    EXPECT_EQ(d->standingVersion, version);
    // Cube 15 stays at (5, 1, 0) in the batch. The parent's quarter turn maps that to (0, 1, -5),
    // and its own place at y 1 lifts it to (0, 2, -5).
    const Vec4 world = d->parentWorld * Vec4(5, 1, 0, 1);
    const Vec3 expected = cubes[15]->gameObject()->position();
    EXPECT_NEAR(world.x, expected.x, 1e-5f);
    EXPECT_NEAR(world.y, expected.y, 1e-5f);
    EXPECT_NEAR(world.z, expected.z, 1e-5f);

    cubes[5]->SetColor(Color::red());
    d = frame();
    // The version stands for the instance data, so a new colour must alter it even though the same
    // cubes stand.
    EXPECT_NE(d->standingVersion, version);
    int red = 0;
    // Red has green 0 while the other cubes keep green 1, so the sum counts the red ones.
    for (uint32_t i = 0; i < d->count; ++i) red += d->instances[i].color[1] == 0.0f;
    EXPECT_EQ(red, 1);

    // Moved on its parent, on another layer, disabled, destroyed, parent changed: each leaves.
    cubes[0]->gameObject()->SetLocalPosition({50, 0, 0});
    cubes[1]->gameObject()->SetLayer(7);
    cubes[2]->SetEnabled(false);
    s.engine.scene().Destroy(cubes[3]->gameObject());
    cubes[4]->gameObject()->SetParent(nullptr, true);
    d = frame();
    EXPECT_EQ(s.render->lastFrame().instances, 101 - 1);  // the destroyed one is drawn in its last frame
    d = frame();
    // Five of the 100 have left, so 95 stand. With own, the moved cube, the one on layer 7 and the
    // one taken off its parent, 99 are drawn.
    EXPECT_EQ(d->count, 95u);
    EXPECT_EQ(s.render->lastFrame().instances, 99);
    EXPECT_FALSE(cubes[0]->standing());
    // Drawn on its own at its world place: the root turned a quarter about y and stands at y 1.
    bool movedDrawn = false;
    // Cube 0 at local (50, 0, 0) comes to (0, 1, -50) after the turn and the lift, hence z + 50
    // close to 0. The tolerances cover rounding in the rotation.
    for (const InstanceData& i : s.render->batches()[s.render->drawOrder()[0]].instances)
        movedDrawn = movedDrawn || (std::abs(i.model[13] - 1) < 1e-4f && std::abs(i.model[14] + 50) < 1e-3f);
    EXPECT_TRUE(movedDrawn);
    // Hides layer 7, which takes out cube 1 alone: 99 - 1 = 98.
    s.camera->cullingMask = ~(1u << 7);
    frame();
    EXPECT_EQ(s.render->lastFrame().instances, 98);
    s.camera->cullingMask = ~0u;
    // Enabled again it stands again; the moved one stays on its own.
    cubes[2]->SetEnabled(true);
    d = frame();
    EXPECT_EQ(d->count, 96u);
    EXPECT_FALSE(cubes[0]->standing());
    // When the last one goes, so does the batch.
    s.engine.scene().Destroy(root);
    frame();
    EXPECT_EQ(frame(), nullptr);
    EXPECT_TRUE(MeshRenderer::StandingBatches().empty());
    EXPECT_EQ(s.render->lastFrame().instances, 2);  // the one without a parent and the one taken off
}

// The same cubes standing on a turned, scaled parent and drawn one by one make the same picture.
TEST(RenderSystem, OffscreenGLDrawsStandingCubesAsTheyWouldBeDrawnAlone) {
    Window window;
    if (const std::string skip = rendertest::OpenOffscreen(window, 64, 64); !skip.empty()) GTEST_SKIP() << skip;
    {
        // Draws the same scene with a fresh engine, on either path, into shot. It returns nothing
        // because ASSERT_TRUE leaves its function with a plain return.
        auto draw = [&](bool standing, Texture& shot) {
            Engine engine;
            RenderSystem* render = engine.AddSystem(std::make_unique<RenderSystem>(&window));
            SceneObject* camObj = engine.scene().CreateObject("Camera");
            camObj->SetPosition(Vec3(0, 2, -12));
            camObj->LookAt(Vec3(0, 0, 0));
            Camera* cam = camObj->AddComponent<Camera>();
            cam->backgroundColor = Color::black();
            auto target = std::make_shared<RenderTexture>(128, 96);
            cam->targetTexture = target;
            auto lit = Material::Make("Lit", ShaderKind::Lit);
            SceneObject* root = engine.scene().CreateObject("Root");
            root->SetLocalPosition({0.5f, -1, 0});
            root->SetLocalRotation(math::Euler(-5, 30, 10));
            root->SetLocalScale(Vec3(0.8f));
            for (int i = 0; i < 64; ++i) {
                SceneObject* o = engine.scene().CreateObject("Cube", root);
                // A block of 4 by 4 by 4, centred on x and z: cube 27 gets x 3 - 1.5, y 6 % 4 and
                // z 1 - 1.5, that is (1.5, 2, -0.5).
                o->SetLocalPosition(Vec3(i % 4 - 1.5f, (i / 4) % 4, i / 16 - 1.5f));
                o->SetLocalScale(Vec3(0.9f));
                // Red varies with the column and green with the depth, so an instance paired with
                // the wrong colour can change the picture.
                auto* r = o->AddComponent<MeshRenderer>(Mesh::Cube(), lit,
                                                        Color(0.2f + 0.2f * (i % 4), 0.3f + 0.15f * (i / 16), 0.6f, 1));
                r->standsOnParent = standing;
            }
            engine.Step(1.0f / 60);
            root->SetLocalRotation(math::Euler(-5, 40, 10));  // turned after the cubes stood
            // This second frame is the one compared: the cubes stood in the first, so a kept batch
            // now has to follow the new rotation through the parent's matrix.
            engine.Step(1.0f / 60);
            EXPECT_EQ(render->drawCallsLastFrame(), 1);
            // Shows that the two runs took different paths; otherwise equal pictures would prove
            // nothing.
            EXPECT_EQ(render->draws()[0].standingId != 0, standing);
            ASSERT_TRUE(target->ReadPixels(shot));
        };
        Texture alone, standing;
        draw(false, alone);
        draw(true, standing);
        ASSERT_EQ(alone.width(), standing.width());
        // lit counts pixels that are not background, so two black pictures cannot pass as equal.
        // differ counts those with a channel more than 2 steps apart, which leaves room for
        // rounding.
        int lit = 0, differ = 0;
        for (int y = 0; y < alone.height(); ++y)
            for (int x = 0; x < alone.width(); ++x) {
                const Color32 a = alone.GetPixel32(x, y), b = standing.GetPixel32(x, y);
                lit += a != Color32(0, 0, 0, 255);
                differ += std::abs(a.r - b.r) > 2 || std::abs(a.g - b.g) > 2 || std::abs(a.b - b.b) > 2;
            }
        EXPECT_GT(lit, 400);
        EXPECT_LE(differ, 4);  // at most a few edge pixels may round the other way
    }
    window.Close();
}
