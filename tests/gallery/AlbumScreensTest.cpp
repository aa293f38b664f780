// The gallery screens: design cards built against the furthest level reached (coloured, the grey
// silhouette of the next design, locked, the bonus slots' looks), the first card selected on
// entry, a first tap selecting and a second playing (a replay marked as such), taps on locked
// cards, and the special album's cards at their own levels.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Log.h"
#include "core/SettingsStore.h"
#include "engine/Engine.h"
#include "engine/platform/MemorySettingsStore.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSystem.h"
#include "gallery/AlbumController.h"
#include "gallery/AlbumSpecialController.h"
#include "gallery/GalleryCS.h"
#include "gallery/ProyectCardCS.h"
#include "level/SceneController.h"
#include "progression/LevelCS.h"

using namespace vantor;

namespace {

// Stands in for the real progression and keeps a record of the levels the album asks to play. A
// test tells a tap that selects from a tap that plays by whether plays has grown.
class StubProgression : public Component, public LevelProgression {
    VANTOR_COMPONENT(StubProgression)
public:
    UserLevel played;
    std::vector<UserLevel> plays;
    UserLevel NivelActual() const override { return played; }
    void SetNivelActual(const UserLevel& nivel) override {
        played = nivel;
        plays.push_back(nivel);
    }
    void SiguienteBonus(std::queue<int>&) override {}
    int LoadLevelProject(const std::string&) const override { return 1; }
};

// The column x = 0 is fully transparent and the rest opaque, so a silhouette made from it can be
// checked on both kinds of pixel. Each call makes a new sprite, which lets the tests tell pictures
// apart by pointer although they look the same.
SpritePtr Thumbnail() {
    auto t = std::make_shared<Texture>(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) t->SetPixel32(x, y, Color32(200, 40, 40, x == 0 ? 0 : 255));
    t->Apply();
    return Sprite::Create(t, "thumb");
}

// One engine holding a standard album of three galleries and a special album of one, wired by
// hand. The argument is the furthest level reached as the settings store it: "1,3" is gallery 1,
// card 3. The store is declared before the engine and so outlives it.
struct AlbumFixture {
    MemorySettingsStore store;
    std::unique_ptr<Engine> engine;
    SceneObject* canvas = nullptr;
    LevelCS* progressionCS = nullptr;
    AlbumController* album = nullptr;
    AlbumSpecialController* special = nullptr;
    StubProgression* progression = nullptr;
    SceneController* level = nullptr;
    std::vector<GalleryCS*> galleries;
    GallerySpecialCS* specialGallery = nullptr;
    SceneObject* grid = nullptr;
    SceneObject* specialGrid = nullptr;
    SpritePtr thumb = Thumbnail();

    explicit AlbumFixture(const std::string& reached) {
        Log::SetQuiet(true);
        SetSettings(&store);
        // Written before any component exists, so that the level is already there whenever the
        // progression reads it.
        store.SetString("NivelActual", reached);
        Screen::SetSize(1080, 1920);
        engine = std::make_unique<Engine>();
        auto* ui = engine->AddSystem(std::make_unique<UiSystem>());
        ui->readInput = false;
        Scene& s = engine->scene();
        canvas = Ui::CreateCanvas(s, "Canvas")->gameObject();
        level = s.CreateObject("Level")->AddComponent<SceneController>();
        progression = s.CreateObject("Progression")->AddComponent<StubProgression>();
        SceneObject* albumObj = s.CreateObject("Album");
        album = albumObj->AddComponent<AlbumController>();
        album->sceneController = level;
        album->progression = progression;
        album->galleryPanel = Ui::CreatePanel(canvas, "GalleryScreen", Color::white())->gameObject();
        album->pedestalImage = Ui::CreateImage(canvas, "Pedestal", {10, 10});
        grid = Ui::CreateRect(canvas, "Grid")->gameObject();
        album->pivoteGallery = grid;
        // Sprites of their own, not the shared thumb, so a bonus card showing a design's picture
        // by mistake would fail the comparison.
        album->spriteBonusBtn = Thumbnail();
        album->spriteBonusIcono = Thumbnail();
        SceneObject* templates = Ui::CreateRect(canvas, "Templates")->gameObject();
        // The parent is switched off, not the templates themselves: they stay out of sight, while
        // a copy placed in the grid has its own switch still on and shows at once.
        templates->SetActive(false);
        SceneObject* cardTemplate = StandardCard(templates);
        for (int w = 0; w < 3; ++w) {
            auto* g = s.CreateObject("Gallery" + std::to_string(w), albumObj)->AddComponent<GalleryCS>();
            g->galleryIndex = w;
            g->proyectTemplate = cardTemplate;
            // The names join gallery and slot, so slot 4 of gallery 1 is "d14". Bonus slots carry
            // no thumbnail, as in a list loaded from a folder.
            for (int j = 0; j < 12; ++j)
                g->galleryProjects.emplace_back(GalleryCS::IsBonusSlot(j) ? nullptr : thumb,
                                                GalleryCS::IsBonusSlot(j) ? Proyect::BonusName(j)
                                                                           : "d" + std::to_string(w) + std::to_string(j),
                                                UserLevel(w, j));
            // The list was filled by hand, so it is marked as loaded, the state InitGallery leaves
            // behind. The same goes for the special gallery below.
            g->recursosCargados = true;
            album->galleries.push_back(g->gameObject());
            galleries.push_back(g);
        }
        progressionCS = s.CreateObject("LevelCS")->AddComponent<LevelCS>();
        progressionCS->_AlbumController = album;

        special = s.CreateObject("SpecialAlbum")->AddComponent<AlbumSpecialController>();
        special->galleryPanel = Ui::CreatePanel(canvas, "SpecialScreen", Color::white())->gameObject();
        specialGrid = Ui::CreateRect(canvas, "SpecialGrid")->gameObject();
        special->pivoteGallery = specialGrid;
        specialGallery = s.CreateObject("Special0")->AddComponent<GallerySpecialCS>();
        specialGallery->proyectTemplate = SpecialCard(templates);
        // All three share level 0, 0: what a special card shows comes from the level stored under
        // its design's name, not from this field.
        for (const char* name : {"s01", "s02", "s03"}) specialGallery->galleryProjects.emplace_back(thumb, name, UserLevel(0, 0));
        specialGallery->recursosCargados = true;
    }
    ~AlbumFixture() {
        // The engine must end before the settings are taken away and before the store, a member of
        // this fixture, is destroyed.
        engine.reset();
        Screen::Reset();
        SetSettings(nullptr);
    }

    // Builds a card with the selector and the bonus glow off but the lock on. An open card
    // therefore passes the tests only if the gallery switched its lock off.
    SceneObject* StandardCard(SceneObject* parent) {
        Image* face = Ui::CreateImage(parent, "Card", {168, 216});
        auto* c = face->gameObject()->AddComponent<ProyectCardCS>();
        c->projectImage = Ui::CreateImage(face->gameObject(), "Picture", {10, 10});
        c->cardImage = Ui::CreateImage(face->gameObject(), "Face", {10, 10});
        c->selector = Ui::CreateRect(face->gameObject(), "Selector")->gameObject();
        c->blockedProject = Ui::CreateRect(face->gameObject(), "Lock")->gameObject();
        c->bonusGlow = Ui::CreateRect(face->gameObject(), "BonusGlow")->gameObject();
        c->selector->SetActive(false);
        c->bonusGlow->SetActive(false);
        face->gameObject()->AddComponent<Button>();
        return face->gameObject();
    }
    // Differs from the standard card in having a band and a level text, and no Button, so the
    // tests tap it through PickItem. Its selector starts switched on, so a card that is not
    // selected must have had it turned off.
    SceneObject* SpecialCard(SceneObject* parent) {
        Image* face = Ui::CreateImage(parent, "SpecialCard", {180, 220});
        auto* c = face->gameObject()->AddComponent<ProyectCardSpecialCS>();
        c->projectImage = Ui::CreateImage(face->gameObject(), "Picture", {10, 10});
        c->imageTop = Ui::CreateImage(face->gameObject(), "Band", {10, 10});
        c->levelTop = Ui::CreateText(face->gameObject(), "Level", "", 20, {10, 10});
        c->selector = Ui::CreateImage(face->gameObject(), "Selector", {10, 10})->gameObject();
        c->blockedProject = Ui::CreateRect(face->gameObject(), "Lock")->gameObject();
        c->BgBlue = Thumbnail();
        c->BgGray = Thumbnail();
        return face->gameObject();
    }
    // Gathers the cards in child order, which the tests read as slot order. Cards already marked
    // for destruction are passed over, since they remain children of the grid until the frame
    // ends.
    template <class Card>
    std::vector<Card*> Cards(SceneObject* parent) const {
        std::vector<Card*> out;
        for (SceneObject* c : parent->children())
            if (auto* card = c->GetComponent<Card>(); card && !c->isDestroying()) out.push_back(card);
        return out;
    }
    void Frame() { engine->Step(1.0f / 60.0f); }
};

// Reads the object's own switch and not its parents', so a card in a closed panel can still count
// as shown. An empty reference counts as hidden.
bool Shown(const Ref<SceneObject>& o) { return o && o->activeSelf(); }

TEST(AlbumScreens, CardsOfAGalleryFollowTheFurthestLevelReached) {
    AlbumFixture f("1,3");
    f.Frame();
    enum Look { Open, Silhouette, Locked, BonusOpen, BonusLocked };
    // With 1, 3 reached, slots 0 to 2 are behind the player, slot 3 is the next design and the
    // rest are locked, slots 5 and 11 with the bonus look. Gallery 0 is finished, so its designs
    // are all open and its two bonus slots show the bonus icon.
    const Look gallery1[12] = {Open, Open, Open, Silhouette, Locked, BonusLocked, Locked, Locked, Locked, Locked, Locked, BonusLocked};
    for (int w : {0, 1}) {
        SCOPED_TRACE(w);
        f.album->EnterGallery(f.galleries[w]);
        f.Frame();
        const auto cards = f.Cards<ProyectCardCS>(f.grid);
        ASSERT_EQ(cards.size(), 12u);
        for (int j = 0; j < 12; ++j) {
            const ProyectCardCS* c = cards[j];
            const Look look = w == 0 ? (GalleryCS::IsBonusSlot(j) ? BonusOpen : Open) : gallery1[j];
            EXPECT_EQ(c->nivel, UserLevel(w, j)) << j;
            // The silhouette in slot 3 is not blocked: it is grey because it has not been
            // finished, yet it can be played.
            EXPECT_EQ(c->cardBlocked, look == Locked || look == BonusLocked) << j;
            EXPECT_EQ(Shown(c->blockedProject), look == Locked || look == BonusLocked) << j;
            EXPECT_EQ(Shown(c->bonusGlow), look == BonusLocked) << j;
            EXPECT_EQ(c->grayPreview, look == Silhouette) << j;
            if (look == Open) {
                EXPECT_EQ(c->projectImage->sprite, f.thumb) << j;
            }
            if (look == BonusOpen) {
                EXPECT_EQ(c->projectImage->sprite, f.album->spriteBonusIcono) << j;
            }
            if (look == Silhouette) {
                // The silhouette has to be a new sprite, because thumb is shared by the other
                // cards. Pixel 2, 2 was opaque and takes the flat colour; pixel 0, 2 lies in the
                // transparent column and stays clear.
                ASSERT_TRUE(c->projectImage->sprite && c->projectImage->sprite != f.thumb);
                EXPECT_EQ(c->projectImage->sprite->texture->GetPixel32(2, 2), GalleryBase::kSilhouette);
                EXPECT_EQ(c->projectImage->sprite->texture->GetPixel32(0, 2).a, 0);
            }
        }
        // Entering selects the first card: its frame, the pedestal.
        EXPECT_EQ(f.album->cardSeleccionado.Get(), cards[0]);
        EXPECT_TRUE(Shown(cards[0]->selector));
        EXPECT_EQ(f.album->pedestalImage->sprite, f.thumb);
    }
}

TEST(AlbumScreens, ASecondTapPlaysTheCardAndAReplayIsMarked) {
    const struct {
        int card;
        // Card 2 comes before the level reached, 1, 3, so playing it is a repeat. Card 3 is that
        // very level and counts as a first play.
        bool repeat;
    } cases[] = {{2, true}, {3, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.card);
        // A new fixture for each case, since playing a card closes the gallery and changes the
        // recorded progression.
        AlbumFixture f("1,3");
        f.Frame();
        f.album->EnterGallery(f.galleries[1]);
        f.Frame();
        const auto cards = f.Cards<ProyectCardCS>(f.grid);
        cards[c.card]->PickItem();
        EXPECT_TRUE(f.progression->plays.empty()) << "a first tap only selects";
        EXPECT_TRUE(Shown(cards[c.card]->selector));
        EXPECT_FALSE(Shown(cards[0]->selector));
        cards[c.card]->PickItem();
        // One entry after two taps: the second tap played the card, and played it once.
        ASSERT_EQ(f.progression->plays.size(), 1u);
        EXPECT_EQ(f.progression->plays[0], UserLevel(1, c.card));
        EXPECT_EQ(f.level->IsRepeat(), c.repeat);
        EXPECT_FALSE(Shown(f.album->galleryPanel));
    }
}

TEST(AlbumScreens, ATapOnALockedCardOnlyClearsTheSelection) {
    AlbumFixture f("1,3");
    f.Frame();
    f.album->EnterGallery(f.galleries[1]);
    f.Frame();
    const auto cards = f.Cards<ProyectCardCS>(f.grid);
    cards[2]->PickItem();
    // Card 2 was selected just before, so this shows that a locked card drops the earlier
    // selection and does not take it over.
    cards[7]->PickItem();
    EXPECT_EQ(f.album->cardSeleccionado.Get(), nullptr);
    EXPECT_TRUE(Shown(cards[2]->selector)) << "the last frame stays until another card is chosen";
    // Tapped again because the second tap is the one that plays. Had the first tap quietly
    // selected the locked card, a level would be recorded here.
    cards[7]->PickItem();
    EXPECT_TRUE(f.progression->plays.empty());
    cards[5]->PickItem();  // a locked bonus slot
    EXPECT_TRUE(f.progression->plays.empty());
}

// The album's gallery cards against the furthest level reached (1, 3): the galleries up to the
// one being played open at full opacity, later ones at half with the lock overlay, their
// description at alpha 128, their button disabled; the icon is coloured once a gallery is done.
TEST(AlbumScreens, GalleryCardsOpenUpToTheGalleryBeingPlayed) {
    AlbumFixture f("1,3");
    Scene& s = f.engine->scene();
    const SpritePtr grey = Thumbnail(), colour = Thumbnail();
    // The gallery objects serve as their own album cards here, so they get the button, icon, texts
    // and lock overlay that the other tests leave out.
    for (GalleryCS* g : f.galleries) {
        SceneObject* card = g->gameObject();
        card->AddComponent<RectTransform>();
        card->AddComponent<Image>();
        card->AddComponent<Button>();
        g->spritesCard = GaleriaSpriteCard(grey, colour);
        g->iconCard = Ui::CreateImage(f.canvas, "Icon", {10, 10});
        g->galleryTitle = Ui::CreateText(f.canvas, "Title", "", 20, {10, 10}, Color::white());
        // The outline starts at alpha 1, like the text, so the test sees whether it fades along
        // with the title.
        g->galleryTitle->gameObject()->AddComponent<Outline>()->effectColor = Color(0, 0, 0, 1);
        g->galleryDesc = Ui::CreateText(f.canvas, "Description", "", 20, {10, 10}, Color::white());
        g->disabledImage = s.CreateObject("Locked");
        g->galleryName = "G" + std::to_string(g->galleryIndex);
    }
    f.Frame();
    f.album->InitAlbum();
    const struct {
        // Gallery 0 is finished: open and coloured. Gallery 1 is being played: open, but its icon
        // is still grey. Gallery 2 has not been reached: closed and grey.
        bool open;
        bool colouredIcon;
    } expected[] = {{true, true}, {true, false}, {false, false}};
    for (int w = 0; w < 3; ++w) {
        SCOPED_TRACE(w);
        const GalleryCS* g = f.galleries[w];
        const float a = expected[w].open ? 1.0f : 0.5f;
        EXPECT_EQ(g->GetComponent<Button>()->interactable(), expected[w].open);
        EXPECT_EQ(g->disabledImage->activeSelf(), !expected[w].open);
        EXPECT_FLOAT_EQ(g->iconCard->color.a, a);
        EXPECT_FLOAT_EQ(g->galleryTitle->color.a, a);
        EXPECT_FLOAT_EQ(g->galleryTitle->GetComponent<Outline>()->effectColor.a, a);
        // 128 / 255 is about 0.50196, not 0.5. The tolerance of 1e-6 is tight enough to tell the
        // description's alpha from the plain half used for the icon and title.
        EXPECT_NEAR(g->galleryDesc->color.a, expected[w].open ? 1.0f : 128.0f / 255.0f, 1e-6);
        EXPECT_EQ(g->iconCard->sprite, expected[w].colouredIcon ? colour : grey);
        EXPECT_EQ(g->galleryTitle->text(), "G" + std::to_string(w));
    }
    // Refreshed again (the album shown a second time) the alphas do not compound.
    f.album->InitAlbum();
    // An alpha multiplied by a half on each refresh would stand at 0.25 by now.
    EXPECT_FLOAT_EQ(f.galleries[2]->iconCard->color.a, 0.5f);
}

// Each copy of the card template answers its own button (the template's listeners are not
// copied), and a gallery entered after another takes the grid at once: the old cards are out of
// the layout in the same frame, before they are destroyed at its end.
TEST(AlbumScreens, CopiedCardsAnswerTheirOwnButtonsAndTakeTheGridAtOnce) {
    AlbumFixture f("1,3");
    f.Frame();
    f.album->EnterGallery(f.galleries[1]);
    f.Frame();
    const auto cards = f.Cards<ProyectCardCS>(f.grid);
    // Pressed through the button and not through PickItem, so the listener on the copy is tested
    // too. A listener still bound to the template would leave cards[2] unselected.
    Button* button = cards[2]->GetComponent<Button>();
    ASSERT_TRUE(button);
    ASSERT_TRUE(button->Press());
    EXPECT_EQ(f.album->cardSeleccionado.Get(), cards[2]);
    ASSERT_TRUE(button->Press());
    ASSERT_EQ(f.progression->plays.size(), 1u);
    EXPECT_EQ(f.progression->plays[0], UserLevel(1, 2));

    // Two galleries are entered with no frame between them, so cards from the earlier entries may
    // still hang in the grid. They must be switched off already, or the count of active cards
    // would exceed 12.
    f.album->EnterGallery(f.galleries[1]);
    f.album->EnterGallery(f.galleries[0]);
    int shown = 0;
    for (SceneObject* c : f.grid->children()) shown += c->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 12);
    f.Frame();
    // After the frame the old cards are really gone, and the twelve left belong to gallery 0, the
    // last one entered.
    EXPECT_EQ(f.grid->childCount(), 12);
    EXPECT_EQ(f.Cards<ProyectCardCS>(f.grid)[0]->nivel, UserLevel(0, 0));
}

TEST(AlbumScreens, SpecialCardsShowTheirOwnLevelAndATapSelectsOne) {
    AlbumFixture f("0,0");
    // A special design's level is kept under "ProjectLevel_" and its name. Only s02 gets one, so
    // s01 and s03 stand for designs never played.
    f.store.SetInt("ProjectLevel_s02", 4);
    f.Frame();
    f.special->EnterGallery(f.specialGallery);
    f.Frame();
    const auto cards = f.Cards<ProyectCardSpecialCS>(f.specialGrid);
    ASSERT_EQ(cards.size(), 3u);
    // With nothing stored the level reads 1, not 0.
    EXPECT_EQ(cards[0]->levelTop->text(), "1");
    EXPECT_EQ(cards[0]->rootFile, "Especial/s01");
    EXPECT_EQ(cards[1]->levelTop->text(), "4");
    EXPECT_EQ(cards[1]->desingLVL, 4);
    // The background depends on whether the design has been played: blue for s02 at level 4, grey
    // for s03 with no stored level.
    EXPECT_EQ(static_cast<Image*>(cards[1]->GetComponent<Image>())->sprite, cards[1]->BgBlue);
    EXPECT_EQ(static_cast<Image*>(cards[2]->GetComponent<Image>())->sprite, cards[2]->BgGray) << "never played";
    EXPECT_EQ(cards[0]->imageTop->color, cards[0]->selectedColor) << "the first card is selected on entry";
    EXPECT_EQ(cards[2]->imageTop->color, cards[2]->blockedColor);
    cards[1]->PickItem();
    EXPECT_EQ(cards[1]->imageTop->color, cards[1]->selectedColor);
    // Selection had covered the band's own colour. Once another card is chosen, the band falls
    // back to what the card's level calls for.
    EXPECT_EQ(cards[0]->imageTop->color, cards[0]->blockedColor) << "level 1: the band of a fresh design";
    EXPECT_FALSE(Shown(cards[0]->selector));
}

}  // namespace
