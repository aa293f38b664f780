// The outcome flows over a real progression: the bonus pot credited once (tripled or not) and
// what follows it, the bonus run once more, the special victory's level numbers, the bonus
// panel's buttons and the normal victory's figures and single payment.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "ProgressionFixture.h"
#include "support/SceneControllerAccess.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "progression/ResultPanels.h"
#include "progression/VictoryCS.h"

using namespace vantor;
using namespace vantor::testing;

namespace {

// Follows a run from its outcome to the level loaded next, with a real LevelCS and SceneController
// and a wallet that only records. Flow wires the result panels into the fixture and starts the
// scene. The tests then set an outcome, step the engine past the panel's delays and call the
// button handlers. The wallet keeps each continuation until Land is called, so a test can act
// while the coins are still on their way. The last test does the same for VictoryCS on a panel it
// builds itself.
std::string Str(const UserLevel& n) { return std::to_string(n.WorldId()) + "," + std::to_string(n.LevelId()); }

// Records every credit; holds its continuation until Land() (as the coin flight would).
class FakeWallet : public Component, public LevelWallet {
    VANTOR_COMPONENT(FakeWallet)
public:
    std::vector<int> credits;
    std::vector<int> paths;
    std::function<void()> pending;
    void AddCoinsConAnimacion(int amount, int path, std::function<void()> callback) override {
        credits.push_back(amount);
        paths.push_back(path);
        // Only the latest continuation is held: a second credit before Land would replace it,
        // though both amounts stay in credits.
        pending = std::move(callback);
    }
    void Land() {
        auto cb = std::move(pending);
        // Cleared before the call, so a continuation that asks for another credit can leave a new
        // one here without losing it. A second Land then has nothing to run.
        pending = nullptr;
        if (cb) cb();
    }
};

struct Flow : ProgressionFixture {
    FakeWallet* wallet = nullptr;
    ResultPanels* panels = nullptr;
    VictoryBonusPanel* bonus = nullptr;
    VictorySpecialPanel* special = nullptr;
    Text *pot = nullptr, *current = nullptr, *completed = nullptr, *upgraded = nullptr;
    Button *noThanks = nullptr, *again = nullptr, *x3 = nullptr;
    SceneObject* unlockedPanel = nullptr;

    explicit Flow(std::vector<int> galleries = {12, 12, 12}, const char* stored = nullptr)
        : ProgressionFixture(std::move(galleries), stored) {
        Scene& s = e.scene();
        wallet = s.CreateObject("Wallet")->AddComponent<FakeWallet>();
        sc->wallet = wallet;
        panels = s.CreateObject("ResultPanels")->AddComponent<ResultPanels>();
        sc->resultPanels = panels;

        SceneObject* b = s.CreateObject("BonusPanel");
        // Hidden from the outset, so a test that finds the panel active knows the outcome opened
        // it.
        b->SetActive(false);
        bonus = b->AddComponent<VictoryBonusPanel>();
        pot = s.CreateObject("Pot", b)->AddComponent<Text>();
        noThanks = s.CreateObject("NoThanks", b)->AddComponent<Button>();
        again = s.CreateObject("Again", b)->AddComponent<Button>();
        x3 = s.CreateObject("X3", b)->AddComponent<Button>();
        bonus->SetTxtMounCoint(pot);
        bonus->SetBtnNoThanks(noThanks);
        bonus->SetBtnPlayAgain(again);
        bonus->SetBntMultiplicarx3(x3);
        panels->bonus = bonus;

        SceneObject* sp = s.CreateObject("SpecialPanel");
        sp->SetActive(false);
        special = sp->AddComponent<VictorySpecialPanel>();
        current = s.CreateObject("Current", sp)->AddComponent<Text>();
        completed = s.CreateObject("Completed", sp)->AddComponent<Text>();
        upgraded = s.CreateObject("Upgraded", sp)->AddComponent<Text>();
        special->SetTxtMounCurrentLevel(current);
        special->SetTxtMounCompletedLevel(completed);
        special->SetTxtMounUpgradedLevel(upgraded);
        panels->special = special;

        unlockedPanel = s.CreateObject("Unlocked");
        unlockedPanel->SetActive(false);
        panels->unlockedPanel = unlockedPanel;
        // Comes last because the scene's start opens the frontier and the panels and the wallet
        // have to be connected by then. Tests built on Flow do not call Start themselves.
        Start();
    }

    // Plays level `l` as a bonus run and wins it with `potValue` in the pot; the panel opens.
    void WinBonus(const UserLevel& l, int potValue) {
        levels->SetNivelActual(l);
        // A failed ASSERT leaves only this helper; the calling test carries on after it.
        ASSERT_TRUE(sc->IsBonus());
        // Set after the level is loaded, so nothing done while loading can change the amount that
        // is won.
        sc->SetPozoMonedasPremio(potValue);
        sc->EstadoGanaste();
        Seconds(VictoryBonusPanel::kOpenDelay + 0.1f);
        ASSERT_TRUE(bonus->gameObject()->activeSelf());
    }
    void Seconds(float s) {
        // Time passes in whole frames of 0.05 s, so a span in between is rounded up: 0.12 s takes
        // three frames. Callers keep at least 0.1 s away from a delay so that rounding does not
        // decide the result.
        for (float t = 0; t < s; t += 0.05f) e.Step(0.05f);
    }
    bool Shown(Button* b) const { return b->gameObject()->activeSelf(); }
};

TEST(OutcomeFlow, TheBonusPotIsCreditedOnceThenTheGameGoesOn) {
    enum class Press { NoThanks, X3 };
    struct Row {
        const char* what;
        UserLevel level;
        int pot;
        Press press;
        int shownPot;                 // the panel's amount after the press
        std::vector<int> credits;     // what the wallet was asked for
        bool unlocked;                // the gallery-unlocked panel is on top
        const char* next;             // the level loaded afterwards
        bool finished;                // the game-finished panel
    };
    // Tripling applies to the amount shown and to the amount credited: 3 * 144 = 432. Position 11
    // closes a gallery, so the unlocked panel appears when another gallery follows, while in
    // gallery 2, the last one, the game-finished panel takes its place. An amount of zero or less
    // shows as 0 and makes no credit, yet the game still moves on, from 1,5 to 1,6.
    const Row rows[] = {
        {"level 5, no thanks", {0, 5}, 180, Press::NoThanks, 180, {180}, false, "0,6", false},
        {"level 11, x3", {0, 11}, 144, Press::X3, 432, {432}, true, "1,0", false},
        {"level 11 of the last gallery", {2, 11}, 90, Press::NoThanks, 90, {90}, false, "0,0", true},
        {"an empty pot skips the wallet", {1, 5}, 0, Press::NoThanks, 0, {}, false, "1,6", false},
        {"a negative pot is never paid", {1, 5}, -20, Press::X3, 0, {}, false, "1,6", false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // The stored frontier equals the level being won. Otherwise the win would count as a
        // replay and lead back to the frontier.
        Flow f({12, 12, 12}, (Str(r.level)).c_str());
        f.WinBonus(r.level, r.pot);
        (r.press == Press::X3 ? f.sc->ButtonClickMultiplicarx3() : f.sc->ButtonClickNoThanksBonus());
        EXPECT_EQ(f.pot->text(), std::to_string(r.shownPot));
        EXPECT_FALSE(f.Shown(f.noThanks) || f.Shown(f.again) || f.Shown(f.x3));
        EXPECT_EQ(f.wallet->credits, r.credits);
        // A second press while the coins fly starts nothing.
        f.sc->ButtonClickNoThanksBonus();
        f.sc->ButtonClickMultiplicarx3();
        EXPECT_EQ(f.wallet->credits, r.credits);
        // Rows without a credit have no continuation to run, so their checks below hold only if
        // the press itself moved the game on. The expected level also shows that the extra presses
        // did not advance it twice.
        f.wallet->Land();
        EXPECT_EQ(f.wallet->credits, r.credits);
        EXPECT_EQ(f.sc->PozoMonedasPremio(), 0);
        EXPECT_FALSE(f.bonus->gameObject()->activeSelf());
        EXPECT_EQ(f.unlockedPanel->activeSelf(), r.unlocked);
        EXPECT_EQ(Str(f.levels->NivelActual()), r.next);
        EXPECT_EQ(f.finishedPanel->activeSelf(), r.finished);
        // The bonus pot travels by path 0, whereas the normal victory below pays by path 1.
        if (!r.credits.empty()) EXPECT_EQ(f.wallet->paths.back(), 0);
    }
}

TEST(OutcomeFlow, TheBonusPanelOffersOneMoreRunOrTheTripledPotAndDecliningLater) {
    for (const bool canPlayAgain : {true, false}) {
        SCOPED_TRACE(canPlayAgain);
        Flow f({12, 12}, "0,5");
        f.levels->SetNivelActual(UserLevel(0, 5));
        f.sc->SetCanPlayAgainBonus(canPlayAgain);
        f.sc->SetPozoMonedasPremio(72);
        f.sc->EstadoGanaste();
        // Looks at the panel on both sides of the delay: 0.2 s before it the panel is still
        // closed, and 0.4 s later it is open.
        f.Seconds(VictoryBonusPanel::kOpenDelay - 0.2f);
        EXPECT_FALSE(f.bonus->gameObject()->activeSelf());
        f.Seconds(0.4f);
        ASSERT_TRUE(f.bonus->gameObject()->activeSelf());
        EXPECT_EQ(f.pot->text(), "72");
        EXPECT_EQ(f.Shown(f.again), canPlayAgain);
        // The two offers exclude each other: x3 takes the place of the extra run once that run is
        // no longer available.
        EXPECT_EQ(f.Shown(f.x3), !canPlayAgain);
        // Declining is not possible at first; its button appears only after a delay of its own.
        EXPECT_FALSE(f.Shown(f.noThanks));
        f.Seconds(VictoryBonusPanel::kNoThanksDelay + 0.1f);
        EXPECT_TRUE(f.Shown(f.noThanks));
    }
}

TEST(OutcomeFlow, OneMoreBonusRunKeepsThePotAndIsOfferedOnce) {
    Flow f({12, 12}, "0,11");
    f.sc->SetCanPlayAgainBonus(true);
    f.WinBonus(UserLevel(0, 11), 108);
    f.sc->ButtonClickRepetirBonusConVideo();
    EXPECT_TRUE(f.wallet->credits.empty());
    EXPECT_FALSE(f.bonus->gameObject()->activeSelf());
    // The run starts again from its first design, the pot kept for the second run to add to.
    EXPECT_TRUE(f.sc->IsBonus());
    // Position 11 plays designs 6 to 10. Design 6 is already open, which leaves four in the queue.
    EXPECT_EQ(Str(f.levels->NivelBonus()), "0,6");
    EXPECT_EQ(f.sc->colaLevels.size(), 4u);
    EXPECT_EQ(f.sc->ProgresoBonus(), 0.0f);
    EXPECT_EQ(f.sc->PozoMonedasPremio(), 108);
    // Taking the offer uses it up, so the second win below shows x3 instead.
    EXPECT_FALSE(f.sc->CanPlayAgainBonus());

    f.sc->SetPozoMonedasPremio(288);
    f.sc->EstadoGanaste();
    f.Seconds(VictoryBonusPanel::kOpenDelay + 0.1f);
    EXPECT_FALSE(f.Shown(f.again));
    EXPECT_TRUE(f.Shown(f.x3));
    f.sc->ButtonClickMultiplicarx3();
    // A single credit of 3 * 288 = 864 shows that the 108 from the first run was not paid
    // separately.
    EXPECT_EQ(f.wallet->credits, std::vector<int>{864});
}

TEST(OutcomeFlow, PlayingALostBonusRunAgainStartsItFromItsFirstDesign) {
    Flow f({12, 12}, "1,5");
    f.levels->SetNivelActual(UserLevel(1, 5));
    f.levels->SiguienteBonus(f.sc->colaLevels);  // two designs into the run
    f.sc->SetPozoMonedasPremio(72);
    f.sc->EstadoPerdiste();
    // Losing takes the controller out of the bonus state, so the later IsBonus check shows that
    // playing again brought it back.
    ASSERT_FALSE(f.sc->IsBonus());
    f.sc->ButtonClickPlayAgain();
    EXPECT_TRUE(f.sc->IsBonus());
    EXPECT_EQ(Str(f.levels->NivelBonus()), "1,0");
    // Three designs were left after the step above. A count of four means the queue was filled
    // again and not merely continued.
    EXPECT_EQ(f.sc->colaLevels.size(), 4u);
    // A lost run starts over with an empty pot, unlike the extra run after a win, which keeps it.
    EXPECT_EQ(f.sc->PozoMonedasPremio(), 0);
    EXPECT_EQ(f.sc->nombreArchivo, "w1_0");
    EXPECT_EQ(f.Stored(), "1,5");
}

TEST(OutcomeFlow, ASpecialVictoryStepsTheDesignUpOneLevel) {
    Flow f;
    // The key is the prefix ProjectLevel_ followed by the design's name, so it has to match the
    // nombreArchivo set on the next line.
    f.store.SetInt("ProjectLevel_estrella", 3);
    f.sc->nombreArchivo = "estrella";
    f.sc->SetIsSpecial(true);
    f.sc->EstadoGanasteSpecial();
    EXPECT_TRUE(f.special->gameObject()->activeSelf());
    EXPECT_EQ(f.current->text(), "3");
    // The current and completed figures both show the level just played, 3. The upgraded figure is
    // 3 + 1, and that is the value stored.
    EXPECT_EQ(f.completed->text(), "3");
    EXPECT_EQ(f.upgraded->text(), "4");
    EXPECT_EQ(f.store.GetInt("ProjectLevel_estrella", 0), 4);
    EXPECT_EQ(f.levels->LoadLevelProject("estrella"), 4);

    // Back to the main progression: the frontier is played again, the panel closes.
    f.sc->GotoMainSpecial();
    EXPECT_FALSE(f.special->gameObject()->activeSelf());
    EXPECT_TRUE(f.sc->IsNormal());
    EXPECT_FALSE(f.sc->IsSpecial());
    // This Flow has no stored frontier, so going back to the main progression loads the first
    // level.
    EXPECT_EQ(f.sc->nombreArchivo, "w0_0");
}

TEST(OutcomeFlow, NextAfterANormalVictoryLoadsTheNextLevel) {
    Flow f({12, 12}, "0,3");
    f.sc->ButtonClickNextLevel();
    EXPECT_EQ(Str(f.levels->NivelActual()), "0,4");
    EXPECT_EQ(f.Stored(), "0,4");
    EXPECT_EQ(f.sc->nombreArchivo, "w0_4");
    f.sc->ButtonClickNextLevel();  // level 5 is a bonus run: its first design is on show
    EXPECT_TRUE(f.sc->IsBonus());
    // The slot's own name, Bonus[5], is never loaded; the run opens with design 0 of the same
    // gallery.
    EXPECT_EQ(f.sc->nombreArchivo, "w0_0");
}

TEST(VictoryPanel, FiguresAndASinglePayment) {
    struct Row {
        float clock;
        int best;
        // The time bonus is what remains of 50 seconds, cut to whole coins and never below 0: 50 -
        // 42.7 gives 7. The total adds twice the best combo, so a best of 4 makes 2 * 4 + 7 = 15.
        int timeBonus, total;
    };
    // A slow victory earns no time bonus rather than costing coins.
    const Row rows[] = {{42.7f, 4, 7, 15}, {63.2f, 3, 0, 6}, {30.0f, 0, 20, 20}, {50.0f, 0, 0, 0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.clock);
        Flow f;
        SceneObject* panel = f.e.scene().CreateObject("Victory");
        panel->SetActive(false);
        auto* v = panel->AddComponent<VictoryCS>();
        v->monederoTXT = f.e.scene().CreateObject("Purse", panel)->AddComponent<Text>();
        v->totalScoreTXT = f.e.scene().CreateObject("Total", panel)->AddComponent<Text>();
        v->sceneController = f.sc;
        v->wallet = f.wallet;
        f.timer->Reset(r.clock);
        SceneControllerTestAccess::Combo(*f.sc).maxCombo = r.best;
        // The figures are worked out when the panel becomes active, so the clock and the best
        // combo have to be set before this line.
        panel->SetActive(true);
        EXPECT_EQ(v->timeBonus, r.timeBonus);
        EXPECT_EQ(v->totalCoins, r.total);
        EXPECT_EQ(v->totalScoreTXT->text(), std::to_string(r.total));
        // The purse opens on the best combo alone and reaches the total only through the frames
        // below.
        EXPECT_EQ(v->monederoTXT->text(), std::to_string(r.best));
        // The purse counts to the total in about two times twenty frames, then pays once.
        for (int i = 0; i < 50; ++i) f.e.Step(0.016f);
        EXPECT_EQ(v->monederoTXT->text(), std::to_string(r.total));
        EXPECT_TRUE(v->Paid());
        // The payment has already been made by the count, so leaving the panel must not add a
        // second one. A total of 0 counts as paid without the wallet being asked.
        v->NextButton();
        EXPECT_EQ(f.wallet->credits, r.total > 0 ? std::vector<int>{r.total} : std::vector<int>{});
        if (r.total > 0) EXPECT_EQ(f.wallet->paths[0], 1);
    }
}

}  // namespace
