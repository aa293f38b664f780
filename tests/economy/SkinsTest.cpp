// The skin store: what a first run owns and shows, buying with and without enough coins, the
// special skins that are only granted, equipping (the bombs' material, the cannon's model, the
// backdrop), the background gifts in list order, the cannon claims, and stored values that name
// nothing in the shop.
#include <gtest/gtest.h>

#include "SkinFixture.h"

namespace vantor {
namespace {

using testing::SkinFixture;

// Drives the skin shop through its cards and its manager and checks the result in three places:
// the store, the cards' labels and the objects of the level. Ownership is a key per skin set to 1,
// with the prefix skin_, canonskin_ or bgskin_, while the worn skin's name is stored under
// actualSkin, actualCanonSkin or actualBgSkin. Picking a skin that is not owned only previews it;
// picking an owned one, or buying, equips it. Tests write stored values before Start and build a
// new fixture for each case, so nothing carries over.
TEST(Skins, FirstRunOwnsAndWearsTheThreeDefaults) {
    SkinFixture f;
    f.Start();
    EXPECT_EQ(f.skins->actualSkin, "defaultSkin");
    EXPECT_EQ(f.skins->actualCanonSkin, "defaultCanonSkin");
    EXPECT_EQ(f.skins->actualBgSkin, "defaultBgSkin");
    // Applied: the bombs' material, the cannon's model, the play field and menu backgrounds.
    EXPECT_EQ(f.canon->skinMaterial, f.bombs[0]->skinMaterial);
    EXPECT_EQ(f.canon->currentMaterial, f.bombs[0]->skinMaterial);
    EXPECT_EQ(f.CannonModel(), "Model_defaultCanonSkin");
    // This compares pointers, so GameMaterial has to return the same object on each call for one
    // background.
    EXPECT_EQ(f.backdrop->material, f.bgs[0]->GameMaterial());
    EXPECT_EQ(f.menuBackground->sprite, f.bgs[0]->backgroundSkin.bgSprite);

    EXPECT_TRUE(f.bombs[0]->skinAdquired && f.bombs[0]->inUse && f.Shown(f.bombs[0]->equipedTXT));
    EXPECT_FALSE(f.Shown(f.bombs[0]->priceTXT));
    // Starts after the default, which is owned. A locked bomb has its picture at half opacity and
    // shows one label of the four: the special one or the price.
    for (size_t i = 1; i < f.bombs.size(); ++i) {
        SkinCS* b = f.bombs[i];
        SCOPED_TRACE(b->skinName);
        EXPECT_FALSE(b->skinAdquired);
        EXPECT_FLOAT_EQ(b->skinRawImage->color.a, 0.5f);
        EXPECT_EQ(f.Shown(b->specialTXT), b->specialSkin);
        EXPECT_EQ(f.Shown(b->priceTXT), !b->specialSkin);
        EXPECT_FALSE(f.Shown(b->gotItTXT) || f.Shown(b->equipedTXT));
    }
    EXPECT_EQ(f.bombs[2]->priceTXT->text(), "500");
    for (size_t i = 1; i < f.cannons.size(); ++i) EXPECT_TRUE(!f.cannons[i]->skinAdquired && f.cannons[i]->locked->activeSelf());
    for (size_t i = 1; i < f.bgs.size(); ++i) EXPECT_TRUE(!f.bgs[i]->SkinAdquired() && f.bgs[i]->locked->activeSelf());
    EXPECT_FALSE(f.bgs[0]->locked->activeSelf());
    EXPECT_TRUE(f.Shown(f.bgs[0]->useTXT));
    EXPECT_TRUE(f.store.values().count("skin_defaultSkin") == 0);  // the defaults own no key
}

TEST(Skins, BuyingNeedsTheWholePriceAndEquipsWhatWasBought) {
    // One coin short and the exact price, the two sides of the limit for "ruby" at 500.
    for (int coins : {499, 500}) {
        SCOPED_TRACE(coins);
        SkinFixture f;
        f.Start(coins);
        SkinCS* ruby = f.bombs[2];
        ruby->PickSkin(true);
        EXPECT_EQ(f.skins->skinSelected.Get(), ruby);
        EXPECT_EQ(f.skinSphereMaterial(), ruby->skinMaterial);
        ASSERT_TRUE(f.Shown(f.BuyBomb()));
        EXPECT_EQ(f.BuyBomb()->GetComponentInChildren<Text>()->text(), "500");
        // With 499 coins the button still appears with its price but cannot be pressed.
        EXPECT_EQ(f.BuyBomb()->interactable(), coins >= 500);
        EXPECT_EQ(f.store.GetString("actualSkin"), "defaultSkin");  // looking is not equipping
        // A copy of the whole store, so a refused purchase is shown to have written nothing under
        // any key.
        const auto before = f.store.values();
        LogCapture log;
        // Calls the manager directly instead of pressing the button, so the refusal at 499 coins
        // must come from BuySkin itself and not from the disabled button.
        f.skins->BuySkin();
        if (coins < 500) {
            EXPECT_TRUE(log.Contains("No suficientes monedas"));
            EXPECT_EQ(f.store.values(), before);
            EXPECT_EQ(f.wallet->UserCoins(), 499);
            EXPECT_FALSE(ruby->skinAdquired);
            EXPECT_EQ(f.canon->skinMaterial, f.bombs[0]->skinMaterial);
            continue;
        }
        EXPECT_EQ(f.store.GetInt("userCoins"), 0);
        EXPECT_EQ(f.store.GetInt("skin_ruby"), 1);
        EXPECT_EQ(f.store.GetString("actualSkin"), "ruby");
        EXPECT_EQ(f.canon->skinMaterial, ruby->skinMaterial);
        EXPECT_EQ(f.canon->currentMaterial, ruby->skinMaterial);
        EXPECT_TRUE(f.Shown(ruby->equipedTXT));
        EXPECT_FALSE(f.Shown(f.BuyBomb()));
        EXPECT_TRUE(f.Shown(f.bombs[0]->gotItTXT));
        EXPECT_FALSE(f.bombs[0]->inUse);
        f.skins->BuySkin();  // owned already: nothing more is paid
        EXPECT_EQ(f.store.GetInt("userCoins"), 0);
    }
}

TEST(Skins, ASpecialSkinIsPreviewedButNeverSold) {
    SkinFixture f;
    // 5000 coins exceed the price of any bomb here, so a refusal cannot be for lack of money.
    f.Start(5000);
    // Shown by hand first, so that the later check proves that picking a special skin hides the
    // button.
    f.skins->buySkinBTN->SetActive(true);
    f.bombs[1]->PickSkin(true);
    EXPECT_EQ(f.skinSphereMaterial(), f.bombs[1]->skinMaterial);
    EXPECT_FALSE(f.Shown(f.BuyBomb()));
    f.skins->BuySkin();
    EXPECT_EQ(f.store.GetInt("userCoins"), 5000);
    EXPECT_FALSE(f.bombs[1]->skinAdquired);
    // Granted, it can be picked and worn.
    f.skins->RegalarSkin(f.bombs[1]);
    f.skins->BulletSkinStoreInit();
    EXPECT_EQ(f.store.GetInt("skin_starry"), 1);
    // The same call that only previewed the skin above now equips it and stores its name, because
    // it has been granted in between.
    f.bombs[1]->PickSkin(true);
    EXPECT_EQ(f.canon->skinMaterial, f.bombs[1]->skinMaterial);
    EXPECT_EQ(f.store.GetString("actualSkin"), "starry");
}

TEST(Skins, CannonsAndBackgroundsAreBoughtAndEquippedOnTheLevel) {
    SkinFixture f;
    f.Start(3000);
    f.cannons[2]->PickSkin();
    // The viewer shows the locked picture until the cannon is owned; after the purchase it shows
    // the camera texture instead.
    EXPECT_EQ(f.skins->VisorCanon->texture, f.cannons[2]->lockedRawImage);
    EXPECT_TRUE(f.skins->buyCanonSkinBTN->activeSelf());
    EXPECT_EQ(f.CannonModel(), "Model_defaultCanonSkin");
    f.skins->BuyCanonSkin();
    f.Frame();  // the old model goes at the end of the frame
    EXPECT_EQ(f.CannonModel(), "Model_pirate");
    EXPECT_EQ(f.store.GetInt("canonskin_pirate"), 1);
    EXPECT_EQ(f.store.GetString("actualCanonSkin"), "pirate");
    EXPECT_EQ(f.skins->VisorCanon->texture, f.cannons[2]->cameraCanonTexture);
    // 3000 - 1600 for "pirate" leaves 1400; "bg3" at 900 then brings it to 500.
    EXPECT_EQ(f.wallet->UserCoins(), 1400);

    f.bgs[3]->PickBg(true);
    EXPECT_EQ(f.skins->skinBgViewer->sprite, f.bgs[3]->backgroundSkin.bgSprite);
    EXPECT_EQ(f.backdrop->material, f.bgs[0]->GameMaterial());  // not owned: nothing applied
    f.skins->BuyBgSkin();
    EXPECT_EQ(f.wallet->UserCoins(), 500);
    EXPECT_EQ(f.store.GetString("actualBgSkin"), "bg3");
    EXPECT_EQ(f.backdrop->material, f.bgs[3]->GameMaterial());
    EXPECT_EQ(f.menuBackground->sprite, f.bgs[3]->backgroundSkin.bgSprite);
    EXPECT_TRUE(f.bgs[3]->InUse() && !f.bgs[0]->InUse());
    // The list holds the background alone: buying "pirate" earlier sent no event to the sink.
    EXPECT_EQ(f.sink.events, std::vector<std::string>{"purchasedSkin:bg3"});

    // Picking the default again equips it; the store is the truth at the next start.
    f.bgs[0]->PickBg(false);
    EXPECT_EQ(f.store.GetString("actualBgSkin"), "defaultBgSkin");
    f.cannons[0]->PickSkin();
    EXPECT_EQ(f.store.GetString("actualCanonSkin"), "defaultCanonSkin");
}

TEST(Skins, GiftsGrantTheBackgroundAfterTheHighestOwnedOne) {
    SkinFixture f;
    f.store.SetInt("bgskin_bg3", 1);
    f.Start();
    // The result is a position in the background list, with the default at 0, so "bg3" gives 3.
    EXPECT_EQ(f.skins->GetLastOwnBg(), 3);
    f.skins->RegalarEnOrden();
    EXPECT_EQ(f.store.GetInt("bgskin_bg4"), 1);
    EXPECT_FALSE(f.store.HasKey("bgskin_bg1"));  // skipped: gifts follow the highest owned
    EXPECT_EQ(f.skins->rewardPanel->sprite, f.bgs[4]->backgroundSkin.bgSprite);
    EXPECT_TRUE(f.bgs[4]->SkinAdquired());
    f.skins->PickLastBG();
    EXPECT_EQ(f.store.GetString("actualBgSkin"), "bg4");
    // This gift is "bg5", the last one. The call after the snapshot finds nothing left, so it must
    // log and leave the store as it is.
    f.skins->RegalarEnOrden();
    const auto before = f.store.values();
    LogCapture log;
    f.skins->RegalarEnOrden();
    EXPECT_TRUE(log.Contains("ya no hay mas fondos"));
    EXPECT_EQ(f.store.values(), before);
    // Gifts are recorded under the same event name as purchases, and the refused third gift adds
    // none.
    EXPECT_EQ(f.sink.events, (std::vector<std::string>{"purchasedSkin:bg4", "purchasedSkin:bg5"}));
}

TEST(Skins, ClaimsUnlockOneMoreCannonEachUpToTheLast) {
    SkinFixture f(4);
    f.Start();
    std::vector<int> reached;
    for (int i = 0; i < 4; ++i) {
        f.skins->ClaimCanonSkin();
        reached.push_back(f.store.GetInt("canonSkinReached"));
        // Checked after the first claim, while "pirate" is still locked. That claim writes a key
        // for the default cannon as well as for "mortar", although a first run stores none for the
        // defaults.
        if (i == 0) {
            EXPECT_EQ(f.store.GetInt("canonskin_defaultCanonSkin"), 1);
            EXPECT_EQ(f.store.GetInt("canonskin_mortar"), 1);
            EXPECT_FALSE(f.store.HasKey("canonskin_pirate"));
        }
    }
    // The stored number is the index of the last cannon reached. Four cannons end at index 3, so
    // the fourth claim stays there.
    EXPECT_EQ(reached, (std::vector<int>{1, 2, 3, 3}));
    for (CanonSkinCS* c : f.cannons) EXPECT_TRUE(c->skinAdquired);
}

// Claims earned by finished galleries: each grants the next cannon not yet owned in the claim
// order, never more than were earned nor past the last cannon.
TEST(Skins, EarnedClaimsGrantTheNextCannonsNotOwned) {
    // Here due is the number of claims open before the first is taken, and reached is the index
    // stored after the last.
    struct Row {
        const char* name;
        int earned;
        const char* bought;  // a cannon owned before the claims, or null
        int due;
        std::vector<std::string> granted;
        int reached;
    };
    // A cannon bought beforehand uses up its place: with 2 earned and "mortar" owned, 1 claim is
    // due, it grants "pirate", and the index still ends at 2. With 9 earned, the three cannons
    // after the default cap the number at 3.
    const Row rows[] = {
        {"nothing earned", 0, nullptr, 0, {}, 0},
        {"two galleries", 2, nullptr, 2, {"mortar", "pirate"}, 2},
        {"the next one bought", 2, "mortar", 1, {"pirate"}, 2},
        {"more galleries than cannons", 9, nullptr, 3, {"mortar", "pirate", "laser"}, 3},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        SkinFixture f(4);
        if (r.bought) f.store.SetInt(std::string("canonskin_") + r.bought, 1);
        f.Start();
        f.skins->canonClaimsEarned = r.earned;
        EXPECT_EQ(f.skins->CanonClaimsDue(), r.due);
        std::vector<std::string> granted;
        // A null result ends the loop once no claim is left.
        while (CanonSkinCS* c = f.skins->ClaimNextCanonSkin()) {
            granted.push_back(c->canonSkinName);
            EXPECT_TRUE(c->skinAdquired);
            EXPECT_EQ(f.store.GetInt("canonskin_" + c->canonSkinName), 1);
            // Stops the test if the claims never run out; four cannons can give at most four
            // grants.
            ASSERT_LT(granted.size(), 5u);
        }
        EXPECT_EQ(granted, r.granted);
        EXPECT_EQ(f.skins->CanonClaimsDue(), 0);
        EXPECT_EQ(f.store.GetInt("canonSkinReached"), r.reached);
        // Claims grant without equipping: either no name is stored, and the fallback matches, or
        // it is still the default.
        EXPECT_EQ(f.store.GetString("actualCanonSkin", "defaultCanonSkin"), "defaultCanonSkin");
    }
}

TEST(Skins, StoredValuesThatNameNothingReadAsTheDefault) {
    // The flag isString chooses whether text or number is stored; the other field of the row is
    // ignored.
    struct Row {
        const char* key;
        bool isString;
        const char* text;
        int number;
    };
    // The rows include a name that no card has, a number where a name belongs, an index past the
    // last cannon and a word where a number belongs.
    const Row rows[] = {
        {"actualSkin", true, "goldenSkin", 0},
        {"actualCanonSkin", true, "", 0},
        {"actualBgSkin", false, "", 7},
        {"canonSkinReached", false, "", 99},
        {"canonSkinReached", true, "three", 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.key);
        SkinFixture f;
        if (r.isString)
            f.store.SetString(r.key, r.text);
        else
            f.store.SetInt(r.key, r.number);
        // An intact value beside the damaged one, which must still be honoured.
        f.store.SetInt("skin_ice", 1);
        LogCapture log;
        f.Start();
        int lines = 0;
        // Lines containing "ultimo" are left out of the count; of the rest there must be exactly
        // one for the damaged value.
        for (const std::string& l : log.Lines())
            if (l.find("ultimo") == std::string::npos) ++lines;
        EXPECT_EQ(lines, 1);
        EXPECT_EQ(f.skins->actualSkin, "defaultSkin");
        EXPECT_EQ(f.canon->skinMaterial, f.bombs[0]->skinMaterial);
        EXPECT_EQ(f.CannonModel(), "Model_defaultCanonSkin");
        EXPECT_EQ(f.backdrop->material, f.bgs[0]->GameMaterial());
        EXPECT_TRUE(f.bombs[3]->skinAdquired);  // other stored values stand
        // Only the range is checked, 0 to 3 for four cannons, so a stored 99 may be read as any
        // valid index.
        EXPECT_GE(f.skins->canonSkinReachead, 0);
        EXPECT_LE(f.skins->canonSkinReachead, 3);
    }
}

}  // namespace
}  // namespace vantor
