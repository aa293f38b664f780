/*
 * Keeps the reminder schedule in memory and mirrors it in a text file. The constructor parses the
 * file, or builds and writes a replacement when Load refuses it. Cancelling, sending and
 * registering touch only memory and set dirty_, so a caller has to reach Flush for those changes
 * to last; DeliverDue saves by itself. schedule_ stays sorted by fire time, by the sort in Load
 * and the insertion point in SendNotification, and both NextFireTime and DeliverDue rely on that
 * order by looking only at the front.
 */
#include "services/DesktopNotifications.h"

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/Log.h"
#include "core/NumberFormat.h"
#include "engine/platform/LocalClock.h"
#include "engine/platform/Paths.h"
#include "services/NotificationManager.h"

namespace vantor {

namespace {

constexpr const char* kHeader = "vantor-reminders";

// Fields are tab-separated; a tab, line break or backslash inside one is escaped.
std::string Escape(const std::string& s) {
    // A title holding a real tab between a and b is stored as a, backslash, t, b, so Split still
    // sees one field. The backslash itself is doubled so that Unescape can tell it from the start
    // of an escape.
    std::string out;
    for (char c : s) {
        if (c == '\\') out += "\\\\";
        else if (c == '\t') out += "\\t";
        else if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else out += c;
    }
    return out;
}

bool Unescape(const std::string& s, std::string& out) {
    out.clear();
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\') {
            out += s[i];
            continue;
        }
        // A backslash as the last character has nothing to escape. That and an unknown escape fail
        // the whole field, since Escape writes neither.
        if (++i == s.size()) return false;
        switch (s[i]) {
            case '\\': out += '\\'; break;
            case 't': out += '\t'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            default: return false;
        }
    }
    return true;
}

std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        const size_t tab = line.find('\t', start);
        // Empty fields are kept: two tabs in a row give an empty string between them, so a
        // reminder without a small icon still has its seven fields. An empty line gives one empty
        // field.
        fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos) return fields;
        start = tab + 1;
    }
}

bool ReadInt64(const std::string& s, int64_t& v) {
    // On text that does not parse, v keeps its old value and the caller must go by the result.
    const std::optional<int64_t> n = NumberFormat::ParseInteger(s);
    if (!n) return false;
    v = *n;
    return true;
}

}  // namespace

std::string DesktopNotifications::DefaultPath() { return Paths::DataFolder() + "/reminders.txt"; }

DesktopNotifications::DesktopNotifications(std::string path, std::function<void(NotificationService&)> freshSchedule)
    : path_(path.empty() ? DefaultPath() : std::move(path)) {
    std::string problem;
    if (Load(problem)) return;
    Log::Warning("Reminder file " + path_ + " " + problem + ": a fresh schedule replaces it");
    // Load may have stored some entries before it met the bad line, and a caller's freshSchedule
    // need not cancel them first.
    schedule_.clear();
    channels_.clear();
    if (freshSchedule) freshSchedule(*this);
    else ScheduleReminders(*this, 30);
    // Set even if the callback scheduled nothing, so that the refused file is overwritten and not
    // refused again on the next start.
    dirty_ = true;
    Flush();
}

bool DesktopNotifications::Load(std::string& problem) {
    std::ifstream in(path_, std::ios::binary);
    if (!in) return true;  // nothing scheduled yet
    std::string line;
    if (!std::getline(in, line)) {
        problem = "is empty";
        return false;
    }
    const std::string expected = std::string(kHeader) + " " + std::to_string(kFileVersion);
    // The whole first line must be "vantor-reminders 1". The same word with another number is
    // reported as another version, and anything else as damage.
    if (line != expected) {
        problem = line.rfind(std::string(kHeader) + " ", 0) == 0 ? "is from another version" : "is damaged";
        return false;
    }
    int number = 1;
    bool ended = false;
    while (std::getline(in, line)) {
        ++number;
        const std::vector<std::string> f = Split(line);
        const std::string where = "is damaged (line " + std::to_string(number) + ")";
        // Nothing may follow the end line, not even a blank one.
        if (ended) {
            problem = where;
            return false;
        }
        if (f.size() == 1 && f[0] == "end") {
            ended = true;
            continue;
        }
        if (f.size() == 5 && f[0] == "channel") {
            NotificationChannel c;
            int64_t importance = 0;
            // The importance is checked against 0 to 4 before the cast, so a number from the file
            // cannot become an enum value outside that range.
            if (!Unescape(f[1], c.id) || !Unescape(f[2], c.name) || !Unescape(f[3], c.description) ||
                !ReadInt64(f[4], importance) || importance < 0 || importance > 4) {
                problem = where;
                return false;
            }
            c.importance = static_cast<ChannelImportance>(importance);
            // The file has no field for this: being listed is what makes a channel enabled.
            c.enabled = true;
            channels_.push_back(c);
        } else if (f.size() == 7 && f[0] == "reminder") {
            Scheduled s;
            LocalNotification& n = s.notification;
            if (!ReadInt64(f[1], n.fireTime) || n.fireTime < 0 || n.fireTime > LocalClock::kMaxTicks ||
                !Unescape(f[2], s.channelId) || !Unescape(f[3], n.smallIcon) || !Unescape(f[4], n.largeIcon) ||
                !Unescape(f[5], n.title) || !Unescape(f[6], n.text)) {
                problem = where;
                return false;
            }
            schedule_.push_back(std::move(s));
        } else {
            problem = where;
            return false;
        }
    }
    // A file cut short loses its end line: refuse it rather than act on part of a schedule.
    if (!ended) {
        problem = "is cut short";
        return false;
    }
    // Stable, so reminders with equal times keep their order in the file, which is also the order
    // SendNotification gives them.
    std::stable_sort(schedule_.begin(), schedule_.end(), [](const Scheduled& a, const Scheduled& b) {
        return a.notification.fireTime < b.notification.fireTime;
    });
    return true;
}

// With no change pending this succeeds without touching the disk, which makes it cheap to call
// every frame.
bool DesktopNotifications::Flush() { return !dirty_ || Save(); }

bool DesktopNotifications::Save() {
    // Cleared up front and set again on failure, so the next Flush tries once more.
    dirty_ = false;
    std::ostringstream out;
    out << kHeader << ' ' << kFileVersion << '\n';
    for (const NotificationChannel& c : channels_)
        out << "channel\t" << Escape(c.id) << '\t' << Escape(c.name) << '\t' << Escape(c.description) << '\t'
            << static_cast<int>(c.importance) << '\n';
    for (const Scheduled& s : schedule_) {
        const LocalNotification& n = s.notification;
        out << "reminder\t" << n.fireTime << '\t' << Escape(s.channelId) << '\t' << Escape(n.smallIcon) << '\t'
            << Escape(n.largeIcon) << '\t' << Escape(n.title) << '\t' << Escape(n.text) << '\n';
    }
    out << "end\n";
    const std::string text = out.str();

    // Written beside, flushed to the disk, then renamed over the old file in one step.
    const std::string temp = path_ + ".new";
    FILE* f = std::fopen(temp.c_str(), "wb");
    // Each step runs only if the one before it worked. The fsync comes before the rename so that
    // the new name does not reach the disk ahead of the contents.
    bool ok = f && std::fwrite(text.data(), 1, text.size(), f) == text.size() && std::fflush(f) == 0 &&
              fsync(fileno(f)) == 0;
    // Closed whatever happened above, to release the handle; a late write error can still show up
    // here and must stop the rename.
    if (f && std::fclose(f) != 0) ok = false;
    std::error_code ec;
    if (ok) std::filesystem::rename(temp, path_, ec);
    if (!ok || ec) {
        // The outcome has been tested by now, so ec can be reused, and a failed removal is
        // ignored.
        std::filesystem::remove(temp, ec);
        Log::Warning("Cannot write the reminder file " + path_);
        dirty_ = true;
        return false;
    }
    return true;
}

void DesktopNotifications::CancelAllScheduledNotifications() {
    // Channels stay registered; only the reminders go.
    schedule_.clear();
    dirty_ = true;
}

void DesktopNotifications::SendNotification(const LocalNotification& notification, const std::string& channelId) {
    // Finds the first entry that fires later, so a newcomer goes behind those with the same time:
    // 20 added to 10, 20, 20, 30 lands just before the 30.
    const auto at = std::upper_bound(schedule_.begin(), schedule_.end(), notification.fireTime,
                                     [](int64_t t, const Scheduled& s) { return t < s.notification.fireTime; });
    schedule_.insert(at, Scheduled{notification, channelId});
    dirty_ = true;
}

NotificationChannel DesktopNotifications::GetNotificationChannel(const std::string& channelId) const {
    for (const NotificationChannel& c : channels_)
        if (c.id == channelId) return c;
    // An unknown id yields a default channel carrying that id, not an error.
    NotificationChannel missing;
    missing.id = channelId;
    return missing;
}

void DesktopNotifications::RegisterNotificationChannel(const NotificationChannel& channel) {
    NotificationChannel c = channel;
    c.enabled = true;
    // Registering an id again replaces its entry in place, which avoids a second channel with that
    // id.
    for (NotificationChannel& existing : channels_)
        if (existing.id == c.id) {
            existing = c;
            dirty_ = true;
            return;
        }
    channels_.push_back(c);
    dirty_ = true;
}

int64_t DesktopNotifications::NextFireTime() const {
    // The maximum stands for "nothing", so DueReminders::CheckNow can compare it with the clock
    // without a special case.
    return schedule_.empty() ? INT64_MAX : schedule_.front().notification.fireTime;
}

std::vector<DesktopNotifications::Scheduled> DesktopNotifications::DeliverDue(int64_t nowTicks,
                                                                                const Deliverer& deliver) {
    std::vector<Scheduled> due;
    // The front is the earliest, so the loop can stop at the first future reminder: with times 5,
    // 8 and 12 and a clock of 8, the first two are taken.
    while (!schedule_.empty() && schedule_.front().notification.fireTime <= nowTicks) {
        due.push_back(std::move(schedule_.front()));
        schedule_.erase(schedule_.begin());
    }
    // Skips the disk write when there is nothing to remove.
    if (due.empty()) return due;
    // Saved before showing: a reminder is never shown twice, even if the run stops half-way.
    Save();
    // The answer of deliver is not used: a reminder that could not be shown is not put back.
    for (const Scheduled& s : due)
        if (deliver) deliver(s.notification);
    return due;
}

std::string DesktopNotifications::ListingLine(const LocalNotification& n) {
    const DateTime t = LocalClock::TicksToLocal(n.fireTime);
    char when[32];
    std::snprintf(when, sizeof when, "%04d-%02d-%02d %02d:%02d", t.year, t.month, t.day, t.hour, t.minute);
    // Works on a copy, so the notification is unchanged. Tabs and line breaks become spaces to
    // keep the listing at one line of three fields.
    auto flat = [](std::string s) {
        std::replace_if(s.begin(), s.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
        return s;
    };
    return std::string(when) + "\t" + flat(n.title) + "\t" + flat(n.text);
}

}  // namespace vantor
