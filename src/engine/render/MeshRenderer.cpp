/*
 * Keeps the shared registry of enabled renderers, each either in the active list or in one slot of
 * a standing batch, but not in both. OnEnable lists a renderer, JoinStanding moves it into a
 * batch, and LeaveStanding takes it out when it is disabled or its object moves. Both lists remove
 * by moving the last entry into the gap, so a renderer's stored index must be updated whenever its
 * entry moves, and order is not kept.
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/SceneObject.h"

namespace vantor {

namespace {

struct Registry {
    std::vector<MeshRenderer*> active;
    std::vector<std::unique_ptr<StandingBatch>> standing;
    // Starts at 1 because a draw item with standing id 0 is a batch built this frame.
    uint64_t nextId = 1;
};

Registry& Reg() {
    static Registry r;
    return r;
}

// Batches compare materials by address, so a renderer with no material shares a batch with those
// that hold the default one explicitly.
const Material& MaterialOf(const MeshRenderer& r) {
    static const std::shared_ptr<Material> fallback = Material::Default();
    return r.material ? *r.material : *fallback;
}

// Multiplies channel by channel: a material alpha of 0.5 and a renderer alpha of 0.5 give 0.25.
void FillColor(InstanceData& d, const Material& m, const Color& c) {
    d.color[0] = m.color.r * c.r;
    d.color[1] = m.color.g * c.g;
    d.color[2] = m.color.b * c.b;
    d.color[3] = m.color.a * c.a;
}

}  // namespace

const std::vector<MeshRenderer*>& MeshRenderer::Active() { return Reg().active; }
const std::vector<std::unique_ptr<StandingBatch>>& MeshRenderer::StandingBatches() { return Reg().standing; }

// The registry holds raw pointers, so a renderer must take itself out before it dies. A second
// OnDisable does nothing.
MeshRenderer::~MeshRenderer() { OnDisable(); }

void MeshRenderer::OnEnable() {
    if (activeIndex_ != SIZE_MAX || standing_) return;
    // Enabling again lifts the bar on standing that a move had set.
    movedOff_ = false;
    auto& list = Reg().active;
    activeIndex_ = list.size();
    list.push_back(this);
}

void MeshRenderer::OnDisable() {
    if (standing_) {
        LeaveStanding();
        return;
    }
    if (activeIndex_ == SIZE_MAX) return;
    auto& list = Reg().active;
    MeshRenderer* last = list.back();
    // Removing B from {A, B, C} leaves {A, C}. The renderer may itself be the last entry, so its
    // own index is cleared only after the last entry's index is written.
    list[activeIndex_] = last;
    last->activeIndex_ = activeIndex_;
    list.pop_back();
    activeIndex_ = SIZE_MAX;
}

void MeshRenderer::SetColor(const Color& c) {
    color = c;
    if (!standing_) return;
    // A standing instance is not rebuilt each frame, so its colour is written in place and the
    // version tells the backend to send it again. A loose renderer's colour is read at the next
    // build.
    FillColor(standing_->instances[standingSlot_], MaterialOf(*this), c);
    ++standing_->version;
}

bool MeshRenderer::JoinStanding(MeshRenderer* r) {
    SceneObject* o = r->gameObject();
    const SceneObject* parent = o ? o->parent() : nullptr;
    if (!parent || !r->mesh || r->standing_ || r->movedOff_ || r->activeIndex_ == SIZE_MAX) return false;
    Registry& reg = Reg();
    const Material& mat = MaterialOf(*r);
    const int layer = o->layer();
    // A design's cubes come one after another onto the same batch: the last one is tried first.
    StandingBatch* batch = nullptr;
    for (size_t i = reg.standing.size(); i-- > 0;) {
        StandingBatch* b = reg.standing[i].get();
        if (b->parent == parent && b->mesh == r->mesh.get() && b->material == &mat && b->layer == layer) {
            batch = b;
            break;
        }
    }
    if (!batch) {
        auto b = std::make_unique<StandingBatch>();
        b->parent = parent;
        b->mesh = r->mesh.get();
        b->material = &mat;
        b->layer = layer;
        b->id = reg.nextId++;
        batch = b.get();
        reg.standing.push_back(std::move(b));
    }
    // Out of the list of renderers drawn on their own.
    MeshRenderer* last = reg.active.back();
    reg.active[r->activeIndex_] = last;
    last->activeIndex_ = r->activeIndex_;
    reg.active.pop_back();
    r->activeIndex_ = SIZE_MAX;

    InstanceData& d = batch->instances.emplace_back();
    // The matrix is relative to the parent; the parent's world matrix is applied at draw time.
    Mat4 local = math::TRS(o->localPosition(), o->localRotation(), o->localScale());
    if (r->meshScale != Vec3(1)) local = glm::scale(local, r->meshScale);
    std::memcpy(d.model, &local[0][0], sizeof d.model);
    FillColor(d, mat, r->color);
    r->standing_ = batch;
    // The slot is taken before the push, and members and instances grow together, so it indexes
    // both.
    r->standingSlot_ = static_cast<uint32_t>(batch->members.size());
    batch->members.push_back(r);
    ++batch->version;
    // The hook is set before the object is marked, so a later move can find its way back to
    // ObjectLeavesParentDraw.
    SceneObject::onLeavesParentDraw = &MeshRenderer::ObjectLeavesParentDraw;
    o->SetDrawnWithParent(true);
    return true;
}

// Only leaves the batch; relisting the renderer is up to the caller. The last member and its
// instance move into the gap together. An emptied batch is destroyed, so b must not be used
// afterwards, and a later join makes a batch with a new id.
void MeshRenderer::LeaveStanding() {
    StandingBatch* b = standing_;
    const uint32_t slot = standingSlot_;
    const size_t last = b->members.size() - 1;
    if (slot != last) {
        b->members[slot] = b->members[last];
        b->instances[slot] = b->instances[last];
        b->members[slot]->standingSlot_ = slot;
    }
    b->members.pop_back();
    b->instances.pop_back();
    ++b->version;
    standing_ = nullptr;
    if (b->members.empty()) {
        auto& all = Reg().standing;
        auto it = std::find_if(all.begin(), all.end(), [b](const auto& p) { return p.get() == b; });
        if (it != all.end()) {
            std::swap(*it, all.back());
            all.pop_back();
        }
    }
}

void MeshRenderer::ObjectLeavesParentDraw(SceneObject* o) {
    o->SetDrawnWithParent(false);
    for (const auto& c : o->components()) {
        auto* r = dynamic_cast<MeshRenderer*>(c.get());
        if (!r || !r->standing_) continue;
        r->LeaveStanding();
        // Without this the next build would put the renderer straight back, and an object moving
        // every frame would join and leave a batch each time.
        r->movedOff_ = true;
        // Still active and enabled: drawn on its own from now on.
        auto& list = Reg().active;
        r->activeIndex_ = list.size();
        list.push_back(r);
    }
}

}  // namespace vantor
