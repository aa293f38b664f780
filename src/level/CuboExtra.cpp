/*
 * Runs one cube's life in a level: the bounds check that removes it, and the timed paths that
 * bring it back, spread an infection or blow it up. Update tests the bounds and, for a still cube
 * directly under the controller's object, hands the check to the shared PlayBoxWatch and pauses
 * itself; Watch wakes such cubes when the root has carried the watched box out. The timed paths
 * run through Invoke, and their functions test the cube's state again when they fire.
 */
#include "level/CuboExtra.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/Log.h"
#include "engine/render/Halo.h"
#include "engine/scene/Colorable.h"
#include "engine/scene/Scene.h"
#include "engine/time/Random.h"
#include "level/SceneController.h"

namespace vantor {

namespace {

// The neighbour search looks along these axes, in this order.
constexpr std::array<Vec3, 6> kNeighbourRays = {Vec3(0, 0, -1), Vec3(0, -1, 0), Vec3(0, 0, 1),
                                                Vec3(-1, 0, 0), Vec3(1, 0, 0),  Vec3(0, 1, 0)};
// One world unit, or one cube where the design is shown larger: a design fitted to the platform
// may scale its cubes up to several units, and a one-unit ray would then never reach a neighbour.
constexpr float kNeighbourReach = 1.0f;

bool OutsideXZ(float v) { return v <= -CuboExtra::kBoxXZ || v >= CuboExtra::kBoxXZ; }

// The bounds themselves count as outside: x = 40 or y = -10 is already out, while x = 39.9 is not.
bool OutsideBox(const Vec3& p) {
    return OutsideXZ(p.z) || OutsideXZ(p.x) || p.y <= CuboExtra::kBoxBottom || p.y >= CuboExtra::kBoxTop;
}

// The corners of [lo, hi] placed by `world` all inside the play box (and so the whole box).
bool CornersInside(const Mat4& world, const Vec3& lo, const Vec3& hi) {
    for (int i = 0; i < 8; ++i) {
        const Vec3 c((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
        if (OutsideBox(Vec3(world * Vec4(c, 1.0f)))) return false;
    }
    return true;
}

}  // namespace

// Grows one box, in the root's local space, around the places of resting cubes, so a single test
// covers them all. A refusal leaves the box as it was, and the cube goes on checking itself in
// Update.
bool PlayBoxWatch::Admit(const SceneObject& root, const Vec3& local) {
    if (any_ && glm::all(glm::greaterThanEqual(local, lo_)) && glm::all(glm::lessThanEqual(local, hi_))) return true;
    const Vec3 lo = any_ ? glm::min(lo_, local) : local;
    const Vec3 hi = any_ ? glm::max(hi_, local) : local;
    if (!CornersInside(root.localToWorldMatrix(), lo, hi)) return false;
    lo_ = lo;
    hi_ = hi;
    any_ = true;
    return true;
}

// Once a corner has left, the box is dropped and the paused cubes are woken; those still inside
// are admitted again by their own Update, which builds a new box.
void PlayBoxWatch::Watch(SceneObject& root) {
    if (!any_ || CornersInside(root.localToWorldMatrix(), lo_, hi_)) return;
    any_ = false;
    // Children may be parked or destroyed by the checks; walk a copy.
    const std::vector<SceneObject*> children = root.children();
    for (SceneObject* child : children) {
        CuboExtra* cube = child->GetComponent<CuboExtra>();
        if (!cube || !cube->updatePaused()) continue;
        cube->ResumeUpdate();
        if (cube->isActiveAndEnabled()) cube->LeavesPlayBox();
    }
}

void CuboExtra::Inicializado(SceneController* MasterScript) { TestRoom = MasterScript; }

// The copied record still points at the original's objects and joints, so they are remapped;
// neighbours are dropped, as CheckNeighbors gathers them at infection.
void CuboExtra::OnCloned(const CloneMap& map) {
    halo_ = map.Map(halo_.Get());
    if (Record* r = record_.get()) {
        for (auto& o : r->UnionesOBJ) o = map.Map(o.Get());
        for (auto& j : r->UnionJOINT) j = map.Map(j.Get());
        for (auto& j : r->UnionEXTRA) j = map.Map(j.Get());
        r->neighbors.clear();
    }
}

bool CuboExtra::LeavesPlayBox() {
    if (!OutsideBox(gameObject()->position())) return false;
    DestroyCube();
    return true;
}

void CuboExtra::Update() {
    if (LeavesPlayBox() || !TestRoom) return;
    SceneObject* self = gameObject();
    SceneObject* root = TestRoom->gameObject();
    // Watch walks only the root's direct children and its box is in root space, so it would not
    // wake a cube paused under another parent.
    if (self->parent() != root) return;
    // A body that physics moves would wake the cube at every step.
    if (const auto* rb = GetComponent<RigidBody>(); rb && !rb->isKinematic()) return;
    if (TestRoom->playBox.Admit(*root, self->localPosition())) PauseUpdateUntilMoved();
}

void CuboExtra::DestroyCube() {
    if (!revive || !returnPending_) {
        scene()->Destroy(gameObject());
        return;
    }
    // Frozen before parking, so that the cube stands still instead of falling when resurrect()
    // activates it again.
    if (auto* rb = GetComponent<RigidBody>()) {
        rb->SetVelocity(Vec3(0));
        rb->SetUseGravity(false);
        rb->SetIsKinematic(true);
    }
    gameObject()->SetActive(false);
}

void CuboExtra::Expulsion(float poder, const Vec3& Epicentro, float radio) {
    auto* rb = GetComponent<RigidBody>();
    if (!rb) {
        Log::Warning("Expulsion: cube " + gameObject()->name() + " has no rigid body");
        return;
    }
    rb->SetUseGravity(true);
    rb->SetIsKinematic(false);
    rb->AddExplosionForce(poder, Epicentro, radio);
}

void CuboExtra::OrdenarRevivir() {
    if (!TestRoom) {
        Log::Warning("OrdenarRevivir: cube " + gameObject()->name() + " has no level controller");
        return;
    }
    // Set before the wait, so that DestroyCube parks a reviving cube that leaves the box meanwhile
    // instead of destroying it.
    returnPending_ = true;
    Invoke("resurrect", TestRoom->RespwandTimer(), [this] { resurrect(); });
}

void CuboExtra::saving_data() {
    Record& r = record();
    r.BackupPOS = gameObject()->localPosition();
    r.BackupROT = gameObject()->localRotation();
}

void CuboExtra::resurrect() {
    returnPending_ = false;
    if (!TestRoom || !TestRoom->GameStart()) {
        scene()->Destroy(gameObject());
        return;
    }
    SceneObject* self = gameObject();
    // The backup pose is local, so the parent must be in place before it is applied.
    self->SetParent(TestRoom->gameObject(), true);
    // A pose that was never saved holds a zero rotation, which would flatten the cube.
    const Quat backupRot = BackupROT();
    const bool saved = glm::dot(backupRot, backupRot) > 0.0f;
    self->SetLocalPositionAndRotation(BackupPOS(), saved ? backupRot : self->localRotation());
    self->SetActive(true);
    if (TestRoom->IsFenixV2()) {
        SetColor(Color::red());
        ShowHalo();
    }
}

void CuboExtra::InfectarCubo() {
    // Marked first, so the neighbour search cannot list this cube if a ray hits it.
    infect = true;
    ShowHalo();
    SetColor(Color::red());
    CheckNeighbors();
    Invoke("infection", RespwandTimer, [this] { infection(); });
}

void CuboExtra::CheckNeighbors() {
    PhysicsWorld* world = PhysicsWorld::Current();
    if (!world) {
        Log::Warning("CheckNeighbors: no physics world");
        return;
    }
    const Vec3 origin = gameObject()->position();
    const Vec3 scale = glm::abs(gameObject()->lossyScale());
    // A cube scaled to 3 searches 3 units; one scaled to 0.5 still searches 1.
    const float reach = std::max({kNeighbourReach, scale.x, scale.y, scale.z});
    for (const Vec3& dir : kNeighbourRays) {
        RaycastHit hit;
        if (!world->Raycast(origin, dir, hit, reach, LayerPlague)) continue;
        SceneObject* other = hit.object();
        CuboExtra* cube = other ? other->GetComponent<CuboExtra>() : nullptr;
        if (cube && !cube->infect) neighbors().emplace_back(cube);
    }
}

// A step takes one random neighbour off the list, infects it and schedules the next step; the
// chain ends when the list is empty. With three neighbours and a timer of 5, steps run 5, 10 and
// 15 seconds after infection, and the one at 20 stops.
void CuboExtra::infection() {
    Record* r = record_.get();
    if (!r || r->neighbors.empty()) return;
    const int index = Random::Range(0, static_cast<int>(r->neighbors.size()));
    const Ref<CuboExtra> next = r->neighbors[index];
    r->neighbors.erase(r->neighbors.begin() + index);
    if (next) next->InfectarCubo();
    Invoke("infection", RespwandTimer, [this] { infection(); });
}

void CuboExtra::Explotion() {
    // TimerBoom skips eterno cubes, so clearing the flag lets another bomb push this one during
    // the delay.
    eterno = false;
    isBomb = true;
    Invoke("TimerBoom", kBombDelay, [this] { TimerBoom(); });
}

void CuboExtra::TimerBoom() {
    PhysicsWorld* world = PhysicsWorld::Current();
    if (!TestRoom || !world) {
        Log::Warning("TimerBoom: cube " + gameObject()->name() + " has no level controller or no physics world");
        return;
    }
    const float radio = TestRoom->ExplosionRadio;
    const float poder = TestRoom->ExplosionPoder;
    const Vec3 centre = gameObject()->position();
    for (Collider* c : world->OverlapSphere(centre, radio)) {
        if (!c->attachedRigidbody()) continue;
        CuboExtra* cube = c->GetComponent<CuboExtra>();
        if (!cube || cube->eterno) continue;
        cube->Expulsion(poder, centre, radio);
    }
    scene()->Destroy(gameObject());
}

void CuboExtra::NoDestroy() {
    eterno = true;
    if (auto* rb = GetComponent<RigidBody>()) {
        rb->SetUseGravity(false);
        rb->SetIsKinematic(true);
    }
}

void CuboExtra::broken_false() {
    // Once broken is set, later calls leave the body alone. A cube without a record has no joints
    // to hold it and is freed at the first call.
    if (broken) return;
    const auto holds = [](const std::vector<Ref<HingeJoint>>& joints) {
        return std::any_of(joints.begin(), joints.end(), [](const Ref<HingeJoint>& j) { return j && j->exists(); });
    };
    const Record* r = record_.get();
    broken = !r || (!holds(r->UnionJOINT) && !holds(r->UnionEXTRA));
    if (!broken) return;
    if (auto* rb = GetComponent<RigidBody>()) {
        rb->SetUseGravity(true);
        rb->SetIsKinematic(false);
    }
}

void CuboExtra::PintarCubo() {
    // Reads the pointer directly, since dataCubo() would create a record for a cube that has none.
    const Record* r = record_.get();
    if (!r || !r->dataCubo) {
        Log::Warning("PintarCubo: cube " + gameObject()->name() + " has no colour record");
        return;
    }
    SetColor(Color(r->dataCubo->ColorOriginal()));
    blocked = true;
}

void CuboExtra::SetColor(const Color& c) {
    if (auto* renderer = GetComponent<Colorable>()) renderer->SetColor(c);
}

SceneObject* CuboExtra::ShowHalo() {
    if (SceneObject* h = halo_.Get()) {
        h->SetActive(true);
        return h;
    }
    SceneObject* h = Halo::Show(gameObject());
    halo_ = h;
    return h;
}

}  // namespace vantor
