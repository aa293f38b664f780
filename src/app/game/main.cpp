// The game's entry point: reads the command line, sets up the platform and runs the frame loop.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/game/Options.h"
#include "app/game/Reminders.h"
#include "core/Log.h"
#include "engine/Engine.h"
#include "engine/platform/JsonlAnalytics.h"
#include "engine/platform/Paths.h"
#include "engine/platform/SqliteSettingsStore.h"

using namespace vantor;

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    Options opt;
    std::string error;
    if (!ParseOptions(args, opt, error)) {
        std::fprintf(stderr, "vantor: %s\n%s", error.c_str(), UsageText().c_str());
        return kBadUsageStatus;
    }
    if (opt.help) {
        std::fputs(UsageText().c_str(), stdout);
        return 0;
    }
    if (opt.version) {
        std::printf("vantor %s\n", VANTOR_VERSION);
        return 0;
    }
    if (!opt.dataDir.empty()) Paths::SetDataFolder(opt.dataDir);
    if (opt.printSettings) return PrintSettings();
    Log::OpenFile(Paths::DataFolder() + "/vantor.log");
    if (opt.reminders || opt.deliverDueReminders) return RunReminderCommand(opt);
    // The store outlives the game loop: its destructor flushes what is still pending.
    SqliteSettingsStore store;
    // Two games on one data folder would each save over the other's progress.
    if (store.InUseElsewhere()) {
        std::fprintf(stderr, "vantor: the game is already running with the data folder %s\n",
                     Paths::DataFolder().c_str());
        return 1;
    }
    JsonlAnalytics analytics;
    SetSettings(&store);
    SetAnalytics(&analytics);
    const int status = RunGame(opt);
    SetAnalytics(nullptr);
    SetSettings(nullptr);
    return status;
}
