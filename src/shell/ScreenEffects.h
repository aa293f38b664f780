// Fitting the screens to the device and animating single elements:
// - NotchFix keeps a panel inside the screen's safe area (clear of notches and rounded corners);
// - CameraScreenResolution and AutoSizeCS enlarge a background on screens wider than 9:16;
// - TextMeshManager drives a title of three stacked labels (shadow, gradient body, gradient light);
// - PulseCS pulses an image's alpha along a curve; BlinkingObject fades a text or an image back
//   and forth between two alphas;
// - SetLayer moves a scene object, with or without what is below it, to a rendering layer.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/Color.h"
#include "core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Screen.h"
#include "shell/BlinkingObject.h"

namespace vantor {

class Image;
class RichText;
class RectTransform;
class SceneObject;
class Text;

class NotchFix : public Component {
    VANTOR_COMPONENT(NotchFix)
public:
    Ref<RectTransform> Panel;
    Rect LastSafeArea;
    int LastScreenSize[2] = {0, 0};
    ScreenOrientation LastOrientation = ScreenOrientation::AutoRotation;
    bool AjustarEnX = true, AjustarEnY = true;

    void Awake() override;
    // Each frame, so a window resized or turned while the game runs keeps the panel fitted.
    void Update() override { Refresh(); }
    void Refresh();
    Rect GetSafeArea() const { return Screen::safeArea(); }
    void ApplySafeArea(Rect r);
};

// The scale of `s` that fills a screen of this width and height: s itself up to 9:16, then
// s x ((ratio - 0.5625) x 2 + 1). False when the screen is not wider than 9:16.
bool BackgroundScaleFor(int width, int height, const Vec3& s, Vec3& out);

struct FondoItem {
    std::string FondoSprite;  // the picture's name; the scaling does not use it
    Vec3 FondoEscala{1};
    FondoItem() = default;
    FondoItem(std::string sprite, const Vec3& escala) : FondoSprite(std::move(sprite)), FondoEscala(escala) {}
};

class CameraScreenResolution : public Component {
    VANTOR_COMPONENT(CameraScreenResolution)
public:
    Ref<SceneObject> Fondo_OBJ;
    std::vector<FondoItem> ListaFondos = std::vector<FondoItem>(3);

    void Start() override { SetFondo(0); }
    void SetFondo(int index);
};

class AutoSizeCS : public Component {
    VANTOR_COMPONENT(AutoSizeCS)
public:
    static AutoSizeCS* instance;
    Ref<SceneObject> Fondo_OBJ;

    void Start() override;  // registers as the instance; the newest one wins
    void OnDestroy() override;
    // The chosen background's scale (the background skin choice calls this).
    void SetFondo(const Vec3& escala);
};

// Corner colours: top left, top right, bottom left, bottom right.
struct Gradient4 {
    Color topLeft, topRight, bottomLeft, bottomRight;
};

class TextMeshManager : public Component {
    VANTOR_COMPONENT(TextMeshManager)
public:
    Ref<Text> shadow_Text;
    Color shadow_C1 = Color(0, 0, 0, 0.6f);
    bool useShadow = true;
    Ref<RichText> title_Text;
    Color title_C1 = Color::white(), title_C2 = Color::white();
    bool useTitle = true;
    Ref<RichText> light_Text;
    Color light_C1 = Color::white(), light_C2 = Color::white();
    bool useLight = true;

    void Start() override;
    void EditarTexto(const std::string& NewTitle);
    void EditarColor(const Color& S1, const Color& T1, const Color& T2, const Color& L1, const Color& L2);
};

// A curve from position (0..1) to value: straight lines between its keys, flat beyond them.
struct PulseCurve {
    std::vector<std::pair<float, float>> keys;  // (position, value), positions rising
    float Evaluate(float t) const;
};

class PulseCS : public Component {
    VANTOR_COMPONENT(PulseCS)
public:
    float intervalos = 1;
    float currentime = 0;
    PulseCurve curve;

    void Update() override;
};

// Sets the layer of `parent` and, with includeChildren, of every object below it (inactive ones
// too). The named form looks the layer up by name; an unknown name changes nothing.
void SetLayer(SceneObject* parent, int layer, bool includeChildren);
void SetLayer(SceneObject* parent, const std::string& layer, bool includeChildren);

}  // namespace vantor
