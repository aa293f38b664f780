// The level's progress bar: a slider that fills as the design is cleared, with goal markers
// placed along the bar's frame. A plain record filled in the scene; the level controller drives it.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"

namespace vantor {

class BarraDeCarga {
public:
    std::string name;
    Ref<SceneObject> parent;                 // the frame; its width sets the marker scale
    Ref<Slider> slider;                      // the fill, 0 to 1
    Ref<SceneObject> actual;                 // reference point of SetMarcador
    std::vector<Ref<SceneObject>> marcadores;  // goal markers, children of `parent`
    Ref<Image> handle;

    void SetFill(float valueFill);
    // The fraction of the frame that the slider spans.
    float AnchorDelta() const;
    void SetMarcadorMeta(float meta);
    void SetMarcadoresMeta(const std::vector<float>& metas);
    void ClearAllMeta();
    void SetMarcador();
    void SetActiveHandle(bool enable, std::shared_ptr<Sprite> sprite = nullptr);

private:
    float MarkerX(float meta) const;
};

}  // namespace vantor
