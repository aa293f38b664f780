#include "level/BombaCS.h"

#include <string>

#include "core/Color.h"
#include "core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/time/Random.h"
#include "engine/time/Tween.h"
#include "level/CanonController.h"
#include "level/CuboExtra.h"
#include "level/InfeccionCS.h"
#include "level/SceneController.h"

namespace vantor {

namespace {
LevelSound* SoundOf(const SceneController* sc) { return sc ? sc->sound.Get() : nullptr; }

constexpr float kDetonationFuse = 0.1f;
constexpr float kCrumbleSeconds = 0.5f;  // a disintegrated cube's time before it is gone
constexpr float kTextTime = 0.75f;
const Color32 kBrokenColor(255, 100, 100, 255);
const Color32 kComboColor(255, 255, 255, 255);
const Color32 kPlusOneColor(255, 235, 4, 255);

// A loss counts only while the level runs: a bomb still flying when the level was decided (the
// wait for the last combo, the result panels) must not open a second outcome.
void Lose(SceneController& sc) {
    if (sc.GameStart()) sc.EstadoPerdiste();
}

CanonController* LevelCannon(const SceneController* sc) { return sc ? sc->LevelCannon() : nullptr; }

Vec2 ScreenPointOf(const Vec3& world) {
    Camera* cam = Camera::main();
    if (!cam) return Vec2(0);
    const Vec3 p = cam->WorldToScreenPoint(world);
    return Vec2(p.x, p.y);
}

// (a, b): a sideways drift in [-50, 50) and a rise in [50, 100).
Vec3 Drift() {
    const int a = Random::Range(-50, 50);
    const int b = Random::Range(50, 100);
    return Vec3(static_cast<float>(a), static_cast<float>(b), 0);
}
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
    SceneController* sc = SceneController::instance;
    CuboExtra* cube = c.other ? c.other->GetComponent<CuboExtra>() : nullptr;
    if (sc && sc->isFenixV2) {
        if (cube && cube->revive && cube->HaloShown()) Lose(*sc);
    } else if (sc && InfeccionCS::instance && InfeccionCS::instance->isPlagueActive) {
        if (cube && cube->infect) Lose(*sc);
        if (c.otherBody && c.otherBody->isKinematic()) sc->newCombo = sc->pastCombo + 1;
    } else if (sc && c.otherBody) {
        if (c.otherBody->isKinematic()) {
            sc->newCombo = sc->pastCombo + 1;
        } else {
            sc->newCombo = 0;
            sc->comboCancelled.push_back(0);
        }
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
    PhysicsWorld* world = PhysicsWorld::Get();
    if (!world) {
        Log::Warning("BombaCS: no hay mundo fisico");
        return;
    }
    SceneController* sc = SceneController::instance;
    const CanonController* canon = LevelCannon(sc);
    const bool desintegrar = canon && canon->cannonTipo == cannonType::desintegrar;
    const bool red = sc && sc->RedCubesActivado && !sc->isFenixV2;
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
            if (cube->Halo) cube->Halo->SetActive(true);
        }
    }
}

// ---------------------------------------------------------------- combo settlement

void BombaCS::OnDestroy() { SettleCombo(); }

void BombaCS::SettleCombo() {
    SceneController* sc = SceneController::instance;
    if (!useOnDestroy || !sc || !sc->comboActivado) return;
    CanonController* canon = LevelCannon(sc);
    if (canon && canon->cannonTipo != cannonType::normal) return;

    const Vec3 at = gameObject()->position();
    Ref<SceneController> level(sc);
    if (sc->comboCancelled.empty()) {
        sc->pastCombo = sc->newCombo;
    } else {
        if (sc->pastCombo > 1) {
            sc->combosReached.push_back(sc->pastCombo);
            const Vec2 p = ScreenPointOf(at);
            if (SceneObject* text = sc->SpawnFloatingText(p, 0, kBrokenColor)) {
                Ref<SceneObject> piece(text);
                Tweens::Move(text, Vec3(p, 0) + Drift(), kTextTime).SetEase(Ease::InOutExpo).SetOnComplete([level, piece] {
                    if (level && piece) level->DespawnFloatingText(piece.Get());
                });
                Tweens::Scale(text, Vec3(1.25f), kTextTime).SetEase(Ease::Shake);
            }
        }
        Lose(*sc);
        sc->pastCombo = 0;
        sc->newCombo = 0;
    }

    if (LevelSound* sound = SoundOf(sc)) sound->PlaySoundColision();

    if (sc->pastCombo > 1) {
        sc->comboSuma += 1;
        const float f = static_cast<float>(sc->pastCombo) / 12.5f + 1.15f;
        const Vec2 p = ScreenPointOf(at);
        const Vec3 drift = Drift();
        sc->lastcombotextPosition = p + Vec2(75, 75);

        if (SceneObject* text = sc->SpawnFloatingText(p, sc->pastCombo, kComboColor)) {
            Ref<SceneObject> piece(text);
            Tweens::Move(text, Vec3(p, 0) + drift, kTextTime).SetEase(Ease::InOutExpo).SetOnComplete([level, piece] {
                if (level && piece) level->DespawnFloatingText(piece.Get());
            });
            Tweens::Scale(text, Vec3(f), kTextTime).SetEase(Ease::Shake);
        }

        const Vec3 start = sc->posPlusOneTXT ? sc->posPlusOneTXT->position() : Vec3(0);
        const Vec3 end = sc->posfinalCombotext ? sc->posfinalCombotext->position() : start;
        if (SceneObject* plus = sc->SpawnTotalComboFloatingText(Vec2(start.x, start.y), 1, kPlusOneColor)) {
            Ref<SceneObject> piece(plus);
            Tweens::Move(plus, end, kTextTime).SetEase(Ease::InOutExpo).SetOnComplete([level, piece] {
                if (!level) return;
                if (piece) level->DespawnTotalComboFloatingText(piece.Get());
                level->RefreshComboText(level->totalMonedero, std::to_string(level->comboSuma), true);
                if (level->coinAnimation) level->coinAnimation->SetActive(true);
            });
            Tweens::Scale(plus, Vec3(f), kTextTime).SetEase(Ease::Shake);
        }
    }

    if (canon) canon->IncrementCanonPower(static_cast<float>(sc->pastCombo));
    sc->comboCancelled.clear();
    sc->RefreshComboLabel();
}

}  // namespace vantor
