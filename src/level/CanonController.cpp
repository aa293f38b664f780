#include "level/CanonController.h"

#include <algorithm>

#include "level/SceneController.h"

namespace vantor {

CanonController* CanonController::instance = nullptr;

void CanonController::ConfigNormal() {
    masaBala = masaBalaNormal;
    tamanoBala = tamanoBalaNormal;
    timerBala = timerBalaNormal;
    poderBala = poderBalaNormal;
    radioBala = radioBalaNormal;
    initPoderBala = initPoderBalaNormal;
    initRadioBala = initRadioBalaNormal;
    factorPoderCombo = factorPoderComboNormal;
    factorRadioCombo = factorRadioComboNormal;
}

void CanonController::ConfigBonus() {
    masaBala = masaBalaBonus;
    tamanoBala = tamanoBalaBonus;
    timerBala = timerBalaBonus;
    poderBala = poderBalaBonus;
    radioBala = radioBalaBonus;
    initPoderBala = initPoderBalaBonus;
    initRadioBala = initRadioBalaBonus;
    factorPoderCombo = factorPoderComboBonus;
    factorRadioCombo = factorRadioComboBonus;
}

void CanonController::ConfigSpecial() {
    ConfigNormal();
    const int level = SceneController::instance ? SceneController::instance->LevelSpecial : 0;
    radioBala = std::max(radioBalaNormal - 0.01f * static_cast<float>(level), 1.8f);
}

}  // namespace vantor
