/*
 * Builds a still model of a design under pivotCubes and turns pivotCamera around it with a
 * routine. AbrirGirar runs the whole path: OpenFile resets the holder and loads the text,
 * OpenFileIO walks the records into cubes, then lifts and scales the holder, and WaitCamera starts
 * the circling. OpenFileIO relies on that reset, as it neither clears old cubes nor restores
 * alturaMinima and the holder's scale itself.
 */
#include "design/FileGalleryCS.h"

#include <algorithm>

#include "core/Log.h"
#include "design/DesignText.h"
#include "design/DesignVisuals.h"
#include "engine/platform/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SingleInstance.h"
#include "engine/time/Clock.h"

namespace vantor {

FileGalleryCS* FileGalleryCS::instance = nullptr;

FileGalleryCS::FileGalleryCS(const FileGalleryCS& o)
    : Component(o),
      cubeTemplate(o.cubeTemplate),
      pivotCubes(o.pivotCubes),
      pivotCamera(o.pivotCamera),
      universalOffset(o.universalOffset),
      alturaMinima(o.alturaMinima),
      HeightCubes(o.HeightCubes),
      progression(o.progression) {}

void FileGalleryCS::Awake() { RegisterInstance(instance, *this, InstanceRule::Latest); }

void FileGalleryCS::OnDestroy() { ReleaseInstance(instance, *this); }

void FileGalleryCS::AbrirGirar(const std::string& FileName, bool isGray, bool resetRot, const std::string& folder) {
    if (resetRot && pivotCamera) pivotCamera->SetLocalEulerAngles(Vec3(0));
    // The result is not looked at: the camera circles whether or not a model was built.
    OpenFile(FileName, isGray, folder);
    WaitCamera();
}

bool FileGalleryCS::OpenFile(const std::string& FileName, bool isGray, const std::string& folder) {
    // Starting value of a running minimum that makeLeaf lowers; left over from the last design, it
    // would spoil the lift of this one.
    alturaMinima = 999;
    if (pivotCubes) {
        // Back to scale 1 at the parent's origin before building: makeLeaf records world heights,
        // which the previous fit and lift would distort.
        pivotCubes->SetLocalScale(Vec3(1));
        pivotCubes->SetLocalPosition(Vec3(0));
    }
    ClearCubes();
    const auto text = Resources::LoadText(folder + "/" + FileName);
    if (!text) {
        if (progression)
            progression->SetNivelActual(UserLevel(0, 0));
        else
            Log::Warning("FileGalleryCS: no design " + folder + "/" + FileName + " and no progression to send to level 0");
        return false;
    }
    return OpenFileIO(*text, isGray);
}

bool FileGalleryCS::OpenFileIO(std::string_view resource, bool isGray) {
    if (!pivotCubes || !cubeTemplate) {
        Log::Error("FileGalleryCS: no cube holder or cube template");
        return false;
    }
    Scene& scene = *pivotCubes->scene();
    const auto records = design::ParseRecords(DesignText::Split(resource, '|'));
    universalOffset = design::NewOffset(records);
    const auto makeLeaf = [&](const Vec3& p, float s, const Color32& c) {
        SceneObject* cube = scene.Instantiate(cubeTemplate, pivotCubes);
        cube->SetLocalPosition(p);
        cube->SetRotation(math::Identity());
        cube->SetLocalScale(Vec3(s));
        design::SetCubeColor(cube, Color(isGray ? kGrey : c));
        // Read after the cube is placed and in world space, so it includes the holder's own
        // height.
        alturaMinima = std::min(alturaMinima, cube->position().y);
        return cube;
    };
    design::DesignTree tree;
    std::string error;
    // The cubes' positions are local to the holder: the walk starts from the holder's own origin
    // (the preview's place, wherever the turntable stands).
    if (!tree.Walk(records, Vec3(0), universalOffset, makeLeaf, error)) {
        // Leaving here skips the lift and the fit, so h() still gives the factor of the last
        // complete build.
        Log::Error(error);
        return false;
    }

    const Vec3 at = pivotCubes->position();
    // With the holder built at world height 0, HeightCubes 2 and a lowest cube at 0.5, the holder
    // goes to 2.5 and that cube to 3, one above HeightCubes.
    pivotCubes->SetPosition(Vec3(at.x, HeightCubes - (alturaMinima - 1), at.z));

    design::Bounds bounds;
    // Measured across from the preview's own place, as the walk was; heights are the world's,
    // as the lift to HeightCubes is.
    const Vec3 origin(gameObject()->position().x, 0, gameObject()->position().z);
    // Measured while the holder is still at scale 1; after scaling, the factor would be worked out
    // from an already fitted model.
    for (SceneObject* cube : tree.CurrentSonCubes()) bounds.Add(cube->position() - origin);
    const Vec3 d = bounds.extent();
    fit = design::FitFactor(d.x, d.y, d.z, 1.0f);
    pivotCubes->SetLocalScale(Vec3(fit));
    const Vec3 lp = pivotCubes->localPosition();
    // Scales the height about 0.5 in the parent's space rather than about 0: with fit 0.5 a local
    // height of 4 becomes 2.25, which is 0.5 + 0.5 * 3.5.
    pivotCubes->SetLocalPosition(Vec3(lp.x, fit * lp.y - (fit - 1) * 0.5f, lp.z));
    return true;
}

void FileGalleryCS::GiraCamara(float angulo, float retraso) {
    if (pivotCamera) pivotCamera->SetLocalEulerAngles(Vec3(0, angulo, 0));
    if (retraso > 0) {
        // Without a delay this is skipped, and a running routine simply goes on from the new
        // angle.
        StopCircling();
        Invoke("WaitCamera", retraso, [this] { WaitCamera(); });
    }
}

void FileGalleryCS::WaitCamera() {
    // Stopping first keeps a single routine alive; two would turn the pivot at double speed, with
    // only the newer one reachable through `rotation`.
    StopCircling();
    rotation = StartRoutine(Circle());
}

bool FileGalleryCS::IsCircling() const { return rotation && IsRunning(rotation); }

void FileGalleryCS::StopCircling() {
    if (rotation) StopRoutine(rotation);
    rotation = {};
}

Routine FileGalleryCS::Circle() {
    const float speed = kCircleSpeed;
    // Has no end of its own: it suspends until the next fixed step each time round. At -40 degrees
    // per second a step of 0.02 s turns the pivot by -0.8 degrees.
    for (;;) {
        co_await WaitFixedStep();
        if (pivotCamera) pivotCamera->Rotate(Vec3(0, speed * Time::fixedDeltaTime(), 0));
    }
}

void FileGalleryCS::SetActivePivotes(bool enable) {
    if (pivotCubes) pivotCubes->SetActive(enable);
    if (pivotCamera) pivotCamera->SetActive(enable);
}

void FileGalleryCS::ClearCubes() {
    if (!pivotCubes) return;
    for (SceneObject* child : pivotCubes->children()) pivotCubes->scene()->Destroy(child);
}

void FileGalleryCS::NewOffset(const std::vector<std::string_view>& lineas) { universalOffset = design::NewOffset(lineas); }

Vec3 FileGalleryCS::CalculaPOS(const std::vector<LAST>& camino, const Vec3i& posi) const {
    return design::CalculaPOS(camino, posi, universalOffset);
}

}  // namespace vantor
