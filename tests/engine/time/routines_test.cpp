/*
 * Exercises routines, delayed calls, events and seeded random numbers against real engines that
 * the tests advance by hand. Components started on an engine append words to a log or bump a
 * counter, and each check compares the result after a chosen number of steps. The order and count
 * of entries therefore show in which frame and phase something resumed. A host needs its log
 * pointer set before a routine writes, because the first entry can come while the routine is being
 * started.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/time/Event.h"
#include "engine/time/Random.h"

using namespace vantor;

namespace {

class Host : public Component {
    VANTOR_COMPONENT(Host)
public:
    std::vector<std::string>* log = nullptr;
    void Note(const std::string& s) { log->push_back(s); }

    // The name is taken by value because a coroutine keeps its parameters in its own frame. A
    // reference to the caller's temporary would dangle by the time the wait ends.
    Routine Wait(std::string name, float seconds) {
        co_await WaitSeconds(seconds);
        Note(name);
    }
    Routine Steps() {
        Note("begin");
        co_await NextFrame();
        Note("frame");
        co_await WaitEndOfFrame();
        Note("end-of-frame");
        co_await WaitFixedStep();
        Note("fixed");
        co_await Nested();
        Note("after-nested");
    }
    Routine Nested() {
        Note("nested-in");
        co_await WaitSeconds(0.1f);
        Note("nested-out");
    }
    // Has no exit, so it runs until something stops it. The wait comes before the note, so
    // starting it logs nothing and the log size equals the number of frames that resumed it.
    Routine Forever() {
        for (;;) {
            co_await NextFrame();
            Note("tick");
        }
    }
};

struct RoutineTest : ::testing::Test {
    Engine engine;
    std::vector<std::string> log;
    Host* Make(const std::string& name = "host") {
        auto* h = engine.scene().CreateObject(name)->AddComponent<Host>();
        h->log = &log;
        return h;
    }
    void Run(float seconds, float dt = 0.01f) {
        // The small tolerance keeps rounding in the summed t from adding a step: Run(0.05f) is
        // meant to take five steps of 0.01, even if five additions land just under 0.05.
        for (float t = 0; t < seconds - 1e-6f; t += dt) engine.Step(dt);
    }
};

}  // namespace

TEST_F(RoutineTest, RoutinesAndDelayedCallsRunInDueOrder) {
    Host* a = Make("a");
    Host* b = Make("b");
    // Started first but due last, so start order alone cannot produce the expected log.
    a->StartRoutine(a->Wait("a-0.30", 0.30f));
    b->Invoke("b-0.10", 0.10f, [&] { log.push_back("b-0.10"); });
    a->StartRoutine(a->Wait("a-0.10", 0.10f));  // same due time: scheduled later, runs later
    b->Invoke("b-0.20", 0.20f, [&] { log.push_back("b-0.20"); });
    // Both fall due within one long frame; they still run in due-time order.
    engine.Step(0.5f);
    EXPECT_EQ(log, (std::vector<std::string>{"b-0.10", "a-0.10", "b-0.20", "a-0.30"}));
}

TEST_F(RoutineTest, WaitKindsResumeInTheirPhases) {
    Host* h = Make();
    h->StartRoutine(h->Steps());
    EXPECT_EQ(log, (std::vector<std::string>{"begin"}));  // runs at once up to its first wait
    engine.Step(0.01f);
    EXPECT_EQ(log.back(), "end-of-frame");  // next frame, then the same frame's end
    engine.Step(0.01f);  // 0.02 s: the first physics step
    // Awaiting Nested runs it straight away, so this one step logs both "fixed" and "nested-in"
    // before the inner wait suspends the pair.
    EXPECT_EQ(log.back(), "nested-in");
    Run(0.15f);
    EXPECT_EQ(log.back(), "after-nested");
    // The outer routine continues after the inner one has finished, which puts "nested-out"
    // directly before "after-nested".
    EXPECT_EQ(log[log.size() - 2], "nested-out");
}

TEST_F(RoutineTest, DelayedCallsRunWhileInactiveAndDieWithTheirObject) {
    Host* h = Make();
    int runs = 0;
    h->Invoke("revive", 0.2f, [&] { ++runs; });
    EXPECT_TRUE(h->IsInvoking("revive"));
    h->gameObject()->SetActive(false);
    Run(0.3f);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(h->IsInvoking("revive"));

    h->Invoke("revive", 0.2f, [&] { ++runs; });
    // The second call is still pending here. Its counter is a local of the test, so it can be read
    // after the object is gone.
    engine.scene().Destroy(h->gameObject());
    Run(0.3f);
    EXPECT_EQ(runs, 1);
}

TEST_F(RoutineTest, CancelAndRepeatingCalls) {
    Host* h = Make();
    int a = 0, b = 0;
    h->Invoke("a", 0.1f, [&] { ++a; });
    h->InvokeRepeating("b", 0.1f, 0.1f, [&] { ++b; });
    h->CancelInvoke("a");
    // Stops midway between the fifth run at 0.5 s and a sixth at 0.6 s, so rounding in the steps
    // cannot change the count.
    Run(0.55f);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 5);
    // Without a name this cancels the component's pending calls, the repeating one included.
    h->CancelInvoke();
    Run(0.3f);
    EXPECT_EQ(b, 5);
}

TEST_F(RoutineTest, RoutinesStopWithTheirObjectButNotWithTheComponentFlag) {
    Host* h = Make();
    RoutineHandle r = h->StartRoutine(h->Forever());
    engine.Step(0.01f);
    EXPECT_EQ(log.size(), 1u);
    h->SetEnabled(false);  // disabling the component leaves routines running
    engine.Step(0.01f);
    EXPECT_EQ(log.size(), 2u);
    h->SetEnabled(true);
    h->gameObject()->SetActive(false);  // deactivating the object stops them
    engine.Step(0.01f);
    EXPECT_EQ(log.size(), 2u);
    EXPECT_FALSE(h->IsRunning(r));
    h->gameObject()->SetActive(true);
    // A default-constructed handle stands for "nothing started", so an unequal one shows that the
    // reactivated object accepts routines again.
    EXPECT_FALSE(h->StartRoutine(h->Forever()) == RoutineHandle{});
    h->gameObject()->SetActive(false);
    EXPECT_EQ(h->StartRoutine(h->Forever()), RoutineHandle{});  // inactive objects start none
}

TEST_F(RoutineTest, StopByHandleAndSelfStop) {
    Host* h = Make();
    RoutineHandle r = h->StartRoutine(h->Forever());
    RoutineHandle other = h->StartRoutine(h->Wait("kept", 0.05f));
    h->StopRoutine(r);
    Run(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"kept"}));
    // A routine that ran to its end also reads as not running, just like a stopped one.
    EXPECT_FALSE(h->IsRunning(other));

    struct SelfStopper : Component {
        VANTOR_COMPONENT(SelfStopper)
    public:
        int after = 0;
        Routine Go() {
            co_await NextFrame();
            // The call returns into this body, which then suspends at the next wait and must not
            // be resumed, so the increment below stays unreached.
            StopAllRoutines();  // stops the routine that is running now
            co_await NextFrame();
            ++after;
        }
    };
    auto* s = engine.scene().CreateObject("s")->AddComponent<SelfStopper>();
    s->StartRoutine(s->Go());
    Run(0.05f);
    EXPECT_EQ(s->after, 0);
}

TEST_F(RoutineTest, WaitUntilChecksEachLaterFrame) {
    Host* h = Make();
    bool flag = false;
    struct U : Component {
        VANTOR_COMPONENT(U)
    public:
        bool* flag = nullptr;
        int done = 0;
        Routine Go() {
            co_await WaitUntil([this] { return *flag; });
            ++done;
        }
    };
    auto* u = h->gameObject()->AddComponent<U>();
    // Set before the routine starts, since the condition dereferences this pointer whenever it is
    // checked.
    u->flag = &flag;
    u->StartRoutine(u->Go());
    Run(0.05f);
    EXPECT_EQ(u->done, 0);
    flag = true;
    engine.Step(0.01f);
    EXPECT_EQ(u->done, 1);
}

// A wait counts on its own engine's clock, even when another engine is the current one.
TEST(RoutineClock, TimedWaitsCountOnTheirOwnEnginesClock) {
    Engine first;
    for (int i = 0; i < 100; ++i) first.Step(0.1f);  // ten seconds in
    std::vector<std::string> log;
    auto* host = first.scene().CreateObject("host")->AddComponent<Host>();
    host->log = &log;
    Engine second;  // now the current engine, its clock at zero
    // Due at 11 s on the first engine's clock. Counted from the second engine's zero it would be
    // due at 1 s, long past for the first, and would resume far too early.
    host->StartRoutine(host->Wait("scaled", 1.0f));
    for (int i = 0; i < 9; ++i) first.Step(0.1f);
    EXPECT_TRUE(log.empty());
    // Nine steps make 0.9 s, still too soon. Two more reach 1.1 s, one step beyond the due time to
    // absorb rounding.
    first.Step(0.1f);
    first.Step(0.1f);
    EXPECT_EQ(log, std::vector<std::string>{"scaled"});
}

TEST(EventTest, AddRemoveInvoke) {
    Event<int> e;
    int sum = 0;
    ListenerId a = e.AddListener([&](int v) { sum += v; });
    // Declared ahead of the lambda, which captures it by reference: the id is known once
    // AddListener returns and is read later, during Invoke.
    ListenerId b = 0;
    b = e.AddListener([&](int v) {
        sum += 10 * v;
        e.RemoveListener(b);  // removing itself while invoked is safe
    });
    e.Invoke(1);
    // Both listeners ran: 1 + 10 * 1 = 11. The next Invoke adds 1 from the remaining listener,
    // giving 12.
    EXPECT_EQ(sum, 11);
    e.Invoke(1);
    EXPECT_EQ(sum, 12);
    e.RemoveListener(a);
    e.Invoke(1);
    EXPECT_EQ(sum, 12);
    EXPECT_EQ(e.ListenerCount(), 0u);
}

TEST(RandomTest, SeededAndInRange) {
    Random::InitState(42);
    std::vector<int> first;
    for (int i = 0; i < 100; ++i) first.push_back(Random::Range(-50, 50));
    Random::InitState(42);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(Random::Range(-50, 50), first[static_cast<size_t>(i)]);
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 2000; ++i) {
        // The integer range leaves out its upper bound, so 99 is the largest value, while the
        // float range below may return its upper bound.
        const int v = Random::Range(50, 100);
        ASSERT_GE(v, 50);
        ASSERT_LT(v, 100);
        sawLow |= v == 50;
        sawHigh |= v == 99;
        const float f = Random::Range(0.25f, 0.5f);
        ASSERT_GE(f, 0.25f);
        ASSERT_LE(f, 0.5f);
    }
    // With 50 possible values, 2000 draws make missing either end practically impossible, and the
    // fixed seed keeps the outcome repeatable.
    EXPECT_TRUE(sawLow && sawHigh);
    EXPECT_EQ(Random::Range(5, 5), 5);
}
