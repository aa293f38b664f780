// The rating screens. The prompt: a dimmed screen with a card asking the player to rate the game
// and three buttons (Rate now, Later, Never) bound to RateApp. The rating card: five stars, the
// line that asks and then thanks, and Close; it is the desktop's review flow.
#include "app/game/RatingScreens.h"

#include <string>

#include "app/game/LevelScene.h"
#include "engine/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "level/SceneController.h"
#include "localisation/AsignarTxt.h"
#include "localisation/ControladorIdioma.h"
#include "core/Log.h"
#include "services/RateApp.h"
#include "shell/DefaultButton.h"
#include "services/RatingCard.h"

namespace vantor {

namespace {

constexpr int kPromptSortingOrder = 40, kCardSortingOrder = 41;  // above the screens, below the video
const Color kCardColor(0.12f, 0.11f, 0.22f, 0.97f), kGold(1.0f, 0.78f, 0.15f, 1);

void AddOutline(Component* c, float distance, const Color& color = Color(0.05f, 0.04f, 0.10f, 0.9f)) {
    auto* o = c->gameObject()->AddComponent<Outline>();
    o->effectColor = color;
    o->effectDistance = Vec2(distance, -distance);
}

void At(Component* c, float x, float y) { c->gameObject()->GetComponent<RectTransform>()->SetAnchoredPosition(Vec2(x, y)); }

Button* CardButton(SceneObject* parent, const std::string& name, const std::string& caption, const char* textId,
                   const Color& color, float y) {
    Button* b = Ui::CreateButton(parent, name, caption, {620, 130}, color);
    Text* t = b->GetComponentInChildren<Text>();
    t->SetFontSize(56);
    t->color = Color::white();
    AddOutline(t, 3);
    AsignarTxt::On(t, textId);
    At(b, 0, y);
    return b;
}

// A dimmed canvas with a card in the middle; returns the card.
SceneObject* Card(LevelScene& level, const std::string& name, int order, const Vec2& size, SceneObject*& root) {
    Canvas* canvas = Ui::CreateCanvas(level.engine->scene(), name, order);
    root = canvas->gameObject();
    Ui::CreatePanel(root, "Dim", Color(0.02f, 0.02f, 0.06f, 0.6f));
    Image* card = Ui::CreateImage(root, "Card", size, kCardColor);
    AddOutline(card, 8, kGold);
    return card->gameObject();
}

// The victory's rating hook shows the prompt as it is: one who has rated or said never is not
// asked again, so the prompt closes itself at once for them.
class PromptGate : public Component {
    VANTOR_COMPONENT(PromptGate)
public:
    Ref<RateApp> rate;
    void OnEnable() override {
        if (rate && !rate->StillAsking())
            gameObject()->SetActive(false);
        else
            Log::Info("Rating prompt shown");
    }
};

}  // namespace

RatingScreens BuildRatingScreens(LevelScene& level) {
    RatingScreens out;

    SceneObject* promptRoot = nullptr;
    SceneObject* prompt = Card(level, "Rating Prompt", kPromptSortingOrder, {900, 900}, promptRoot);
    Text* heading = Ui::CreateText(prompt, "Heading", "Enjoying Vantor 3D?", 84, {860, 130}, kGold);
    AddOutline(heading, 4);
    AsignarTxt::On(heading, "RateHeading");
    At(heading, 0, 330);
    Text* body = Ui::CreateText(prompt, "Body", "A rating helps other players find the game.", 48, {800, 140},
                                Color(0.92f, 0.92f, 1, 1));
    body->SetWrap(true);
    AsignarTxt::On(body, "RateBody");
    At(body, 0, 190);
    Button* now = CardButton(prompt, "RateNow", "Rate now", "RateNow", Color(0.25f, 0.70f, 0.35f, 1), 20);
    Button* later = CardButton(prompt, "RateLater", "Later", "RateLaterButton", Color(0.30f, 0.42f, 0.75f, 1), -140);
    Button* never = CardButton(prompt, "RateNever", "Never", "RateNeverButton", Color(0.55f, 0.30f, 0.35f, 1), -300);
    SetDefaultButton(promptRoot, now);
    promptRoot->SetActive(false);

    SceneObject* cardRoot = nullptr;
    SceneObject* cardPanel = Card(level, "Rating Card", kCardSortingOrder, {960, 760}, cardRoot);
    Text* ask = Ui::CreateText(cardPanel, "Prompt", "How many stars would you give Vantor 3D?", 52, {900, 200},
                               Color(0.92f, 0.92f, 1, 1));
    ask->SetWrap(true);
    CodeDrivenLabel::On(ask, {"RateStars", "RateThanks"});  // its ask or its thanks, looked up below
    At(ask, 0, 220);
    auto* card = cardRoot->AddComponent<RatingCard>();
    card->card = cardRoot;
    card->prompt = ask;
    card->askText = ControladorIdioma::ObtenerTexto("RateStars", card->askText);
    card->thanksText = ControladorIdioma::ObtenerTexto("RateThanks", card->thanksText);
    for (int i = 0; i < 5; ++i) {
        Button* star = Ui::CreateButton(cardPanel, "Star" + std::to_string(i + 1), "\u2605", {160, 160},
                                        Color(1, 1, 1, 0));
        Text* glyph = star->GetComponentInChildren<Text>();
        glyph->SetFontSize(150);
        AddOutline(glyph, 3);
        At(star, (i - 2) * 170.0f, 10);
        card->stars.push_back(star);
    }
    Button* close = CardButton(cardPanel, "Close", "Close", "Close", Color(0.30f, 0.42f, 0.75f, 1), -240);
    card->closeButton = close;
    SetDefaultButton(cardRoot, close);
    card->Install();
    cardRoot->SetActive(false);
    out.card = card;

    auto* rate = level.engine->scene().CreateObject("Rate App")->AddComponent<RateApp>();
    rate->panelPrincipal = promptRoot;
    rate->MainPanel = level.mainCanvas;
    rate->botonIrCalificar = now->gameObject();
    rate->botonMasTarde = later->gameObject();
    rate->botonNunca = never->gameObject();
    Ref<RateApp> r(rate);
    now->onClick.AddListener([r] {
        if (r) r->ClicIrACalificar();
    });
    later->onClick.AddListener([r] {
        if (r) r->ClicCalificarMasTarde();
    });
    never->onClick.AddListener([r] {
        if (r) r->ClicNunca();
    });
    out.rateApp = rate;
    promptRoot->AddComponent<PromptGate>()->rate = rate;
    if (level.controller) level.controller->RateUsPanel = promptRoot;
    return out;
}

}  // namespace vantor
