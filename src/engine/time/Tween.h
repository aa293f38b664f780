// Tweens on scene objects and UI positions: move, scale, fade (alpha) and plain values, with
// easings, start delays, ping-pong loops, update and completion callbacks, and cancelling by
// target or id. Delayed actions are tweens with nothing to animate.
//
//   Tweens::Move(obj, to, 0.75f).SetEase(Ease::InOutExpo).SetOnComplete([&] { ... });
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/Math.h"
#include "engine/scene/Object.h"

namespace vantor {

class SceneObject;

enum class Ease { Linear, InOutExpo, InExpo, OutExpo, InOutQuad, Shake };

// The eased fraction for t in [0, 1]. Shake is a punch, sin(2 pi t): it swings out to the end
// value at t = 0.25, through the start to the mirror of the end at 0.75, and ends at the start.
float Evaluate(Ease ease, float t);

using TweenId = uint64_t;

class Tween {
public:
    Tween& SetEase(Ease e) { ease_ = e; return *this; }
    Tween& SetDelay(float seconds) { delay_ = seconds; return *this; }
    // Plays forward then back; `count` is the number of forward-and-back cycles, -1 forever.
    Tween& SetLoopPingPong(int count = -1) { pingPong_ = true; loops_ = count; return *this; }
    Tween& SetOnUpdate(std::function<void(float)> fn) { onUpdateFloat_ = std::move(fn); return *this; }
    Tween& SetOnUpdateVec3(std::function<void(const Vec3&)> fn) { onUpdateVec3_ = std::move(fn); return *this; }
    Tween& SetOnComplete(std::function<void()> fn) { onComplete_ = std::move(fn); return *this; }
    // Runs on the unscaled clock (menus that keep moving while the game is paused).
    Tween& SetIgnoreTimeScale(bool v = true) { ignoreTimeScale_ = v; return *this; }
    TweenId id() const { return id_; }

private:
    friend class TweenSystem;
    TweenId id_ = 0;
    Ref<SceneObject> target_;
    bool hasTarget_ = false;
    Vec4 from_{0}, to_{0};
    bool fromSet_ = true;
    std::function<Vec4()> getFrom_;  // reads the start value when the delay ends
    std::function<void(const Vec4&)> apply_;
    float duration_ = 0;
    float delay_ = 0;
    float elapsed_ = 0;
    Ease ease_ = Ease::Linear;
    bool pingPong_ = false;
    int loops_ = 0;
    int direction_ = 1;
    bool started_ = false;
    bool done_ = false;
    bool ignoreTimeScale_ = false;
    int64_t createdFrame_ = 0;
    std::function<void(float)> onUpdateFloat_;
    std::function<void(const Vec3&)> onUpdateVec3_;
    std::function<void()> onComplete_;
};

struct Clock;

class TweenSystem {
public:
    explicit TweenSystem(const Clock& clock) : clock_(clock) {}

    Tween& Add(SceneObject* target, std::function<Vec4()> from, Vec4 to, float duration,
               std::function<void(const Vec4&)> apply);
    // Tweens made during a frame start counting in the next one.
    void Update(float dt, float unscaledDt);
    void Cancel(SceneObject* target, bool callOnComplete = false);
    void Cancel(TweenId id, bool callOnComplete = false);
    void CancelAll();
    bool IsTweening(SceneObject* target) const;
    bool IsTweening(TweenId id) const;
    size_t Count() const;

private:
    const Clock& clock_;
    std::vector<std::unique_ptr<Tween>> tweens_;
    std::vector<std::unique_ptr<Tween>> free_;
    TweenId nextId_ = 1;
};

// Shortcuts on the running engine's tween system.
namespace Tweens {
Tween& Move(SceneObject* obj, const Vec3& to, float time);        // world position
Tween& MoveLocal(SceneObject* obj, const Vec3& to, float time);   // local position
Tween& Scale(SceneObject* obj, const Vec3& to, float time);       // local scale
Tween& RotateLocal(SceneObject* obj, const Vec3& toEuler, float time);
// Alpha of every colour-drawn component on the object.
Tween& Alpha(SceneObject* obj, float to, float time);
Tween& Value(SceneObject* target, float from, float to, float time);
Tween& Value(SceneObject* target, const Vec3& from, const Vec3& to, float time);
TweenId DelayedCall(float delay, std::function<void()> fn, SceneObject* target = nullptr);
void Cancel(SceneObject* target, bool callOnComplete = false);
void Cancel(TweenId id, bool callOnComplete = false);
bool IsTweening(SceneObject* target);
bool IsTweening(TweenId id);
}  // namespace Tweens

}  // namespace vantor
