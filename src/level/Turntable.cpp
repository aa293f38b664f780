/*
 * Turns an object about its vertical axis, one step per frame, in a routine run by a host
 * component. The flag keeps the loop going and the stored handle lets it be stopped.
 */
#include "level/Turntable.h"

#include "engine/scene/SceneObject.h"
#include "engine/time/Clock.h"

namespace vantor {

void Turntable::Start(Component& host, std::function<SceneObject*()> pivot) {
    if (host.IsRunning(slot_.handle)) return;
    // Raised before the routine is made, as Turn's loop ends once it finds the flag false.
    turning_ = true;
    slot_.handle = host.StartRoutine(Turn(std::move(pivot)));
}

bool Turntable::StopIfRunning(Component& host) {
    if (!host.IsRunning(slot_.handle)) return false;
    host.StopRoutine(slot_.handle);
    slot_.handle = {};
    turning_ = false;
    return true;
}

void Turntable::Clear(Component& host) {
    if (slot_.handle) host.StopRoutine(slot_.handle);
    slot_.handle = {};
    turning_ = false;
}

Routine Turntable::Turn(std::function<SceneObject*()> pivot) {
    while (turning_) {
        pivot()->Rotate(Vec3(0, speed_ * Time::deltaTime(), 0));
        co_await WaitEndOfFrame();
    }
}

}  // namespace vantor
