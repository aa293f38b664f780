/*
 * Adapts screen elements to the device and animates them. NotchFix compares the screen with what
 * it last saw and turns the safe area into panel anchors only after a change. Both background
 * components take their scale from BackgroundScaleFor and leave the object alone when it returns
 * false. The pulse and the blink each advance their own state once per Update and write only an
 * alpha.
 */
#include "shell/ScreenEffects.h"

#include <algorithm>

#include "core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SingleInstance.h"
#include "engine/time/Clock.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace vantor {

// ---- NotchFix ----

void NotchFix::Awake() {
    Panel = gameObject()->GetComponent<RectTransform>();
    if (!Panel) {
        // Without a RectTransform the whole object is destroyed, not just this component. Panel
        // stays null, and Refresh tests for that because it is also called from Update.
        if (Scene* s = scene()) s->Destroy(gameObject());
        return;
    }
    Refresh();
}

void NotchFix::Refresh() {
    if (!Panel) return;
    const Rect safe = GetSafeArea();
    const ScreenOrientation orientation = Screen::orientation();
    // Anchors are written only when the safe area, the size or the orientation differs from the
    // last pass. LastSafeArea is not stored with the other three below because ApplySafeArea
    // records it.
    if (safe == LastSafeArea && Screen::width() == LastScreenSize[0] && Screen::height() == LastScreenSize[1] &&
        orientation == LastOrientation)
        return;
    LastScreenSize[0] = Screen::width();
    LastScreenSize[1] = Screen::height();
    LastOrientation = orientation;
    ApplySafeArea(safe);
}

void NotchFix::ApplySafeArea(Rect r) {
    LastSafeArea = r;
    const float width = static_cast<float>(Screen::width()), height = static_cast<float>(Screen::height());
    if (width <= 0 || height <= 0 || !Panel) return;
    // An axis that is not adjusted takes the full screen, so its anchors come out as 0 and 1.
    if (!AjustarEnX) {
        r.x = 0;
        r.width = width;
    }
    if (!AjustarEnY) {
        r.y = 0;
        r.height = height;
    }
    // Anchors are fractions of the screen. On 1080 x 2400 with a safe area at y 0 and 2300 high,
    // the top anchor is 2300 / 2400, about 0.958, which leaves the upper 100 pixels free.
    Panel->SetAnchors(Vec2(r.x / width, r.y / height), Vec2((r.x + r.width) / width, (r.y + r.height) / height));
}

// ---- backgrounds ----

bool BackgroundScaleFor(int width, int height, const Vec3& s, Vec3& out) {
    if (width <= 0 || height <= 0) return false;
    const float ratio = static_cast<float>(width) / static_cast<float>(height);
    // Below 9:16 (0.5625) out is left unwritten, so callers must test the result before using it.
    // Exactly 9:16 passes with a factor of 1. A 1536 x 2048 screen has ratio 0.75 and gets (0.75 -
    // 0.5625) x 2 + 1 = 1.375 times s.
    if (ratio < 0.5625f) return false;
    out = s * ((ratio - 0.5625f) * 2 + 1);
    return true;
}

void CameraScreenResolution::SetFondo(int index) {
    if (index < 0 || index >= static_cast<int>(ListaFondos.size()) || !Fondo_OBJ) return;
    Vec3 scale;
    if (BackgroundScaleFor(Screen::width(), Screen::height(), ListaFondos[index].FondoEscala, scale))
        Fondo_OBJ->SetLocalScale(scale);
}

AutoSizeCS* AutoSizeCS::instance = nullptr;

void AutoSizeCS::Start() { RegisterInstance(instance, *this, InstanceRule::Latest); }

void AutoSizeCS::OnDestroy() { ReleaseInstance(instance, *this); }

void AutoSizeCS::SetFondo(const Vec3& escala) {
    Log::Info("Ajustar tamaño del fondo");
    Vec3 scale;
    if (Fondo_OBJ && BackgroundScaleFor(Screen::width(), Screen::height(), escala, scale)) Fondo_OBJ->SetLocalScale(scale);
}

// ---- layered title ----

namespace {
void SetGradient(RichText* t, const Color& tl, const Color& tr, const Color& bl, const Color& br) {
    if (!t) return;
    t->enableVertexGradient = true;
    t->colorGradient = VertexGradient(tl, tr, bl, br);
}
}  // namespace

void TextMeshManager::Start() {
    if (useShadow && shadow_Text) shadow_Text->color = shadow_C1;
    // The first colour goes to both left corners and the second to both right ones, so these
    // gradients run from left to right.
    if (useTitle) SetGradient(title_Text.Get(), title_C1, title_C2, title_C1, title_C2);
    if (useLight) SetGradient(light_Text.Get(), light_C1, light_C2, light_C1, light_C2);
}

void TextMeshManager::EditarTexto(const std::string& NewTitle) {
    if (shadow_Text) shadow_Text->SetText(NewTitle);
    if (title_Text) title_Text->SetText(NewTitle);
    if (light_Text) light_Text->SetText(NewTitle);
}

void TextMeshManager::EditarColor(const Color& S1, const Color& T1, const Color& T2, const Color& L1, const Color& L2) {
    // Here the first colour of each pair fills the top corners and the second the bottom ones, so
    // the gradient runs downwards, unlike the one Start sets. The use flags are not consulted and
    // the colour fields are not updated, so a call made before Start is overwritten there for each
    // label whose flag is on.
    if (shadow_Text) shadow_Text->color = S1;
    SetGradient(title_Text.Get(), T1, T1, T2, T2);
    SetGradient(light_Text.Get(), L1, L1, L2, L2);
}

// ---- pulse and blink ----

float PulseCurve::Evaluate(float t) const {
    if (keys.empty()) return 0;
    if (t <= keys.front().first) return keys.front().second;
    for (size_t i = 1; i < keys.size(); ++i)
        if (t <= keys[i].first) {
            // Earlier keys have been passed, so t lies after key i - 1 and no later than key i.
            // With keys (0, 1) and (0.5, 2), t = 0.25 gives 1 + 1 x 0.25 / 0.5 = 1.5.
            const auto& [t0, v0] = keys[i - 1];
            const auto& [t1, v1] = keys[i];
            return t1 > t0 ? v0 + (v1 - v0) * (t - t0) / (t1 - t0) : v1;
        }
    return keys.back().second;
}

void PulseCS::Update() {
    // The wrap waits for the update after 1 is reached, so the curve's last value is shown for one
    // frame. With intervalos 2 and a frame of 0.5 s, the position moves by 0.25. An interval of
    // zero or less jumps straight to 1 instead of dividing by it.
    if (currentime >= 1) currentime = 0;
    currentime = std::min(currentime + (intervalos > 0 ? Time::deltaTime() / intervalos : 1.0f), 1.0f);
    const float v = curve.Evaluate(currentime);
    // The curve's values sit one above the alpha: 1 is fully transparent and 2 fully opaque.
    if (Image* image = gameObject()->GetComponent<Image>()) image->color.a = v - 1;
}

void BlinkingObject::OnEnable() {
    alfaActual = alfaInit;
    // timeMultiplier is the alpha added per update. A 0.02 s frame, alphas from 0 to 1 and a
    // blinkingTimer of 0.5 give 0.04. A timer of 0 gives no step, which avoids the division and
    // holds the alpha still.
    timeMultiplier = blinkingTimer != 0 ? Time::deltaTime() * (alfaFinish - alfaActual) / blinkingTimer : 0;
}

void BlinkingObject::Update() {
    if (blinkingTimer != prevBlinkingTimer) {
        timeMultiplier = blinkingTimer != 0 ? Time::deltaTime() * (alfaFinish - alfaActual) / blinkingTimer : 0;
        prevBlinkingTimer = blinkingTimer;
    }
    Graphic* target = nullptr;
    if (Type == BlinkingType::TextBlinking) target = textToBlink.Get();
    else if (Type == BlinkingType::ImageBlinking) target = imageToBlink.Get();
    else return;
    float step;
    // The direction flips only at the two ends, and goUp carries it through the updates in
    // between. The ends are tested before the step is added, so the alpha can pass an end by up to
    // one step before it turns. This relies on alfaInit being below alfaFinish.
    if (alfaActual <= alfaInit) {
        goUp = true;
        step = timeMultiplier;
    } else if (alfaActual >= alfaFinish) {
        goUp = false;
        step = -timeMultiplier;
    } else {
        step = goUp ? timeMultiplier : -timeMultiplier;
    }
    alfaActual += step;
    // The target keeps its own red, green and blue: a tinted wash stays its colour.
    if (target) target->color.a = alfaActual;
}

// ---- layers ----

namespace {
void SetLayerBelow(SceneObject* o, int layer) {
    o->SetLayer(layer);
    for (SceneObject* child : o->children()) SetLayerBelow(child, layer);
}
}  // namespace

void SetLayer(SceneObject* parent, int layer, bool includeChildren) {
    if (!parent) return;
    if (includeChildren) SetLayerBelow(parent, layer);
    else parent->SetLayer(layer);
}

void SetLayer(SceneObject* parent, const std::string& layer, bool includeChildren) {
    const int l = Layers::NameToLayer(layer);
    if (l >= 0) SetLayer(parent, l, includeChildren);
}

}  // namespace vantor
