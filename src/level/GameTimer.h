// The level clock: counts up from its start value (normal levels), down to zero (bonus levels),
// or is no clock at all and shows the special level's number (special and phoenix levels).
// The clock advances once per frame, at the end of the frame, and reports its moments through
// four events wired in the scene.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Event.h"
#include "engine/ui/Text.h"

namespace vantor {

enum class TimerType { Duration = 0, Countdown = 1, Infinite = 2 };
enum class TimerState { Stopped = 0, Running = 1, Paused = 2, Finished = 3 };

class GameTimer : public Component {
    VANTOR_COMPONENT(GameTimer)
public:
    GameTimer() = default;
    GameTimer(const GameTimer& o);

    TimerType timerTipo = TimerType::Countdown;
    TimerState timerState = TimerState::Stopped;
    float invokeLastSeconds = 10;
    bool autoStart = false;

    Event<> AlTeminar;         // a countdown reached zero
    Event<> AlDetener;         // StopTimer stopped a timer that was not stopped
    Event<> AlPausar;          // TogglePauseTimer() paused a running timer
    Event<> AlFaltarPocoSecs;  // a countdown reached invokeLastSeconds (once per run)

    std::vector<Ref<Text>> timeUI;
    std::vector<Ref<Text>> infiniteTextUI;
    std::vector<Ref<SceneObject>> infiniteActiveUI;
    std::vector<Ref<SceneObject>> infiniteInactiveUI;

    float StartTime() const { return startTime; }
    void SetStartTime(float value);

    void StartTimer();
    void StartTimer(float fromTime);
    bool ContinueUI();
    void StopTimer();
    void Stop();
    void Reset();
    void Reset(float fromTime);
    void TogglePauseTimer();
    void TogglePauseTimer(bool isPausa);
    float GetTime() const { return currentTime; }
    float GetFinalTime() const { return currentTime; }
    // The clock value shown with one decimal in the current number format.
    static std::string Format(float seconds);
    void UpdateUI(float setTime);
    void UpdateUI() { UpdateUI(currentTime); }
    void FuncionTimer();

    // Whether a clock routine is alive (running or paused).
    bool HasClock() const { return IsRunning(clock_); }

    void Start() override;

private:
    Routine Clock(float fromTime, uint64_t generation);

    float startTime = 15;
    float currentTime = 0;
    bool IsInvokeLastSecond = false;
    RoutineHandle clock_;
    uint64_t generation_ = 0;
};

}  // namespace vantor
