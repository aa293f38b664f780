/*
 * Connects a component to its object's scene and to that scene's scheduler. Enabling and pausing
 * change the component's flags, then let the scene's per-frame lists follow. Routines and named
 * delayed calls are forwarded to the scheduler with this component as their owner. A component
 * without an object does nothing here or reports null or false.
 */
#include "engine/scene/Component.h"

#include <utility>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Scheduler.h"

namespace vantor {

Scene* Component::scene() const { return object_ ? object_->scene() : nullptr; }

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroying_ && object_ && object_->activeInHierarchy() && !object_->isDestroying();
}

void Component::SetEnabled(bool e) {
    if (enabled_ == e) return;
    enabled_ = e;
    if (!object_ || destroying_) return;
    if (e) {
        // Before Awake only the flag changes; a later activation reads it.
        if (object_->activeInHierarchy() && awoken_) object_->scene()->ActivateComponent(this);
    } else {
        // No check is needed here, as DeactivateComponent ignores a component whose OnEnable has
        // not run.
        object_->scene()->DeactivateComponent(this);
    }
}

void Component::PauseUpdateUntilMoved() {
    if (!object_ || updatePaused_) return;
    updatePaused_ = true;
    object_->hasPausedUpdates_ = true;
    if (updateIndex_ != kNoIndex) {
        Scene* s = object_->scene();
        // The slot is nulled rather than erased, since RunUpdate may be walking the list by index;
        // FlushDestroyed closes the hole.
        s->updates_[std::exchange(updateIndex_, kNoIndex)] = nullptr;
        s->listsHaveHoles_ = true;
    }
}

void Component::ResumeUpdate() {
    if (!updatePaused_) return;
    updatePaused_ = false;
    // While disabled or inactive only the flag is cleared, and ActivateComponent registers the
    // component later.
    if (object_ && enabledCalled_ && !destroying_) object_->scene()->Register(this);
}

RoutineHandle Component::StartRoutine(Routine r) {
    if (!object_ || destroying_ || !object_->activeInHierarchy()) {
        // As in the usual engines: an inactive object cannot start routines.
        return {};
    }
    return object_->scene()->scheduler().Start(this, std::move(r));
}

void Component::StopRoutine(RoutineHandle h) {
    if (object_) object_->scene()->scheduler().Stop(h);
}
void Component::StopAllRoutines() {
    if (object_) object_->scene()->scheduler().StopAll(this);
}
bool Component::IsRunning(RoutineHandle h) const {
    return object_ && object_->scene()->scheduler().IsRunning(h);
}

void Component::Invoke(const std::string& name, float delay, std::function<void()> fn) {
    if (object_ && !destroying_) object_->scene()->scheduler().Invoke(this, name, delay, std::move(fn));
}
void Component::InvokeRepeating(const std::string& name, float delay, float rate, std::function<void()> fn) {
    if (object_ && !destroying_) object_->scene()->scheduler().Invoke(this, name, delay, std::move(fn), rate);
}
void Component::CancelInvoke(const std::string& name) {
    if (object_) object_->scene()->scheduler().CancelInvoke(this, name);
}
void Component::CancelInvoke() {
    if (object_) object_->scene()->scheduler().CancelInvoke(this);
}
bool Component::IsInvoking(const std::string& name) const {
    return object_ && object_->scene()->scheduler().IsInvoking(this, name);
}
bool Component::IsInvoking() const { return object_ && object_->scene()->scheduler().IsInvoking(this); }

}  // namespace vantor
