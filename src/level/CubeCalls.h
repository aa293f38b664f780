// What bombs ask of a cube and of the plague panel, in one place. Each call uses the cube's own
// member when CuboExtra has it, and otherwise does the same on the cube's parts directly, so the
// bombs work with any version of the cube.
#pragma once

#include "core/Math.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"
#include "level/CuboExtra.h"

namespace vantor::cubecalls {

inline SceneObject* AsObject(SceneObject* o) { return o; }
inline SceneObject* AsObject(const Ref<SceneObject>& o) { return o.Get(); }

template <class C>
constexpr bool kHasEterno = requires(C& c) { c.eterno = true; };
template <class C>
constexpr bool kHasInfect = requires(C& c) { c.infect = true; };

template <class C>
bool Eterno(const C& c) {
    if constexpr (requires { c.eterno; }) return c.eterno;
    else return false;
}
template <class C>
void SetEterno(C& c, bool v) {
    if constexpr (kHasEterno<C>) c.eterno = v;
}
template <class C>
bool Revive(const C& c) {
    if constexpr (requires { c.revive; }) return c.revive;
    else return false;
}
template <class C>
bool Infect(const C& c) {
    if constexpr (requires { c.infect; }) return c.infect;
    else return false;
}
template <class C>
void SetInfect(C& c, bool v) {
    if constexpr (kHasInfect<C>) c.infect = v;
}

// The glow child: the cube's `Halo`, else its child named "Halo".
template <class C>
SceneObject* Halo(const C& c) {
    if constexpr (requires { AsObject(c.Halo); }) {
        if (SceneObject* h = AsObject(c.Halo)) return h;
    }
    for (SceneObject* child : c.gameObject()->children())
        if (child->name() == "Halo") return child;
    return nullptr;
}

// Loosens the cube (gravity on, kinematic off) and pushes it away from `centre`.
template <class C>
void Expulsion(C& c, float poder, const Vec3& centre, float radio) {
    if constexpr (requires { c.Expulsion(poder, centre, radio); }) {
        c.Expulsion(poder, centre, radio);
    } else if (RigidBody* rb = c.gameObject()->template GetComponent<RigidBody>()) {
        rb->SetUseGravity(true);
        rb->SetIsKinematic(false);
        rb->AddExplosionForce(poder, centre, radio);
    }
}

template <class C>
void OrdenarRevivir(C& c) {
    if constexpr (requires { c.OrdenarRevivir(); }) c.OrdenarRevivir();
}

// Whether the plague variant is running (false when the game has no plague panel).
bool PlagueActive();

}  // namespace vantor::cubecalls
