// Camera projection: world -> screen -> world round trips, screen orientation and depth.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

using namespace vantor;

namespace {

// The tolerance is absolute and applies to each component separately, so callers scale it to the
// size of the values compared. EXPECT checks do not stop the test, so one bad pose still lets the
// remaining combinations run.
void ExpectNear(const Vec3& a, const Vec3& b, float tol) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// Angles are in degrees, both in euler and in fov.
struct CameraPose {
    Vec3 position;
    Vec3 euler;
    float fov;
};

}  // namespace

TEST(Camera, WorldToScreenAndBackAtTheSameDepth) {
    Engine engine;
    SceneObject* o = engine.scene().CreateObject("Camera");
    Camera* cam = o->AddComponent<Camera>();
    const CameraPose poses[] = {
        {{0, 0, 0}, {0, 0, 0}, 60},
        {{0, 5, -20}, {15, 0, 0}, 60},
        {{3, -2, 7}, {-20, 135, 10}, 35},
    };
    // Here z is the depth along the camera's view and stays positive, because the tolerances below
    // are multiplied by it.
    const Vec3 points[] = {{0, 0, 10}, {4, -3, 25}, {-7, 6, 60}, {0.5f, 0.25f, 1}, {-40, 20, 300}};
    const Vec2i sizes[] = {{540, 960}, {1920, 1080}};
    for (const Vec2i& size : sizes) {
        // The size is set through a static call, not on the camera, so it must be in place before
        // any projection.
        Screen::SetSize(size.x, size.y);
        for (const CameraPose& pose : poses) {
            o->SetPosition(pose.position);
            o->SetRotation(math::Euler(pose.euler));
            cam->fieldOfView = pose.fov;
            for (const Vec3& local : points) {
                // Points are placed in front of the camera, in its own frame.
                const Vec3 world = o->position() + o->rotation() * local;
                const Vec3 screen = cam->WorldToScreenPoint(world);
                // Screen z carries the view depth in world units. The allowed error grows with it:
                // 0.001 at depth 1, 0.3 at depth 300.
                EXPECT_NEAR(screen.z, local.z, 1e-3f * local.z);
                // The fixed 1e-4 keeps a floor under the scaled part: 0.0002 at depth 1, about
                // 0.03 at depth 300.
                ExpectNear(cam->ScreenToWorldPoint(screen), world, 1e-4f * local.z + 1e-4f);
            }
        }
    }
}

TEST(Camera, ScreenOriginIsBottomLeftWithXRightAndYUp) {
    Engine engine;
    Screen::SetSize(800, 600);
    SceneObject* o = engine.scene().CreateObject("Camera");
    Camera* cam = o->AddComponent<Camera>();
    o->SetPosition(Vec3(0, 0, -10));
    ExpectNear(cam->WorldToScreenPoint(Vec3(0, 0, 0)), Vec3(400, 300, 10), 1e-3f);  // straight ahead: the centre
    const Vec3 right = cam->WorldToScreenPoint(Vec3(2, 0, 0));
    const Vec3 up = cam->WorldToScreenPoint(Vec3(0, 2, 0));
    EXPECT_GT(right.x, 400);
    EXPECT_NEAR(right.y, 300, 1e-3f);
    EXPECT_GT(up.y, 300);
    EXPECT_NEAR(up.x, 400, 1e-3f);
    // The top edge of the view at a 60 degree field: half-height tan(30) x depth.
    const Vec3 top = cam->ScreenToWorldPoint(Vec3(400, 600, 10));
    // With the camera at y = 0 this is about 5.77. The test never sets fieldOfView, so it also
    // pins the default to 60 degrees, measured vertically.
    EXPECT_NEAR(top.y, 10 * std::tan(30 * math::kDeg2Rad), 1e-4f);
    // A camera turned to look along +x sees +z on its left.
    o->SetRotation(math::Euler(0, 90, 0));
    EXPECT_LT(cam->WorldToScreenPoint(Vec3(0, 0, 5)).x, 400);
}

TEST(Camera, MainPrefersTheTaggedCamera) {
    Engine engine;
    SceneObject* a = engine.scene().CreateObject("A");
    Camera* first = a->AddComponent<Camera>();
    // With no tagged camera present, an untagged one is returned.
    EXPECT_EQ(Camera::main(), first);
    SceneObject* b = engine.scene().CreateObject("B");
    b->SetTag("MainCamera");
    Camera* tagged = b->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), tagged);
    b->SetActive(false);
    // Deactivating the object is enough to drop its camera from the choice, tag or not.
    EXPECT_EQ(Camera::main(), first);
    a->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}
