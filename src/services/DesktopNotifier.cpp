// Showing a reminder on the desktop through libnotify. A notification daemon must answer on the
// session bus; without a bus nothing is attempted (no bus is started for us), and without a
// daemon the reminder is dropped quietly. The answer is asked once per run. libnotify (with GLib
// under it) is loaded then, not with the program: most runs show no reminder.
#include <dlfcn.h>
#include <libnotify/notify.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/Log.h"
#include "engine/platform/LazyLibrary.h"
#include "services/DesktopNotifications.h"

namespace vantor {

namespace {

bool SessionBusAround() {
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address) return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::error_code ec;
    return runtime && *runtime && std::filesystem::exists(std::string(runtime) + "/bus", ec);
}

// The functions used, from libnotify and the GLib libraries it brings.
struct Notify {
    decltype(&::notify_is_initted) is_initted = nullptr;
    decltype(&::notify_init) init = nullptr;
    decltype(&::notify_get_server_info) get_server_info = nullptr;
    decltype(&::notify_notification_new) notification_new = nullptr;
    decltype(&::notify_notification_show) notification_show = nullptr;
    decltype(&::g_free) free = nullptr;
    decltype(&::g_error_free) error_free = nullptr;
    decltype(&::g_object_unref) object_unref = nullptr;
};

Notify lib;

bool LoadNotify() {
    std::string why;
    void* library = OpenLibrary("libnotify.so.4", why);
    if (!library) return false;
    if (BindFunction(library, "notify_is_initted", lib.is_initted) && BindFunction(library, "notify_init", lib.init) &&
        BindFunction(library, "notify_get_server_info", lib.get_server_info) &&
        BindFunction(library, "notify_notification_new", lib.notification_new) &&
        BindFunction(library, "notify_notification_show", lib.notification_show) && BindFunction(library, "g_free", lib.free) &&
        BindFunction(library, "g_error_free", lib.error_free) && BindFunction(library, "g_object_unref", lib.object_unref))
        return true;
    dlclose(library);
    return false;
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
    if (!LoadNotify()) {
        Log::Info("The desktop notification library cannot be loaded: reminders are not shown");
        return state;
    }
    if (!lib.is_initted() && !lib.init("Vantor 3D")) {
        Log::Info("The desktop notification library did not start: reminders are not shown");
        return state;
    }
    char *name = nullptr, *vendor = nullptr, *version = nullptr, *spec = nullptr;
    if (!lib.get_server_info(&name, &vendor, &version, &spec)) {
        Log::Info("No notification daemon answers: reminders are not shown on the desktop");
        return state;
    }
    Log::Info(std::string("Reminders go to the notification daemon ") + (name ? name : "?"));
    lib.free(name);
    lib.free(vendor);
    lib.free(version);
    lib.free(spec);
    state = 1;
    return state;
}

}  // namespace

bool ShowOnDesktop(const LocalNotification& n) {
    if (DaemonState() != 1) return false;
    NotifyNotification* note = lib.notification_new(n.title.c_str(), n.text.c_str(), "dialog-information");
    GError* error = nullptr;
    const bool shown = lib.notification_show(note, &error);
    if (!shown) {
        Log::Info(std::string("A reminder was not shown: ") + (error && error->message ? error->message : "no reason"));
        if (error) lib.error_free(error);
    }
    lib.object_unref(note);
    return shown;
}

}  // namespace vantor
