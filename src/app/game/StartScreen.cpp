// The start screen: the design turning on its platform under the game's title and the design's
// name (below the balance readout of the top-right corner), with a short line on how to play
// and the "Tap to start" control at the bottom.
#include "app/game/LevelScene.h"
#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "localisation/AsignarTxt.h"
#include "shell/PanelFit.h"
#include "shell/ScreenEffects.h"

namespace vantor {

namespace {

void PlaceTop(Component* c, float x, float y) {
    auto* rt = c->gameObject()->GetComponent<RectTransform>();
    rt->SetAnchors(Vec2(0.5f, 1), Vec2(0.5f, 1));
    rt->SetAnchoredPosition(Vec2(x, -y));
}

void PlaceBottom(Component* c, float x, float y) {
    auto* rt = c->gameObject()->GetComponent<RectTransform>();
    rt->SetAnchors(Vec2(0.5f, 0), Vec2(0.5f, 0));
    rt->SetAnchoredPosition(Vec2(x, y));
}

void AddOutline(Component* c, float distance) {
    auto* o = c->gameObject()->AddComponent<Outline>();
    o->effectColor = Color(0.05f, 0.04f, 0.10f, 0.9f);
    o->effectDistance = Vec2(distance, -distance);
}

}  // namespace

void BuildStartScreen(LevelScene& level) {
    Canvas* canvas = Ui::CreateCanvas(level.engine->scene(), "Main Canvas", 2);
    SceneObject* root = canvas->gameObject();
    level.mainCanvas = root;

    // The decorated title: a shadow, the gradient body and a light sheen over it, driven as one.
    Text* shadow = AsignarTxt::On(Ui::CreateText(root, "TitleShadow", "VANTOR 3D", 130, {1000, 170}), txtComunes::Vantor);
    PlaceTop(shadow, 8, 213);
    RichText* title = Ui::CreateRichText(root, "Title", "VANTOR 3D", 130, {1000, 170});
    AsignarTxt::On(title, txtComunes::Vantor);
    AddOutline(title, 5);
    RichText* light = Ui::CreateRichText(root, "TitleLight", "VANTOR 3D", 130, {1000, 170});
    AsignarTxt::On(light, txtComunes::Vantor);
    auto* titles = root->AddComponent<TextMeshManager>();
    titles->shadow_Text = shadow;
    titles->shadow_C1 = Color(0.05f, 0.03f, 0.12f, 0.6f);
    titles->title_Text = title;
    titles->title_C1 = Color(1, 0.85f, 0.25f, 1);
    titles->title_C2 = Color(1, 0.45f, 0.15f, 1);
    titles->light_Text = light;
    titles->light_C1 = Color(1, 1, 1, 0.45f);
    titles->light_C2 = Color(1, 1, 1, 0);
    PlaceTop(title, 0, 205);
    PlaceTop(light, 0, 205);
    Text* design = Ui::CreateText(root, "DesignName", "", 56, {1000, 80}, Color(0.85f, 0.87f, 0.97f, 1));
    AddOutline(design, 3);
    PlaceTop(design, 0, 325);
    AsignarTxt::On(design, "");  // the id of the design on show (DesignNames::Label)
    level.designLabel = design;

    Text* hint = Ui::CreateText(root, "HowToPlay",
                                "Tap a cube to fire. Knock every cube off the platform, "
                                "but never hit a falling cube.",
                                42, {900, 130}, Color(0.92f, 0.92f, 1, 1));
    AsignarTxt::On(hint, "HowToPlay");
    hint->SetWrap(true);
    AddOutline(hint, 3);
    PlaceTop(hint, 0, 445);

    // A warm glow pulses behind the start control.
    Image* glow = Ui::CreateImage(root, "StartGlow", {700, 230}, Color(1.0f, 0.75f, 0.30f, 0));
    glow->raycastTarget = false;
    PlaceBottom(glow, 0, 250);
    auto* pulse = glow->gameObject()->AddComponent<PulseCS>();
    pulse->intervalos = 1.6f;
    pulse->curve.keys = {{0, 1}, {0.5f, 1.35f}, {1, 1}};
    Button* start = Ui::CreateButton(root, "TapToStart", "Tap to start", {640, 170}, Color(1.0f, 0.55f, 0.12f, 1));
    Text* caption = AsignarTxt::On(start->GetComponentInChildren<Text>(), txtMain::TapToStart);
    caption->SetFontSize(70);
    caption->color = Color::white();
    AddOutline(caption, 3);
    auto* frame = start->gameObject()->AddComponent<Outline>();
    frame->effectColor = Color(0.45f, 0.18f, 0.02f, 1);
    frame->effectDistance = Vec2(6, -6);
    PlaceBottom(start, 0, 250);
    level.startButton = start;

    // Upright, the design stands between the title and the start control, with the how-to-play
    // line under its name, above the design, on tall screens only (on a squarer one it would
    // cover the design).
    // Lying (a landscape window), the design has the middle: the how-to-play line stands on the
    // left, the design's name and the start control on the right.
    struct Parts {
        Ref<RectTransform> design, hint, glow, start;
    };
    const auto rectOf = [](Component* c) { return c->gameObject()->GetComponent<RectTransform>(); };
    const Parts parts{design->rectTransform(), hint->rectTransform(), rectOf(glow), rectOf(start)};
    auto* arrangement = root->AddComponent<CanvasArrangement>();
    arrangement->arrange = [parts](const Vec2& canvas) {
        if (!parts.design || !parts.hint || !parts.glow || !parts.start) return;
        const auto at = [](RectTransform* r, const Vec2& anchor, const Vec2& position, const Vec2& size) {
            r->SetAnchors(anchor, anchor);
            r->SetSize(size);
            r->SetAnchoredPosition(position);
        };
        if (canvas.x > canvas.y) {
            at(parts.design.Get(), {0.5f, 0.5f}, {560, 130}, {640, 80});
            at(parts.hint.Get(), {0.5f, 0.5f}, {-600, 0}, {540, 400});
            at(parts.glow.Get(), {0.5f, 0.5f}, {560, -40}, {700, 230});
            at(parts.start.Get(), {0.5f, 0.5f}, {560, -40}, {640, 170});
            parts.hint->gameObject()->SetActive(true);
            return;
        }
        at(parts.design.Get(), {0.5f, 1}, {0, -325}, {1000, 80});
        at(parts.hint.Get(), {0.5f, 1}, {0, -445}, {940, 150});
        at(parts.glow.Get(), {0.5f, 0}, {0, 250}, {700, 230});
        at(parts.start.Get(), {0.5f, 0}, {0, 250}, {640, 170});
        parts.hint->gameObject()->SetActive(canvas.y >= canvas.x * 1.3f);
    };
    arrangement->Apply();
}

}  // namespace vantor
