// The render system: in the engine's Render phase it draws every active camera (render-texture
// cameras first, then screen cameras, each in increasing depth) and then the overlays.
//
// Drawing a camera: every MeshRenderer that is enabled, on an active object of this engine's
// scene and in the camera's culling mask is grouped by (mesh, material) into one batch; each
// batch is one instanced draw call (queues: background, geometry, transparent). Renderers that
// stand on their parent are drawn from their parent's standing batch instead (MeshRenderer.h):
// one draw with the parent's world matrix, its instances kept from frame to frame, so standing
// renderers cost nothing per frame. Building the batches is allocation-free once the buffers
// have grown to the scene's size.
//
// Without a GL context (headless runs, tests) the same batches are built and counted but
// nothing is drawn: the null backend.
//
// Overlays (the user interface) draw after the 3D pass of the screen cameras, in increasing
// `order`, into the screen's framebuffer with its viewport set; they run in headless runs too
// (with hasGL false) so their own bookkeeping stays the same. The window is swapped by the
// frame loop after the engine's step, so a screenshot taken then holds the 3D scene and overlays.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/Color.h"
#include "core/Math.h"
#include "engine/Engine.h"
#include "engine/render/MeshRenderer.h"

namespace vantor {

class Camera;
class Window;

struct RenderBatch {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    std::vector<InstanceData> instances;
    int idleFrames = 0;
};

// One instanced draw as the backend sees it.
struct DrawItem {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    const InstanceData* instances = nullptr;
    uint32_t count = 0;
    // A standing batch: instances in the parent's space, kept by the backend under `standingId`
    // and sent again only when `standingVersion` changes. 0 for a batch built this frame.
    uint64_t standingId = 0, standingVersion = 0;
    Mat4 parentWorld{1};
};

struct OverlayContext {
    int width = 0, height = 0;  // the screen in pixels
    bool hasGL = false;
};

struct RenderStats {
    int drawCalls = 0;  // of the 3D passes
    int instances = 0;
    int cameras = 0;
};

class RenderBackend;

class RenderSystem : public EngineSystem {
public:
    // Draws with GL when the window has a context, else runs the null backend.
    explicit RenderSystem(Window* window = nullptr);
    ~RenderSystem() override;

    static RenderSystem* Current();  // of the current engine, or null

    void Render() override;

    bool hasGL() const;
    // Draw calls of the last frame's 3D passes (overlays not included).
    int drawCallsLastFrame() const { return last_.drawCalls; }
    const RenderStats& lastFrame() const { return last_; }
    uint64_t framesRendered() const { return frames_; }

    // Simple lighting: one directional light (the direction the light travels) plus ambient.
    Vec3 lightDirection = glm::normalize(Vec3(0.4f, -0.8f, 0.45f));
    Color lightColor{0.75f, 0.75f, 0.72f, 1};
    Color ambientColor{0.45f, 0.45f, 0.5f, 1};

    using OverlayFn = std::function<void(const OverlayContext&)>;
    int AddOverlay(OverlayFn fn, int order = 0);
    void RemoveOverlay(int id);

    // Groups the renderers the camera sees into batches (public for tests and benchmarks).
    // Returns the number of draws.
    int BuildBatches(const Camera& camera);
    const std::vector<RenderBatch>& batches() const { return batches_; }
    // Indices of the non-empty batches in drawing order after BuildBatches.
    const std::vector<uint32_t>& drawOrder() const { return order_; }
    // Every draw of the camera after BuildBatches (the batches above and the standing ones), in
    // drawing order.
    const std::vector<DrawItem>& draws() const { return draws_; }

private:
    void DrawCamera(Camera& camera, bool toScreen);

    std::unique_ptr<RenderBackend> backend_;
    std::vector<RenderBatch> batches_;
    std::vector<uint32_t> order_;
    std::vector<DrawItem> draws_;
    std::vector<Camera*> cameras_;
    struct Overlay {
        int id, order;
        OverlayFn fn;
    };
    std::vector<Overlay> overlays_;
    int nextOverlay_ = 1;
    RenderStats current_, last_;
    uint64_t frames_ = 0;
};

// The drawing half of the render system: GL or null.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual bool hasGL() const = 0;
    // Binds the camera's target, sets the viewport and clears as the camera says.
    virtual void BeginCamera(const Camera& camera, bool toScreen) = 0;
    // Draws the items in order; returns the draw calls made.
    virtual int DrawBatches(const Camera& camera, const RenderSystem& system, const std::vector<DrawItem>& draws) = 0;
    // Sets up the screen for the overlays (clearing it when no camera drew there) and returns its size.
    virtual OverlayContext BeginOverlays(bool screenDrawn) = 0;
};

std::unique_ptr<RenderBackend> MakeGLBackend(Window& window);

}  // namespace vantor
