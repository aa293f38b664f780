// The colour record of one cube: its palette index, the cube and the colour it was built with.
#pragma once

#include "core/Color.h"
#include "engine/scene/SceneObject.h"

namespace vantor {

class DataCubo {
public:
    DataCubo() = default;
    DataCubo(int colorIndex, SceneObject* cube, const Color32& color)
        : colorIndex_(colorIndex), cube_(cube), color_(color) {}

    int ColorIndex() const { return colorIndex_; }
    void SetColorIndex(int value) { colorIndex_ = value; }
    SceneObject* Cube() const { return cube_.Get(); }
    void SetCube(SceneObject* value) { cube_ = value; }
    const Color32& ColorOriginal() const { return color_; }
    void SetColorOriginal(const Color32& value) { color_ = value; }

private:
    int colorIndex_ = 0;
    Ref<SceneObject> cube_;
    Color32 color_;
};

}  // namespace vantor
