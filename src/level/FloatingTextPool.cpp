/*
 * Recycles text pieces by moving them between two parents: Spawn takes the first idle child or
 * instantiates the template, and Despawn hides a piece and moves it back, so being a child of the
 * idle holder is what marks a piece as free.
 */
#include "level/FloatingTextPool.h"

#include "core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"

namespace vantor {

SceneObject* FloatingTextPool::Spawn(const Vec2& at, int value, const Color32& color) const {
    if (!tpl_ || !showing_ || !idle_) {
        Log::Warning("Floating text: no template or no holder for the " + prefix_ + " texts");
        return nullptr;
    }
    const Vec3 pos(at.x, at.y, 0);
    SceneObject* piece = nullptr;
    if (idle_->childCount() == 0) {
        piece = showing_->scene()->Instantiate(tpl_.Get(), pos, math::Identity(), showing_.Get());
        piece->SetActive(true);
        piece->SetPosition(pos);
    } else {
        piece = idle_->GetChild(0);
        piece->SetActive(true);
        piece->SetPosition(pos);
        piece->SetParent(showing_.Get(), true);
    }
    // Rich text on the piece itself wins over a Text among its children; a piece with neither is
    // still returned.
    Text* label = piece->GetComponent<RichText>();
    if (!label) label = piece->GetComponentInChildren<Text>();
    if (label) {
        label->color = Color(ByteToFloat(color.r), ByteToFloat(color.g), ByteToFloat(color.b), ByteToFloat(color.a));
        label->SetText(prefix_ + std::to_string(value));
    }
    return piece;
}

void FloatingTextPool::Despawn(SceneObject* piece) const {
    if (!piece) return;
    // Spawn sets no scale, so the next use relies on this reset.
    piece->SetLocalScale(Vec3(1));
    piece->SetActive(false);
    if (idle_) piece->SetParent(idle_.Get(), true);
}

}  // namespace vantor
