/*
 * Runs the level clock as a routine that wakes at the end of each frame, steps currentTime and
 * refreshes the labels. timerState is the shared switch: stopping and pausing write it, and the
 * loop in Clock ends once it is neither Running nor Paused. ContinueUI sets up the display for the
 * timer type and decides whether a routine is started at all. A generation number tells a
 * finishing routine whether clock_ still refers to it.
 */
#include "level/GameTimer.h"

#include "core/NumberFormat.h"
#include "engine/time/Clock.h"
#include "level/SceneController.h"

namespace vantor {

// currentTime, the clock handle and the generation are not copied, so a clone begins without a
// clock.
GameTimer::GameTimer(const GameTimer& o)
    : Component(o),
      timerTipo(o.timerTipo),
      timerState(o.timerState),
      invokeLastSeconds(o.invokeLastSeconds),
      autoStart(o.autoStart),
      AlTeminar(o.AlTeminar),
      AlDetener(o.AlDetener),
      AlPausar(o.AlPausar),
      AlFaltarPocoSecs(o.AlFaltarPocoSecs),
      timeUI(o.timeUI),
      infiniteTextUI(o.infiniteTextUI),
      infiniteActiveUI(o.infiniteActiveUI),
      infiniteInactiveUI(o.infiniteInactiveUI),
      startTime(o.startTime) {}

void GameTimer::Start() {
    timerState = TimerState::Stopped;
    currentTime = startTime;
    IsInvokeLastSecond = false;
    UpdateUI();
    if (autoStart && !HasClock()) StartTimer();
}

void GameTimer::SetStartTime(float value) {
    startTime = value;
    UpdateUI(startTime);
}

void GameTimer::StartTimer() { StartTimer(startTime); }

void GameTimer::StartTimer(float fromTime) {
    if (!ContinueUI()) return;
    // Two live routines would both step currentTime, so the old one is stopped first.
    if (clock_) StopRoutine(clock_);
    clock_ = StartRoutine(Clock(fromTime, ++generation_));
}

bool GameTimer::ContinueUI() {
    const bool infinite = timerTipo == TimerType::Infinite;
    for (auto& o : infiniteActiveUI)
        if (o) o->SetActive(infinite);
    for (auto& o : infiniteInactiveUI)
        if (o) o->SetActive(!infinite);
    if (!infiniteTextUI.empty()) {
        const int level = SceneController::instance ? SceneController::instance->LevelSpecial() : 0;
        for (auto& t : infiniteTextUI)
            if (t) t->SetText(std::to_string(level));
    }
    for (auto& t : timeUI)
        if (t) t->gameObject()->SetActive(!infinite);
    return !infinite;
}

void GameTimer::StopTimer() {
    // Listeners run while timerState still holds the state being left.
    if (timerState != TimerState::Stopped) AlDetener.Invoke();
    timerState = TimerState::Stopped;
}

void GameTimer::Stop() { timerState = TimerState::Stopped; }

void GameTimer::Reset() {
    timerState = TimerState::Stopped;
    currentTime = startTime;
    UpdateUI();
    IsInvokeLastSecond = false;
}

void GameTimer::Reset(float fromTime) {
    startTime = fromTime;
    currentTime = fromTime;
    Reset();
}

void GameTimer::TogglePauseTimer() {
    if (timerState == TimerState::Paused) {
        timerState = TimerState::Running;
    } else if (timerState == TimerState::Running) {
        timerState = TimerState::Paused;
        AlPausar.Invoke();
    }
}

// Sets the state outright and, unlike the toggle above, raises no AlPausar.
void GameTimer::TogglePauseTimer(bool isPausa) {
    timerState = isPausa ? TimerState::Paused : TimerState::Running;
}

std::string GameTimer::Format(float seconds) { return NumberFormat::Fixed(seconds, 1); }

void GameTimer::UpdateUI(float setTime) {
    if (timeUI.empty()) return;
    const std::string shown = Format(setTime);
    for (auto& t : timeUI)
        if (t) t->SetText(shown);
}

void GameTimer::FuncionTimer() {
    switch (timerTipo) {
        case TimerType::Duration:
            currentTime += Time::deltaTime();
            break;
        case TimerType::Countdown:
            currentTime -= Time::deltaTime();
            // With invokeLastSeconds at 10, the first step that brings the time to 10 or less
            // raises the event; the flag blocks it until Start, Reset or a new Clock clears it.
            if (!IsInvokeLastSecond && currentTime <= invokeLastSeconds) {
                IsInvokeLastSecond = true;
                AlFaltarPocoSecs.Invoke();
            }
            break;
        case TimerType::Infinite:
            break;
    }
    if (timerTipo == TimerType::Countdown && currentTime <= 0) {
        // State and time are settled before the event, so a listener that restarts the timer is
        // not overwritten here.
        timerState = TimerState::Finished;
        currentTime = 0;
        AlTeminar.Invoke();
    }
}

Routine GameTimer::Clock(float fromTime, uint64_t generation) {
    timerState = TimerState::Running;
    IsInvokeLastSecond = false;
    currentTime = fromTime;
    UpdateUI();
    while (timerState == TimerState::Running || timerState == TimerState::Paused) {
        co_await WaitEndOfFrame();
        // A paused routine stays alive without stepping, so resuming needs no new one.
        if (timerState != TimerState::Paused) FuncionTimer();
        UpdateUI();
    }
    // A listener may have started a new clock inside this step; that one keeps its handle.
    if (generation == generation_) clock_ = {};
}

}  // namespace vantor
