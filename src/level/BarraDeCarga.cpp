/*
 * Drives a level's progress bar: the fill goes straight to the slider, while goal markers are
 * placed by turning a goal fraction into an offset along the parent frame. Links left empty in the
 * scene are skipped.
 */
#include "level/BarraDeCarga.h"

#include "core/Log.h"

namespace vantor {

void BarraDeCarga::SetFill(float valueFill) {
    if (slider) slider->SetValue(valueFill);
}

// Without a slider or its rect the span counts as 1, the whole frame.
float BarraDeCarga::AnchorDelta() const {
    const RectTransform* rect = slider ? slider->GetComponent<RectTransform>() : nullptr;
    return rect ? rect->anchorMax().x - rect->anchorMin().x : 1.0f;
}

// A frame 400 wide with slider anchors 0.1 to 0.9 puts goal 0.5 at 400 * 0.8 * 0.5 = 160.
float BarraDeCarga::MarkerX(float meta) const {
    const RectTransform* frame = parent ? parent->GetComponent<RectTransform>() : nullptr;
    const float width = frame ? frame->sizeDelta().x : 0.0f;
    return width * AnchorDelta() * meta;
}

void BarraDeCarga::SetMarcadorMeta(float meta) {
    for (size_t i = 1; i < marcadores.size(); ++i)
        if (marcadores[i]) marcadores[i]->SetActive(false);
    if (!marcadores.empty() && marcadores[0]) marcadores[0]->SetLocalPosition(Vec3(MarkerX(meta), 0, 0));
}

// Markers beyond the last goal keep their state, so call ClearAllMeta first when the number of
// goals may shrink.
void BarraDeCarga::SetMarcadoresMeta(const std::vector<float>& metas) {
    for (size_t j = 0; j < metas.size(); ++j) {
        if (j >= marcadores.size()) {
            Log::Warning("BarraDeCarga" + (name.empty() ? "" : " " + name) + ": no marker for goal " + std::to_string(j));
            return;
        }
        if (!marcadores[j]) continue;
        marcadores[j]->SetActive(true);
        marcadores[j]->SetLocalPosition(Vec3(MarkerX(metas[j]), 0, 0));
    }
}

void BarraDeCarga::ClearAllMeta() {
    for (auto& m : marcadores)
        if (m) m->SetActive(false);
}

void BarraDeCarga::SetMarcador() {
    if (!marcadores.empty() && marcadores[0] && actual) marcadores[0]->SetPosition(actual->position());
}

void BarraDeCarga::SetActiveHandle(bool enable, std::shared_ptr<Sprite> sprite) {
    if (!handle) return;
    if (sprite) handle->sprite = std::move(sprite);
    handle->gameObject()->SetActive(enable);
}

}  // namespace vantor
