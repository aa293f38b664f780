/*
 * Drives a game timer with fixed time steps and compares its state, label text and events with
 * hand-computed values. StartTimer begins a clock that advances once per engine step; stop, pause
 * and reset change timerState, while HasClock tells whether a clock still exists, and the tests
 * keep those two apart. Events are logged in order, the timed ones with the value they fired at.
 * The infinite type runs no clock and only swaps labels and objects.
 */
#include "level/GameTimer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "level/SceneController.h"

namespace vantor {
namespace {

// A timer with one clock label and a record of its events, in a fresh engine.
struct TimerFixture {
    Engine e;
    GameTimer* timer = nullptr;
    Text* label = nullptr;
    std::vector<std::string> events;

    TimerFixture(TimerType type, float start, float lastSeconds = 10) {
        SceneObject* obj = e.scene().CreateObject("Timer");
        timer = obj->AddComponent<GameTimer>();
        label = e.scene().CreateObject("Clock")->AddComponent<Text>();
        timer->timeUI.push_back(label);
        timer->timerTipo = type;
        timer->SetStartTime(start);
        timer->invokeLastSeconds = lastSeconds;
        timer->AlTeminar.AddListener([this] { events.push_back("fin@" + GameTimer::Format(timer->GetTime())); });
        timer->AlDetener.AddListener([this] { events.push_back("detener"); });
        timer->AlPausar.AddListener([this] { events.push_back("pausar"); });
        timer->AlFaltarPocoSecs.AddListener(
            [this] { events.push_back("pocos@" + GameTimer::Format(timer->GetTime())); });
        e.Step(0.0f);  // the timer's start
    }
    void Frames(int n, float dt) {
        for (int i = 0; i < n; ++i) e.Step(dt);
    }
};

TEST(GameTimer, CountdownFiresItsEventsOnceAndEndsAtZero) {
    TimerFixture f(TimerType::Countdown, 15, 10);
    f.timer->StartTimer();
    EXPECT_EQ(f.timer->timerState, TimerState::Running);
    EXPECT_EQ(f.label->text(), "15.0");
    f.Frames(49, 0.1f);  // 15 - 4.9
    EXPECT_TRUE(f.events.empty());
    f.Frames(1, 0.1f);  // reaches 10.0 (within float error of the threshold)
    // The remaining 10 seconds need about 100 steps; the spare ones would expose an event that
    // fires twice.
    f.Frames(120, 0.1f);
    ASSERT_EQ(f.events.size(), 2u);
    EXPECT_TRUE(f.events[0] == "pocos@10.0" || f.events[0] == "pocos@9.9") << f.events[0];
    EXPECT_EQ(f.events[1], "fin@0.0");
    EXPECT_EQ(f.timer->timerState, TimerState::Finished);
    EXPECT_EQ(f.timer->GetTime(), 0.0f);
    EXPECT_EQ(f.label->text(), "0.0");
    EXPECT_FALSE(f.timer->HasClock());

    // A new run may warn again.
    f.events.clear();
    f.timer->StartTimer();
    f.Frames(60, 0.1f);
    ASSERT_EQ(f.events.size(), 1u);
    EXPECT_EQ(f.events[0].rfind("pocos@", 0), 0u) << f.events[0];
}

TEST(GameTimer, ClockRunsPerMode) {
    struct Case {
        const char* name;
        TimerType type;
        float start;
        int frames;
        const char* shown;
        std::vector<std::string> events;
        // The threshold row uses 0.25 because 10.5 - 2 * 0.25 is exactly 10 in binary floating
        // point, where steps of 0.1 could land beside it. In the last row the time goes 0.15,
        // 0.05, then below zero, and is set to 0 before the finish event.
        float dt = 0.1f;
    };
    const Case cases[] = {
        // Counts up from the start value without limit and never fires.
        {"duration", TimerType::Duration, 30, 600, "90.0", {}},
        // Started at or below the threshold: fires on the first advancing step.
        {"countdown below threshold", TimerType::Countdown, 5, 1, "4.9", {"pocos@4.9"}},
        // Landing exactly on the threshold counts as reaching it.
        {"countdown onto threshold", TimerType::Countdown, 10.5f, 2, "10.0", {"pocos@10.0"}, 0.25f},
        {"countdown crossing zero", TimerType::Countdown, 0.25f, 3, "0.0", {"pocos@0.2", "fin@0.0"}},
    };
    for (const auto& c : cases) {
        TimerFixture f(c.type, c.start);
        f.timer->StartTimer();
        f.Frames(c.frames, c.dt);
        EXPECT_EQ(f.label->text(), c.shown) << c.name;
        EXPECT_EQ(f.events, c.events) << c.name;
    }
}

// StopTimer reports detener from any state but Stopped, while Stop and Reset are silent. Toggling
// without an argument acts only on Running and Paused, and reports pausar only on the way into the
// pause. An explicit argument sets the state even from Stopped or Finished, and the rows here
// expect no event from it.
TEST(GameTimer, StateTableAndEvents) {
    enum class From { Stopped, Running, Paused, Finished };
    enum class Op { StopTimer, Stop, Toggle, PauseTrue, PauseFalse, Reset };
    struct Case {
        From from;
        Op op;
        TimerState to;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {From::Stopped, Op::StopTimer, TimerState::Stopped, {}},
        {From::Running, Op::StopTimer, TimerState::Stopped, {"detener"}},
        {From::Paused, Op::StopTimer, TimerState::Stopped, {"detener"}},
        {From::Finished, Op::StopTimer, TimerState::Stopped, {"detener"}},
        {From::Running, Op::Stop, TimerState::Stopped, {}},
        {From::Finished, Op::Stop, TimerState::Stopped, {}},
        {From::Running, Op::Toggle, TimerState::Paused, {"pausar"}},
        {From::Paused, Op::Toggle, TimerState::Running, {}},
        {From::Stopped, Op::Toggle, TimerState::Stopped, {}},
        {From::Finished, Op::Toggle, TimerState::Finished, {}},
        {From::Stopped, Op::PauseTrue, TimerState::Paused, {}},
        {From::Finished, Op::PauseFalse, TimerState::Running, {}},
        {From::Running, Op::Reset, TimerState::Stopped, {}},
    };
    for (const auto& c : cases) {
        // From 0.15, two steps of 0.1 pass zero, so the three frames below are enough to reach
        // Finished. Events from this setup are cleared before the operation under test.
        TimerFixture f(TimerType::Countdown, 0.15f, 0);
        if (c.from != From::Stopped) f.timer->StartTimer();
        if (c.from == From::Paused) f.timer->TogglePauseTimer();
        if (c.from == From::Finished) f.Frames(3, 0.1f);
        f.events.clear();
        switch (c.op) {
            case Op::StopTimer: f.timer->StopTimer(); break;
            case Op::Stop: f.timer->Stop(); break;
            case Op::Toggle: f.timer->TogglePauseTimer(); break;
            case Op::PauseTrue: f.timer->TogglePauseTimer(true); break;
            case Op::PauseFalse: f.timer->TogglePauseTimer(false); break;
            case Op::Reset: f.timer->Reset(); break;
        }
        // The row number comes from the element's address, so c must stay a reference into the
        // array and not become a copy.
        const int row = static_cast<int>(&c - cases);
        EXPECT_EQ(f.timer->timerState, c.to) << "row " << row;
        EXPECT_EQ(f.events, c.events) << "row " << row;
    }
}

TEST(GameTimer, StopBetweenStepsLetsOneMoreStepRun) {
    {
        TimerFixture f(TimerType::Duration, 30);
        f.timer->StartTimer();
        f.Frames(2, 0.25f);
        f.timer->Stop();
        f.Frames(1, 0.25f);  // advances once more, then the routine ends
        EXPECT_EQ(f.label->text(), "30.8");
        EXPECT_FALSE(f.timer->HasClock());
        f.Frames(3, 0.25f);
        EXPECT_EQ(f.label->text(), "30.8");
    }
    {
        // A countdown that crosses zero in that last step still finishes.
        TimerFixture f(TimerType::Countdown, 0.3f, 0);
        f.timer->StartTimer();
        f.Frames(2, 0.1f);
        f.timer->StopTimer();
        f.Frames(2, 0.2f);
        // After two steps 0.1 is left, and the next step of 0.2 takes it to -0.1. The warning,
        // with its threshold at 0, fires on that raw value; the finish comes after the time is set
        // to 0, and Finished replaces the Stopped state.
        EXPECT_EQ(f.events, (std::vector<std::string>{"detener", "pocos@-0.1", "fin@0.0"}));
        EXPECT_EQ(f.timer->timerState, TimerState::Finished);
    }
}

TEST(GameTimer, PauseHoldsTheClockAndRestartBeginsAgain) {
    TimerFixture f(TimerType::Duration, 30);
    f.timer->StartTimer();
    f.Frames(5, 0.2f);
    f.timer->TogglePauseTimer();
    f.Frames(10, 0.2f);
    EXPECT_EQ(f.label->text(), "31.0");
    // A paused clock still exists, so resuming goes on from 31.0 without a new start.
    EXPECT_TRUE(f.timer->HasClock());
    f.timer->TogglePauseTimer();
    f.Frames(5, 0.2f);
    EXPECT_EQ(f.label->text(), "32.0");

    f.timer->StartTimer(40);  // restart from a given value; the start value stays
    EXPECT_EQ(f.label->text(), "40.0");
    EXPECT_EQ(f.timer->StartTime(), 30.0f);
    f.Frames(5, 0.2f);
    // Five steps add 1.0, so 41.0 also shows that the old clock is gone: two clocks would reach
    // 42.0.
    EXPECT_EQ(f.label->text(), "41.0");
    f.timer->StartTimer();
    EXPECT_EQ(f.label->text(), "30.0");
}

TEST(GameTimer, ResetShowsTheStartValue) {
    TimerFixture f(TimerType::Duration, 30);
    f.timer->StartTimer();
    f.Frames(5, 0.2f);
    f.timer->Reset();
    EXPECT_EQ(f.timer->GetTime(), 30.0f);
    EXPECT_EQ(f.label->text(), "30.0");
    // Reset with a value replaces the start value, unlike StartTimer with a value, so the plain
    // StartTimer below begins at 12.
    f.timer->Reset(12);
    EXPECT_EQ(f.timer->StartTime(), 12.0f);
    EXPECT_EQ(f.label->text(), "12.0");
    f.timer->StartTimer();
    f.Frames(5, 0.2f);
    EXPECT_EQ(f.label->text(), "13.0");
}

TEST(GameTimer, PausedStateWithoutAClockDoesNotAdvance) {
    TimerFixture f(TimerType::Duration, 30);
    // Sets Running without StartTimer, so no clock was made: the state alone does not move the
    // time.
    f.timer->TogglePauseTimer(false);
    f.Frames(5, 0.2f);
    EXPECT_EQ(f.timer->timerState, TimerState::Running);
    EXPECT_EQ(f.timer->GetTime(), 30.0f);
    EXPECT_FALSE(f.timer->HasClock());
}

TEST(GameTimer, ListenerThatRestartsTheClockKeepsTheNewClock) {
    TimerFixture f(TimerType::Countdown, 0.1f, 0);
    bool restarted = false;
    f.timer->AlTeminar.AddListener([&] {
        if (restarted) return;
        restarted = true;
        f.timer->StartTimer(5);
    });
    f.timer->StartTimer();
    // The first step ends the 0.1 countdown, and the listener starts a new clock from inside the
    // finish event; ending the old clock must not drop the new one. The second step already counts
    // for it: 4.9.
    f.Frames(2, 0.1f);
    EXPECT_TRUE(restarted);
    EXPECT_TRUE(f.timer->HasClock());
    EXPECT_EQ(f.timer->timerState, TimerState::Running);
    f.Frames(10, 0.1f);
    EXPECT_EQ(f.label->text(), "3.9");  // one clock: 5 - 11 steps of 0.1
}

TEST(GameTimer, InfiniteTypeOnlySwitchesTheLabels) {
    TimerFixture f(TimerType::Infinite, 30);
    SceneController* sc = f.e.scene().CreateObject("Design")->AddComponent<SceneController>();
    sc->SetLevelSpecial(7);
    Text* number = f.e.scene().CreateObject("Number")->AddComponent<Text>();
    SceneObject* onlyInfinite = f.e.scene().CreateObject("OnlyInfinite");
    SceneObject* notInfinite = f.e.scene().CreateObject("NotInfinite");
    // The starting visibility is the opposite of what the infinite type wants, so both switches
    // are seen to happen. The timer is handed no link to the controller, yet the number label must
    // show its value 7.
    onlyInfinite->SetActive(false);
    f.timer->infiniteTextUI.push_back(number);
    f.timer->infiniteActiveUI.push_back(onlyInfinite);
    f.timer->infiniteInactiveUI.push_back(notInfinite);

    f.timer->StartTimer();
    f.Frames(5, 0.1f);
    EXPECT_EQ(f.timer->timerState, TimerState::Stopped);
    EXPECT_FALSE(f.timer->HasClock());
    EXPECT_EQ(number->text(), "7");
    EXPECT_FALSE(f.label->gameObject()->activeSelf());
    EXPECT_TRUE(onlyInfinite->activeSelf());
    EXPECT_FALSE(notInfinite->activeSelf());

    f.timer->timerTipo = TimerType::Countdown;
    EXPECT_TRUE(f.timer->ContinueUI());
    EXPECT_TRUE(f.label->gameObject()->activeSelf());
    EXPECT_FALSE(onlyInfinite->activeSelf());
    EXPECT_TRUE(notInfinite->activeSelf());
}

TEST(GameTimer, AutoStartAndStartTimeShowAtOnce) {
    Engine e;
    SceneObject* obj = e.scene().CreateObject("Timer");
    // Inactive during setup, so autoStart and the type are in place before the timer starts. The
    // label shows 45.0 even then; the first step after activation both starts and advances the
    // clock, to 44.9.
    obj->SetActive(false);
    auto* timer = obj->AddComponent<GameTimer>();
    Text* label = e.scene().CreateObject("Clock")->AddComponent<Text>();
    timer->timeUI.push_back(label);
    timer->autoStart = true;
    timer->timerTipo = TimerType::Countdown;
    timer->SetStartTime(45);
    EXPECT_EQ(label->text(), "45.0");
    obj->SetActive(true);
    e.Step(0.1f);
    EXPECT_EQ(timer->timerState, TimerState::Running);
    EXPECT_EQ(label->text(), "44.9");
}

// Values are rounded, not cut off: 9.96 shows as 10.0 and 4.04 as 4.0, and a whole number keeps
// its decimal.
TEST(GameTimer, ShowsOneDecimal) {
    EXPECT_EQ(GameTimer::Format(9.96f), "10.0");
    EXPECT_EQ(GameTimer::Format(4.04f), "4.0");
    EXPECT_EQ(GameTimer::Format(40.0f), "40.0");
}

}  // namespace
}  // namespace vantor
