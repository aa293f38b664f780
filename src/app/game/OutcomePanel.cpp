// The result panels: a dimmed screen with a card that says how the level ended, a line on why,
// and the "Play again" button (R or Enter does the same).
#include <string>

#include "app/game/LevelScene.h"
#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/input/Input.h"
#include "level/SceneController.h"
#include "localisation/AsignarTxt.h"
#include "localisation/ControladorIdioma.h"
#include "shell/PanelFit.h"

namespace vantor {

namespace {

// R presses the panel's play-again button while the panel is shown.
class PlayAgainKey : public Component {
    VANTOR_COMPONENT(PlayAgainKey)
public:
    Ref<Button> button;
    void Update() override {
        // Key codes are the platform's. Enter is the panel's default button (DefaultButton).
        if (button && Input::GetKeyDown('r')) button->Press();
    }
};

// Writes the won level's best chain and purse into the card when the panel opens.
class VictorySummary : public Component {
    VANTOR_COMPONENT(VictorySummary)
public:
    Ref<Text> detail;
    void OnEnable() override {
        SceneController* sc = SceneController::instance;
        if (!detail || !sc) return;
        const std::string best = FormatText(ControladorIdioma::ObtenerTexto("BestComboPurse", "Best combo x{0}, purse {1}."),
                                            {std::to_string(sc->combo().maxCombo), std::to_string(sc->combo().comboSuma)});
        detail->SetText(ControladorIdioma::ObtenerTexto("DesignCleared", "Design cleared.") + "\n" + best);
    }
};

struct Card {
    SceneObject* panel = nullptr;
    Text* detail = nullptr;
    Button* again = nullptr;
};

void AddOutline(Component* c, float distance, const Color& color = Color(0.05f, 0.04f, 0.10f, 0.9f)) {
    auto* o = c->gameObject()->AddComponent<Outline>();
    o->effectColor = color;
    o->effectDistance = Vec2(distance, -distance);
}

// Where the card's parts stand (y from the card's centre). The victory card keeps room under its
// text for the coins it pays; the defeat card, a row under "Play again" for the retry with a video.
struct CardRows {
    float height, heading, detail, button, hint;
};
constexpr CardRows kVictoryRows{760, 245, 75, -220, -330};
constexpr CardRows kDefeatRows{900, 300, 110, -80, -365};

Card BuildCard(LevelScene& level, const std::string& name, const std::string& heading, txtMain headingId,
               const Color& accent, const std::string& detail, const char* detailId, const CardRows& rows) {
    Canvas* canvas = Ui::CreateCanvas(level.engine->scene(), name, 3);
    SceneObject* root = canvas->gameObject();
    Ui::CreatePanel(root, "Dim", Color(0.02f, 0.02f, 0.06f, 0.55f));

    Image* card = Ui::CreateImage(root, "Card", {900, rows.height}, Color(0.12f, 0.11f, 0.22f, 0.96f));
    AddOutline(card, 8, accent);
    card->gameObject()->AddComponent<KeepInCanvas>();
    SceneObject* c = card->gameObject();
    Text* title = AsignarTxt::On(Ui::CreateText(c, "Heading", heading, 130, {860, 180}, accent), headingId);
    AddOutline(title, 5);
    title->rectTransform()->SetAnchoredPosition(Vec2(0, rows.heading));
    Text* body = AsignarTxt::On(Ui::CreateText(c, "Detail", detail, 50, {820, 220}, Color(0.92f, 0.92f, 1, 1)), detailId);
    body->SetWrap(true);
    body->rectTransform()->SetAnchoredPosition(Vec2(0, rows.detail));

    Button* again = Ui::CreateButton(c, "PlayAgain", "Play again", {560, 150}, accent);
    Text* caption = AsignarTxt::On(again->GetComponentInChildren<Text>(), txtMain::PlayAgain);
    caption->SetFontSize(64);
    caption->color = Color::white();
    AddOutline(caption, 3);
    again->gameObject()->GetComponent<RectTransform>()->SetAnchoredPosition(Vec2(0, rows.button));
    Text* key = AsignarTxt::On(Ui::CreateText(c, "KeyHint", "or press R", 34, {400, 50}, Color(0.7f, 0.72f, 0.85f, 1)), "PressRHint");
    key->rectTransform()->SetAnchoredPosition(Vec2(0, rows.hint));

    root->AddComponent<PlayAgainKey>()->button = again;
    root->SetActive(false);
    return {root, body, again};
}

}  // namespace

void BuildOutcomePanels(LevelScene& level) {
    const Card victory = BuildCard(level, "Victory Panel", "You won!", txtMain::YouWon, Color(0.25f, 0.80f, 0.40f, 1),
                                   "Design cleared.", "DesignCleared", kVictoryRows);
    level.victoryPanel = victory.panel;
    level.victoryDetail = victory.detail;
    level.victoryPlayAgain = victory.again;
    victory.panel->AddComponent<VictorySummary>()->detail = victory.detail;
    const Card defeat = BuildCard(level, "Defeat Panel", "So close!", txtMain::OhhAlmost, Color(0.92f, 0.25f, 0.25f, 1),
                                  "A bomb hit a falling cube or another bomb.", "DefeatReason", kDefeatRows);
    level.defeatPanel = defeat.panel;
    level.defeatPlayAgain = defeat.again;
}

}  // namespace vantor
