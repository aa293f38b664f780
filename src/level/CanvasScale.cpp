/*
 * Refreshes a canvas before reading its scale factor, and hands a newly added canvas back as a
 * reference.
 */
#include "level/CanvasScale.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace vantor {

float CanvasScaleFactor(const Ref<Canvas>& canvas) {
    if (!canvas) return 1.0f;
    canvas->Refresh();
    return canvas->scaleFactor();
}

Ref<Canvas> AddCanvas(SceneObject* object) { return Ref<Canvas>(object->AddComponent<Canvas>()); }

}  // namespace vantor
