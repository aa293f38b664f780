// The turntable a design stands on: how fast it turns and the routine that turns it. The level
// controller owns one and runs its routine; others set the speed through the controller.
#pragma once

#include <functional>

#include "engine/scene/Component.h"

namespace vantor {

class SceneObject;

class Turntable {
public:
    float speed() const { return speed_; }  // degrees per second, "VelRotacion"
    void SetSpeed(float degreesPerSecond) { speed_ = degreesPerSecond; }
    bool turning() const { return turning_; }  // "activarRotAuto"
    bool Running(const Component& host) const { return host.IsRunning(slot_.handle); }

    // Starts turning the object that `pivot` names, about its own vertical axis, on `host`'s
    // routines; nothing when it turns already.
    void Start(Component& host, std::function<SceneObject*()> pivot);
    // Stops the routine and clears the flag when it runs; false when it did not run.
    bool StopIfRunning(Component& host);
    // Stops the routine and clears the flag whatever its state.
    void Clear(Component& host);

private:
    Routine Turn(std::function<SceneObject*()> pivot);

    // A routine handle that template copies do not inherit.
    struct RoutineSlot {
        RoutineHandle handle;
        RoutineSlot() = default;
        RoutineSlot(const RoutineSlot&) {}
        RoutineSlot& operator=(const RoutineSlot&) { return *this; }
    };
    float speed_ = 0;
    bool turning_ = false;
    RoutineSlot slot_;
};

}  // namespace vantor
