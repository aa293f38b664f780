// Keeps a picture quad filling the view of the camera it hangs under, `distance` in front of it:
// a backdrop that fits any window shape.
#pragma once

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"

namespace vantor {

class FillView : public Component {
    VANTOR_COMPONENT(FillView)
public:
    float distance = 900.0f;
    void LateUpdate() override {
        const Camera* cam = gameObject()->parent() ? gameObject()->parent()->GetComponent<Camera>() : nullptr;
        if (!cam) return;
        const float h = 2 * distance * std::tan(cam->fieldOfView * 0.5f * math::kDeg2Rad);
        gameObject()->SetLocalPosition(Vec3(0, 0, distance));
        gameObject()->SetLocalScale(Vec3(h * cam->aspect(), h, 1));
    }
};

}  // namespace vantor
