// Showing a reminder on the desktop through libnotify. A notification daemon must answer on the
// session bus; without a bus nothing is attempted (no bus is started for us), and without a
// daemon the reminder is dropped quietly. The answer is asked once per run.
#include <libnotify/notify.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/Log.h"
#include "services/DesktopNotifications.h"

namespace vantor {

namespace {

bool SessionBusAround() {
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address) return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::error_code ec;
    return runtime && *runtime && std::filesystem::exists(std::string(runtime) + "/bus", ec);
}

// 1: a daemon answers; 0: none (said once in the log).
int DaemonState() {
    static int state = -1;
    if (state >= 0) return state;
    state = 0;
    if (!SessionBusAround()) {
        Log::Info("No session bus: reminders are not shown on the desktop");
        return state;
    }
    if (!notify_is_initted() && !notify_init("Vantor 3D")) {
        Log::Info("The desktop notification library did not start: reminders are not shown");
        return state;
    }
    char *name = nullptr, *vendor = nullptr, *version = nullptr, *spec = nullptr;
    if (!notify_get_server_info(&name, &vendor, &version, &spec)) {
        Log::Info("No notification daemon answers: reminders are not shown on the desktop");
        return state;
    }
    Log::Info(std::string("Reminders go to the notification daemon ") + (name ? name : "?"));
    g_free(name);
    g_free(vendor);
    g_free(version);
    g_free(spec);
    state = 1;
    return state;
}

}  // namespace

bool ShowOnDesktop(const LocalNotification& n) {
    if (DaemonState() != 1) return false;
    NotifyNotification* note = notify_notification_new(n.title.c_str(), n.text.c_str(), "dialog-information");
    GError* error = nullptr;
    const bool shown = notify_notification_show(note, &error);
    if (!shown) {
        Log::Info(std::string("A reminder was not shown: ") + (error && error->message ? error->message : "no reason"));
        if (error) g_error_free(error);
    }
    g_object_unref(G_OBJECT(note));
    return shown;
}

}  // namespace vantor
