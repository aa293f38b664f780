/*
 * Turns taps into shots and drags into movement of the cannon body, and holds the blast values
 * written into each new bomb. Update clamps a tap, projects it, moves Target and calls Shoot,
 * which starts a stopped level timer and has FireOne launch a template copy at Target. The Config
 * methods choose the values and the combo methods change power and radius between shots, so bombs
 * already fired keep the ones they got. Apart from this, a routine refills the charge bar while
 * the cannon is enabled, and its tuning is read from and saved to the settings store.
 */
#include "level/CanonController.h"

#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/Log.h"
#include "core/NumberFormat.h"
#include "core/SettingsKeys.h"
#include "core/SettingsStore.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SingleInstance.h"
#include "engine/time/Clock.h"
#include "engine/ui/Screen.h"
#include "level/BombaCS.h"
#include "level/GameTimer.h"
#include "level/SceneController.h"

namespace vantor {

CanonController* CanonController::instance = nullptr;

namespace {
LevelSound* SoundOf(const SceneController* sc) { return sc ? sc->sound.Get() : nullptr; }

const std::string kPrefFireForCycle(keys::prefFireForCycle);
const std::string kPrefTimeForCycle(keys::prefTimeForCycle);
const std::string kPrefPunishSecond(keys::prefPunishSecond);
const std::string kPrefPunishReduce(keys::prefPunishReduce);
const std::string kPrefPunishMinimo(keys::prefPunishMinimo);
// A tap is turned into a world point this far in front of the camera.
constexpr float kTapDepth = 60.0f;
// Height of the bands at the top and bottom of the screen (in canvas units) that a tap cannot
// aim into: the level's bars and buttons live there. On an upright canvas of kReferenceHeight
// units they take that share of the screen.
constexpr float kDeadBand = 450.0f;
constexpr float kReferenceHeight = 1920.0f;

// Covers the whole subtree, because a skin model may carry its meshes on nested children.
void SetLayerRecursively(SceneObject* o, int layer) {
    o->SetLayer(layer);
    for (SceneObject* c : o->children()) SetLayerRecursively(c, layer);
}
}  // namespace

CanonController::CanonController()
    : StartedCycle(std::chrono::system_clock::now()), PunishedTime(std::chrono::system_clock::now()) {}

// ---------------------------------------------------------------- lifecycle

void CanonController::Awake() { RegisterInstance(instance, *this, InstanceRule::Latest); }

void CanonController::OnDestroy() {
    ReleaseInstance(instance, *this);
}

// Each activation starts with a full bar and the normal refill rate, which undoes the slowdown
// built up by QuitaBloqueo. The running check keeps a second FireBar loop from filling the bar
// twice as fast.
void CanonController::OnEnable() {
    cargado = 1;
    aumento = 1;
    if (!IsRunning(fireBar_.handle)) fireBar_.handle = StartRoutine(FireBar());
}

// FireBar never ends by itself, so it is stopped here; the emptied handle lets the next OnEnable
// start a new loop.
void CanonController::OnDisable() {
    if (fireBar_.handle) StopRoutine(fireBar_.handle);
    fireBar_.handle = {};
}

// The current power and radius become the initial ones only for a cannon that no shot set has
// configured yet: after ConfigNormal (which a level sets before it first switches the cannon on)
// they would replace the set's initial values with its larger first-shot ones, and the first
// level after launch would play easier than every replay.
void CanonController::Start() {
    timer = ShootCooldown;
    if (shotSetChosen_) return;
    initPoderBala = poderBala;
    initRadioBala = radioBala;
}

// ---------------------------------------------------------------- taps and shots


void CanonController::Update() {
    SceneController* sc = SceneController::instance;
    if (!activateShoot || !sc || !sc->GameStart()) return;

    Vec2 tap;
    // While a finger is down the mouse is not consulted. Only the frame in which the first touch
    // begins counts, so holding or dragging a finger fires no further bombs.
    if (Input::touchCount() > 0) {
        const Touch t = Input::GetTouch(0);
        if (t.phase != TouchPhase::Began) return;
        tap = t.position;
    } else {
        if (!Input::GetMouseButtonDown(0)) return;
        tap = Input::mousePosition();
    }

    // A tap on one of the game screen's buttons is that button's, not a shot.
    if (UiSystem* ui = UiSystem::Current(); ui && ui->IsPointerOverInteractable(tap)) return;

    // Without a canvas, one canvas unit counts as one pixel. The refresh comes before the read so
    // that the margin uses the scale of the current screen size.
    float scale = 1;
    if (canvasGame) {
        canvasGame->Refresh();
        scale = canvasGame->scaleFactor();
    }
    const float m = AimMargin(static_cast<float>(Screen::height()), scale);
    // A tap inside a band is not dropped but pulled to the band's edge: at height 1920 and scale
    // 1, a tap at y = 100 aims as if it were at y = 450.
    tap.y = std::min(tap.y, static_cast<float>(Screen::height()) - m);
    tap.y = std::max(tap.y, m);

    Camera* cam = Camera::main();
    if (!cam) {
        Log::Warning("CanonController: no main camera");
        return;
    }
    touchPos = cam->ScreenToWorldPoint(Vec3(tap.x, tap.y, kTapDepth));
    // Target must move before LookAt and Shoot, since both the cannon's turn and the bomb's
    // velocity are taken from its position.
    if (Target) Target->SetPosition(Vec3(touchPos.x, touchPos.y, 0));
    if (Target) gameObject()->LookAt(Target->position());

    if (LevelSound* sound = SoundOf(sc)) sound->PlaySoundTap();
    Shoot();
}

float CanonController::AimMargin(float screenHeight, float canvasScale) {
    return std::min(kDeadBand * canvasScale, screenHeight * (kDeadBand / kReferenceHeight));
}

// The level clock starts with the first shot rather than with the level; a timer in any other
// state is left alone.
void CanonController::Shoot() {
    SceneController* sc = SceneController::instance;
    if (sc && sc->Timer && sc->Timer->timerState == TimerState::Stopped) sc->Timer->StartTimer();
    FireOne();
}

// Returns null, with nothing fired, when a scene link is missing. The disintegrating type uses the
// normal template, as its effect is decided in BombaCS::Blast.
SceneObject* CanonController::FireOne() {
    const bool sticky = cannonTipo == cannonType::sticky;
    const Ref<SceneObject>& tpl = sticky ? stickyTemplate : bombaTemplate;
    if (!tpl || !firePoint || !projectilContainer || !Target) {
        Log::Error("CanonController: no bomb template, fire point, bomb container or target");
        return nullptr;
    }
    const Vec3 from = firePoint->position();
    const Quat rot = sticky ? math::Identity() : math::Euler(0, 90, 0);
    SceneObject* bomb = scene()->Instantiate(tpl.Get(), from, rot);
    MeshRenderer* renderer = bomb->GetComponent<MeshRenderer>();
    if (!renderer) renderer = bomb->GetComponentInChildren<MeshRenderer>();
    if (renderer && currentMaterial) renderer->material = currentMaterial;
    // ExploteAllStickyBombs finds live bombs through this container, so a bomb parented elsewhere
    // would miss its call.
    bomb->SetParent(projectilContainer.Get(), true);

    // The vector is not normalised, so a farther target gives a faster bomb and an equal flight
    // time. At speedBala 5 the factor is 0.1 * (10 + 12) = 2.2.
    const Vec3 velocity = (Target->position() - from) * 0.1f * (10.0f + speedBala / 100.0f * 240.0f);
    if (RigidBody* rb = bomb->GetComponent<RigidBody>()) {
        rb->SetVelocity(velocity);
        rb->SetUseGravity(gravedadBala);
        rb->SetMass(masaBala);
    } else {
        Log::Error("CanonController: the bomb has no rigid body");
    }
    // A sticky bomb is half as wide and high as it is deep: size 3 gives 1.5 by 1.5 by 3.
    bomb->SetLocalScale(sticky ? Vec3(0.5f * tamanoBala, 0.5f * tamanoBala, tamanoBala) : Vec3(tamanoBala));

    BombaCS* b = bomb->GetComponent<BombaCS>();
    if (!b) {
        Log::Error("CanonController: the bomb has no BombaCS");
        return bomb;
    }
    // With modoBala on, the bomb neither sticks nor blasts on contact, so its radius and power are
    // left as the template has them.
    if (modoBala) {
        b->isBombStick = false;
    } else {
        b->isBombStick = true;
        b->radio = sticky ? radioBala + 3 : radioBala;
        b->poder = sticky ? poderBala - 1 : poderBala;
    }
    // The fuse is counted from the contact that starts the explosion routine, not from firing.
    // With the normal set a sticky bomb waits 30.1 seconds instead of 0.1, which leaves time to
    // set it off by hand.
    b->timer = sticky ? timerBala + 30 : timerBala;
    return bomb;
}

// ---------------------------------------------------------------- drags

void CanonController::ControlTouchDragging() { MoverCanonTouchMouse(); }

// The first call that sees unequal movement only picks the axis, and the body moves from the next
// call on. For h = 0.3 and v = -0.5 the drag becomes a tilt and stays one until
// ControlTouchDragEnd. Equal amounts, including no movement at all, leave the choice open.
void CanonController::MoverCanonTouchMouse() {
    const float s = sensibilidadX * Time::deltaTime();
    float h = 0, v = 0;
    if (Input::touchCount() > 0) {
        const Touch t = Input::GetTouch(0);
        h = s * t.deltaPosition.x;
        v = s * t.deltaPosition.y;
    } else {
        h = s * Input::GetAxis("Mouse X") * 2;
        v = s * Input::GetAxis("Mouse Y") * 2;
    }
    if (!isWayChoose) {
        if (std::abs(h) != std::abs(v)) {
            isWayChoose = true;
            isVerticals = std::abs(h) <= std::abs(v);
        }
        return;
    }
    if (!Canon) return;
    if (isVerticals) {
        Canon->Rotate(Vec3(-v, 0, 0));
    } else {
        Vec3 p = Canon->localPosition();
        // Only the slide is held within limits: from 11.5, a step of 2 stops at the default
        // maximum of 12.
        p.x = std::max(minXCanon, std::min(p.x + h, maxXCanon));
        Canon->SetLocalPosition(p);
    }
}

// ---------------------------------------------------------------- shot sets and combo growth

void CanonController::ConfigNormal() {
    // The current radius of 3.5 serves the shots before the first combo change; after that the
    // radius is rebuilt from the initial 2.5.
    shotSetChosen_ = true;
    masaBala = masaBalaNormal;
    tamanoBala = tamanoBalaNormal;
    timerBala = timerBalaNormal;
    poderBala = poderBalaNormal;
    radioBala = radioBalaNormal;
    initPoderBala = initPoderBalaNormal;
    initRadioBala = initRadioBalaNormal;
    factorPoderCombo = factorPoderComboNormal;
    factorRadioCombo = factorRadioComboNormal;
    currentMaterial = skinMaterial;
}

// The wide radius of 7 and power of 0.75 hold for the whole bonus level, because
// IncrementCanonPower and ResetCanonPower return early there.
void CanonController::ConfigBonus() {
    shotSetChosen_ = true;
    masaBala = masaBalaBonus;
    tamanoBala = tamanoBalaBonus;
    timerBala = timerBalaBonus;
    poderBala = poderBalaBonus;
    radioBala = radioBalaBonus;
    initPoderBala = initPoderBalaBonus;
    initRadioBala = initRadioBalaBonus;
    factorPoderCombo = factorPoderComboBonus;
    factorRadioCombo = factorRadioComboBonus;
    currentMaterial = BonusMaterial;
}

// ConfigNormal has to run first, since it would overwrite the reduced radius. Level 50 gives 3.5 -
// 0.5 = 3.0, and from level 170 on the floor of 1.8 applies.
void CanonController::ConfigSpecial() {
    ConfigNormal();
    const int level = SceneController::instance ? SceneController::instance->LevelSpecial() : 0;
    radioBala = std::max(radioBalaNormal - 0.01f * static_cast<float>(level), 1.8f);
}

// Computed from the initial values each time, so repeated calls with one combo do not add up. With
// the normal set, combo 2 gives power 0.25 + 0.5 * 2 = 1.25 and radius 2.5 + 0.75 * 2 = 4.
void CanonController::IncrementCanonPower(float comboActual) {
    if (SceneController::instance && SceneController::instance->IsBonus()) return;
    poderBala = initPoderBala + factorPoderCombo * comboActual;
    radioBala = initRadioBala + factorRadioCombo * comboActual;
}

void CanonController::ResetCanonPower() {
    if (SceneController::instance && SceneController::instance->IsBonus()) return;
    poderBala = initPoderBala;
    radioBala = initRadioBala;
}

// ---------------------------------------------------------------- firing-type buttons

void CanonController::StickyCannonType() {
    if (cannonTipo == cannonType::sticky) {
        cannonTipo = cannonType::normal;
        if (botonBulletImage) botonBulletImage->sprite = canonballSprite;
    } else {
        cannonTipo = cannonType::sticky;
        if (botonBulletImage) botonBulletImage->sprite = stickySprite;
    }
}

// BombaCS::Blast reads the type when it goes off, so switching also changes what bombs already in
// flight will do to the cubes.
void CanonController::DesintegraCannonType() {
    cannonTipo = cannonTipo == cannonType::desintegrar ? cannonType::normal : cannonType::desintegrar;
}

// Reaches every BombaCS in the container, whichever template it came from. ExploteInmediato
// restarts the fuse at a tenth of a second, so the bombs are destroyed after this loop and not
// during it.
void CanonController::ExploteAllStickyBombs() {
    if (!projectilContainer) return;
    for (SceneObject* bomb : projectilContainer->children())
        if (BombaCS* b = bomb->GetComponent<BombaCS>()) b->ExploteInmediato();
}

// ---------------------------------------------------------------- charge bar and its tuning

Routine CanonController::FireBar() {
    for (;;) {
        co_await WaitEndOfFrame();
        // With TimeForCycle at 4 an empty bar fills in 4 seconds at aumento 1, and in 20 seconds
        // at 0.2.
        cargado = std::min(1.0f, cargado + Time::deltaTime() / TimeForCycle * aumento);
        if (FireBar_fill) FireBar_fill->fillAmount = cargado;
    }
}

void CanonController::QuitaBloqueo() {
    isPunished = false;
    if (IndicadaBloqueo) IndicadaBloqueo->SetActive(false);
    cargado = 1;
    // Each lifted block makes later refills slower: 1, then 0.9, then 0.8 with the default step,
    // down to PunishMinimo.
    aumento = std::max(aumento - PunishReduce, PunishMinimo);
}

// A key with no stored value takes the default given here, which replaces the member's initial
// value: FireForCycle goes from 5 to 10000.
void CanonController::LeerDatos() {
    SettingsStore& s = Settings();
    FireForCycle = s.GetInt(kPrefFireForCycle, 10000);
    TimeForCycle = s.GetFloat(kPrefTimeForCycle, 4.0f);
    PunishSecond = s.GetFloat(kPrefPunishSecond, 3.0f);
    PunishReduce = s.GetFloat(kPrefPunishReduce, 0.1f);
    PunishMinimo = s.GetFloat(kPrefPunishMinimo, 0.2f);
    if (FireForCycle_IF) FireForCycle_IF->SetText(std::to_string(FireForCycle));
    if (TimeForCycle_IF) TimeForCycle_IF->SetText(NumberFormat::Float(TimeForCycle));
    if (PunishSecond_IF) PunishSecond_IF->SetText(NumberFormat::Float(PunishSecond));
    if (PunishReduce_IF) PunishReduce_IF->SetText(NumberFormat::Float(PunishReduce));
    if (PunishMinimo_IF) PunishMinimo_IF->SetText(NumberFormat::Float(PunishMinimo));
}

std::string CanonController::GrabarDatos() {
    auto text = [](const Ref<InputField>& f) { return f ? f->text() : std::string(); };
    auto bad = [](const std::string& name, const std::string& t) {
        Log::Warning("GrabarDatos: " + name + " is not a number: '" + t + "'; nothing saved");
        return name;
    };
    const auto fire = NumberFormat::ParseInt(text(FireForCycle_IF));
    if (!fire) return bad(kPrefFireForCycle, text(FireForCycle_IF));
    FireForCycle = *fire;
    // The three arrays are matched by index, so a new setting needs its entry at the same place in
    // each, and the loop count raised.
    float* fields[] = {&TimeForCycle, &PunishSecond, &PunishReduce, &PunishMinimo};
    const Ref<InputField>* inputs[] = {&TimeForCycle_IF, &PunishSecond_IF, &PunishReduce_IF, &PunishMinimo_IF};
    const std::string* names[] = {&kPrefTimeForCycle, &kPrefPunishSecond, &kPrefPunishReduce, &kPrefPunishMinimo};
    for (int i = 0; i < 4; ++i) {
        const auto v = NumberFormat::ParseFloat(text(*inputs[i]));
        if (!v) return bad(*names[i], text(*inputs[i]));
        *fields[i] = *v;
    }
    // Reached only when all five inputs have parsed, so the store never receives a partial set.
    SettingsStore& s = Settings();
    s.SetInt(kPrefFireForCycle, FireForCycle);
    s.SetFloat(kPrefTimeForCycle, TimeForCycle);
    s.SetFloat(kPrefPunishSecond, PunishSecond);
    s.SetFloat(kPrefPunishReduce, PunishReduce);
    s.SetFloat(kPrefPunishMinimo, PunishMinimo);
    s.Flush();
    return {};
}

// ---------------------------------------------------------------- skins

void CanonController::ApplyCanonSkin(const SceneObject* newCanonSkin) {
    if (!Canon || !newCanonSkin) {
        Log::Warning("ApplyCanonSkin: no cannon body or no model");
        return;
    }
    // Old skins are recognised by the "Canon" tag, which spares the anchor and fire point under
    // the same body. A skin model therefore needs that tag on its root to be removed at the next
    // change.
    for (SceneObject* child : Canon->children())
        if (child->CompareTag("Canon")) scene()->Destroy(child);
    const Vec3 at = canonPosition ? canonPosition->position() : Canon->position();
    SceneObject* model = scene()->Instantiate(newCanonSkin, at, math::Identity(), Canon.Get());
    int layer = Layers::NameToLayer("CanonSkin");
    // If the layer is not defined, the model's own root layer is applied to its whole subtree.
    if (layer < 0) {
        Log::Warning("ApplyCanonSkin: there is no CanonSkin layer");
        layer = model->layer();
    }
    SetLayerRecursively(model, layer);
}

}  // namespace vantor
