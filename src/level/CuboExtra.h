// One cube of a design. First version: what the level controller sets on a cube that will come
// back after being knocked off.
#pragma once

#include "core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace vantor {

class SceneController;

class CuboExtra : public Component {
    VANTOR_COMPONENT(CuboExtra)
public:
    SceneController* TestRoom = nullptr;
    bool revive = false;
    float RespwandTimer = 5;
    Vec3 BackupPOS{0};
    Quat BackupROT{0, 0, 0, 0};

    void saving_data() {
        BackupPOS = gameObject()->localPosition();
        BackupROT = gameObject()->localRotation();
    }
    void Inicializado(SceneController* MasterScript) { TestRoom = MasterScript; }
};

}  // namespace vantor
