// The countdown before a bonus level: 3, 2, 1 and "Go", half a second each, pulsing on the two
// labels (text and shadow) of the counting panel; then the game screen, and the caller's action.
#pragma once

#include <functional>
#include <vector>

#include "core/LevelSeams.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Routine.h"
#include "engine/ui/Text.h"
#include "shell/ScreenButtons.h"

namespace vantor {

class TransicionPlay : public Component, public LevelCountdown {
    VANTOR_COMPONENT(TransicionPlay)
public:
    TransicionPlay() = default;
    TransicionPlay(const TransicionPlay& o)
        : Component(o), panelBonus(o.panelBonus), panelContar(o.panelContar), paneles(o.paneles),
          goToGameCanvas(o.goToGameCanvas) {}

    Ref<TransicionPanel> panelBonus;   // the bonus presentation (no code opens it)
    Ref<TransicionPanel> panelContar;  // the count; its first Imgtex holds the two labels
    // The panels AbrirEstePanel switches between; both of the above when left empty.
    std::vector<Ref<SceneObject>> paneles;
    // Shows the game screen when the count is over (the navigation's GoToGameCanvas).
    std::function<void()> goToGameCanvas;

    static constexpr float kStep = 0.5f;  // each of "3", "2", "1" and "Go" stays this long

    void EmpezarContar(std::function<void()> callBack) override;
    void PresentarNivelBonus(std::function<void()> callBack) { EmpezarContar(std::move(callBack)); }
    void AbrirEstePanel(const Ref<TransicionPanel>& panel);
    RoutineHandle EmpezarAContar(Ref<Text> txt1, Ref<Text> txt2, std::function<void()> callBack);

    void Awake() override;

private:
    Routine Contar(Ref<Text> txt1, Ref<Text> txt2, std::function<void()> callBack);
};

}  // namespace vantor
