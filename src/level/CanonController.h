// The cannon: each tap on the game screen turns it towards the tapped point and fires one bomb
// there; drags slide it sideways or tilt it. The level controller picks the shot set per level
// mode (normal, bonus, special) and switches the cannon's object on while a level runs.
//
// Assembly (what the scene fills in): `bombaTemplate` and `stickyTemplate` (each a RigidBody, a
// SphereCollider, a MeshRenderer and a BombaCS), `firePoint`, `projectilContainer`, `Target`,
// `Canon` (the movable body, parent of the skin model), `canonPosition`, `canvasGame`, the
// bomb-type button (`botonBulletImage`, `stickySprite`, `canonballSprite`), the charge bar
// `FireBar_fill` and its five tuning inputs. BuildCannon (CannonAssembly.h) makes a ready set.
#pragma once

#include <chrono>
#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Sprite.h"

namespace vantor {

enum class cannonType { normal = 0, sticky = 1, desintegrar = 2 };

class CanonController : public Component {
    VANTOR_COMPONENT(CanonController)
public:
    CanonController();
    CanonController(const CanonController&) = default;

    static CanonController* instance;

    // How far from the top and from the bottom of a screen `screenHeight` pixels tall a tap is
    // kept when it aims, for a game canvas of scale factor `canvasScale`: 450 canvas units, but
    // never more than that share of a 1920-unit-tall screen, so that a short (landscape) canvas
    // keeps the same aimable middle as an upright one instead of a sliver.
    static float AimMargin(float screenHeight, float canvasScale);

    // ---- scene links ----
    Ref<SceneObject> bombaTemplate;   // bomb of the normal and disintegrating types
    Ref<SceneObject> stickyTemplate;  // bomb of the sticky type
    Ref<SceneObject> firePoint;
    Ref<SceneObject> projectilContainer;
    Ref<Canvas> canvasGame;  // its scale factor sets the dead bands of a tap
    Ref<SceneObject> Target;
    Ref<SceneObject> Canon;
    Ref<SceneObject> canonPosition;
    std::vector<Ref<SceneObject>> CanonSkins;
    Ref<Image> botonBulletImage;
    SpritePtr stickySprite, canonballSprite;
    Ref<SceneObject> IndicadaBloqueo;
    Ref<Image> FireBar_fill;
    Ref<InputField> FireForCycle_IF, TimeForCycle_IF, PunishSecond_IF, PunishReduce_IF, PunishMinimo_IF;

    // ---- shot state and tuning ----
    cannonType cannonTipo = cannonType::normal;
    bool modoBala = false;
    // Launch velocity: the vector to the aim point times a tenth of 10 + speedBala / 100 * 240,
    // so every flight takes 1 / (1 + 0.24 * speedBala) seconds whatever its length: at 5, about
    // 0.45 s, some 88 units/s over the 40 units from the fire point to the design, a flight the
    // eye can follow. Bombs fly straight (no gravity) so they land where the player tapped.
    float speedBala = 5;
    bool gravedadBala = false;
    float masaBala = 0, tamanoBala = 0, timerBala = 0, poderBala = 0, radioBala = 0;
    float initPoderBala = 0, initRadioBala = 0, factorPoderCombo = 0, factorRadioCombo = 0;
    std::shared_ptr<Material> skinMaterial;
    std::shared_ptr<Material> currentMaterial;
    std::shared_ptr<Material> NormalMaterial;
    std::shared_ptr<Material> BonusMaterial;
    float sensibilidadX = 10;
    // The body slides within a band a little wider than a 16-cube design.
    float minXCanon = -12, maxXCanon = 12;
    float ShootCooldown = 0;

    float masaBalaNormal = 100, tamanoBalaNormal = 3, timerBalaNormal = 0.1f, poderBalaNormal = 0.25f,
          radioBalaNormal = 3.5f, initPoderBalaNormal = 0.25f, initRadioBalaNormal = 2.5f,
          factorPoderComboNormal = 0.5f, factorRadioComboNormal = 0.75f;
    float masaBalaBonus = 100, tamanoBalaBonus = 3.75f, timerBalaBonus = 0.05f, poderBalaBonus = 0.75f,
          radioBalaBonus = 7, initPoderBalaBonus = 0.25f, initRadioBalaBonus = 2.5f,
          factorPoderComboBonus = 0.5f, factorRadioComboBonus = 0.75f;

    // ---- charge bar ----
    float cargado = 1;
    float aumento = 1;
    int FireForCycle = 5;
    float TimeForCycle = 4;
    float PunishSecond = 3;
    float PunishReduce = 0.1f;
    float PunishMinimo = 0.2f;
    bool isPunished = false;
    int CounterFired = 0;

    bool ActivateShoot() const { return activateShoot; }
    void SetActivateShoot(bool value) { activateShoot = value; }

    // ---- operations ----
    void Shoot();
    void ControlTouchDragging();
    void ControlTouchDragEnd() { isWayChoose = false; }
    void MoverCanonTouchMouse();
    void ConfigNormal();
    void ConfigBonus();
    void ConfigSpecial();
    void IncrementCanonPower(float comboActual);
    void ResetCanonPower();
    void StickyCannonType();
    void DesintegraCannonType();
    void ExploteAllStickyBombs();
    void LeerDatos();
    // Saves the five inputs; returns the key of the first one that is not a number (and then
    // saves nothing), empty when saved.
    std::string GrabarDatos();
    void QuitaBloqueo();
    void ApplyCanonSkin(const SceneObject* newCanonSkin);
    void ApplySkinMaterial() { currentMaterial = skinMaterial; }

    // The current drag's axis: chosen yet, and vertical (tilt) or horizontal (slide).
    bool WayChosen() const { return isWayChoose; }
    bool DragIsVertical() const { return isVerticals; }
    Vec3 TouchPos() const { return touchPos; }
    bool FireBarRunning() const { return IsRunning(fireBar_.handle); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool shotSetChosen_ = false;  // a shot set (ConfigNormal, ConfigBonus) has been applied
    Routine FireBar();
    SceneObject* FireOne();

    bool activateShoot = false;
    float timer = 0;
    bool isWayChoose = false, isVerticals = false;
    Vec3 touchPos{0};
    std::chrono::system_clock::time_point StartedCycle, PunishedTime;
    // A routine handle that template copies do not inherit.
    struct RoutineSlot {
        RoutineHandle handle;
        RoutineSlot() = default;
        RoutineSlot(const RoutineSlot&) {}
        RoutineSlot& operator=(const RoutineSlot&) { return *this; }
    };
    RoutineSlot fireBar_;
};

}  // namespace vantor
