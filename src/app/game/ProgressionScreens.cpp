// The progression's part of the scene: the standard album read as the catalogue of levels, the
// progression playing from the furthest level reached, the special album, and the panels around
// a level: the next button and figures of the victory card, the bonus victory with its rewards,
// the special victory, the gallery-unlocked and game-finished panels, the bonus countdown and
// the first-run tutorial's pop-ups.
#include <string>

#include "app/game/EconomyArt.h"
#include "app/game/Galleries.h"
#include "app/game/LevelScene.h"
#include "app/game/VideoPanel.h"
#include "core/Log.h"
#include "economy/CurrencyManager.h"
#include "engine/Engine.h"
#include "engine/platform/Resources.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ShownPictures.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "gallery/AlbumController.h"
#include "gallery/AlbumSpecialController.h"
#include "gallery/GalleryCS.h"
#include "gallery/GalleryUnlockedCS.h"
#include "level/SceneController.h"
#include "localisation/AsignarTxt.h"
#include "localisation/ControladorIdioma.h"
#include "localisation/DesignNames.h"
#include "localisation/TextIds.h"
#include "progression/LevelCS.h"
#include "progression/ResultPanels.h"
#include "progression/TransicionPlay.h"
#include "progression/TutorialManager.h"
#include "progression/VictoryCS.h"
#include "services/RewardedAdsButton.h"
#include "shell/PanelFit.h"
#include "shell/ScreenButtons.h"
#include "shell/UIController.h"

namespace vantor {

namespace {

// Builds the scene objects around the levels and wires them to the controller, the wallet, the
// progression and the navigation. BuildProgression is the entry: it loads the catalogue first,
// because whether any gallery has designs decides if the next button and the tutorial are made at
// all, and then calls one builder per panel. The result cards, the countdown and the tutorial
// pop-ups are built hidden, and the builders leave handles to them in LevelScene, in ResultPanels
// or in the controller. Button listeners and callbacks hold Refs and test them before use, so a
// press whose target is gone does nothing. The engine, controller, navigation, progression and
// start button in LevelScene are used without a check, so they must be set before the call.
const Color kCard(0.12f, 0.11f, 0.22f, 0.96f);
const Color kGold(1.0f, 0.80f, 0.16f, 1);
const Color kGreen(0.25f, 0.80f, 0.40f, 1);
const Color kViolet(0.62f, 0.38f, 0.95f, 1);
const Color kGrey(0.45f, 0.46f, 0.55f, 1);
const Color kInk(0.92f, 0.92f, 1, 1);

// The wallet as the level and the panels reach it.
class WalletLink : public Component, public LevelWallet {
    VANTOR_COMPONENT(WalletLink)
public:
    // May be empty: AddCoinsConAnimacion then credits nothing but still completes.
    Ref<CurrencyManager> wallet;
    void AddCoinsConAnimacion(int amount, int path, std::function<void()> callback) override {
        Log::Info("credit " + std::to_string(amount) + " coins");
        // With no wallet the callback runs at once, so a caller that waits for the coin animation
        // before going on is not left hanging. With a wallet, the callback is handed over and the
        // wallet decides when to run it. The log line above is written in both cases.
        if (wallet) {
            wallet->AddCoinsConAnimacion(amount, path, std::move(callback));
        } else if (callback) {
            callback();
        }
    }
};

// The start screen's design name follows the design on show, in the player's language; each
// new design is logged.
class DesignLabel : public Component {
    VANTOR_COMPONENT(DesignLabel)
public:
    Ref<Text> label;
    Ref<SceneController> sc;
    void Update() override {
        if (!label || !sc) return;
        // The log has its own remembered name, apart from the label's, so a design that only
        // changes its bonus or special state redraws the label without being logged a second time.
        if (sc->nombreArchivo != logged_) {
            logged_ = sc->nombreArchivo;
            Log::Info("Level ready: " + logged_ + ", " + std::to_string(sc->CantidadMaxima()) + " cubes");
        }
        // -1 stands for "not a special design", so one integer comparison notices entering a
        // special design, leaving it and moving to another special level.
        const int special = sc->IsSpecial() ? sc->LevelSpecial() : -1;
        // The label is rewritten only when the name, the bonus flag or the special level differs
        // from what was last shown. The starting values are an empty name, no bonus and -1, so
        // nothing is written until the controller has something to show.
        if (sc->nombreArchivo == design_ && sc->IsBonus() == bonus_ && special == special_) return;
        design_ = sc->nombreArchivo;
        bonus_ = sc->IsBonus();
        special_ = special;
        if (bonus_) {
            // The label may already carry a text id component from an earlier design; it is
            // reused, so repeated bonus levels do not stack several of them on one object.
            AsignarTxt* id = label->GetComponent<AsignarTxt>();
            if (!id) id = label->gameObject()->AddComponent<AsignarTxt>();
            id->SetId(std::string(TextId(txtComunes::Bonus)), "Bonus");
        } else {
            DesignNames::Label(*label, design_);
        }
        // Appends the level to the text that the branch above has just set: level 4 adds "  -
        // Level 4" in English. This has to follow a fresh write of the name, or the previous
        // suffix would still be there and the new one would be added after it. Level 0 also gets a
        // suffix, since only negative values mean none.
        if (special_ >= 0)
            label->SetText(label->text() + "  -  " + ControladorIdioma::ObtenerTexto(TextId(txtComunes::Level), "Level") +
                           " " + std::to_string(special_));
    }

private:
    // The name last logged and the name last put on the label, in that order.
    std::string logged_, design_;
    bool bonus_ = false;
    int special_ = -1;
};

// Adds the outline to the component's own object, so it serves texts and card images alike. The y
// offset is negated: a distance of 8 becomes (8, -8).
void AddOutline(Component* c, float distance, const Color& color = Color(0.05f, 0.04f, 0.10f, 0.9f)) {
    auto* o = c->gameObject()->AddComponent<Outline>();
    o->effectColor = color;
    o->effectDistance = Vec2(distance, -distance);
}

// Sets the position relative to the object's anchor. The object must have a RectTransform, as
// nothing here checks for it.
void Place(Component* c, float x, float y) { c->gameObject()->GetComponent<RectTransform>()->SetAnchoredPosition(Vec2(x, y)); }

// Makes an outlined text at x = 0; callers that need another column call Place again afterwards,
// as the purse and the special level numbers do.
Text* Label(SceneObject* parent, const std::string& name, const std::string& text, int size, const Vec2& box,
            const Color& color, float y) {
    Text* t = Ui::CreateText(parent, name, text, size, box, color);
    // Large type gets a heavier outline: a heading of size 120 gets 5, a caption of size 48 gets
    // 3.
    AddOutline(t, size >= 80 ? 5.0f : 3.0f);
    Place(t, 0, y);
    return t;
}

Button* PanelButton(SceneObject* parent, const std::string& name, const std::string& caption, const Color& color,
                    const Vec2& size, float y) {
    Button* b = Ui::CreateButton(parent, name, caption, size, color);
    Text* c = b->GetComponentInChildren<Text>(true);
    // The caption scales with the button's height, rounded down: a height of 140 gives 58.8, so
    // size 58. The text comes from the button's children, so this relies on CreateButton having
    // made one.
    c->SetFontSize(static_cast<int>(size.y * 0.42f));
    c->color = Color::white();
    AddOutline(c, 3);
    Place(b, 0, y);
    return b;
}

// A dimmed full-screen canvas holding a card; hidden until something opens it.
SceneObject* CardCanvas(LevelScene& level, const std::string& name, const Vec2& size, const Color& accent, int order = 4) {
    // The result is the card, not the canvas, because callers fill the card. They reach the canvas
    // root through card->parent(), and the root is what must be switched on or off: hiding the
    // card alone would leave the dimming on screen.
    Canvas* canvas = Ui::CreateCanvas(level.engine->scene(), name, order);
    SceneObject* root = canvas->gameObject();
    Ui::CreatePanel(root, "Dim", Color(0.02f, 0.02f, 0.06f, 0.55f));
    Image* card = Ui::CreateImage(root, "Card", size, kCard);
    AddOutline(card, 8, accent);
    card->gameObject()->AddComponent<KeepInCanvas>();
    root->SetActive(false);
    return card->gameObject();
}

// ---------------------------------------------------------------- catalogue

// A gallery's card icon from the packaged pictures, decoded when the album first shows it; none
// (one log line) when it is missing or not a picture.
SpritePtr IconSprite(const std::string& resource) {
    const std::string file = Resources::Locate(resource);
    // A path that is not found, a file that cannot be read and a picture that is refused all end
    // as a null sprite, so the single check below covers the three of them with one warning.
    auto bytes = file.empty() ? std::nullopt : Resources::ReadFile(file);
    SpritePtr icon = bytes ? ShownPictures::DecodeLater(std::move(*bytes), resource) : nullptr;
    if (!icon) Log::Warning("No card icon " + resource);
    return icon;
}

// Makes one gallery object per catalogue row, as children of the album. Designs are not loaded
// here; that happens when the caller runs InitAlbum.
AlbumController* BuildCatalogue(LevelScene& level) {
    Scene& scene = level.engine->scene();
    SceneObject* albumObj = scene.CreateObject("StandardAlbum");
    auto* album = albumObj->AddComponent<AlbumController>();
    int w = 0;
    for (const GalleryRow& row : StandardGalleries()) {
        SceneObject* card = scene.CreateObject(std::string("Gallery") + std::to_string(w), albumObj);
        auto* g = card->AddComponent<GalleryCS>();
        g->rutaResources = row.folder;
        g->galleryName = row.name;
        g->galleryDescription = row.description;
        g->idGalleryName = row.idName;
        g->idGalleryDescription = row.idDescription;
        // The index must equal the gallery's position in album->galleries. Both follow the row
        // order, and the unlocked panel relies on that order when it takes the gallery after a
        // finished one as index + 1.
        g->galleryIndex = w;
        g->galleryGiftIncrement = row.giftIncrement;
        g->cardColor = row.cardColor;
        g->borderColor = row.borderColor;
        // Reserves one default entry per design in the row's list; the entries are not filled in
        // here.
        g->galleryProjects.resize(static_cast<size_t>(row.listLength));
        // Each row names one icon with two pictures, the "_gris" one first and the "_color" one
        // second. Either may be null, after a warning, and the gallery is still added.
        g->spritesCard = GaleriaSpriteCard(IconSprite(std::string("Galerias/") + row.icon + "_gris"),
                                           IconSprite(std::string("Galerias/") + row.icon + "_color"));
        album->galleries.push_back(card);
        ++w;
    }
    return album;
}

// ---------------------------------------------------------------- panels

void BuildVictoryFigures(LevelScene& level, WalletLink* wallet, bool withNext) {
    // Without a victory panel or its "Card" child nothing is added, and level.victoryNext is left
    // as it was.
    SceneObject* card = level.victoryPanel ? level.victoryPanel->Find("Card") : nullptr;
    if (!card) return;
    auto* victory = level.victoryPanel->AddComponent<VictoryCS>();
    victory->sceneController = level.controller;
    victory->wallet = wallet;
    // The coins of the victory counting up after a coin, under their caption, between the card's
    // text and its button.
    AsignarTxt::On(Label(card, "PurseCaption", "Coins won", 38, {800, 50}, kInk, -35), "CoinsWon");
    Image* coin = Ui::CreateImage(card, "PurseCoin", {54, 54});
    coin->sprite = EconomyArt::Coin(64);
    // The coin is decoration, so it is kept from catching taps.
    coin->raycastTarget = false;
    Place(coin, -40, -92);
    Text* purse = Label(card, "Purse", "0", 48, {300, 60}, kGold, -92);
    // Left alignment keeps the first digit beside the coin while the number grows to the right.
    // The box is 300 wide and centred on 145, so it starts at -5, just right of the coin, which is
    // 54 wide around -40 and ends at -13.
    purse->SetAlignment(TextAnchor::MiddleLeft);
    Place(purse, 145, -92);
    victory->monederoTXT = purse;
    // When the progression is not playing there is no next level to go to, so the card keeps its
    // "Play again" button.
    if (!withNext) return;
    Ref<VictoryCS> v(victory);
    Button* next = PanelButton(card, "Next", "Next", kGreen, {560, 150}, -220);
    AsignarTxt::On(next->GetComponentInChildren<Text>(true), "Next");
    next->onClick.AddListener([v] {
        if (v) v->NextButton();
    });
    level.victoryNext = next;
    // "Next" has the same size and place as "Play again" on the victory card, so the latter is
    // hidden; otherwise the two would lie on top of each other.
    level.victoryPlayAgain->gameObject()->SetActive(false);
}

// Builds the bonus card. The three buttons only forward to the SceneController; the panel
// component receives the pot text and the buttons through its setters.
void BuildBonusVictory(LevelScene& level, ResultPanels* panels) {
    SceneObject* card = CardCanvas(level, "Bonus Victory Panel", {900, 900}, kGold);
    SceneObject* root = card->parent();
    auto* bonus = root->AddComponent<VictoryBonusPanel>();
    AsignarTxt::On(Label(card, "Heading", "Bonus complete!", 110, {860, 160}, kGold, 320), txtMain::BonusReward);
    AsignarTxt::On(Label(card, "PotCaption", "Coins won", 48, {800, 70}, kInk, 190), "CoinsWon");
    Text* pot = Label(card, "Pot", "0", 120, {800, 150}, kGold, 90);
    bonus->SetTxtMounCoint(pot);
    Ref<SceneController> sc(level.controller);
    RewardedAdsButton* x3 = AddRewardedVideoButton(card, "BonusX3", txtMain::Claimx3, "Claim x3", {600, 140}, kGreen, [sc] {
        if (sc) sc->ButtonClickMultiplicarx3();
    });
    Place(x3, 0, -90);
    RewardedAdsButton* again = AddRewardedVideoButton(card, "BonusAgain", txtMain::PlayAgain, "Play again", {600, 140},
                                                      kViolet, [sc] {
                                                          if (sc) sc->ButtonClickRepetirBonusConVideo();
                                                      });
    // This is the same spot as the "Claim x3" button, so the two are alternatives: with both
    // active, one would cover the other.
    Place(again, 0, -90);
    Button* noThanks = PanelButton(card, "NoThanks", "No thanks", kGrey, {440, 110}, -290);
    AsignarTxt::On(noThanks->GetComponentInChildren<Text>(true), txtMain::NoThanks);
    noThanks->onClick.AddListener([sc] {
        if (sc) sc->ButtonClickNoThanksBonus();
    });
    // AddRewardedVideoButton returns the ads component, while the panel wants the Button on the
    // same object, hence the lookup.
    bonus->SetBntMultiplicarx3(x3->gameObject()->GetComponent<Button>());
    bonus->SetBtnPlayAgain(again->gameObject()->GetComponent<Button>());
    bonus->SetBtnNoThanks(noThanks);
    panels->bonus = bonus;
    level.bonusPanel = root;
    level.bonusX3 = bonus->BntMultiplicarx3();
    level.bonusAgain = bonus->BtnPlayAgain();
    level.bonusNoThanks = noThanks;
}

// Builds the special card: the current level in large type, and below it the completed level, an
// arrow and the upgraded level in one row. The digits given here are placeholders held by the
// panel's text fields.
void BuildSpecialVictory(LevelScene& level, ResultPanels* panels) {
    SceneObject* card = CardCanvas(level, "Special Victory Panel", {900, 820}, kViolet);
    SceneObject* root = card->parent();
    auto* special = root->AddComponent<VictorySpecialPanel>();
    AsignarTxt::On(Label(card, "Heading", "You won!", 120, {860, 170}, kViolet, 270), txtMain::YouWon);
    AsignarTxt::On(Label(card, "LevelCaption", "Level", 48, {800, 70}, kInk, 150), "Level");
    special->SetTxtMounCurrentLevel(Label(card, "Current", "1", 110, {300, 140}, kGold, 60));
    special->SetTxtMounCompletedLevel(Label(card, "Completed", "1", 44, {300, 60}, kInk, -30));
    special->SetTxtMounUpgradedLevel(Label(card, "Upgraded", "2", 44, {300, 60}, kGreen, -30));
    // Label centres its text at x = 0, so the two numbers are moved apart here to leave the middle
    // for the arrow.
    Place(special->TxtMounCompletedLevel(), -120, -30);
    Place(special->TxtMounUpgradedLevel(), 120, -30);
    Label(card, "Arrow", ">", 44, {80, 60}, kInk, -30);
    Ref<SceneController> sc(level.controller);
    Button* next = PanelButton(card, "NextSpecial", "Next", kGreen, {560, 140}, -170);
    AsignarTxt::On(next->GetComponentInChildren<Text>(true), "Next");
    next->onClick.AddListener([sc] {
        if (sc) sc->ButtonClickNextSpecial();
    });
    Button* main = PanelButton(card, "GoToMain", "Main menu", kGrey, {400, 110}, -320);
    AsignarTxt::On(main->GetComponentInChildren<Text>(true), "GoToMain");
    main->onClick.AddListener([sc] {
        if (sc) sc->GotoMainSpecial();
    });
    special->SetBtnNext(next);
    special->SetBtnGoToMain(main);
    panels->special = special;
    level.specialPanel = root;
    level.specialNext = next;
}

void BuildGalleryUnlocked(LevelScene& level, ResultPanels* panels) {
    SceneObject* card = CardCanvas(level, "Gallery Unlocked Panel", {960, 900}, kGold);
    SceneObject* root = card->parent();
    auto* unlocked = root->AddComponent<GalleryUnlockedCS>();
    AsignarTxt::On(Label(card, "Heading", "Gallery unlocked!", 100, {900, 160}, kGold, 320), "GalleryUnlocked");
    // Builds one gallery card and stores its face, icon and name in the fields passed by
    // reference, so the same code fills both the "prev" and the "new" set. The cards are 380 wide
    // and stand at -210 and 210, which leaves a gap of 40 between them.
    const auto cardOf = [&](const char* name, float x, Ref<Image>& face, Ref<Image>& icon, Ref<Text>& label) {
        Image* f = Ui::CreateImage(card, name, {380, 420}, kGrey);
        Place(f, x, 20);
        face = f;
        Image* i = Ui::CreateImage(f->gameObject(), "Icon", {260, 260}, Color::white());
        Place(i, 0, 50);
        icon = i;
        Text* t = Label(f->gameObject(), "Name", "", 44, {360, 70}, Color::white(), -150);
        label = t;
    };
    cardOf("Finished", -210, unlocked->prevcardSprite, unlocked->prevcardDiseno, unlocked->prevcardName);
    cardOf("New", 210, unlocked->newcardSprite, unlocked->newcardSilueta, unlocked->newcardName);
    Ref<SceneController> sc(level.controller);
    Ref<SceneObject> panel(root);
    Button* go = PanelButton(card, "Continue", "Continue", kGreen, {520, 140}, -330);
    AsignarTxt::On(go->GetComponentInChildren<Text>(true), "Continue");
    // The panel is closed before the controller goes to the start panel. The two checks are
    // separate, so the panel still closes if the controller is gone.
    go->onClick.AddListener([sc, panel] {
        if (panel) panel->SetActive(false);
        if (sc) sc->IrAlPanelInicio();
    });
    panels->unlockedPanel = root;
    // BuildProgression looks up GalleryUnlockedCS on this object to connect the code that fills
    // the cards, so it must be set before that step.
    level.unlockedPanel = root;
    level.unlockedContinue = go;
}

void BuildGameFinished(LevelScene& level, LevelCS* progression) {
    // Canvas order 3 instead of the helper's default 4, which ranks this panel below the other
    // result cards built here.
    SceneObject* card = CardCanvas(level, "Game Finished Panel", {900, 760}, kGold, 3);
    SceneObject* root = card->parent();
    AsignarTxt::On(Label(card, "Heading", "All done!", 120, {860, 170}, kGold, 230), "AllGalleriesDone");
    Text* body = AsignarTxt::On(Label(card, "Detail", "You cleared every gallery. Play them again from the start?", 50,
                                      {800, 200}, kInk, 30),
                                "AllGalleriesDoneDetail");
    body->SetWrap(true);
    Ref<LevelCS> levels(progression);
    Button* restart = PanelButton(card, "Restart", "Restart", kGreen, {520, 150}, -220);
    AsignarTxt::On(restart->GetComponentInChildren<Text>(true), "Restart");
    restart->onClick.AddListener([levels] {
        if (levels) levels->RestartGame();
    });
    // The controller gets both the panel and the start button's object, so it can work on either
    // without knowing LevelScene.
    level.controller->juegoTerminadoPanel = root;
    level.controller->tapToStartBTN = level.startButton->gameObject();
    level.finishedPanel = root;
    level.finishedRestart = restart;
}

void BuildCountdown(LevelScene& level) {
    Canvas* canvas = Ui::CreateCanvas(level.engine->scene(), "Countdown Panel", 3);
    SceneObject* root = canvas->gameObject();
    auto* count = root->AddComponent<TransicionPanel>();
    // The shadow is created before the gold number so that the number is drawn over it, and is
    // then shifted by (10, -10) to show at the edge.
    Text* shadow = Ui::CreateText(root, "CountShadow", "3", 300, {700, 400}, Color(0.05f, 0.04f, 0.10f, 0.8f));
    Place(shadow, 10, -10);
    Text* txt = Ui::CreateText(root, "Count", "3", 300, {700, 400}, kGold);
    // Number and shadow go into one entry, so whoever changes the count can reach both texts and
    // keep them equal.
    count->imgtex.push_back(Imgtex{"Contar", nullptr, txt, shadow});
    auto* play = root->AddComponent<TransicionPlay>();
    play->panelContar = count;
    Ref<UIController> nav(level.navigation);
    // The countdown reaches the navigation through this callback, so TransicionPlay needs no
    // knowledge of UIController.
    play->goToGameCanvas = [nav] {
        if (nav) nav->GoToGameCanvas();
    };
    level.navigation->transicionPanel = root;
    // The panel is also added to the navigation's general list, besides its own transicionPanel
    // field, so that the navigation handles it along with its other panels.
    level.navigation->UIPanels.push_back(root);
    root->SetActive(false);
}

void BuildTutorial(LevelScene& level) {
    // Order 5 is the highest used by the canvases built here, so the pop-ups rank above the
    // countdown at 3 and the result cards at up to 4.
    Canvas* canvas = Ui::CreateCanvas(level.engine->scene(), "Tutorial", 5);
    SceneObject* root = canvas->gameObject();
    auto* tutorial = root->AddComponent<TutorialManager>();
    tutorial->sceneController = level.controller;
    struct Step {
        const char* name;
        txtTutorial id;
        const char* english;
    };
    // The order of the rows is the order of the steps. The loop takes its length from the array,
    // so a new row needs no other change here, and the last row gets the closing button.
    const Step steps[] = {
        {"TapToShoot", txtTutorial::TapToShoot, "Tap a cube to fire a bomb at it."},
        {"AvoidHitting", txtTutorial::AvoidHitting, "Never hit a falling cube: the level is lost."},
        {"RedBlocks", txtTutorial::RedBlocks, "Knock enough cubes off before the clock runs out."},
    };
    Ref<TutorialManager> tm(tutorial);
    const int last = static_cast<int>(std::size(steps)) - 1;
    for (int i = 0; i <= last; ++i) {
        Image* pop = Ui::CreateImage(root, steps[i].name, {860, 560}, kCard);
        AddOutline(pop, 8, kGold);
        Place(pop, 0, -250);
        pop->gameObject()->AddComponent<KeepInCanvas>();
        Text* t = AsignarTxt::On(Label(pop->gameObject(), "Text", steps[i].english, 54, {780, 300}, kInk, 70), steps[i].id);
        t->SetWrap(true);
        Button* ok = PanelButton(pop->gameObject(), "OK", i == last ? "Destroy!" : "Next", kGreen, {360, 130}, -180);
        AsignarTxt::On(ok->GetComponentInChildren<Text>(true), i == last ? "Destroy" : "Next");
        // Whether this is the last step is captured by value for each button. With three steps,
        // buttons 0 and 1 call SeeNextStep and button 2 calls FinishTutorial.
        ok->onClick.AddListener([tm, finish = i == last] {
            if (!tm) return;
            if (finish)
                tm->FinishTutorial();
            else
                tm->SeeNextStep();
        });
        // Each pop-up is hidden on its own while the canvas root, which carries the
        // TutorialManager, stays active.
        pop->gameObject()->SetActive(false);
        tutorial->popUps.push_back(pop->gameObject());
        // Filled in step with popUps, so entry i here is the button of pop-up i.
        level.tutorialButtons.push_back(ok);
    }
    level.tutorial = tutorial;
    level.controller->tutorialManager = tutorial;
}

}  // namespace

// Takes whether the progression is wanted and returns whether the catalogue could be played. The
// two can differ: with play false and a filled catalogue the result is still true, while
// level.progressionPlay records what was really chosen.
bool BuildProgression(LevelScene& level, bool play) {
    Scene& scene = level.engine->scene();
    SceneController* sc = level.controller;
    LevelCS* progression = level.progression;
    auto* link = scene.CreateObject("WalletLink")->AddComponent<WalletLink>();
    link->wallet = level.wallet;
    // The controller credits coins through the link and not through the wallet itself, which is
    // how each credit sent this way gets its log line.
    sc->wallet = link;

    AlbumController* album = BuildCatalogue(level);
    level.album = album;
    // The catalogue is loaded now so that the scene knows at once whether it can play.
    album->InitAlbum();
    bool playable = false;
    // One gallery with at least one design is enough: design counts of 0, 0 and 3 make the
    // catalogue playable, while an empty album does not.
    for (int w = 0; w < album->GalleryCount(); ++w) playable = playable || album->DesignCount(w) > 0;
    if (play && !playable) Log::Warning("The catalogue has no playable gallery: one design is played instead");
    // From here on, play means both wanted and possible. The steps below that depend on it must
    // stay after this line, or an empty catalogue would still get the album link, the next button
    // and the tutorial.
    play = play && playable;
    level.progressionPlay = play;
    progression->_gameManager = sc;
    // The album is handed to the progression only when it will be played; the controller link
    // above is set in either case.
    if (play) progression->_AlbumController = album;

    sc->specialAlbum = scene.CreateObject("SpecialAlbum")->AddComponent<AlbumSpecialController>();

    auto* panels = scene.CreateObject("ResultPanels")->AddComponent<ResultPanels>();
    sc->resultPanels = panels;
    BuildVictoryFigures(level, link, play);
    BuildBonusVictory(level, panels);
    BuildSpecialVictory(level, panels);
    BuildGalleryUnlocked(level, panels);
    // The unlocked panel shows the finished gallery and the next one of the standard album.
    Ref<GalleryUnlockedCS> unlocked(level.unlockedPanel->GetComponent<GalleryUnlockedCS>());
    Ref<AlbumController> standard(album);
    // Filling is left to a callback so that ResultPanels needs no access to the album. For
    // finished = 2 it passes galleries 2 and 3, the old card first.
    panels->fillGalleryUnlocked = [unlocked, standard](int finished) {
        if (unlocked && standard) unlocked->Fill(standard->Gallery(finished), standard->Gallery(finished + 1));
    };
    BuildGameFinished(level, progression);
    BuildCountdown(level);
    if (play) BuildTutorial(level);
    // The retry button is optional: with no defeat panel, or no "Retry10" under its card,
    // level.defeatRetry is left untouched.
    if (SceneObject* retry = level.defeatPanel ? level.defeatPanel->Find("Card/Retry10") : nullptr)
        level.defeatRetry = retry->GetComponent<Button>();

    // The updater lives on an object of its own, apart from the text it writes, so hiding the
    // text's object does not by itself switch off the updater or its log line.
    auto* label = scene.CreateObject("DesignLabel")->AddComponent<DesignLabel>();
    label->label = level.designLabel;
    label->sc = sc;
    return playable;
}

}  // namespace vantor
