// A level scene with physics and real cubes: kinematic unit boxes with a renderer and their
// CuboExtra, as the cube template makes them (the glow child comes when first shown).
#pragma once

#include <memory>

#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "level/LevelFixture.h"

namespace vantor::testing {

struct CubeLevel : LevelFixture {
    PhysicsWorld* world = e.AddSystem(std::make_unique<PhysicsWorld>());

    // A standing cube at local position `p` under `parent` (the design root by default).
    CuboExtra* Cube(const Vec3& p, SceneObject* parent = nullptr, const std::string& name = "Cube") {
        SceneObject* c = e.scene().CreateObject(name, parent ? parent : root);
        c->SetLocalPosition(p);
        auto* rb = c->AddComponent<RigidBody>();
        rb->SetIsKinematic(true);
        rb->SetUseGravity(false);
        c->AddComponent<BoxCollider>();
        c->AddComponent<MeshRenderer>();
        auto* cube = c->AddComponent<CuboExtra>();
        cube->Inicializado(sc);
        return cube;
    }
    static RigidBody* Body(CuboExtra* c) { return c->GetComponent<RigidBody>(); }
    static Color ColorOf(CuboExtra* c) { return c->GetComponent<MeshRenderer>()->color; }
};

}  // namespace vantor::testing
