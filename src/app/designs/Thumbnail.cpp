// vantor-designs thumbnail: draws a design's album picture with the game's own renderer into an
// offscreen target (no window or display needed) and saves it as a PNG with a transparent
// background, so the album's grey silhouette of a design not yet reached follows its outline.
//
// The pose is the album's: the design built by the preview turntable, seen from the front, the
// camera turned a little to its left side and raised a little, under the level's light as it
// falls from where the camera stands. The camera is placed so the design fills the picture.
// The picture is drawn at four times its size and averaged down, which smooths the cube edges.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/designs/Commands.h"
#include "core/Log.h"
#include "core/NumberFormat.h"
#include "design/FileGalleryCS.h"
#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/CubeFace.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"
#include "engine/scene/Scene.h"

namespace vantor::designs {
namespace {

constexpr int kDefaultSize = 256;
constexpr int kMinSize = 16, kMaxSize = 1024;
constexpr int kSupersample = 4;
// The album's pose: turned towards the design's left side, raised above its middle.
constexpr float kTurnDegrees = -28.0f;
constexpr float kRaiseDegrees = 16.0f;
constexpr float kFieldOfView = 30.0f;
// The share of the picture's half-width the design may take from its centre.
constexpr float kFill = 0.92f;
// The level's light and ambient, seen from its camera, which looks along +z.
const Vec3 kLevelLight(0.35f, -0.75f, 0.55f);
const Color kAmbient(0.50f, 0.48f, 0.55f, 1);

int Fail(const std::string& message) {
    std::fprintf(stderr, "%s\n", message.c_str());
    return 1;
}

constexpr const char* kUsage = "Usage: vantor-designs thumbnail DESIGN.txt -o NAME.png [--size N] [--turn DEG]";

struct Box {
    Vec3 min{1e30f}, max{-1e30f};
    void Add(const Vec3& p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
};

// Places the camera on the pose's direction so that the box's corners fill the picture, centred.
void FrameBox(SceneObject* cameraObject, const Box& box, float turnDegrees) {
    const float turn = glm::radians(turnDegrees), raise = glm::radians(kRaiseDegrees);
    const Vec3 back(std::sin(turn) * std::cos(raise), std::sin(raise), -std::cos(turn) * std::cos(raise));
    const Vec3 forward = -back;
    const Vec3 right = glm::normalize(glm::cross(Vec3(0, 1, 0), forward));
    const Vec3 up = glm::cross(forward, right);
    const float t = std::tan(glm::radians(kFieldOfView) * 0.5f);
    Vec3 aim = (box.min + box.max) * 0.5f;
    float distance = glm::length(box.max - box.min) / t + 1.0f;
    for (int pass = 0; pass < 8; ++pass) {
        const Vec3 eye = aim + back * distance;
        float lo[2] = {1e30f, 1e30f}, hi[2] = {-1e30f, -1e30f};
        for (int k = 0; k < 8; ++k) {
            const Vec3 corner((k & 1) ? box.max.x : box.min.x, (k & 2) ? box.max.y : box.min.y,
                              (k & 4) ? box.max.z : box.min.z);
            const Vec3 q = corner - eye;
            const float depth = std::max(glm::dot(q, forward), 1e-3f);
            const float sx = glm::dot(q, right) / (depth * t), sy = glm::dot(q, up) / (depth * t);
            lo[0] = std::min(lo[0], sx), hi[0] = std::max(hi[0], sx);
            lo[1] = std::min(lo[1], sy), hi[1] = std::max(hi[1], sy);
        }
        // Slide the aim so the projection is centred, and move in or out so it spans kFill.
        const float cx = (lo[0] + hi[0]) * 0.5f, cy = (lo[1] + hi[1]) * 0.5f;
        const float half = std::max(hi[0] - lo[0], hi[1] - lo[1]) * 0.5f;
        aim += (right * cx + up * cy) * distance * t;
        distance *= half / kFill;
    }
    cameraObject->SetPosition(aim + back * distance);
    cameraObject->SetRotation(math::LookRotation(forward, Vec3(0, 1, 0)));
}

// Averages each square of `factor` pixels, weighting colour by coverage so edges keep their hue.
void Downsample(const Texture& big, int factor, Texture& small) {
    small.Reinitialize(big.width() / factor, big.height() / factor);
    for (int y = 0; y < small.height(); ++y)
        for (int x = 0; x < small.width(); ++x) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int j = 0; j < factor; ++j)
                for (int i = 0; i < factor; ++i) {
                    const Color c = big.GetPixel(x * factor + i, y * factor + j);
                    r += c.r * c.a, g += c.g * c.a, b += c.b * c.a, a += c.a;
                }
            const float n = static_cast<float>(factor * factor);
            small.SetPixel(x, y, a > 0 ? Color(r / a, g / a, b / a, a / n) : Color(0, 0, 0, 0));
        }
}

int Thumbnail(const std::vector<std::string>& args) {
    std::string file, out;
    int size = kDefaultSize;
    float turn = kTurnDegrees;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            std::printf("%s\n"
                        "Draws the design's album picture with the game's renderer, offscreen, and saves it\n"
                        "as a PNG with a transparent background.\n"
                        "  -o NAME.png   the picture to write\n"
                        "  --size N      its width and height in pixels, %d to %d (default %d)\n"
                        "  --turn DEG    turn the camera about the design, from the front (default %g: the\n"
                        "                album's pose, a little to the design's left)\n",
                        kUsage, kMinSize, kMaxSize, kDefaultSize, static_cast<double>(kTurnDegrees));
            return 0;
        }
        if (a == "-o" || a == "--output") {
            if (i + 1 >= args.size()) return Fail("thumbnail: -o needs a file name");
            out = args[++i];
        } else if (a == "--size") {
            if (i + 1 >= args.size()) return Fail("thumbnail: --size needs a number");
            const std::string& v = args[++i];
            const auto n = NumberFormat::ParseInteger(v, kMinSize, kMaxSize);
            if (!n)
                return Fail("thumbnail: --size needs a whole number from " + std::to_string(kMinSize) + " to " +
                            std::to_string(kMaxSize) + ", not " + v);
            size = static_cast<int>(*n);
        } else if (a == "--turn") {
            if (i + 1 >= args.size()) return Fail("thumbnail: --turn needs degrees");
            const std::string& v = args[++i];
            const auto degrees = NumberFormat::ParseDecimal(v, -360, 360);
            if (!degrees) return Fail("thumbnail: --turn needs degrees from -360 to 360, not " + v);
            turn = static_cast<float>(*degrees);
        } else if (!a.empty() && a[0] == '-') {
            return Fail("thumbnail: unknown option " + a);
        } else if (file.empty()) {
            file = a;
        } else {
            return Fail("thumbnail: one design file at a time");
        }
    }
    if (file.empty() || out.empty()) return Fail(kUsage);
    std::ifstream in(file, std::ios::binary);
    if (!in) return Fail("thumbnail: cannot read " + file);
    std::stringstream text;
    text << in.rdbuf();

    Log::SetQuiet(true);
    Window window;
    WindowOptions wo;
    wo.mode = WindowMode::Offscreen;
    wo.width = wo.height = 16;
    wo.vsync = false;
    wo.resizable = false;
    wo.hidden = true;
    const bool gl = window.Open(wo) && window.hasGL();
    Log::SetQuiet(false);
    if (!gl) return Fail("thumbnail: no OpenGL context for offscreen drawing (it needs EGL and Mesa)");

    Engine engine;
    auto* render = engine.AddSystem(std::make_unique<RenderSystem>(&window));
    Scene& scene = engine.scene();
    SceneObject* templates = scene.CreateObject("Templates");
    templates->SetActive(false);
    SceneObject* cube = scene.CreateObject("Cubo", templates);
    auto material = Material::Make("Cubo", ShaderKind::Lit);
    material->mainTexture = MakeCubeFaceTexture();
    cube->AddComponent<MeshRenderer>(Mesh::Cube(), material);

    SceneObject* previewObject = scene.CreateObject("Preview");
    auto* preview = previewObject->AddComponent<FileGalleryCS>();
    preview->cubeTemplate = cube;
    preview->pivotCubes = scene.CreateObject("Cubes", previewObject);
    preview->pivotCamera = scene.CreateObject("CameraPivot", previewObject);
    {
        LogCapture capture;
        Log::SetQuiet(true);
        const bool ok = preview->OpenFileIO(text.str(), false);
        Log::SetQuiet(false);
        if (!ok) {
            for (const auto& line : capture.Lines()) std::fprintf(stderr, "%s\n", line.c_str());
            return Fail("thumbnail: " + file + " does not build");
        }
    }
    Box box;
    const float fit = preview->pivotCubes->localScale().x;
    for (SceneObject* c : preview->pivotCubes->children()) {
        const Vec3 half(c->localScale().x * fit * 0.5f);
        box.Add(c->position() - half);
        box.Add(c->position() + half);
    }
    if (preview->pivotCubes->childCount() == 0) return Fail("thumbnail: " + file + " has no cubes");

    SceneObject* cameraObject = scene.CreateObject("Camera", preview->pivotCamera);
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->fieldOfView = kFieldOfView;
    camera->nearClipPlane = 1.0f;
    camera->backgroundColor = Color(0, 0, 0, 0);
    auto target = std::make_shared<RenderTexture>(size * kSupersample, size * kSupersample);
    target->name = "Thumbnail";
    camera->targetTexture = target;
    FrameBox(cameraObject, box, turn);
    // The light keeps the angle it has to the level's camera.
    render->lightDirection = glm::normalize(math::AngleAxis(turn, Vec3(0, 1, 0)) * glm::normalize(kLevelLight));
    render->ambientColor = kAmbient;

    engine.Step(1.0f / 60.0f);
    Texture big;
    if (!target->ReadPixels(big)) return Fail("thumbnail: the offscreen picture could not be read back");
    Texture picture;
    Downsample(big, kSupersample, picture);
    if (!picture.SavePNG(out)) return Fail("thumbnail: cannot write " + out);
    return 0;
}

const DesignCommandRegistrar kThumbnail({"thumbnail", "thumbnail DESIGN.txt -o NAME.png [--size N] [--turn DEG]",
                                         "draw a design's album picture offscreen as a PNG", Thumbnail});

}  // namespace
}  // namespace vantor::designs
