#include "design/CubeBuilder.h"

#include <algorithm>

#include "core/Log.h"
#include "design/DesignText.h"
#include "design/DesignVisuals.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Resources.h"
#include "engine/scene/Scene.h"

namespace vantor {

std::optional<std::string> CubeBuilder::LoadDesignText(const std::string& path) { return Resources::LoadText(path); }

void CubeBuilder::ResetEnvironment() {
    if (ground) {
        ground->SetParent(nullptr, true);
        ground->SetLocalPosition(Vec3(0));
    }
    bounds = design::Bounds{};
    alturaMinima = 999;
    universalOffset = Vec3(0);
    if (ground) ground->SetLocalRotation(math::Identity());
    if (pivote) {
        pivote->SetLocalScale(Vec3(1));
        pivote->SetLocalPosition(Vec3(0));
        pivote->SetLocalRotation(math::Identity());
    }
    cantidadMaxima = 0;
    fit = 0;
}

void CubeBuilder::NewOffset(const std::vector<std::string_view>& lineas) { universalOffset = design::NewOffset(lineas); }

Vec3 CubeBuilder::CalculaPOS(const std::vector<LAST>& camino, const Vec3i& posi) const {
    return design::CalculaPOS(camino, posi, universalOffset);
}

SceneObject* CubeBuilder::MakeCube(const Vec3& position, float scale, const Color32& color, bool bonus) {
    SceneObject* cube = pivote->scene()->Instantiate(cubeTemplate, position, math::Identity(), pivote);
    cube->SetLocalScale(Vec3(scale));
    design::SetCubeColor(cube, Color(bonus ? ConvertirADorado(color) : color));
    if (auto* body = cube->GetComponent<RigidBody>()) body->SetMass(CubeMass);
    if (onCubeCreated) onCubeCreated(cube);
    ++cantidadMaxima;
    alturaMinima = std::min(alturaMinima, cube->position().y);
    return cube;
}

bool CubeBuilder::OpenFileIO(std::string_view resource, bool bonus) {
    if (!pivote || !cubeTemplate) {
        Log::Error("CubeBuilder: no design root or cube template");
        return false;
    }
    Scene& scene = *pivote->scene();
    for (SceneObject* child : pivote->children())
        if (child != ground) scene.Destroy(child);
    if (temporalPivote)
        for (SceneObject* child : temporalPivote->children()) scene.Destroy(child);

    const auto records = DesignText::Split(resource, '|');
    NewOffset(records);
    std::string error;
    const bool complete = tree.Walk(
        records, pivote->position(), universalOffset,
        [&](const Vec3& p, float s, const Color32& c) { return MakeCube(p, s, c, bonus); }, error);
    if (!complete) {
        Log::Error(error);
        return false;
    }

    // Lift: the lowest cube row goes to HeightCubes + 1 below the root's pivot line.
    const Vec3 at = pivote->position();
    pivote->SetPosition(Vec3(at.x, HeightCubes - (alturaMinima - 1), at.z));

    // Bounds over the cubes of the current node only; they stand still until a blast frees them.
    for (SceneObject* cube : tree.CurrentSonCubes()) {
        if (auto* body = cube->GetComponent<RigidBody>()) {
            body->SetUseGravity(false);
            body->SetIsKinematic(true);
        }
        bounds.Add(cube->position());
    }

    const Vec3 d = bounds.extent();
    fit = design::FitFactor(d.x, d.y, d.z, 0.0f);
    pivote->SetLocalScale(pivote->localScale() * fit);
    if (ground) ground->SetLocalScale(Vec3(31, 1, 31));
    const Vec3 lp = pivote->localPosition();
    pivote->SetLocalPosition(Vec3(lp.x, fit * lp.y - (fit - 1) * 0.5f, lp.z));

    if (ground) ground->SetParent(pivote, true);
    pivote->SetLocalRotation(math::Euler(-5, 0, 0));
    return true;
}

}  // namespace vantor
