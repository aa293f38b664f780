// The canvas scale factor read where the level's own UI seams are in view (the toolkit's canvas
// header and the seams cannot share a translation unit while both define RectTransform).
#pragma once

#include "engine/scene/Object.h"

namespace vantor {

class Canvas;
class SceneObject;

// 1 when there is no canvas.
float CanvasScaleFactor(const Ref<Canvas>& canvas);
// Adds a canvas to `object` and hands it back as a reference.
Ref<Canvas> AddCanvas(SceneObject* object);

}  // namespace vantor
