// The one frame clock: frame time, the fixed physics step and elapsed time, scaled and unscaled.
#pragma once

#include <cstdint>

namespace vantor {

struct Clock {
    double time = 0;              // scaled time at the start of this frame (fixed time inside a step)
    double unscaledTime = 0;
    float deltaTime = 0;          // scaled frame time (the fixed step inside a physics step)
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f; // 50 Hz
    double fixedTime = 0;
    float timeScale = 1;
    float maximumDeltaTime = 1.0f / 3.0f;  // clamp against the spiral of death
    int64_t frameCount = 0;
    bool inFixedStep = false;
};

// Read access for components: the clock of the running engine.
namespace Time {
float deltaTime();
float unscaledDeltaTime();
float fixedDeltaTime();
double time();
double unscaledTime();
double fixedTime();
float timeScale();
void setTimeScale(float s);
int64_t frameCount();
}  // namespace Time

}  // namespace vantor
