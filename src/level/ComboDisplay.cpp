// The level controller's combo display: two pools of floating text pieces (the "x" texts at a
// bomb and the "+" texts that fly to the purse), the label refresh and the end-of-level summary.
#include <algorithm>
#include <string>

#include "core/Log.h"
#include "engine/scene/Scene.h"
#include "level/CanonController.h"
#include "level/SceneController.h"

namespace vantor {

namespace {

// Takes an idle piece (or makes one when none is idle), puts it on show at (x, y, 0) and writes
// the prefix and value in the given colour.
SceneObject* Spawn(Scene& scene, const Ref<SceneObject>& tpl, const Ref<SceneObject>& showing,
                   const Ref<SceneObject>& idle, const char* prefix, const Vec2& at, int value, const Color32& color) {
    if (!tpl || !showing || !idle) {
        Log::Warning("Texto flotante: falta la plantilla o un contenedor");
        return nullptr;
    }
    const Vec3 pos(at.x, at.y, 0);
    SceneObject* piece = nullptr;
    if (idle->childCount() == 0) {
        piece = scene.Instantiate(tpl.Get(), pos, math::Identity(), showing.Get());
        piece->SetActive(true);
        piece->SetPosition(pos);
    } else {
        piece = idle->GetChild(0);
        piece->SetActive(true);
        piece->SetPosition(pos);
        piece->SetParent(showing.Get(), true);
    }
    Text* label = piece->GetComponent<RichText>();
    if (!label) label = piece->GetComponentInChildren<Text>();
    if (label) {
        label->color = Color(ByteToFloat(color.r), ByteToFloat(color.g), ByteToFloat(color.b), ByteToFloat(color.a));
        label->SetText(prefix + std::to_string(value));
    }
    return piece;
}

void Despawn(SceneObject* piece, const Ref<SceneObject>& idle) {
    if (!piece) return;
    piece->SetLocalScale(Vec3(1));
    piece->SetActive(false);
    if (idle) piece->SetParent(idle.Get(), true);
}

}  // namespace

SceneObject* SceneController::SpawnFloatingText(const Vec2& posSpawn, int comboValue, const Color32& color) {
    return Spawn(*scene(), floatingComboTxt, pivoteUsingFloatingTxt, pivoteWaitingFloatintTxt, "x", posSpawn,
                 comboValue, color);
}

SceneObject* SceneController::SpawnTotalComboFloatingText(const Vec2& posSpawn, int comboValue, const Color32& color) {
    return Spawn(*scene(), floatingtotalComboTXT, pivoteUsingFloatingtotalComboTxt,
                 pivoteWaitingFloatinttotalComboTxt, "+", posSpawn, comboValue, color);
}

void SceneController::DespawnFloatingText(SceneObject* piece) { Despawn(piece, pivoteWaitingFloatintTxt); }

void SceneController::DespawnTotalComboFloatingText(SceneObject* piece) {
    Despawn(piece, pivoteWaitingFloatinttotalComboTxt);
}

void SceneController::RefreshComboText(const Ref<Text>& textToRefresh, const std::string& value, bool enabled) {
    if (!textToRefresh) return;
    textToRefresh->gameObject()->SetActive(enabled);
    textToRefresh->SetText(value);
}

void SceneController::RefreshComboLabel() {
    if (comboTXT) comboTXT->SetText("x" + std::to_string(pastCombo > 1 ? pastCombo : 0));
}

void SceneController::CalculateFinalComboSuma() {
    newCombo = 0;
    pastCombo = 0;
    maxCombo = combosReached.empty() ? 0 : *std::max_element(combosReached.begin(), combosReached.end());
    if (CanonController* canon = LevelCannon()) canon->IncrementCanonPower(static_cast<float>(pastCombo));
    comboCancelled.clear();
    combosReached.clear();
}

}  // namespace vantor
