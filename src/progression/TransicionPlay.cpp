/*
 * Runs the countdown as a routine that rewrites and pulses two labels, then hands control on.
 * EmpezarContar switches to the counting panel, finds its labels and starts Contar, whose end
 * shows the game screen before running the caller's action.
 */
#include "progression/TransicionPlay.h"

#include <string>

#include "engine/time/Tween.h"

namespace vantor {

namespace {

void Pulse(const Ref<Text>& label, const std::string& text, const Vec3& scale, float seconds) {
    if (!label) return;
    label->SetText(text);
    SceneObject* o = label->gameObject();
    // Each pulse starts from scale 1, wherever the previous one left the label.
    o->SetLocalScale(Vec3(1));
    Tweens::Scale(o, scale, seconds).SetEase(Ease::InExpo).SetLoopPingPong(1);
}

}  // namespace

void TransicionPlay::Awake() {
    // A list that is already filled is kept as it is.
    if (paneles.empty()) {
        if (panelBonus) paneles.push_back(panelBonus->gameObject());
        if (panelContar) paneles.push_back(panelContar->gameObject());
    }
}

void TransicionPlay::AbrirEstePanel(const Ref<TransicionPanel>& panel) {
    for (auto& p : paneles)
        if (p) p->SetActive(false);
    // Shown after the loop, since the panel is usually in the list just hidden; a null panel
    // leaves them all hidden.
    if (panel) panel->gameObject()->SetActive(true);
}

void TransicionPlay::EmpezarContar(std::function<void()> callBack) {
    AbrirEstePanel(panelContar);
    // Left empty when there is no label pair: the count then runs unseen, and the callback still
    // comes.
    Ref<Text> txt, shadow;
    if (panelContar && !panelContar->imgtex.empty()) {
        txt = panelContar->imgtex[0].txt;
        shadow = panelContar->imgtex[0].txtShadow;
    }
    Ref<TransicionPlay> self(this);
    EmpezarAContar(txt, shadow, [self, callBack = std::move(callBack)] {
        if (self && self->goToGameCanvas) self->goToGameCanvas();
        if (callBack) callBack();
    });
}

RoutineHandle TransicionPlay::EmpezarAContar(Ref<Text> txt1, Ref<Text> txt2, std::function<void()> callBack) {
    return StartRoutine(Contar(std::move(txt1), std::move(txt2), std::move(callBack)));
}

// The parameters are taken by value so that they live in the routine's frame across its waits.
Routine TransicionPlay::Contar(Ref<Text> txt1, Ref<Text> txt2, std::function<void()> callBack) {
    // Four passes of 0.5 s, so the callback comes about 2 s after the start.
    for (int c = 3; c >= 0; --c) {
        const std::string text = c > 0 ? std::to_string(c) : "Go";
        const Vec3 scale = c > 0 ? Vec3(1.25f, 1.3f, 1.25f) : Vec3(1.4f);
        const float seconds = c > 0 ? 0.2f : 0.25f;
        Pulse(txt1, text, scale, seconds);
        Pulse(txt2, text, scale, seconds);
        co_await WaitSeconds(kStep);
    }
    if (callBack) callBack();
    co_await NextFrame();
}

}  // namespace vantor
