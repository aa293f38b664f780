// The wallet: what a stored balance reads as, the animated credit (stored at once, coins flying
// to the purse, the labels counting up over 30 frames after the first coin lands, the caller's
// action once, a second later), spending, and the credits that fly nothing.
#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "EconomyFixture.h"
#include "core/NumberFormat.h"

namespace vantor {
namespace {

using testing::EconomyFixture;

TEST(Wallet, StoredBalanceReadsAsItsValueOrZero) {
    struct Row {
        const char* name;
        void (*store)(SettingsStore&);
        int shown;
        bool logged;
    };
    const Row rows[] = {
        {"absent", [](SettingsStore&) {}, 0, false},
        {"1250", [](SettingsStore& s) { s.SetInt("userCoins", 1250); }, 1250, false},
        {"a word", [](SettingsStore& s) { s.SetString("userCoins", "lots"); }, 0, true},
        {"a float", [](SettingsStore& s) { s.SetFloat("userCoins", 12.5f); }, 0, true},
        {"below 0", [](SettingsStore& s) { s.SetInt("userCoins", -40); }, 0, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EconomyFixture f;
        r.store(f.store);
        const auto before = f.store.values();
        LogCapture log;
        f.Frame();
        EXPECT_EQ(f.wallet->UserCoins(), r.shown);
        EXPECT_EQ(f.balance->text(), std::to_string(r.shown));
        EXPECT_EQ(f.balance2->text(), std::to_string(r.shown));
        EXPECT_EQ(log.Lines().size(), r.logged ? 1u : 0u);
        // Reading never rewrites the balance; the sound's first start writes its default volumes.
        auto after = f.store.values();
        after.erase("OutSound");
        after.erase("OutMusic");
        EXPECT_EQ(after, before);
    }
}

TEST(Wallet, AnimatedCreditStoresAtOnceThenCountsUpAfterTheCoinsLand) {
    EconomyFixture f;
    f.store.SetInt("userCoins", 1000);
    f.Frame();
    const int flushes = f.store.flushCount();
    f.wallet->AddCoinsConAnimacion(250, 0, f.CountAction());
    EXPECT_EQ(f.store.GetInt("userCoins"), 1250);
    EXPECT_EQ(f.store.flushCount(), flushes + 1);
    EXPECT_EQ(f.won->text(), "250");
    EXPECT_EQ(f.balance->text(), "1000");
    ASSERT_EQ(f.CoinGroups(), 1);
    EXPECT_EQ(f.wallet->CoinFlights(), 1);

    // Burst and flight: the labels keep their value and no sound plays until the first coin lands.
    int frames = 0;
    while (!f.wallet->Counting() && frames < 200) {
        f.Frame();
        ++frames;
        if (!f.wallet->Counting()) {
            EXPECT_EQ(f.balance->text(), "1000");
        }
    }
    ASSERT_TRUE(f.wallet->Counting());
    EXPECT_NEAR(frames / 60.0f, 0.3f + 0.75f, 0.05f);
    EXPECT_TRUE(f.CoinSoundPlaying());

    // The count: 30 frames of whole, rising values, ending on exactly 1250 with the sound stopped.
    std::vector<std::string> shown;
    int countFrames = 0;
    while (f.wallet->Counting() && countFrames < 100) {
        f.Frame();
        ++countFrames;
        shown.push_back(f.balance->text());
        EXPECT_EQ(f.balance2->text(), f.balance->text());
    }
    EXPECT_TRUE(countFrames == 30 || countFrames == 31) << countFrames;
    int previous = 1000;
    for (const std::string& s : shown) {
        const auto v = NumberFormat::ParseInteger(s);
        ASSERT_TRUE(v.has_value()) << s;
        EXPECT_GE(*v, previous);
        EXPECT_LE(*v, 1250);
        previous = static_cast<int>(*v);
    }
    EXPECT_EQ(shown.back(), "1250");
    EXPECT_FALSE(f.CoinSoundPlaying());

    // The action runs once, a second after the coins land, as the group goes.
    EXPECT_EQ(f.actions, 0);
    f.Run(1.0f - countFrames / 60.0f - 0.05f);
    EXPECT_EQ(f.actions, 0);
    f.Run(0.1f);
    EXPECT_EQ(f.actions, 1);
    EXPECT_EQ(f.CoinGroups(), 0);
    f.Run(2);
    EXPECT_EQ(f.actions, 1);
}

TEST(Wallet, CoinsFlyToTheirPathsDestinationAndFollowItWhenItMoves) {
    EconomyFixture f(3);
    f.Frame();
    f.wallet->AddCoinsConAnimacion(20, 1, nullptr);
    SceneObject* group = nullptr;
    for (SceneObject* c : f.canvas->children())
        if (c->GetComponent<CoinAnimation>()) group = c;
    ASSERT_TRUE(group);
    EXPECT_NEAR(glm::distance(group->position(), f.origin1->position()), 0, 0.01f);
    f.Run(0.5f);  // burst done, flight under way
    f.purse1->GetComponent<RectTransform>()->SetAnchoredPosition(Vec2(300, -800));
    auto* anim = group->GetComponent<CoinAnimation>();
    Vec3 lastCoin(0);
    for (int i = 0; i < 40 && anim->smallCoins[0]; ++i) {
        f.Frame();
        if (anim->smallCoins[0]) lastCoin = anim->smallCoins[0]->gameObject()->position();
        if (f.wallet->Counting()) break;
    }
    EXPECT_TRUE(f.wallet->Counting());
    EXPECT_NEAR(glm::distance(lastCoin, f.purse1->position()), 0, 1.0f);
    EXPECT_NEAR(anim->smallCoins[2]->gameObject()->localScale().x, 0, 1e-3f);
}

TEST(Wallet, CreditsThatFlyNothingStoreTheBalanceAndRunNoAction) {
    struct Row {
        const char* name;
        int amount;
        int path;
        int stored;
    };
    const Row rows[] = {
        {"nothing won", 0, 0, 500},
        {"no such path", 40, 2, 540},
        {"a negative path", 40, -1, 540},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EconomyFixture f;
        f.store.SetInt("userCoins", 500);
        f.Frame();
        const int flushes = f.store.flushCount();
        f.wallet->AddCoinsConAnimacion(r.amount, r.path, f.CountAction());
        EXPECT_EQ(f.store.GetInt("userCoins"), r.stored);
        EXPECT_EQ(f.store.flushCount(), flushes + 1);
        EXPECT_EQ(f.won->text(), std::to_string(r.amount));
        EXPECT_EQ(f.CoinGroups(), 0);
        EXPECT_EQ(f.wallet->CoinFlights(), 0);  // the screens show no "+" amount for it
        f.Run(3);
        EXPECT_EQ(f.actions, 0);
        EXPECT_EQ(f.balance->text(), "500");  // shown at the next count or refresh
        f.wallet->UpdateUI();
        EXPECT_EQ(f.balance->text(), std::to_string(r.stored));
    }
}

TEST(Wallet, SpendingCountsDownAndNeverGoesBelowZero) {
    EconomyFixture f;
    f.store.SetInt("userCoins", 1250);
    f.Frame();
    f.wallet->SusCoins(500);
    EXPECT_EQ(f.store.GetInt("userCoins"), 750);
    EXPECT_TRUE(f.CoinSoundPlaying());
    std::set<std::string> seen;
    int frames = 0;
    while (f.wallet->Counting() && frames < 100) {
        f.Frame();
        ++frames;
        seen.insert(f.balance->text());
    }
    EXPECT_TRUE(frames == 30 || frames == 31) << frames;
    EXPECT_GE(seen.size(), 29u);
    EXPECT_EQ(f.balance->text(), "750");
    EXPECT_FALSE(f.CoinSoundPlaying());

    LogCapture log;
    f.wallet->SusCoins(2000);
    EXPECT_EQ(f.wallet->UserCoins(), 0);
    EXPECT_EQ(f.store.GetInt("userCoins"), 0);
    EXPECT_EQ(log.Lines().size(), 1u);
    f.wallet->AddCoinsConAnimacion(-30, 1, nullptr);  // a victory that paid less than nothing
    EXPECT_EQ(f.store.GetInt("userCoins"), 0);
    f.store.SetInt("userCoins", INT_MAX - 5);
    f.wallet->SetUserCoins(INT_MAX - 5);
    f.wallet->AddCoins(100);
    EXPECT_EQ(f.store.GetInt("userCoins"), INT_MAX);
}

TEST(Wallet, SeveralGroupsAtOnceEachRunTheirActionOnce) {
    EconomyFixture f(8);
    f.Frame();
    f.wallet->AddCoinsConAnimacion(150, 0, f.CountAction());
    f.Run(0.2f);
    f.wallet->AddCoinsConAnimacion(150, 1, f.CountAction());
    EXPECT_EQ(f.CoinGroups(), 2);
    f.Run(4);
    EXPECT_EQ(f.actions, 2);
    EXPECT_EQ(f.CoinGroups(), 0);
    EXPECT_EQ(f.balance->text(), "300");
}

// A group that has flown is flown again, whole, for the next credit: shown at its coins' own
// size from the new path's origin, counting once and running only the new action once.
TEST(Wallet, AnIdleGroupFliesAgainAsANewOne) {
    EconomyFixture f(4);
    f.Frame();
    const int children = f.canvas->childCount();
    f.wallet->AddCoinsConAnimacion(100, 0, f.CountAction());
    f.Run(3);
    ASSERT_EQ(f.actions, 1);
    ASSERT_EQ(f.wallet->CoinGroupCount(), 1u);
    const int withGroup = f.canvas->childCount();
    EXPECT_EQ(withGroup, children + 1);

    int second = 0;
    f.wallet->AddCoinsConAnimacion(60, 1, [&] { ++second; });
    EXPECT_EQ(f.wallet->CoinGroupCount(), 1u);
    EXPECT_EQ(f.canvas->childCount(), withGroup);
    ASSERT_EQ(f.CoinGroups(), 1);
    SceneObject* group = nullptr;
    for (SceneObject* c : f.canvas->children())
        if (c->GetComponent<CoinAnimation>()) group = c;
    auto* anim = group->GetComponent<CoinAnimation>();
    EXPECT_NEAR(glm::distance(group->position(), f.origin1->position()), 0, 0.01f);
    f.Frame();
    for (const auto& coin : anim->smallCoins) {
        EXPECT_TRUE(coin->gameObject()->activeInHierarchy());
        EXPECT_NEAR(coin->gameObject()->localScale().x, 1, 1e-4f);
    }
    int counts = 0;
    bool was = false;
    for (int i = 0; i < 240; ++i) {
        f.Frame();
        if (f.wallet->Counting() && !was) ++counts;
        was = f.wallet->Counting();
    }
    EXPECT_EQ(counts, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(f.actions, 1);
    EXPECT_EQ(f.balance->text(), "160");
    for (const auto& coin : anim->smallCoins) EXPECT_FALSE(coin->gameObject()->activeInHierarchy());
    EXPECT_EQ(f.CoinGroups(), 0);
}

}  // namespace
}  // namespace vantor
