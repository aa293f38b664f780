// Arbitrary design texts through the level's cube builder and the preview turntable, headless.
// The first byte chooses gold cubes (bonus) and the lowest row's height; the rest is the text.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "core/Log.h"
#include "design/CubeBuilder.h"
#include "design/FileGalleryCS.h"
#include "engine/Engine.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"

using namespace vantor;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::SetQuiet(true);
    return 0;
}

namespace {

// One engine for the whole run (a physics world is costly to make); each input builds its own
// scene objects in it and destroys them all at the end, so nothing carries over.
Engine& TheEngine() {
    static Engine* engine = [] {
        auto* e = new Engine();
        e->AddSystem(std::make_unique<PhysicsWorld>());
        return e;
    }();
    return *engine;
}

struct World {
    Engine& engine = TheEngine();
    Scene& scene = engine.scene();
    CubeBuilder builder;
    FileGalleryCS* preview = nullptr;

    World() {
        SceneObject* templates = scene.CreateObject("Templates");
        SceneObject* cube = scene.CreateObject("Cube", templates);
        cube->AddComponent<MeshRenderer>(Mesh::Cube());
        cube->AddComponent<BoxCollider>();
        cube->AddComponent<RigidBody>();
        templates->SetActive(false);
        builder.pivote = scene.CreateObject("Design");
        builder.ground = scene.CreateObject("Ground", builder.pivote);
        builder.temporalPivote = scene.CreateObject("Knocked");
        builder.cubeTemplate = cube;
        preview = scene.CreateObject("Preview")->AddComponent<FileGalleryCS>();
        preview->cubeTemplate = cube;
        preview->pivotCubes = scene.CreateObject("PivotCubes");
    }
    ~World() {
        for (SceneObject* root : std::vector<SceneObject*>(scene.roots())) scene.Destroy(root);
        engine.Step(0.0f);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    World world;
    const bool bonus = data[0] & 1;
    world.builder.HeightCubes = static_cast<float>(data[0] >> 1) - 64.0f;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

    world.builder.ResetEnvironment();
    world.builder.OpenFileIO(text, bonus);
    world.preview->OpenFileIO(text, bonus);
    // Physics steps the new cubes; then a rebuild over them, as a retry does.
    world.engine.Step(0.02f);
    world.builder.ResetEnvironment();
    world.builder.OpenFileIO(text, !bonus);
    world.engine.Step(0.02f);
    return 0;
}
