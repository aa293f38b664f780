/*
 * Advances values over time and hands them to setters and callbacks. Add fills a new or recycled
 * Tween and returns it for chained settings; Update then counts down its delay, reads the start
 * value, eases, applies and finally completes it. Cancelling just sets done_, and the sweep at the
 * end of Update moves such tweens to free_ for reuse. The functions in Tweens are thin wrappers
 * that supply a getter and a setter for one property and use the current engine's system.
 */
#include "engine/time/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/scene/Colorable.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Clock.h"

namespace vantor {

float Evaluate(Ease ease, float t) {
    t = math::Clamp01(t);
    switch (ease) {
        case Ease::Linear: return t;
        // The curve itself gives 2^-10 at t = 0, so the end is pinned to exactly 0; OutExpo pins
        // its other end to 1 for the same reason.
        case Ease::InExpo: return t <= 0 ? 0 : std::pow(2.0f, 10.0f * (t - 1.0f));
        case Ease::OutExpo: return t >= 1 ? 1 : 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            if (t <= 0) return 0;
            if (t >= 1) return 1;
            // The halves meet at 0.5: both powers are 2^0 there. At t = 0.25 the result is 0.5 *
            // 2^-5, about 0.016.
            return t < 0.5f ? 0.5f * std::pow(2.0f, 20.0f * t - 10.0f) : 1.0f - 0.5f * std::pow(2.0f, -20.0f * t + 10.0f);
        // Gives 0.125 at t = 0.25 and, mirrored, 0.875 at t = 0.75.
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
        // The end is pinned because the float sine of a full turn is not exactly zero.
        case Ease::Shake: return t >= 1 ? 0 : std::sin(2.0f * math::kPi * t);
    }
    return t;
}

Tween& TweenSystem::Add(SceneObject* target, std::function<Vec4()> from, Vec4 to, float duration,
                        std::function<void(const Vec4&)> apply) {
    std::unique_ptr<Tween> t;
    if (!free_.empty()) {
        // A recycled tween is reset to its defaults, so no callback or flag of its last use
        // carries over.
        t = std::move(free_.back());
        free_.pop_back();
        *t = Tween();
    } else {
        t = std::make_unique<Tween>();
    }
    t->id_ = nextId_++;
    t->target_ = Ref<SceneObject>(target);
    // Tells a tween made without a target from one whose target has since been destroyed; both
    // hold an empty reference.
    t->hasTarget_ = target != nullptr;
    t->getFrom_ = std::move(from);
    t->to_ = to;
    t->duration_ = std::max(0.0f, duration);
    t->apply_ = std::move(apply);
    t->createdFrame_ = clock_.frameCount;
    tweens_.push_back(std::move(t));
    // The reference survives growth of the vector, as the tween lives on the heap. Once finished,
    // the same object may be reused for another tween, so keep the id, not the reference, for
    // later.
    return *tweens_.back();
}

void TweenSystem::Update(float dt, float unscaledDt) {
    // Callbacks may add tweens (appended, first updated next frame) or cancel any (marked done).
    const size_t n = tweens_.size();
    for (size_t i = 0; i < n; ++i) {
        // A plain pointer, because a callback that adds a tween may reallocate the vector while
        // the tween itself stays put.
        Tween* t = tweens_[i].get();
        if (t->done_ || t->createdFrame_ == clock_.frameCount) continue;
        // The target was destroyed: the tween ends without its completion callback.
        if (t->hasTarget_ && !t->target_) {
            t->done_ = true;
            continue;
        }
        float step = t->ignoreTimeScale_ ? unscaledDt : dt;
        if (t->delay_ > 0) {
            t->delay_ -= step;
            if (t->delay_ > 0) continue;
            // Time beyond the delay goes into the animation: a delay of 0.1 and a step of 0.25
            // leave 0.15.
            step = -t->delay_;
            t->delay_ = 0;
        }
        if (!t->started_) {
            t->started_ = true;
            // Read after the delay, so the tween starts from where the object is by then, not from
            // where it was when the tween was made.
            if (t->getFrom_) t->from_ = t->getFrom_();
        }
        t->elapsed_ += step;
        // A zero duration finishes in its first update at fraction 1, which also avoids dividing
        // by zero.
        bool finishedPass = t->duration_ <= 0 || t->elapsed_ >= t->duration_;
        float frac = t->duration_ <= 0 ? 1.0f : std::min(1.0f, t->elapsed_ / t->duration_);
        // On the way back the eased input runs from 1 to 0, so the same curve is retraced.
        float e = Evaluate(t->ease_, t->direction_ > 0 ? frac : 1.0f - frac);
        const Vec4 value = t->from_ + (t->to_ - t->from_) * e;
        if (t->apply_) t->apply_(value);
        if (t->onUpdateFloat_) t->onUpdateFloat_(value.x);
        if (t->onUpdateVec3_) t->onUpdateVec3_(Vec3(value));
        // A callback above may have cancelled this tween, and then completion must not follow.
        if (t->done_ || !finishedPass) continue;
        if (t->pingPong_) {
            if (t->direction_ > 0) {
                t->direction_ = -1;
                t->elapsed_ = 0;
                continue;
            }
            t->direction_ = 1;
            t->elapsed_ = 0;
            // A cycle is counted after the way back. With 2 loops the counter goes to 1 and
            // continues, then to 0 and ends; a negative count is never decremented.
            if (t->loops_ < 0 || --t->loops_ > 0) continue;
        }
        // Set before the callback, which therefore no longer finds this tween with IsTweening and
        // cannot complete it again through Cancel.
        t->done_ = true;
        if (t->onComplete_) {
            auto fn = std::move(t->onComplete_);
            fn();
        }
    }
    for (size_t i = 0; i < tweens_.size();) {
        if (tweens_[i]->done_) {
            free_.push_back(std::move(tweens_[i]));
            // The last tween fills the gap, and i stays where it is so that the moved one is
            // checked too.
            tweens_[i] = std::move(tweens_.back());
            tweens_.pop_back();
        } else {
            ++i;
        }
    }
}

// Removal keeps the order of the remaining tweens irrelevant: each tween is independent.
void TweenSystem::Cancel(SceneObject* target, bool callOnComplete) {
    for (auto& t : tweens_)
        if (!t->done_ && t->hasTarget_ && t->target_.Get() == target) {
            t->done_ = true;
            if (callOnComplete && t->onComplete_) std::move(t->onComplete_)();
        }
}

void TweenSystem::Cancel(TweenId id, bool callOnComplete) {
    for (auto& t : tweens_)
        if (!t->done_ && t->id_ == id) {
            t->done_ = true;
            if (callOnComplete && t->onComplete_) std::move(t->onComplete_)();
        }
}

void TweenSystem::CancelAll() {
    // Completion callbacks are not called here.
    for (auto& t : tweens_) t->done_ = true;
}

bool TweenSystem::IsTweening(SceneObject* target) const {
    for (const auto& t : tweens_)
        if (!t->done_ && t->hasTarget_ && t->target_.Get() == target) return true;
    return false;
}

bool TweenSystem::IsTweening(TweenId id) const {
    for (const auto& t : tweens_)
        if (!t->done_ && t->id_ == id) return true;
    return false;
}

size_t TweenSystem::Count() const {
    size_t n = 0;
    // Finished tweens stay in the list until the next sweep, so they are left out.
    for (const auto& t : tweens_) n += t->done_ ? 0 : 1;
    return n;
}

namespace Tweens {

// Needs a current engine.
static TweenSystem& Sys() { return Engine::Current()->tweens(); }

Tween& Move(SceneObject* obj, const Vec3& to, float time) {
    Ref<SceneObject> ref(obj);
    // The getter can use ref unchecked, since Update drops a tween with a lost target before
    // reading the start; obj itself must not be null.
    return Sys().Add(obj, [ref] { return Vec4(ref->position(), 0); }, Vec4(to, 0), time,
                     [ref](const Vec4& v) { if (ref) ref->SetPosition(Vec3(v)); });
}

Tween& MoveLocal(SceneObject* obj, const Vec3& to, float time) {
    Ref<SceneObject> ref(obj);
    return Sys().Add(obj, [ref] { return Vec4(ref->localPosition(), 0); }, Vec4(to, 0), time,
                     [ref](const Vec4& v) { if (ref) ref->SetLocalPosition(Vec3(v)); });
}

Tween& Scale(SceneObject* obj, const Vec3& to, float time) {
    Ref<SceneObject> ref(obj);
    return Sys().Add(obj, [ref] { return Vec4(ref->localScale(), 0); }, Vec4(to, 0), time,
                     [ref](const Vec4& v) { if (ref) ref->SetLocalScale(Vec3(v)); });
}

Tween& RotateLocal(SceneObject* obj, const Vec3& toEuler, float time) {
    // Angles are blended one by one, with no search for the shorter way round: from 350 to 10 a
    // linear tween passes 180 halfway.
    Ref<SceneObject> ref(obj);
    return Sys().Add(obj, [ref] { return Vec4(ref->localEulerAngles(), 0); }, Vec4(toEuler, 0), time,
                     [ref](const Vec4& v) { if (ref) ref->SetLocalEulerAngles(Vec3(v)); });
}

Tween& Alpha(SceneObject* obj, float to, float time) {
    Ref<SceneObject> ref(obj);
    return Sys().Add(
        obj,
        [ref] {
            auto* c = ref->GetComponent<Colorable>();
            // An object without a Colorable starts from 1, and the setter then finds nothing to
            // change.
            return Vec4(c ? c->GetColor().a : 1.0f, 0, 0, 0);
        },
        Vec4(to, 0, 0, 0), time,
        [ref](const Vec4& v) {
            if (!ref) return;
            for (Colorable* c : ref->GetComponents<Colorable>()) {
                // The colour is read afresh each time and just its alpha replaced, so other
                // changes to the colour are kept.
                Color col = c->GetColor();
                col.a = v.x;
                c->SetColor(col);
            }
        });
}

Tween& Value(SceneObject* target, float from, float to, float time) {
    // With no setter, the value is seen through the update callbacks alone; the float one receives
    // x.
    return Sys().Add(target, [from] { return Vec4(from, 0, 0, 0); }, Vec4(to, 0, 0, 0), time, nullptr);
}

Tween& Value(SceneObject* target, const Vec3& from, const Vec3& to, float time) {
    return Sys().Add(target, [from] { return Vec4(from, 0); }, Vec4(to, 0), time, nullptr);
}

TweenId DelayedCall(float delay, std::function<void()> fn, SceneObject* target) {
    // Zero duration means that the first update after the delay completes the tween and calls fn.
    // If a given target is destroyed first, fn is not called.
    Tween& t = Sys().Add(target, nullptr, Vec4(0), 0.0f, nullptr);
    t.SetDelay(delay).SetOnComplete(std::move(fn));
    return t.id();
}

void Cancel(SceneObject* target, bool callOnComplete) { Sys().Cancel(target, callOnComplete); }
void Cancel(TweenId id, bool callOnComplete) { Sys().Cancel(id, callOnComplete); }
bool IsTweening(SceneObject* target) { return Sys().IsTweening(target); }
bool IsTweening(TweenId id) { return Sys().IsTweening(id); }

}  // namespace Tweens
}  // namespace vantor
