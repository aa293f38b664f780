/*
 * Turns a design text into cubes under the root and shapes the result to the play area.
 * ResetEnvironment must run before each OpenFileIO, because the count, lowest height, bounds and
 * root scale build on what they find. OpenFileIO parses the records, takes the offset from them
 * and lets a DesignTree walk call back into MakeCube, which updates the count and lowest height.
 * The lift, the fit and the tilt then follow in that order, each relying on the one before.
 */
#include "design/CubeBuilder.h"

#include <algorithm>
#include <typeinfo>

#include "core/Log.h"
#include "design/DesignText.h"
#include "design/DesignVisuals.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Resources.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"

namespace vantor {

std::optional<std::string> CubeBuilder::LoadDesignText(const std::string& path) { return Resources::LoadText(path); }

void CubeBuilder::ResetEnvironment() {
    // Detached first, so that resetting the root below does not move the platform.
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

namespace {

// A copy's component at the template's index, when the copy has the template's layout.
template <class T>
T* PartOf(const SceneObject* cube, size_t count, int index) {
    const auto& comps = cube->components();
    // An index of -1 or another component count falls back to a search, which may find nothing, so
    // callers test for null. With equal counts the order must match the template's, since the cast
    // is unchecked.
    if (index < 0 || comps.size() != count) return cube->GetComponent<T>();
    return static_cast<T*>(comps[static_cast<size_t>(index)].get());
}

}  // namespace

SceneObject* CubeBuilder::MakeCube(const Vec3& position, float scale, const Color32& color, bool bonus,
                                   const TemplateParts& parts) {
    SceneObject* cube = pivote->scene()->Instantiate(cubeTemplate, position, math::Identity(), pivote);
    cube->SetLocalScale(Vec3(scale));
    const Color tint(bonus ? ConvertirADorado(color) : color);
    if (auto* renderer = parts.renderer >= 0 ? PartOf<MeshRenderer>(cube, parts.count, parts.renderer) : nullptr)
        renderer->SetColor(tint);
    else
        design::SetCubeColor(cube, tint);
    if (auto* body = PartOf<RigidBody>(cube, parts.count, parts.body)) body->SetMass(CubeMass);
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
    // Destroyed objects stay until the end of the frame, so the steps below take the new cubes
    // from the tree, not from the root's children.
    for (SceneObject* child : pivote->children())
        if (child != ground) scene.Destroy(child);
    if (temporalPivote)
        for (SceneObject* child : temporalPivote->children()) scene.Destroy(child);

    // Copies keep the template's components in order (a copy with another count is searched);
    // exact types only, so the casts hold.
    TemplateParts parts;
    const auto& comps = cubeTemplate->components();
    parts.count = comps.size();
    for (size_t i = 0; i < comps.size(); ++i) {
        const Component& c = *comps[i];
        if (parts.renderer < 0 && typeid(c) == typeid(MeshRenderer)) parts.renderer = static_cast<int>(i);
        if (parts.body < 0 && typeid(c) == typeid(RigidBody)) parts.body = static_cast<int>(i);
    }

    const auto records = design::ParseRecords(DesignText::Split(resource, '|'));
    // Needs all the records, so it comes before the walk places the first cube.
    universalOffset = design::NewOffset(records);
    // The cell tree lives for this build only; the cubes are all that stays.
    design::DesignTree tree;
    std::string error;
    const bool complete = tree.Walk(
        records, pivote->position(), universalOffset,
        [&](const Vec3& p, float s, const Color32& c) { return MakeCube(p, s, c, bonus, parts); }, error);
    if (!complete) {
        Log::Error(error);
        return false;
    }

    // Lift: from the world origin, the lowest cube comes to stand at HeightCubes + 1.
    const Vec3 at = pivote->position();
    // With HeightCubes 0 and the lowest cube at -15, y becomes 0 - (-16) = 16, which brings that
    // cube to 1.
    pivote->SetPosition(Vec3(at.x, HeightCubes - (alturaMinima - 1), at.z));

    // Bounds over the cubes of the current node only; they stand still until a blast frees them.
    for (SceneObject* cube : tree.CurrentSonCubes()) {
        if (auto* body = PartOf<RigidBody>(cube, parts.count, parts.body)) {
            body->SetUseGravity(false);
            body->SetIsKinematic(true);
            body->standsOnParent = true;
        }
        if (auto* renderer = parts.renderer >= 0 ? PartOf<MeshRenderer>(cube, parts.count, parts.renderer) : nullptr)
            renderer->standsOnParent = true;
        bounds.Add(cube->position());
    }

    const Vec3 d = bounds.extent();
    fit = design::FitFactor(d.x, d.y, d.z, 0.0f);
    pivote->SetLocalScale(pivote->localScale() * fit);
    // Set while the platform is detached, so the root's fit does not scale it.
    if (ground) ground->SetLocalScale(Vec3(31, 1, 31));
    const Vec3 lp = pivote->localPosition();
    // With HeightCubes 0, fit 0.5 and y 16 this gives 8 + 0.25 = 8.25. The lowest cube, of edge 1
    // at local -15, then has its centre at 0.75 and keeps its underside at 0.5.
    pivote->SetLocalPosition(Vec3(lp.x, fit * lp.y - (fit - 1) * 0.5f, lp.z));

    if (ground) ground->SetParent(pivote, true);
    // Tilted last, with the platform attached, so both lean together and the bounds are measured
    // upright.
    pivote->SetLocalRotation(math::Euler(-5, 0, 0));
    return true;
}

}  // namespace vantor
