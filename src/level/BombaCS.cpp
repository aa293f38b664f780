#include "level/BombaCS.h"

#include <string>

#include "core/Color.h"
#include "core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "level/CanonController.h"
#include "level/CuboExtra.h"
#include "level/SceneController.h"

namespace vantor {

namespace {
LevelSound* SoundOf(const SceneController* sc) { return sc ? sc->sound.Get() : nullptr; }
CanonController* LevelCannon(const SceneController* sc) { return sc ? sc->LevelCannon() : nullptr; }

constexpr float kDetonationFuse = 0.1f;
constexpr float kCrumbleSeconds = 0.5f;  // a disintegrated cube's time before it is gone
}  // namespace

// ---------------------------------------------------------------- flight and contacts

void BombaCS::Update() {
    if (!useOnDestroy) return;  // already on its way out of range
    const Vec3 p = gameObject()->position();
    if (p.z >= kRangeZ || p.x <= -kRangeSide || p.x >= kRangeSide || p.y <= kRangeBottom || p.y >= kRangeTop) {
        useOnDestroy = false;
        scene()->Destroy(gameObject());
    }
}

void BombaCS::OnCollisionEnter(const Collision& c) {
    // What was touched goes to the level controller, which applies the combo and defeat rules.
    if (SceneController* sc = SceneController::instance) {
        SceneController::BombContact contact;
        const CuboExtra* cube = c.other ? c.other->GetComponent<CuboExtra>() : nullptr;
        if (c.otherBody)
            contact.body = c.otherBody->isKinematic() ? SceneController::BombContact::Body::Standing
                                                      : SceneController::BombContact::Body::Loose;
        contact.glowingRevivedCube = cube && cube->revive && cube->HaloShown();
        contact.infectedCube = cube && cube->infect;
        sc->ReportBombContact(contact);
    }

    if (isBombStick) {
        auto* joint = gameObject()->AddComponent<FixedJoint>();
        joint->connectedBody = c.otherBody;
        IniciarCorExplosion();
    }
    isExplodeOnImpact = false;
}

// ---------------------------------------------------------------- blast

void BombaCS::IniciarCorExplosion() {
    if (IsRunning(explosion_)) return;
    explosion_ = StartRoutine(Explosion());
}

void BombaCS::ExploteInmediato() {
    timer = kDetonationFuse;
    if (explosion_) StopRoutine(explosion_);
    explosion_ = StartRoutine(Explosion());
}

Routine BombaCS::Explosion() {
    if (LevelSound* sound = SoundOf(SceneController::instance)) sound->PlaySoundExplosion();
    co_await WaitSeconds(timer);
    if (isBombStick) Blast();
    scene()->Destroy(gameObject());
}

void BombaCS::Blast() {
    PhysicsWorld* world = PhysicsWorld::Current();
    if (!world) {
        Log::Warning("BombaCS: no physics world");
        return;
    }
    SceneController* sc = SceneController::instance;
    const CanonController* canon = LevelCannon(sc);
    const bool desintegrar = canon && canon->cannonTipo == cannonType::desintegrar;
    const bool red = sc && sc->RedCubesActivado() && !sc->IsFenixV2();
    const Vec3 at = gameObject()->position();

    for (Collider* col : world->OverlapSphere(at, radio)) {
        if (!col->attachedRigidbody()) continue;
        SceneObject* o = col->gameObject();
        CuboExtra* cube = o->GetComponent<CuboExtra>();
        if (!cube) {
            // This bomb is in the sphere too; it goes at the end of this blast anyway.
            BombaCS* other = o->GetComponent<BombaCS>();
            if (other && other != this) other->ExploteInmediato();
            continue;
        }
        if (cube->eterno) continue;
        if (cube->revive) {
            cube->OrdenarRevivir();
            if (sc && sc->respwandPivote) o->SetParent(sc->respwandPivote.Get(), true);
        } else if (sc && sc->temporalPivote) {
            o->SetParent(sc->temporalPivote.Get(), true);
        }
        if (desintegrar) {
            // The cube crumbles away: without its shape nothing could ever knock it out of the
            // play box, and the design could not be cleared.
            scene()->Destroy(col);
            scene()->Destroy(o, kCrumbleSeconds);
            continue;
        }
        cube->Expulsion(poder / 1000.0f, at, radio);
        if (red) {
            if (auto* r = o->GetComponent<MeshRenderer>()) r->color = Color::red();
            cube->ShowHalo();
        }
    }
}

// ---------------------------------------------------------------- settlement

// A bomb that flew out of range settles nothing; any other reports where it went.
void BombaCS::OnDestroy() {
    if (!useOnDestroy) return;
    if (SceneController* sc = SceneController::instance) sc->ReportBombGone(gameObject()->position());
}

}  // namespace vantor
