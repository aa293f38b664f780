// The design preview turntable. First version: showing and hiding it.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace vantor {

class FileGalleryCS : public Component {
    VANTOR_COMPONENT(FileGalleryCS)
public:
    static FileGalleryCS* instance;

    Ref<SceneObject> pivotCubes;
    Ref<SceneObject> pivotCamera;

    void SetActivePivotes(bool enable) {
        if (pivotCubes) pivotCubes->SetActive(enable);
        if (pivotCamera) pivotCamera->SetActive(enable);
    }

    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }
};

}  // namespace vantor
