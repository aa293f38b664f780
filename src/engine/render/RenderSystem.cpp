/*
 * Turns the enabled renderers into a sorted list of instanced draws for each camera and hands it
 * to a GL or null backend. Render picks and orders the scene's cameras, and for each one
 * BuildBatches refills the shared draws_ list before the backend draws it; the overlays run last.
 * The batches, order and draw lists are reused between cameras and frames to save allocations, so
 * their contents describe only the latest build.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Window.h"
#include "engine/scene/Scene.h"

namespace vantor {

namespace {

// Builds and counts batches; draws nothing.
class NullBackend : public RenderBackend {
public:
    bool hasGL() const override { return false; }
    void BeginCamera(const Camera&, bool) override {}
    // Counts one call per item, so the statistics also work in headless runs.
    int DrawBatches(const Camera&, const RenderSystem&, const std::vector<DrawItem>& draws) override {
        return static_cast<int>(draws.size());
    }
    OverlayContext BeginOverlays(bool) override { return {Screen::width(), Screen::height(), false}; }
};

// Batches unused this many builds in a row are dropped.
constexpr int kIdleBuildsBeforeDrop = 600;

}  // namespace

RenderSystem::RenderSystem(Window* window) {
    if (window && window->hasGL()) backend_ = MakeGLBackend(*window);
    // Also covers a GL backend that could not be made, so backend_ is never null after
    // construction.
    if (!backend_) backend_ = std::make_unique<NullBackend>();
    batches_.reserve(32);
    order_.reserve(32);
    draws_.reserve(32);
    cameras_.reserve(8);
}

// Defined here because destroying backend_ needs the full RenderBackend type, which the header
// only declares ahead of this class.
RenderSystem::~RenderSystem() = default;

RenderSystem* RenderSystem::Current() {
    Engine* e = Engine::Current();
    return e ? e->GetSystem<RenderSystem>() : nullptr;
}

bool RenderSystem::hasGL() const { return backend_->hasGL(); }

int RenderSystem::AddOverlay(OverlayFn fn, int order) {
    const int id = nextOverlay_++;
    // upper_bound finds the place after all entries of equal order, so overlays with the same
    // order run in the order they were added. Adding 5 to {0, 5, 9} puts it between 5 and 9.
    auto at = std::upper_bound(overlays_.begin(), overlays_.end(), order,
                               [](int o, const Overlay& ov) { return o < ov.order; });
    overlays_.insert(at, Overlay{id, order, std::move(fn)});
    return id;
}

void RenderSystem::RemoveOverlay(int id) {
    std::erase_if(overlays_, [id](const Overlay& o) { return o.id == id; });
}

int RenderSystem::BuildBatches(const Camera& camera) {
    // Clearing keeps each batch's capacity and its index, which the renderers' batchHint relies
    // on.
    for (RenderBatch& b : batches_) b.instances.clear();
    const Scene* scene = camera.scene();
    const uint32_t mask = camera.cullingMask;
    const Material* fallback = Material::Default().get();
    const std::vector<MeshRenderer*>& loose = MeshRenderer::Active();
    // The list is live and JoinStanding shrinks it, so the size is read again on each pass and i
    // advances only when the renderer stays.
    for (size_t i = 0; i < loose.size();) {
        MeshRenderer* r = loose[i];
        // Taken out of this list: another renderer is at i now.
        if (r->standsOnParent && MeshRenderer::JoinStanding(r)) continue;
        ++i;
        const SceneObject* o = r->gameObject();
        const Mesh* mesh = r->mesh.get();
        if (!mesh || o->scene() != scene) continue;
        const int layer = o->layer();
        // The range test must come before the shift, since shifting a 32-bit value by a negative
        // count or by 32 and more is undefined. A mask of 5 shows layers 0 and 2 but not 1.
        if (layer < 0 || layer > 31 || !(mask & (1u << layer))) continue;
        const Material* mat = r->material ? r->material.get() : fallback;
        uint32_t bi = r->batchHint;
        // The hint is only a guess from an earlier build: the batch may have been dropped or the
        // renderer given another mesh or material, so it is checked and a linear search follows
        // when it fails.
        if (bi >= batches_.size() || batches_[bi].mesh != mesh || batches_[bi].material != mat) {
            bi = 0;
            while (bi < batches_.size() && (batches_[bi].mesh != mesh || batches_[bi].material != mat)) ++bi;
            if (bi == batches_.size()) {
                batches_.emplace_back();
                batches_.back().mesh = mesh;
                batches_.back().material = mat;
            }
            r->batchHint = bi;
        }
        InstanceData& d = batches_[bi].instances.emplace_back();
        const Mat4& world = o->localToWorldMatrix();
        if (r->meshScale == Vec3(1)) {
            std::memcpy(d.model, &world[0][0], sizeof d.model);
        } else {
            // The mesh scale goes on the right of the world matrix, so it acts on the vertices
            // before the object's own transform.
            const Mat4 scaled = glm::scale(world, r->meshScale);
            std::memcpy(d.model, &scaled[0][0], sizeof d.model);
        }
        const Color& a = mat->color;
        const Color& c = r->color;
        d.color[0] = a.r * c.r;
        d.color[1] = a.g * c.g;
        d.color[2] = a.b * c.b;
        d.color[3] = a.a * c.a;
    }
    order_.clear();
    for (uint32_t i = 0; i < batches_.size(); ++i) {
        RenderBatch& b = batches_[i];
        if (b.instances.empty()) {
            // Counts builds rather than frames, so two cameras that both miss a batch add two per
            // frame.
            ++b.idleFrames;
            continue;
        }
        b.idleFrames = 0;
        order_.push_back(i);
    }
    // Few batches: an insertion sort by queue, then shader, keeps this allocation-free.
    auto key = [](const Material* m) { return std::pair<int, int>(m->renderQueue, static_cast<int>(m->shader)); };
    // The comparison is strict, so batches of equal key keep their index order. The queue decides
    // first: an unlit background at 1000 goes before a lit mesh at 2000, though its shader value
    // is higher.
    for (size_t i = 1; i < order_.size(); ++i)
        for (size_t j = i; j > 0 && key(batches_[order_[j]].material) < key(batches_[order_[j - 1]].material); --j)
            std::swap(order_[j], order_[j - 1]);
    // Only the last batch may go, at most one per build, because removing one from the middle
    // would shift the indices held in order_ and batchHint. An idle batch further forward waits
    // until it is last.
    if (!batches_.empty() && batches_.back().idleFrames > kIdleBuildsBeforeDrop) batches_.pop_back();

    // Draw items point straight into the batches' instance arrays, so they are filled only once
    // those have stopped growing, and they hold until the next build.
    draws_.clear();
    for (uint32_t i : order_) {
        const RenderBatch& b = batches_[i];
        DrawItem& d = draws_.emplace_back();
        d.mesh = b.mesh;
        d.material = b.material;
        d.instances = b.instances.data();
        d.count = static_cast<uint32_t>(b.instances.size());
    }
    const size_t looseDraws = draws_.size();
    // Standing batches cover every scene, so the scene and layer are tested here once per batch
    // instead of once per renderer. A moving parent changes only parentWorld, not the version, so
    // its instances need not be sent again.
    for (const auto& sb : MeshRenderer::StandingBatches()) {
        const SceneObject* parent = sb->parent;
        if (sb->instances.empty() || parent->scene() != scene) continue;
        if (sb->layer < 0 || sb->layer > 31 || !(mask & (1u << sb->layer))) continue;
        DrawItem& d = draws_.emplace_back();
        d.mesh = sb->mesh;
        d.material = sb->material;
        d.instances = sb->instances.data();
        d.count = static_cast<uint32_t>(sb->instances.size());
        d.standingId = sb->id;
        d.standingVersion = sb->version;
        d.parentWorld = parent->localToWorldMatrix();
    }
    // The standing draws go in among the others by the same key, after those of equal key.
    for (size_t i = looseDraws; i < draws_.size(); ++i)
        for (size_t j = i; j > 0 && key(draws_[j].material) < key(draws_[j - 1].material); --j)
            std::swap(draws_[j], draws_[j - 1]);
    return static_cast<int>(draws_.size());
}

void RenderSystem::DrawCamera(Camera& camera, bool toScreen) {
    // Must come first, as it fills the draws_ list that the backend and the instance count below
    // use.
    BuildBatches(camera);
    backend_->BeginCamera(camera, toScreen);
    current_.drawCalls += backend_->DrawBatches(camera, *this, draws_);
    for (const DrawItem& d : draws_) current_.instances += static_cast<int>(d.count);
    ++current_.cameras;
}

void RenderSystem::Render() {
    current_ = RenderStats{};
    Engine* engine = Engine::Current();
    const Scene* scene = engine ? &engine->scene() : nullptr;
    cameras_.clear();
    for (Camera* c : Camera::Active())
        if (c->scene() == scene) cameras_.push_back(c);
    // Render-texture cameras first, then by depth; an insertion sort keeps equal cameras in the
    // order they were enabled and allocates nothing.
    auto before = [](const Camera* a, const Camera* b) {
        // A camera with a target texture goes first whatever its depth: one at depth 5 still draws
        // before a screen camera at depth -1, so screen cameras can show its picture from the same
        // frame.
        const bool at = a->targetTexture != nullptr, bt = b->targetTexture != nullptr;
        if (at != bt) return at;
        return a->depth < b->depth;
    };
    for (size_t i = 1; i < cameras_.size(); ++i)
        for (size_t j = i; j > 0 && before(cameras_[j], cameras_[j - 1]); --j) std::swap(cameras_[j], cameras_[j - 1]);
    bool screenDrawn = false;
    for (Camera* c : cameras_) {
        DrawCamera(*c, c->targetTexture == nullptr);
        screenDrawn = screenDrawn || c->targetTexture == nullptr;
    }
    // Runs even when no camera drew to the screen; the flag tells the backend whether it still has
    // to clear it.
    const OverlayContext ctx = backend_->BeginOverlays(screenDrawn);
    for (size_t i = 0; i < overlays_.size(); ++i) overlays_[i].fn(ctx);
    // Published only after the overlays, so an overlay that reads lastFrame() sees the previous
    // frame's complete figures, not a partial count.
    last_ = current_;
    ++frames_;
}

}  // namespace vantor
