// The design preview turntable: a still model of a design that the camera circles, on the album
// screen and behind the victory panel. Its cubes are decoration: no physics, no count, no gold;
// optionally all one flat grey for designs not yet reached. The circling is a routine of this
// component: hiding the two pivots leaves it running, hiding this component's object stops it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/Color.h"
#include "core/LevelSeams.h"
#include "core/Math.h"
#include "design/DesignModel.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace vantor {

class FileGalleryCS : public Component {
    VANTOR_COMPONENT(FileGalleryCS)
public:
    using LAST = design::LAST;
    using INFO = design::INFO;

    static FileGalleryCS* instance;

    FileGalleryCS() = default;
    // Copies the authored fields; a copy neither circles nor keeps the last fit.
    FileGalleryCS(const FileGalleryCS& o);

    SceneObject* cubeTemplate = nullptr;  // the preview cube: an object with a renderer
    SceneObject* pivotCubes = nullptr;    // holder of the preview cubes; lifted and scaled
    SceneObject* pivotCamera = nullptr;   // the camera's pivot; turning it circles the camera
    Vec3 universalOffset{0};
    float alturaMinima = 999;
    float HeightCubes = 0;
    // Where a missing design sends the player: the progression, filled by the scene.
    Ref<LevelProgression> progression;

    static constexpr Color32 kGrey{178, 169, 169, 255};
    static constexpr float kCircleSpeed = -40.0f;  // degrees per second

    // Builds folder + "/" + FileName and starts the camera circling again.
    void AbrirGirar(const std::string& FileName, bool isGray, bool resetRot, const std::string& folder);
    // Builds the design only; false when it is missing (the progression then goes to level
    // (0, 0)) or a record stopped the build.
    bool OpenFile(const std::string& FileName, bool isGray, const std::string& folder);
    // Builds from a design text already loaded.
    bool OpenFileIO(std::string_view resource, bool isGray);
    // Sets the camera pivot's angle; with a delay > 0 the circling stops and restarts after it.
    void GiraCamara(float angulo, float retraso);
    // Starts the circling routine (the delayed step of GiraCamara).
    void WaitCamera();
    void SetActivePivotes(bool enable);
    void ClearCubes();
    void NewOffset(const std::vector<std::string_view>& lineas);
    Vec3 CalculaPOS(const std::vector<LAST>& camino, const Vec3i& posi) const;

    bool IsCircling() const;
    // The fit factor of the last complete build.
    float h() const { return fit; }

    void Awake() override;
    void OnDestroy() override;

private:
    Routine Circle();
    void StopCircling();

    RoutineHandle rotation;
    float fit = 1;
};

}  // namespace vantor
