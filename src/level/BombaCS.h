// A bomb fired by the cannon: it sticks to what it touches, blasts after its fuse (loosening and
// pushing the cubes in its radius, detonating other bombs), and reports to the level controller
// what it touched and where it went, from which the controller settles the combo.
//
// The template carries a RigidBody (continuous collision on: bombs are fast and cubes thin), a
// SphereCollider, a MeshRenderer and this component; the cannon sets mass, velocity, scale and
// the blast values at firing.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace vantor {

class BombaCS : public Component {
    VANTOR_COMPONENT(BombaCS)
public:
    BombaCS() = default;
    BombaCS(const BombaCS& o)
        : Component(o), isBombStick(o.isBombStick), isExplodeOnImpact(o.isExplodeOnImpact), radio(o.radio),
          poder(o.poder), timer(o.timer) {}

    bool isBombStick = true;
    bool isExplodeOnImpact = true;
    float radio = 5;
    float poder = 9;  // the force applied is poder / 1000
    float timer = 4;  // fuse, seconds

    // Bombs past this depth flew beyond the design.
    static constexpr float kRangeZ = 50.0f;
    // A bomb that glances off sideways, or drops or climbs far away, would otherwise fly for ever:
    // past these it leaves as one past the design does.
    static constexpr float kRangeSide = 100.0f;
    static constexpr float kRangeBottom = -50.0f;
    static constexpr float kRangeTop = 150.0f;

    void IniciarCorExplosion();
    void ExploteInmediato();
    bool Exploding() const { return IsRunning(explosion_); }
    bool UseOnDestroy() const { return useOnDestroy; }

    void Update() override;
    void OnCollisionEnter(const Collision& c) override;
    void OnDestroy() override;

private:
    Routine Explosion();
    void Blast();

    RoutineHandle explosion_;
    bool useOnDestroy = true;
};

}  // namespace vantor
