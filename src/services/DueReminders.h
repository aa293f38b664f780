// Keeps the desktop notification service for the running game: installs it, and once a second
// shows the reminders that have fallen due on the desktop and takes them off the schedule.
#pragma once

#include <memory>

#include "engine/scene/Component.h"
#include "services/DesktopNotifications.h"

namespace vantor {

class DueReminders : public Component {
    VANTOR_COMPONENT(DueReminders)
public:
    DueReminders() = default;
    DueReminders(const DueReminders& o) : Component(o), checkEvery(o.checkEvery), deliver(o.deliver) {}

    float checkEvery = 1.0f;  // seconds, unscaled
    DesktopNotifications::Deliverer deliver = ShowOnDesktop;

    // Takes the service and makes it the one the game's components use.
    void Install(std::unique_ptr<DesktopNotifications> service);
    DesktopNotifications* service() const { return service_.get(); }
    // Shows what is due now.
    void CheckNow();

    void Update() override;
    // Writes the schedule at the end of a frame that changed it.
    void LateUpdate() override;
    void OnDestroy() override;

private:
    std::unique_ptr<DesktopNotifications> service_;
    float sinceCheck_ = 0;
};

}  // namespace vantor
