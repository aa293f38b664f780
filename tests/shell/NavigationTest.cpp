// Screen navigation: which panels, level scene and hooks each screen operation leaves shown,
// the tab marks at the end of the frame, tab groups with their coming-soon badges, and back.
#include <gtest/gtest.h>

#include <SDL2/SDL_keycode.h>

#include <memory>
#include <set>
#include <string>

#include "core/Log.h"
#include "engine/Engine.h"
#include "engine/input/InputDriver.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "progression/TransicionPlay.h"
#include "shell/BackButton.h"
#include "shell/ScreenButtons.h"
#include "shell/UIController.h"

namespace vantor {
namespace {

// Builds a controller with bare scene objects as panels and with hooks that only note their names.
// The tests can then compare what each operation shows and calls without any real screen behind
// it.
class Navigation : public ::testing::Test {
protected:
    Navigation() : input(*engine.AddSystem(std::make_unique<InputSystem>())), driver(input) {
        Log::SetQuiet(true);
        Scene& s = engine.scene();
        nav = s.CreateObject("Navigation")->AddComponent<UIController>();
        nav->gameObject()->AddComponent<BackKeyListener>();
        // Each entry pairs the address of a controller field with a panel name. The new object
        // goes into that field and into UIPanels, the list beside the fields, so both refer to the
        // same eight objects.
        for (auto [field, name] : {std::pair{&nav->mainCanvas, "Main"}, {&nav->albumCanvas, "Album"},
                                   {&nav->gameCanvas, "Game"}, {&nav->settingPanel, "Settings"},
                                   {&nav->transicionPanel, "Transicion"}, {&nav->victoryPanel, "Victory"},
                                   {&nav->defeatPanel, "Defeat"}, {&nav->skinCanvas, "Skins"}}) {
            *field = s.CreateObject(name);
            nav->UIPanels.push_back(*field);
        }
        // The countdown case below needs GoToTransicionPanel to return true, so this panel carries
        // the component that plays it.
        nav->transicionPanel->AddComponent<TransicionPlay>();
        nav->levelScene = s.CreateObject("Level");
        // The hooks write into a set, so a test sees which of them ran, but not in what order or
        // how many times.
        nav->setActivePivotes = [this](bool on) { calls.insert(on ? "pivotes on" : "pivotes off"); };
        nav->iniciarCorAutoRot = [this] { calls.insert("turn skin"); };
        nav->detenerCorAutoRot = [this] { calls.insert("stop skin"); };
        nav->onQuit = [this] { calls.insert("quit"); };
        // The two gallery contents and their tabs are filled in the same way. The tabs get an
        // Animator because the mark is read from its "Selected" flag.
        for (auto [content, button, name] :
             {std::tuple{&nav->GalleryStandar, &nav->galleryStandarButton, "Standar"},
              {&nav->GallerySpecial, &nav->gallerySpecialButton, "Special"}}) {
            *content = s.CreateObject(name);
            *button = s.CreateObject(std::string(name) + "Tab")->AddComponent<Animator>();
        }
        // New objects start active, so going to the main screen first leaves one panel shown. That
        // call runs a hook itself, and clearing the set afterwards keeps it out of the tests.
        nav->GoToMain();
        calls.clear();
    }
    // The quiet setting belongs to the log and not to this fixture, so it is turned off again for
    // the tests that follow.
    ~Navigation() override { Log::SetQuiet(false); }

    // Joins the names of the panels whose own flag is on, always in the order listed here, so two
    // panels give one predictable text such as "Game Transicion". Objects outside the eight, such
    // as an overlay made by a test, do not appear.
    std::string Shown() const {
        std::string out;
        for (const Ref<SceneObject>& p : {nav->mainCanvas, nav->albumCanvas, nav->gameCanvas, nav->settingPanel,
                                          nav->transicionPanel, nav->victoryPanel, nav->defeatPanel, nav->skinCanvas})
            if (p->activeSelf()) out += (out.empty() ? "" : " ") + p->name();
        return out;
    }
    void Frame() { engine.Step(1.0f / 60); }

    // The engine has to stay ahead of input and driver: members are initialised in the order of
    // declaration, and the constructor takes the input system from the engine and hands it to the
    // driver.
    Engine engine;
    InputSystem& input;
    InputDriver driver;
    UIController* nav = nullptr;
    std::set<std::string> calls;
};

TEST_F(Navigation, EachScreenOperationShowsItsPanelAndTheLevelWhereItBelongs) {
    struct Case {
        const char* name;
        void (*go)(UIController&);
        const char* shown;
        bool level;
        std::set<std::string> calls;
    };
    // The lambdas capture nothing, so they convert to plain function pointers and the table stays
    // simple data. An assertion inside one returns only from that lambda, and the checks in the
    // loop still run.
    const Case cases[] = {
        {"main", [](UIController& n) { n.GoToMain(); }, "Main", true, {"stop skin"}},
        {"album", [](UIController& n) { n.GoToAlbum(); }, "Album", false, {"pivotes on"}},
        {"special album", [](UIController& n) { n.GoToGallerySpecial_Main(); }, "Album", false, {"pivotes on"}},
        {"settings", [](UIController& n) { n.GoToSetting(); }, "Settings", false, {}},
        {"skin store", [](UIController& n) { n.GoToSkinStore(); }, "Skins", false, {"turn skin"}},
        {"game", [](UIController& n) { n.GoToGameCanvas(); }, "Game", true, {}},  // the level is left as it was
        {"countdown", [](UIController& n) { ASSERT_TRUE(n.GoToTransicionPanel()); }, "Game Transicion", true, {}},
        {"victory", [](UIController& n) { n.SetActivePanel(n.victoryPanel); }, "Victory", true, {}},
    };
    // Each case starts from the main screen with the level on and no calls noted. So a case that
    // expects the level on, with an operation that does not touch it, is relying on this reset.
    for (const Case& c : cases) {
        nav->GoToMain();
        calls.clear();
        c.go(*nav);
        EXPECT_EQ(Shown(), c.shown) << c.name;
        EXPECT_EQ(nav->levelScene->activeSelf(), c.level) << c.name;
        // The whole set is compared, so a hook that should not have run fails the case just as a
        // missing one does.
        EXPECT_EQ(calls, c.calls) << c.name;
    }
}

TEST_F(Navigation, TabsAreMarkedForTheContentShownAtTheEndOfTheFrame) {
    // Two changes in one frame: only the last one may decide the marks, which are not yet set when
    // the calls return.
    nav->GoToGallerySpecial();
    nav->GoToGalleryStandar();
    EXPECT_FALSE(nav->galleryStandarButton->GetBool("Selected"));  // not before the frame ends
    Frame();
    EXPECT_TRUE(nav->galleryStandarButton->GetBool("Selected"));
    EXPECT_FALSE(nav->gallerySpecialButton->GetBool("Selected"));
    // The same marks must follow when the special gallery is opened straight from the main screen
    // and not through its tab.
    nav->GoToGallerySpecial_Main();
    Frame();
    EXPECT_FALSE(nav->galleryStandarButton->GetBool("Selected"));
    EXPECT_TRUE(nav->gallerySpecialButton->GetBool("Selected"));
    EXPECT_TRUE(nav->GallerySpecial->activeSelf());
}

TEST_F(Navigation, BackClosesOverlaysFirstThenLeavesTheScreen) {
    struct Case {
        const char* name;
        void (*go)(UIController&);
        const char* after;
        bool quit;
    };
    // On the game screen back does nothing, on the main screen it asks to quit, and the other
    // screens return to main.
    const Case cases[] = {
        {"album", [](UIController& n) { n.GoToAlbum(); }, "Main", false},
        {"settings", [](UIController& n) { n.GoToSetting(); }, "Main", false},
        {"skin store", [](UIController& n) { n.GoToSkinStore(); }, "Main", false},
        {"game", [](UIController& n) { n.GoToGameCanvas(); }, "Game", false},
        {"main", [](UIController& n) { n.GoToMain(); }, "Main", true},
    };
    for (const Case& c : cases) {
        // Going back to main can note other hooks as well, so the loop below looks only for "quit"
        // and not at the whole set.
        calls.clear();
        c.go(*nav);
        driver.KeyPress(SDLK_ESCAPE);
        Frame();
        Frame();
        EXPECT_EQ(Shown(), c.after) << c.name;
        EXPECT_EQ(calls.count("quit"), c.quit ? 1u : 0u) << c.name;
    }

    // A screen's own back action, and an overlay over it.
    nav->SetBackAction(nav->victoryPanel, [this] { nav->GoToMain(); });
    // Victory now has a back action of its own, which leads to main. Whether that action ran can
    // be told from the panel shown.
    nav->SetActivePanel(nav->victoryPanel);
    // The overlay is not one of the controller's panels; its BackButton alone makes it take the
    // first back press, and Victory has to stay untouched behind it.
    SceneObject* overlay = engine.scene().CreateObject("Overlay");
    overlay->AddComponent<BackButton>();
    driver.Schedule(0, InputEventType::MouseDown, {10, 10}, 0, 3);  // the mouse's back button
    driver.Schedule(1, InputEventType::MouseUp, {10, 10}, 0, 3);
    Frame();
    EXPECT_FALSE(overlay->activeSelf());
    EXPECT_EQ(Shown(), "Victory");
    // Lets the mouse button's release go by before the next key, so that the second back press is
    // a separate one.
    Frame();
    // The back key as SDL reports it on Android. With the overlay gone, this press reaches the
    // action set for Victory.
    driver.KeyPress(SDLK_AC_BACK);
    Frame();
    EXPECT_EQ(Shown(), "Main");
}

// Tab groups and captioned buttons on a bare canvas. There is no input system here, so the tests
// call Press on the buttons directly.
class ScreenButtonsTest : public ::testing::Test {
protected:
    ScreenButtonsTest() {
        Log::SetQuiet(true);
        root = Ui::CreateCanvas(engine.scene(), "Canvas")->gameObject();
    }
    ~ScreenButtonsTest() override { Log::SetQuiet(false); }
    // Makes a button with a glow image and, for a coming-soon tab, a badge that starts hidden.
    // Both images are children of the button, so hiding the button takes them off the screen too.
    GlowHandlerButton* Tab(SceneObject* parent, const std::string& name, bool comingSoon) {
        Button* b = Ui::CreateButton(parent, name, name, {200, 80});
        auto* g = b->gameObject()->AddComponent<GlowHandlerButton>();
        g->button = b;
        g->glowImage = Ui::CreateImage(b->gameObject(), "Glow", {220, 100});
        g->comingSoon = comingSoon;
        if (comingSoon) {
            g->comingSoonImage = Ui::CreateImage(b->gameObject(), "Soon", {100, 40});
            g->comingSoonImage->gameObject()->SetActive(false);
        }
        return g;
    }
    // Steps in hundredths of a second. Adding 0.5 before the cast rounds to the nearest count, so
    // 0.95 gives 95 frames even if the product falls slightly short.
    void Frames(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 100 + 0.5f); ++i) engine.Step(0.01f);
    }
    Engine engine;
    SceneObject* root = nullptr;
};

TEST_F(ScreenButtonsTest, AGroupPressesItsFirstTabWhenShownAndGlowsThePressedOne) {
    SceneObject* groupObj = Ui::CreateRect(root, "Tabs")->gameObject();
    // Hidden while it is being built: the group presses its first tab when it is shown, and by
    // then glowButtons must be filled.
    groupObj->SetActive(false);
    GlowHandlerButton* first = Tab(groupObj, "First", false);
    GlowHandlerButton* second = Tab(groupObj, "Second", false);
    int opened = 0;
    // Counts real presses, so a group that merely lit the first glow without opening its content
    // would be noticed.
    first->button->onClick.AddListener([&] { ++opened; });  // the tab's own content
    auto* group = groupObj->AddComponent<GroupButtons>();
    group->glowButtons = {first, second};
    groupObj->SetActive(true);
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(first->glowImage->gameObject()->activeSelf());
    EXPECT_FALSE(second->glowImage->gameObject()->activeSelf());
    second->button->Press();
    EXPECT_FALSE(first->glowImage->gameObject()->activeSelf());
    EXPECT_TRUE(second->glowImage->gameObject()->activeSelf());
    // The second tab was the glowing one, yet showing the group again goes back to the first and
    // presses it once more, which makes two openings.
    groupObj->SetActive(false);
    groupObj->SetActive(true);
    EXPECT_EQ(opened, 2);
    EXPECT_TRUE(first->glowImage->gameObject()->activeSelf());
}

TEST_F(ScreenButtonsTest, AComingSoonBadgeShowsForTwoSecondsFromTheFirstPress) {
    GlowHandlerButton* open = Tab(root, "Open", false);
    GlowHandlerButton* soon = Tab(root, "Soon", true);
    // The root is already active here, so the tabs are handed over with the constructor instead of
    // being assigned after the component is added.
    auto* group = root->AddComponent<GroupButtons>(std::vector<Ref<GlowHandlerButton>>{open, soon});
    std::vector<SceneObject*> registered;
    // This hook is static and the lambda refers to a local vector, so it has to be cleared before
    // the test returns.
    GroupButtons::addObjetoFugaz = [&](SceneObject* o) { registered.push_back(o); };
    open->button->Press();
    soon->button->Press();
    SceneObject* badge = soon->comingSoonImage->gameObject();
    EXPECT_TRUE(badge->activeSelf());
    EXPECT_TRUE(open->glowImage->gameObject()->activeSelf());  // the glows stay
    EXPECT_EQ(registered, std::vector<SceneObject*>{badge});
    Frames(1.0f);
    // Pressed again after one second. At 1.95 seconds the badge is still on and at 2.05 it is
    // gone; a timer restarted by this press would have kept it until 3.
    soon->button->Press();
    Frames(0.95f);
    EXPECT_TRUE(badge->activeSelf());
    Frames(0.1f);
    EXPECT_FALSE(badge->activeSelf());  // the first timer hid it

    // A badge goes with its button's screen; a coming-soon entry without one only logs.
    soon->button->Press();
    soon->gameObject()->SetActive(false);
    // This reads the badge's own flag, not whether it can be seen. With only its parent hidden the
    // flag would stay on, and the badge would come back together with the button.
    EXPECT_FALSE(badge->activeSelf());
    // Made as an ordinary tab so that it gets no badge image, then marked as coming soon. That
    // gives the group an entry with the flag but nothing to show.
    GlowHandlerButton* bare = Tab(root, "Bare", false);
    bare->comingSoon = true;
    LogCapture log;
    group->SetActiveGlow(bare);
    EXPECT_TRUE(log.Contains("no hay una imagen coming soon"));
    GroupButtons::addObjetoFugaz = nullptr;
}

TEST_F(ScreenButtonsTest, CaptionedButtonsAndTheVersionLabel) {
    Button* b = Ui::CreateButton(root, "Buy", "", {200, 80});
    auto* general = b->gameObject()->AddComponent<GeneralBTNScript>();
    general->thisBtn = b;
    // The caption is the Text that the factory placed under the button; Init writes to it, so it
    // has to be assigned first.
    general->btnText = b->GetComponentInChildren<Text>();
    // The second argument decides whether the button can be pressed, so one call sets both the
    // caption and the locked state.
    general->Init("250", false);
    EXPECT_EQ(general->btnText->text(), "250");
    EXPECT_FALSE(b->interactable());
    Text* version = Ui::CreateText(root, "Version", "", 30, {400, 50});
    version->gameObject()->AddComponent<AppVersion>();
    // No frame is stepped after the component is added, so the label must be filled in at that
    // moment. The version comes from a macro, which keeps the test valid when the number changes.
    EXPECT_EQ(version->text(), std::string("Version: ") + VANTOR_VERSION);
}

}  // namespace
}  // namespace vantor
