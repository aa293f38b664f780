// The level controller's combo rules and display: what its bombs report (contacts and
// settlements) is applied here, in its update, to the combo counters, the defeat, the floating
// "x" texts at a bomb and the "+" texts that fly to the purse; the label refresh and the
// end-of-level summary.
#include <string>

#include "core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/time/Random.h"
#include "engine/time/Tween.h"
#include "level/CanonController.h"
#include "level/FloatingTextPool.h"
#include "level/InfeccionCS.h"
#include "level/SceneController.h"

namespace vantor {

namespace {

constexpr float kTextTime = 0.75f;
const Color32 kBrokenColor(255, 100, 100, 255);
const Color32 kComboColor(255, 255, 255, 255);
const Color32 kPlusOneColor(255, 235, 4, 255);

Vec2 ScreenPointOf(const Vec3& world) {
    Camera* cam = Camera::main();
    if (!cam) return Vec2(0);
    const Vec3 p = cam->WorldToScreenPoint(world);
    return Vec2(p.x, p.y);
}

// (a, b): a sideways drift in [-50, 50) and a rise in [50, 100).
Vec3 Drift() {
    const int a = Random::Range(-50, 50);
    const int b = Random::Range(50, 100);
    return Vec3(static_cast<float>(a), static_cast<float>(b), 0);
}

}  // namespace

// ---------------------------------------------------------------- what the bombs report

void SceneController::ReportBombContact(const BombContact& contact) { bombEvents_.push_back({false, contact, {}}); }

void SceneController::ReportBombGone(const Vec3& at) { bombEvents_.push_back({true, {}, at}); }

void SceneController::DrainBombEvents() {
    // Applying an event may lose the level, which reports nothing new; the list is taken first
    // all the same, so that nothing reported meanwhile is lost or applied twice.
    std::vector<BombEvent> events;
    events.swap(bombEvents_);
    for (const BombEvent& e : events) {
        if (e.gone)
            SettleBomb(e.at);
        else
            ApplyBombContact(e.contact);
    }
}

// A loss counts only while the level runs: a bomb still flying when the level was decided (the
// wait for the last combo, the result panels) must not open a second outcome.
void SceneController::LoseFromABomb() {
    if (gameStart) EstadoPerdiste();
}

void SceneController::ApplyBombContact(const BombContact& c) {
    if (isFenixV2) {
        if (c.glowingRevivedCube) LoseFromABomb();
    } else if (InfeccionCS::instance && InfeccionCS::instance->isPlagueActive) {
        if (c.infectedCube) LoseFromABomb();
        if (c.body == BombContact::Body::Standing) combo_.StandingContact();
    } else if (c.body == BombContact::Body::Standing) {
        combo_.StandingContact();
    } else if (c.body == BombContact::Body::Loose) {
        combo_.LooseContact();
    }
}

void SceneController::SettleBomb(const Vec3& at) {
    if (!comboActivado) return;
    CanonController* canon = LevelCannon();
    if (canon && canon->cannonTipo != cannonType::normal) return;

    const ComboState::Settlement s = combo_.Settle();
    if (s.brokenChain > 1) ShowBrokenChain(at);
    if (s.lost) LoseFromABomb();
    if (sound) sound->PlaySoundColision();
    if (s.chain > 1) ShowChain(at, s.chain);
    if (canon) canon->IncrementCanonPower(static_cast<float>(combo_.pastCombo));
    RefreshComboLabel();
}

// ---------------------------------------------------------------- floating texts

void SceneController::ShowBrokenChain(const Vec3& at) {
    const Vec2 p = ScreenPointOf(at);
    SceneObject* text = SpawnFloatingText(p, 0, kBrokenColor);
    if (!text) return;
    Ref<SceneController> level(this);
    Ref<SceneObject> piece(text);
    Tweens::Move(text, Vec3(p, 0) + Drift(), kTextTime).SetEase(Ease::InOutExpo).SetOnComplete([level, piece] {
        if (level && piece) level->DespawnFloatingText(piece.Get());
    });
    Tweens::Scale(text, Vec3(1.25f), kTextTime).SetEase(Ease::Shake);
}

void SceneController::ShowChain(const Vec3& at, int chain) {
    const float f = static_cast<float>(chain) / 12.5f + 1.15f;
    const Vec2 p = ScreenPointOf(at);
    const Vec3 drift = Drift();
    lastcombotextPosition = p + Vec2(75, 75);
    Ref<SceneController> level(this);

    if (SceneObject* text = SpawnFloatingText(p, chain, kComboColor)) {
        Ref<SceneObject> piece(text);
        Tweens::Move(text, Vec3(p, 0) + drift, kTextTime).SetEase(Ease::InOutExpo).SetOnComplete([level, piece] {
            if (level && piece) level->DespawnFloatingText(piece.Get());
        });
        Tweens::Scale(text, Vec3(f), kTextTime).SetEase(Ease::Shake);
    }

    const Vec3 start = posPlusOneTXT ? posPlusOneTXT->position() : Vec3(0);
    const Vec3 end = posfinalCombotext ? posfinalCombotext->position() : start;
    if (SceneObject* plus = SpawnTotalComboFloatingText(Vec2(start.x, start.y), 1, kPlusOneColor)) {
        Ref<SceneObject> piece(plus);
        Tweens::Move(plus, end, kTextTime).SetEase(Ease::InOutExpo).SetOnComplete([level, piece] {
            if (!level) return;
            if (piece) level->DespawnTotalComboFloatingText(piece.Get());
            level->RefreshComboText(level->totalMonedero, std::to_string(level->combo_.comboSuma), true);
            if (level->coinAnimation) level->coinAnimation->SetActive(true);
        });
        Tweens::Scale(plus, Vec3(f), kTextTime).SetEase(Ease::Shake);
    }
}

FloatingTextPool SceneController::ComboTexts() const {
    return {floatingComboTxt, pivoteUsingFloatingTxt, pivoteWaitingFloatintTxt, "x"};
}

FloatingTextPool SceneController::PlusTexts() const {
    return {floatingtotalComboTXT, pivoteUsingFloatingtotalComboTxt, pivoteWaitingFloatinttotalComboTxt, "+"};
}

SceneObject* SceneController::SpawnFloatingText(const Vec2& posSpawn, int comboValue, const Color32& color) {
    return ComboTexts().Spawn(posSpawn, comboValue, color);
}

SceneObject* SceneController::SpawnTotalComboFloatingText(const Vec2& posSpawn, int comboValue, const Color32& color) {
    return PlusTexts().Spawn(posSpawn, comboValue, color);
}

void SceneController::DespawnFloatingText(SceneObject* piece) { ComboTexts().Despawn(piece); }

void SceneController::DespawnTotalComboFloatingText(SceneObject* piece) { PlusTexts().Despawn(piece); }

void SceneController::RefreshComboText(const Ref<Text>& textToRefresh, const std::string& value, bool enabled) {
    if (!textToRefresh) return;
    textToRefresh->gameObject()->SetActive(enabled);
    textToRefresh->SetText(value);
}

void SceneController::RefreshComboLabel() {
    if (comboTXT) comboTXT->SetText("x" + std::to_string(combo_.pastCombo > 1 ? combo_.pastCombo : 0));
}

// ---------------------------------------------------------------- end of the level

void SceneController::CalculateFinalComboSuma() {
    combo_.Close();
    if (CanonController* canon = LevelCannon()) canon->IncrementCanonPower(static_cast<float>(combo_.pastCombo));
}

}  // namespace vantor
