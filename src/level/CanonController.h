// The cannon: aims at taps and fires bombs; the level controller picks its shot set per level
// mode. First version: the shot sets and the bomb container only.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

namespace vantor {

enum class cannonType { normal = 0, sticky = 1, desintegrar = 2 };

class CanonController : public Component {
    VANTOR_COMPONENT(CanonController)
public:
    static CanonController* instance;

    Ref<SceneObject> projectilContainer;
    Ref<SceneObject> Canon;
    cannonType cannonTipo = cannonType::normal;
    Ref<Image> botonBulletImage;
    std::shared_ptr<Sprite> stickySprite, canonballSprite;

    float masaBala = 0, tamanoBala = 0, timerBala = 0, poderBala = 0, radioBala = 0;
    float initPoderBala = 0, initRadioBala = 0, factorPoderCombo = 0, factorRadioCombo = 0;

    float masaBalaNormal = 100, tamanoBalaNormal = 3, timerBalaNormal = 0.1f, poderBalaNormal = 0.25f,
          radioBalaNormal = 3.5f, initPoderBalaNormal = 0.25f, initRadioBalaNormal = 2.5f,
          factorPoderComboNormal = 0.5f, factorRadioComboNormal = 0.75f;
    float masaBalaBonus = 100, tamanoBalaBonus = 3.75f, timerBalaBonus = 0.05f, poderBalaBonus = 0.75f,
          radioBalaBonus = 7, initPoderBalaBonus = 0.25f, initRadioBalaBonus = 2.5f,
          factorPoderComboBonus = 0.5f, factorRadioComboBonus = 0.75f;

    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }

    void ConfigNormal();
    void ConfigBonus();
    void ConfigSpecial();
    void LeerDatos() {}
};

}  // namespace vantor
