// The level gift: the meter rising by the gallery's share, the win that fills it (claim at once,
// decline three seconds later, the meter back at 0 claimed or not), the background it grants,
// and the wins that leave it alone (bonus levels, every background owned, a damaged meter).
#include <gtest/gtest.h>

#include "SkinFixture.h"
#include "economy/LevelGift.h"

namespace vantor {
namespace {

// Plays level wins against the gift meter and checks what the controller then stores, shows and
// hides. The fixture adds a gift panel, a meter and their buttons to the skin shop and wires them
// by hand, with two callbacks that work on its own fields: the bonus flag and a count of moves to
// the next level. A test writes its stored values first, calls Start, which runs the first frame,
// and then calls UpdateGiftStatus for one win. Timed effects are reached by running the engine for
// a number of seconds.
struct GiftFixture : testing::SkinFixture {
    LevelGiftController* gift = nullptr;
    GiftController* bar = nullptr;
    RectTransform* fill = nullptr;
    Text* percent = nullptr;
    bool bonus = false;
    int nextLevels = 0;

    GiftFixture() {
        Scene& s = engine->scene();
        SceneObject* panel = Ui::CreateRect(canvas, "GiftPanel")->gameObject();
        gift = s.CreateObject("Gift")->AddComponent<LevelGiftController>();
        gift->skinManager = skins;
        gift->giftPanel = panel;
        // The first entry spells out std::pair so that the list's element type can be deduced; the
        // braced entries after it convert to that type. Each pair holds a pointer to the
        // controller's field, so the assignment in the body fills the field itself.
        for (auto [field, name] : {std::pair{&gift->giftUI, "Meter"}, {&gift->giftEnterAnim, "Enter"},
                                   {&gift->giftAnimation, "Opened"}, {&gift->nextBTN, "Next"}, {&gift->claimBTN, "Claim"},
                                   {&gift->noThanksBTN, "NoThanks"}, {&gift->useSkinBtn, "Use"}})
            *field = Ui::CreateRect(panel, name)->gameObject();
        bar = gift->giftUI->AddComponent<GiftController>();
        // A full meter is 400 high, so a share of 0.2 must end at 400 * 0.2 = 80, the height the
        // first test expects.
        bar->maxHeight = 400;
        fill = Ui::CreateRect(gift->giftUI.Get(), "Fill", {80, 0});
        bar->giftRelleno = fill;
        bar->techoRelleno = Ui::CreateImage(gift->giftUI.Get(), "Top", {10, 10});
        bar->imageToFill = Ui::CreateImage(gift->giftUI.Get(), "Box", {10, 10});
        percent = Ui::CreateText(gift->giftUI.Get(), "Percent", "", 20, {10, 10});
        bar->txtPercent = percent;
        gift->giftController = bar;
        // Both callbacks capture the fixture and look at its fields when called, so a test can set
        // bonus after construction, but the fixture must stay in place while the controller can
        // call them.
        gift->modoBonus = [this] { return bonus; };
        gift->siguienteNivel = [this] { ++nextLevels; };
    }
    // Reads the object's own flag and not its parents', so a child can count as shown inside a
    // hidden panel; an unset reference counts as hidden. This name hides the Shown overloads of
    // SkinFixture.
    static bool Shown(const Ref<SceneObject>& o) { return o && o->activeSelf(); }
    std::string Owned() const {
        std::string out;
        for (BgSkinCS* b : bgs)
            if (b->SkinAdquired()) out += b->skinName + " ";
        return out;
    }
};

TEST(LevelGift, AWinThatDoesNotFillTheMeterRaisesTheBar) {
    GiftFixture f;
    f.Start();
    f.gift->UpdateGiftStatus();
    EXPECT_TRUE(GiftFixture::Shown(f.gift->giftPanel));
    EXPECT_TRUE(GiftFixture::Shown(f.gift->giftUI));
    EXPECT_TRUE(GiftFixture::Shown(f.gift->nextBTN));
    EXPECT_FALSE(GiftFixture::Shown(f.gift->claimBTN));
    // The fallback of -1 tells a missing key from a stored share.
    EXPECT_FLOAT_EQ(f.store.GetFloat("prefGiftStatus", -1), 0.2f);
    // Half a second in, the bar must be on its way, strictly between 10 and 70 of its final 80; at
    // 1.1 seconds it must have arrived. A bar that jumps straight to the end fails the first
    // check.
    f.Run(0.5f);
    EXPECT_GT(f.fill->sizeDelta().y, 10.0f);
    EXPECT_LT(f.fill->sizeDelta().y, 70.0f);
    f.Run(0.6f);
    EXPECT_FLOAT_EQ(f.fill->sizeDelta().y, 80.0f);
    EXPECT_EQ(f.percent->text(), "20%");
    EXPECT_FLOAT_EQ(f.bar->imageToFill->fillAmount, 0.2f);
    EXPECT_EQ(f.nextLevels, 0) << "the panel's own button goes on";
}

TEST(LevelGift, TheWinThatFillsItOffersTheNextBackgroundAfterTheHighestOwned) {
    const struct {
        const char* owned;  // besides the default
        const char* granted;
    } cases[] = {{"", "bg1"}, {"bg3", "bg4"}, {"bg1", "bg2"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.granted);
        GiftFixture f;
        // One win adds 0.2, so 0.8 reaches exactly 1, the lowest share that fills the meter.
        f.store.SetFloat("prefGiftStatus", 0.8f);
        if (*c.owned) f.store.SetInt(std::string("bgskin_") + c.owned, 1);
        f.Start();
        f.gift->UpdateGiftStatus();
        EXPECT_TRUE(GiftFixture::Shown(f.gift->giftEnterAnim));
        EXPECT_FALSE(GiftFixture::Shown(f.gift->giftUI));
        EXPECT_TRUE(GiftFixture::Shown(f.gift->claimBTN));
        EXPECT_FALSE(GiftFixture::Shown(f.gift->nextBTN));
        EXPECT_FALSE(GiftFixture::Shown(f.gift->noThanksBTN));
        EXPECT_FLOAT_EQ(f.store.GetFloat("prefGiftStatus", -1), 0.0f) << "empty again at once";
        f.Run(3.1f);
        EXPECT_TRUE(GiftFixture::Shown(f.gift->noThanksBTN)) << "the decline comes after three seconds";

        f.gift->ClaimGift();
        EXPECT_TRUE(GiftFixture::Shown(f.gift->giftAnimation));
        EXPECT_TRUE(GiftFixture::Shown(f.gift->useSkinBtn));
        EXPECT_FALSE(GiftFixture::Shown(f.gift->claimBTN));
        EXPECT_EQ(f.store.GetInt(std::string("bgskin_") + c.granted), 1);
        BgSkinCS* granted = nullptr;
        for (BgSkinCS* b : f.bgs)
            if (b->skinName == c.granted) granted = b;
        // The ASSERT stops the test here when no card has the expected name, before the pointer is
        // used.
        ASSERT_TRUE(granted);
        EXPECT_TRUE(granted->SkinAdquired());
        EXPECT_EQ(f.skins->rewardPanel->sprite, granted->backgroundSkin.bgSprite);
        f.skins->PickLastBG();  // "Use now"
        EXPECT_EQ(f.store.GetString("actualBgSkin"), c.granted);
    }
}

TEST(LevelGift, ClaimingBeforeTheDeclineShowsItOnceNow) {
    GiftFixture f;
    f.store.SetFloat("prefGiftStatus", 0.9f);
    f.Start();
    f.gift->UpdateGiftStatus();
    // The claim comes one second into the three-second wait. The later 2.5 seconds bring the total
    // to 3.5, past the moment when a timer still pending would show the decline again.
    f.Run(1.0f);
    f.gift->ClaimGift();
    EXPECT_TRUE(GiftFixture::Shown(f.gift->noThanksBTN));
    f.gift->noThanksBTN->SetActive(false);  // the player declines to wear it
    f.Run(2.5f);
    EXPECT_FALSE(GiftFixture::Shown(f.gift->noThanksBTN)) << "the cancelled delayed showing never comes";
}

TEST(LevelGift, BonusWinsAndAFullCollectionLeaveTheMeterAlone) {
    {
        GiftFixture f;
        f.bonus = true;
        f.store.SetFloat("prefGiftStatus", 0.4f);
        f.Start();
        f.gift->UpdateGiftStatus();
        EXPECT_FALSE(GiftFixture::Shown(f.gift->giftPanel));
        EXPECT_FLOAT_EQ(f.store.GetFloat("prefGiftStatus"), 0.4f);
        EXPECT_EQ(f.nextLevels, 0);
    }
    {
        GiftFixture f;
        f.store.SetFloat("prefGiftStatus", 0.4f);
        // Owning bg5, the last in the list, is enough to count as a full collection, although bg1
        // to bg4 have no key: nothing follows the highest owned one.
        f.store.SetInt("bgskin_bg5", 1);
        LogCapture log;
        f.Start();
        f.gift->UpdateGiftStatus();
        EXPECT_FALSE(GiftFixture::Shown(f.gift->giftPanel));
        EXPECT_FLOAT_EQ(f.store.GetFloat("prefGiftStatus"), 0.4f);
        EXPECT_EQ(f.nextLevels, 1) << "straight on to the next level";
        EXPECT_TRUE(log.Contains("ya no hay mas fondos"));
    }
}

TEST(LevelGift, AStoredMeterThatIsNoShareReadsAsEmpty) {
    // Covers a value of the wrong type, shares above 1 and below 0, and a whole number where a
    // fraction belongs.
    const std::function<void(SettingsStore&)> damaged[] = {
        [](SettingsStore& s) { s.SetString("prefGiftStatus", "half"); },
        [](SettingsStore& s) { s.SetFloat("prefGiftStatus", 1.5f); },
        [](SettingsStore& s) { s.SetFloat("prefGiftStatus", -0.2f); },
        [](SettingsStore& s) { s.SetInt("prefGiftStatus", 7); },
    };
    for (const auto& damage : damaged) {
        GiftFixture f;
        damage(f.store);
        f.store.SetInt("bgskin_bg2", 1);
        LogCapture log;
        f.Start();
        EXPECT_FLOAT_EQ(f.gift->giftStatus, 0.0f);
        EXPECT_TRUE(log.Contains("gift meter"));
        EXPECT_EQ(f.store.GetInt("bgskin_bg2"), 1) << "nothing else is touched";
        f.gift->UpdateGiftStatus();
        // The next win counts from the empty reading, so the damaged value is replaced by 0 + 0.2.
        EXPECT_FLOAT_EQ(f.store.GetFloat("prefGiftStatus", -1), 0.2f);
    }
}

}  // namespace
}  // namespace vantor
