// The level's cube builder: reads a design text into a tree of cells, creates one cube per leaf
// under the design root, then lifts, fits and tilts the root so every design fills the same play
// area on the turntable. It counts the cubes it made: the 100 % mark of the level's progress.
//
// The level controller (SceneController) owns one CubeBuilder, fills its scene pieces and keeps
// the level-side steps of opening a design. What SceneController does with it:
//   Awake:          builder.pivote = its own object (the design root); ground, temporalPivote,
//                   cubeTemplate, CubeMass, HeightCubes from its authored fields;
//                   builder.onCubeCreated = [this](SceneObject* c){ c's CuboExtra owner = this; }
//   OpenFile(name): nombreArchivo = name; clear the bonus flag; OpenFile()
//   OpenFile():     activate its object if inactive; stop and restart the automatic rotation;
//                   RutaArchivo = "Disenos/" + nombreArchivo; OpenFilePreview(RutaArchivo, nombreArchivo)
//   OpenFilePreview(path, name):
//                   auto text = CubeBuilder::LoadDesignText(path); if (!text) return;  // previous design stays
//                   RutaArchivo = path; nombreArchivo = name; LevelSpecial = stored level of name;
//                   RefreshLevelIndicators(); ResetEnvironment(); OpenFileIO(*text)
//   ResetEnvironment(): totalMonedero shows "0" and is visible; builder.ResetEnvironment();
//                   combo state and comboTXT "x0"; cannon back to normal; destroy projectiles
//   OpenFileIO(text): builder.OpenFileIO(text, IsBonus())
//   CantidadMaxima(): builder.CantidadMaxima()
//   NewOffset, CalculaPOS, ConvertirADorado, ConvertirColorAGris: forward to the builder.
// A build runs within one call. Cubes from the previous build are destroyed at the end of the
// frame, so the root's child count is right from the next frame on.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Color.h"
#include "core/Math.h"
#include "design/DesignModel.h"

namespace vantor {

class SceneObject;

class CubeBuilder {
public:
    using LAST = design::LAST;
    using INFO = design::INFO;

    // ---- scene pieces, set by the owner; the builder reads them and never replaces them ----
    SceneObject* pivote = nullptr;          // the design root; cubes become its children
    SceneObject* ground = nullptr;          // the platform; detached while building, then re-attached
    SceneObject* temporalPivote = nullptr;  // holder of knocked cubes; emptied by every build
    SceneObject* cubeTemplate = nullptr;    // renderer (Colorable), RigidBody, CuboExtra
    float CubeMass = 1;
    float HeightCubes = 0;                  // where the lowest cube row is placed
    // Called for every cube made, right after its colour and mass are set.
    std::function<void(SceneObject* cube)> onCubeCreated;

    // The packaged design text at `path` ("Disenos/" + name), or nothing.
    static std::optional<std::string> LoadDesignText(const std::string& path);

    // The builder's share of clearing a level before a build: the ground is detached and put at
    // the world origin unrotated, bounds, offset and lowest height start again, the root goes
    // back to its identity pose and the cube count to 0.
    void ResetEnvironment();

    // Builds the scene from a design text; gold cubes when `bonus`. A record that cannot be read
    // stops the build there with one log line: the cubes made so far stay and the root is neither
    // lifted, fitted nor tilted. Returns false then.
    bool OpenFileIO(std::string_view resource, bool bonus);

    // Sets UniversalOffset from the records.
    void NewOffset(const std::vector<std::string_view>& lineas);
    // Centre of cell `posi` at the depth of the last frame of `camino`, with UniversalOffset.
    Vec3 CalculaPOS(const std::vector<LAST>& camino, const Vec3i& posi) const;

    static Color32 ConvertirADorado(Color32 colorC) { return design::ConvertirADorado(colorC); }
    static Color32 ConvertirColorAGris(Color32 colorC) { return design::ConvertirColorAGris(colorC); }

    // ---- state of the last build; stays until the next ResetEnvironment ----
    int CantidadMaxima() const { return cantidadMaxima; }
    float AlturaMinima() const { return alturaMinima; }
    const Vec3& UniversalOffset() const { return universalOffset; }
    float minX() const { return bounds.min.x; }
    float maxX() const { return bounds.max.x; }
    float minY() const { return bounds.min.y; }
    float maxY() const { return bounds.max.y; }
    float minZ() const { return bounds.min.z; }
    float maxZ() const { return bounds.max.z; }
    // The fit factor of the last complete build (0 before any).
    float h() const { return fit; }

private:
    // Where the template keeps its renderer and body, so that copies are not searched.
    struct TemplateParts {
        size_t count = 0;
        int renderer = -1;
        int body = -1;
    };
    SceneObject* MakeCube(const Vec3& position, float scale, const Color32& color, bool bonus,
                          const TemplateParts& parts);

    Vec3 universalOffset{0};
    float alturaMinima = 999;
    design::Bounds bounds;
    int cantidadMaxima = 0;
    float fit = 0;
    design::DesignTree tree;
};

}  // namespace vantor
