// The game screen (HUD) over the level: a dark band at the top holding the clock on the left,
// the combo label in the middle and the level purse on the right, with the progress bar and its
// goal marker under them; and the two pools of floating combo texts ("x3" at a bomb, "+1" that
// flies to the purse). Everything sits in the top 300 canvas units, out of the band where taps
// aim the cannon.
#include <cmath>
#include <string>

#include "app/game/LevelScene.h"
#include "economy/CurrencyManager.h"
#include "engine/Engine.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "localisation/AsignarTxt.h"
#include "level/CanonController.h"
#include "level/GameTimer.h"
#include "level/SceneController.h"
#include "shell/BlinkingObject.h"

namespace vantor {

namespace {

const Color kCaption(0.78f, 0.80f, 0.90f, 1);
const Color kGold(1.0f, 0.80f, 0.16f, 1);

// Places a control by the top-centre of the screen: `y` runs down from the top edge.
void PlaceTop(Component* c, float x, float y) {
    auto* rt = c->gameObject()->GetComponent<RectTransform>();
    rt->SetAnchors(Vec2(0.5f, 1), Vec2(0.5f, 1));
    rt->SetAnchoredPosition(Vec2(x, -y));
}

void AddOutline(Component* c, float distance = 3) {
    auto* o = c->gameObject()->AddComponent<Outline>();
    o->effectColor = Color(0.05f, 0.04f, 0.10f, 0.9f);
    o->effectDistance = Vec2(distance, -distance);
}

// A round coin with a darker rim.
SpritePtr CoinSprite() {
    auto tex = std::make_shared<Texture>(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const float d = std::hypot(x - 31.5f, y - 31.5f);
            Color32 c(0, 0, 0, 0);
            if (d < 31) c = d < 24 ? Color32(255, 206, 48, 255) : Color32(214, 150, 20, 255);
            tex->SetPixel32(x, y, c);
        }
    tex->Apply();
    return Sprite::Create(tex, "coin");
}

// A caption over a value, as the three readouts of the band.
Text* Readout(SceneObject* parent, const std::string& name, const std::string& caption, const char* captionId, float x,
              const Color& valueColor, const std::string& value) {
    Text* cap = AsignarTxt::On(Ui::CreateText(parent, name + "Caption", caption, 34, {300, 50}, kCaption), captionId);
    PlaceTop(cap, x, 50);
    Text* label = Ui::CreateText(parent, name, value, 76, {300, 96}, valueColor);
    AddOutline(label);
    PlaceTop(label, x, 120);
    return label;
}

// A floating text piece for a pool: a rich label with a dark outline.
SceneObject* TextPiece(SceneObject* holder, const std::string& name, int size) {
    RichText* t = Ui::CreateRichText(holder, name, "x0", size, {360, 150});
    t->SetAlignment(TextAnchor::MiddleCenter);
    t->raycastTarget = false;
    AddOutline(t, 5);
    return t->gameObject();
}

SceneObject* Holder(SceneObject* parent, const std::string& name) {
    RectTransform* rt = Ui::CreateRect(parent, name);
    rt->Stretch();
    return rt->gameObject();
}

// Hides its object a moment after it is shown: the purse's coin flashes once per "+1". Its end
// is the purse animation's end: the full purse shows.
class Flash : public Component {
    VANTOR_COMPONENT(Flash)
public:
    float seconds = 0.4f;
    void OnEnable() override { shown = 0; }
    void Update() override {
        shown += Time::deltaTime();
        if (shown < seconds) return;
        if (auto* purse = gameObject()->GetComponent<purseAnimation>())
            purse->setAnimationOff();
        else
            gameObject()->SetActive(false);
    }

private:
    float shown = 0;
};

// The full purse (a second coin behind the purse's coin): hidden again whenever the purse is
// empty, as after a lost level.
class EmptiesWithPurse : public Component {
    VANTOR_COMPONENT(EmptiesWithPurse)
public:
    Ref<Text> purse;
    void Update() override {
        if (purse && purse->text() == "0") gameObject()->SetActive(false);
    }
};

}  // namespace

void BuildGameScreen(LevelScene& level) {
    SceneController* sc = level.controller;
    Canvas* canvas = Ui::CreateCanvas(level.engine->scene(), "Game Canvas", 1);
    SceneObject* root = canvas->gameObject();
    level.gameCanvas = root;
    level.hudCanvas = canvas;

    Image* band = Ui::CreateImage(root, "TopBand", {1080, 300}, Color(0.03f, 0.03f, 0.09f, 0.62f));
    band->raycastTarget = false;
    auto* bandRect = band->rectTransform();
    bandRect->SetAnchors(Vec2(0, 1), Vec2(1, 1));
    bandRect->SetPivot(Vec2(0.5f, 1));
    bandRect->SetSizeDelta(Vec2(0, 300));
    bandRect->SetAnchoredPosition(Vec2(0, 0));

    // The clock: the timer writes its value into this label.
    Text* clock = Readout(root, "Timer", "TIME", "TimeCaption", -350, Color::white(), "30.0");
    level.timer->timeUI.push_back(clock);

    // The combo label: the chain the next bomb continues (the level writes it).
    Text* combo = Readout(root, "Combo", "COMBO", "ComboCaption", 0, Color(1.0f, 0.55f, 0.35f, 1), "x0");
    sc->comboTXT = combo;

    // The purse: one coin for every bomb of a chain of two or more.
    RectTransform* purse = Ui::CreateRect(root, "Purse", {300, 170});
    PlaceTop(purse, 350, 85);
    Text* purseCaption =
        AsignarTxt::On(Ui::CreateText(purse->gameObject(), "PurseCaption", "PURSE", 34, {300, 50}, kCaption), "PurseCaption");
    purseCaption->rectTransform()->SetAnchoredPosition(Vec2(0, 35));
    Image* full = Ui::CreateImage(purse->gameObject(), "CoinPurseNotEmpty", {64, 64});
    full->sprite = CoinSprite();
    full->raycastTarget = false;
    full->rectTransform()->SetAnchoredPosition(Vec2(-88, -22));
    Image* coin = Ui::CreateImage(purse->gameObject(), "Coin", {64, 64});
    coin->sprite = CoinSprite();
    coin->rectTransform()->SetAnchoredPosition(Vec2(-70, -35));
    // The coin flashes when a "+1" lands in the purse.
    Image* flash = Ui::CreateImage(purse->gameObject(), "CoinFlash", {96, 96}, Color(1, 1, 0.7f, 0.55f));
    flash->sprite = coin->sprite;
    flash->rectTransform()->SetAnchoredPosition(Vec2(-70, -35));
    flash->gameObject()->AddComponent<Flash>();
    flash->gameObject()->AddComponent<purseAnimation>()->coinPurseNotEmpty = full->gameObject();
    flash->gameObject()->SetActive(false);
    sc->coinAnimation = flash->gameObject();
    Text* purseLabel = Ui::CreateText(purse->gameObject(), "PurseValue", "0", 76, {150, 96}, kGold);
    purseLabel->SetAlignment(TextAnchor::MiddleLeft);
    AddOutline(purseLabel);
    purseLabel->rectTransform()->SetAnchoredPosition(Vec2(40, -35));
    full->gameObject()->AddComponent<EmptiesWithPurse>()->purse = purseLabel;
    full->gameObject()->SetActive(false);
    sc->coinPurseNotEmpty = full->gameObject();
    sc->purseCounter = purse->gameObject();
    sc->totalMonedero = purseLabel;

    // The progress bar: a frame whose pivot is its left end, so goal markers sit at goal x width.
    constexpr float kBarWidth = 860, kBarHeight = 44;
    Image* frame = Ui::CreateImage(root, "ProgressBar", {kBarWidth, kBarHeight}, Color(0.16f, 0.15f, 0.26f, 1));
    AddOutline(frame, 4);
    RectTransform* frameRect = frame->rectTransform();
    frameRect->SetAnchors(Vec2(0.5f, 1), Vec2(0.5f, 1));
    frameRect->SetPivot(Vec2(0, 0.5f));
    frameRect->SetAnchoredPosition(Vec2(-kBarWidth / 2, -245));
    RectTransform* fillRect = Ui::CreateRect(frame->gameObject(), "Fill");
    fillRect->Stretch();
    Image* fillImage = Ui::CreateImage(fillRect->gameObject(), "FillImage", {10, 10}, Color(0.30f, 0.85f, 0.45f, 1));
    fillImage->raycastTarget = false;
    Slider* slider = fillRect->gameObject()->AddComponent<Slider>();
    slider->fillRect = fillImage->rectTransform();
    slider->SetInteractable(false);
    slider->SetValueWithoutNotify(0);
    sc->barraDeProgreso.name = "Progreso";
    sc->barraDeProgreso.parent = frame->gameObject();
    sc->barraDeProgreso.slider = slider;
    Image* marker = Ui::CreateImage(frame->gameObject(), "GoalMarker", {12, 84}, kGold);
    marker->raycastTarget = false;
    AddOutline(marker, 2);
    marker->rectTransform()->SetAnchors(Vec2(0, 0.5f), Vec2(0, 0.5f));
    Text* goal = AsignarTxt::On(Ui::CreateText(marker->gameObject(), "GoalLabel", "GOAL", 26, {120, 34}, kGold), "GoalMarker");
    goal->rectTransform()->SetAnchoredPosition(Vec2(0, -62));
    sc->barraDeProgreso.marcadores.push_back(marker->gameObject());
    // Three more markers for runs with several stages; hidden until a level asks for them.
    for (int i = 1; i < 4; ++i) {
        Image* m = Ui::CreateImage(frame->gameObject(), "StageMarker" + std::to_string(i), {10, 70}, kGold);
        m->raycastTarget = false;
        m->rectTransform()->SetAnchors(Vec2(0, 0.5f), Vec2(0, 0.5f));
        m->gameObject()->SetActive(false);
        sc->barraDeProgreso.marcadores.push_back(m->gameObject());
    }

    // A red wash that blinks over the screen when a countdown runs short.
    Image* warning = Ui::CreatePanel(root, "Warning", Color(0.9f, 0.1f, 0.1f, 0.18f));
    warning->raycastTarget = false;
    auto* blink = warning->gameObject()->AddComponent<BlinkingObject>();
    blink->imageToBlink = warning;
    blink->alfaInit = 0.05f;
    blink->alfaFinish = 0.32f;
    warning->gameObject()->SetActive(false);
    sc->warningPanel = warning->gameObject();

    // Floating combo texts: templates kept inactive, and a show and an idle holder per pool.
    SceneObject* templates = Holder(root, "TextTemplates");
    templates->SetActive(false);
    sc->floatingComboTxt = TextPiece(templates, "ComboText", 96);
    sc->floatingtotalComboTXT = TextPiece(templates, "PlusText", 72);
    sc->pivoteUsingFloatingTxt = Holder(root, "ComboTexts");
    sc->pivoteWaitingFloatintTxt = Holder(root, "ComboTextsIdle");
    sc->pivoteUsingFloatingtotalComboTxt = Holder(root, "PlusTexts");
    sc->pivoteWaitingFloatinttotalComboTxt = Holder(root, "PlusTextsIdle");
    // A "+1" starts under the combo label and lands on the purse's coin.
    RectTransform* plusStart = Ui::CreateRect(root, "PlusStart", {10, 10});
    PlaceTop(plusStart, 0, 420);
    sc->posPlusOneTXT = plusStart->gameObject();
    sc->posfinalCombotext = coin->gameObject();

    // The cannon's dead bands follow this canvas' scale.
    if (level.canon) level.canon->canvasGame = canvas;
}

}  // namespace vantor
