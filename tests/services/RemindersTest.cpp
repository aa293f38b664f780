// The reminder schedule with the local clock set, and the desktop service's file: written whole,
// read back, replaced when it cannot be trusted, and the due reminders delivered once.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "core/Log.h"
#include "engine/Engine.h"
#include "engine/platform/LocalClock.h"
#include "engine/scene/Scene.h"
#include "services/DesktopNotifications.h"
#include "services/DueReminders.h"
#include "services/NotificationManager.h"

namespace vantor {
namespace {

// A fixed time zone with summer time (POSIX rule: no zone files needed) and a set clock.
struct ClockGuard {
    // Swaps the process-wide TZ variable and the clock for the length of a scope. The C library
    // reads TZ again only on tzset, so that call comes before the clock is set to a local date and
    // time.
    explicit ClockGuard(const DateTime& now, const char* tz = "CET-1CEST,M3.5.0,M10.5.0/3") {
        // The old value is copied into a string at once, because setenv may invalidate the pointer
        // that getenv returned. The comma keeps both assignments under the if.
        if (const char* old = std::getenv("TZ")) previous = old, hadOne = true;
        setenv("TZ", tz, 1);
        tzset();
        LocalClock::Set(now, false);
    }
    ~ClockGuard() {
        // A variable that was not set before is removed again rather than left as an empty string,
        // which is why hadOne is kept beside the text.
        if (hadOne) setenv("TZ", previous.c_str(), 1);
        else unsetenv("TZ");
        tzset();
        LocalClock::UseSystemClock();
    }
    std::string previous;
    bool hadOne = false;
};

// A folder of its own for each test, with a random number in its name so that test processes
// running together do not share a schedule file. It goes, with its contents, at the end of the
// scope.
struct Folder {
    std::filesystem::path path;
    Folder() {
        std::random_device rd;
        path = std::filesystem::temp_directory_path() / ("vantor-reminders-" + std::to_string(rd()));
        std::filesystem::create_directories(path);
    }
    ~Folder() {
        // The error code overload reports a failed removal instead of throwing, and an exception
        // leaving a destructor would end the whole test run.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string File() const { return (path / "reminders.txt").string(); }
};

// Turns stored ticks into local wall-clock text, so that expectations can be written as plain date
// strings.
std::string Local(int64_t ticks) { return LocalClock::Format(LocalClock::TicksToLocal(ticks)); }

TEST(Reminders, EveryStartSchedulesThirtyDaysAtTheTimeOfDayOfTheStart) {
    struct Case {
        DateTime start;
        const char* first;
        const char* last;
    };
    // The first reminder falls one day after the start and the last one thirty days after it: 10
    // May gives 11 May to 9 June. From 28 February 2024 the 29th is day 1, so day 30 is 29 March.
    const Case cases[] = {
        {{2024, 5, 10, 18, 45, 30}, "2024-05-11T18:45:30", "2024-06-09T18:45:30"},
        // Across the leap day, and into the next year.
        {{2024, 2, 28, 23, 59, 7}, "2024-02-29T23:59:07", "2024-03-29T23:59:07"},
        {{2023, 12, 15, 8, 0, 0}, "2023-12-16T08:00:00", "2024-01-14T08:00:00"},
        // Summer time starts on 2024-03-31: the wall-clock time stays, the gap is 23 hours.
        {{2024, 3, 30, 9, 15, 0}, "2024-03-31T09:15:00", "2024-04-29T09:15:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        ClockGuard clock(c.start);
        Folder folder;
        DesktopNotifications service(folder.File());
        NotificationManager texts;
        ScheduleReminders(service, 30);
        const auto& s = service.schedule();
        ASSERT_EQ(s.size(), 30u);
        EXPECT_EQ(Local(s.front().notification.fireTime), c.first);
        EXPECT_EQ(Local(s.back().notification.fireTime), c.last);
        // The ends alone would not show a slip in the middle, so each reminder is compared by its
        // seconds since midnight; 18:45:30 is 67530 on all thirty days.
        for (size_t i = 0; i < s.size(); ++i) {
            const LocalNotification& n = s[i].notification;
            const DateTime at = LocalClock::TicksToLocal(n.fireTime);
            EXPECT_EQ(at.hour * 3600 + at.minute * 60 + at.second,
                      c.start.hour * 3600 + c.start.minute * 60 + c.start.second);
            EXPECT_EQ(s[i].channelId, "channel_id");
            EXPECT_EQ(n.largeIcon, "icon_1");
            // Title and text have to come from the same index of the manager's arrays. A title
            // joined to another entry's message leaves paired false.
            bool paired = false;
            for (size_t a = 0; a < 4; ++a) paired |= n.title == texts.title[a] && n.text == texts.message[a];
            EXPECT_TRUE(paired) << n.title << " / " << n.text;
        }
    }
}

TEST(Reminders, ASecondStartReplacesTheScheduleAndZeroDaysOnlyCancels) {
    ClockGuard clock({2024, 6, 1, 8, 0, 0});
    Folder folder;
    // Declared after the folder and the clock, so the engine and the service inside it are
    // destroyed while both are still in place.
    Engine e;
    auto* watch = e.scene().CreateObject("Reminders")->AddComponent<DueReminders>();
    watch->Install(std::make_unique<DesktopNotifications>(folder.File()));
    auto* manager = watch->gameObject()->AddComponent<NotificationManager>();
    e.Step(0.02f);
    // The clock moves by half a day between the two starts, so a first reminder at 20:30 can only
    // come from the second one. A schedule that was added to instead of replaced would also hold
    // more than 30 entries.
    LocalClock::Set({2024, 6, 1, 20, 30, 0}, false);
    manager->LoginNotification_sending(30);
    e.Step(0.02f);
    ASSERT_EQ(watch->service()->schedule().size(), 30u);
    EXPECT_EQ(Local(watch->service()->schedule().front().notification.fireTime), "2024-06-02T20:30:00");
    // A second service on the same path reads what is on disk, which shows that the new schedule
    // was saved without an explicit Flush here.
    EXPECT_EQ(DesktopNotifications(folder.File()).schedule().size(), 30u) << "the file holds the second schedule";

    manager->LoginNotification_sending(0);
    e.Step(0.02f);
    EXPECT_TRUE(watch->service()->schedule().empty());
    EXPECT_TRUE(DesktopNotifications(folder.File()).schedule().empty());
    e.scene().Destroy(watch->gameObject());
    e.Step(0.02f);
}

TEST(Reminders, AnUntrustworthyFileIsReplacedWithAFreshScheduleAndOneLine) {
    ClockGuard clock({2024, 6, 1, 8, 0, 0});
    Folder folder;
    {
        DesktopNotifications service(folder.File());
        ScheduleReminders(service, 3);
        // Tab, line break and backslash are the characters the file itself uses for fields, lines
        // and escapes, so they must come back unchanged. The time is 09:00 on the starting day,
        // ahead of the three scheduled reminders.
        LocalNotification tricky;
        tricky.title = "tab\there";
        tricky.text = "two\nlines \\ and more";
        tricky.fireTime = LocalClock::LocalToTicks({2024, 6, 1, 9, 0, 0});
        service.SendNotification(tricky, "channel_id");
        ASSERT_TRUE(service.Flush());
    }
    std::ifstream in(folder.File());
    const std::string good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    {
        LogCapture log;
        DesktopNotifications again(folder.File());
        // Three scheduled reminders and the extra one. The extra one was added last but is read
        // back first, since it is due earliest.
        ASSERT_EQ(again.schedule().size(), 4u);
        EXPECT_EQ(again.schedule().front().notification.text, "two\nlines \\ and more");
        EXPECT_TRUE(log.Lines().empty());
    }
    struct Case {
        const char* name;
        std::string text;
        const char* says;
    };
    const Case cases[] = {
        {"another version", "vantor-reminders 2\nend\n", "is from another version"},
        {"not ours", "hello\n", "is damaged"},
        {"cut short", good.substr(0, good.size() / 2), ""},
        {"a bad time", "vantor-reminders 1\nreminder\tsoon\tchannel_id\t\ticon_1\ta\tb\nend\n", "is damaged (line 2)"},
        {"a bad escape", "vantor-reminders 1\nreminder\t1\tchannel_id\t\ticon_1\ta\\q\tb\nend\n", "is damaged (line 2)"},
        {"after the end", good + "reminder\t1\tc\t\t\ta\tb\n", "is damaged"},
        {"empty", "", "is empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the service opens the file.
        std::ofstream(folder.File(), std::ios::binary | std::ios::trunc) << c.text;
        // The capture starts before the service is made, because the constructor is what reads the
        // file and reports on it.
        LogCapture log;
        DesktopNotifications service(folder.File());
        // The thirty come from a new schedule built by the constructor; the good file held only
        // four entries, so nothing here was saved from the old text.
        EXPECT_EQ(service.schedule().size(), 30u);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].find(c.says), std::string::npos) << log.Lines()[0];
        EXPECT_EQ(DesktopNotifications(folder.File()).schedule().size(), 30u) << "the fresh schedule is written";
        EXPECT_FALSE(std::filesystem::exists(folder.File() + ".new"));
    }
    // A missing file is an ordinary first run: unlike a damaged one, it gives neither a schedule
    // nor a log line.
    std::filesystem::remove(folder.File());
    LogCapture log;
    EXPECT_TRUE(DesktopNotifications(folder.File()).schedule().empty()) << "no file: nothing scheduled yet";
    EXPECT_TRUE(log.Lines().empty());
}

TEST(Reminders, DueRemindersAreShownOnceAndLeaveTheSchedule) {
    ClockGuard clock({2024, 6, 1, 8, 0, 0});
    Folder folder;
    Engine e;
    auto* watch = e.scene().CreateObject("Reminders")->AddComponent<DueReminders>();
    std::vector<std::string> shown;
    watch->deliver = [&shown](const LocalNotification& n) {
        shown.push_back(n.title);
        return false;  // no daemon: the reminder goes all the same
    };
    watch->Install(std::make_unique<DesktopNotifications>(folder.File()));
    ScheduleReminders(*watch->service(), 30);
    e.Step(0.5f);
    EXPECT_TRUE(shown.empty());
    // The reminders fire at 08:00 on 2 June, 3 June and so on. The second is due at exactly the
    // time now set, so a fire time equal to the clock must count as due, and 30 - 2 leaves 28.
    LocalClock::Set({2024, 6, 3, 8, 0, 0}, false);  // days 1 and 2 are due, to the second
    for (int i = 0; i < 3; ++i) e.Step(0.5f);
    EXPECT_EQ(shown.size(), 2u);
    EXPECT_EQ(watch->service()->schedule().size(), 28u);
    EXPECT_EQ(DesktopNotifications(folder.File()).schedule().size(), 28u);
    // The clock stays where it is for two more seconds of frames, so a delivered reminder that was
    // still scheduled would show up again here.
    for (int i = 0; i < 4; ++i) e.Step(0.5f);
    EXPECT_EQ(shown.size(), 2u) << "each only once";
}

}  // namespace
}  // namespace vantor
