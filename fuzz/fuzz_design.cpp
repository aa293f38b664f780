// Arbitrary design texts through the level's cube builder and the preview turntable, headless.
// The first byte chooses gold cubes (bonus) and the lowest row's height; the rest is the text.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "core/Log.h"
#include "design/CubeBuilder.h"
#include "design/FileGalleryCS.h"
#include "engine/Engine.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"

using namespace vantor;

namespace {

struct World {
    Engine engine;
    Scene& scene = engine.scene();
    SceneObject* cube = nullptr;
    SceneObject* root = nullptr;
    CubeBuilder builder;
    FileGalleryCS* preview = nullptr;

    World() {
        Log::SetQuiet(true);
        engine.AddSystem(std::make_unique<PhysicsWorld>());
        SceneObject* templates = scene.CreateObject("Templates");
        cube = scene.CreateObject("Cube", templates);
        cube->AddComponent<MeshRenderer>(Mesh::Cube());
        cube->AddComponent<BoxCollider>();
        cube->AddComponent<RigidBody>();
        templates->SetActive(false);
        root = scene.CreateObject("Design");
        builder.pivote = root;
        builder.ground = scene.CreateObject("Ground", root);
        builder.temporalPivote = scene.CreateObject("Knocked");
        builder.cubeTemplate = cube;
        preview = scene.CreateObject("Preview")->AddComponent<FileGalleryCS>();
        preview->cubeTemplate = cube;
        preview->pivotCubes = scene.CreateObject("PivotCubes");
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static World* world = new World();
    if (size == 0) return 0;
    const bool bonus = data[0] & 1;
    world->builder.HeightCubes = static_cast<float>(data[0] >> 1) - 64.0f;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

    world->builder.ResetEnvironment();
    world->builder.OpenFileIO(text, bonus);
    world->preview->ClearCubes();
    world->preview->OpenFileIO(text, bonus);
    // One frame: the previous build's cubes go, physics steps the new ones.
    world->engine.Step(0.02f);
    return 0;
}
