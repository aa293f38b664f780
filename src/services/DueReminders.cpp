/*
 * Update adds up unscaled time and calls CheckNow, which passes due reminders to deliver, while
 * LateUpdate writes out what other components changed in the schedule.
 */
#include "services/DueReminders.h"

#include "core/Log.h"
#include "engine/platform/LocalClock.h"
#include "engine/time/Clock.h"

namespace vantor {

void DueReminders::Install(std::unique_ptr<DesktopNotifications> service) {
    service_ = std::move(service);
    SetNotifications(service_.get());
}

void DueReminders::LateUpdate() {
    if (service_) service_->Flush();
}

void DueReminders::OnDestroy() {
    if (service_) service_->Flush();
    // Another service may have been set since Install, so the shared one is cleared only while it
    // is still this one.
    if (service_ && &Notifications() == service_.get()) SetNotifications(nullptr);
}

void DueReminders::Update() {
    sinceCheck_ += Time::unscaledDeltaTime();
    if (sinceCheck_ < checkEvery) return;
    sinceCheck_ = 0;
    CheckNow();
}

void DueReminders::CheckNow() {
    if (!service_ || service_->NextFireTime() > LocalClock::NowTicks()) return;
    for (const auto& s : service_->DeliverDue(LocalClock::NowTicks(), deliver))
        Log::Info("Reminder due: " + DesktopNotifications::ListingLine(s.notification));
}

}  // namespace vantor
