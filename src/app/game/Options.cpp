#include "app/game/Options.h"

#include <cstdlib>

namespace vantor {

std::string UsageText() {
    return "Usage: vantor [options]\n"
           "  --frames N           run N frames, then exit\n"
           "  --screenshot FILE    save the last frame as a PNG (with --autoplay: the frame the\n"
           "                       outcome shows on, and FILE-start, FILE-play, FILE-combo beside it)\n"
           "  --headless           no window, no audio device\n"
           "  --sandbox NAME       open a sandbox scene (physics, ui, designs, video)\n"
           "  --autoplay           play the level through injected taps and print its outcome\n"
           "  --levels N           with --autoplay: play N levels in a row through \"Play again\"\n"
           "  --design NAME        the design to load\n"
           "  --seed N             seed of the random source\n"
           "  --step S             advance the clock S seconds a frame, not by the wall clock\n"
           "  --size WxH           window size in pixels\n"
           "  --autotap X,Y@FRAME  tap screen pixel X,Y (from the bottom-left) at a frame; repeatable\n"
           "  --autodrag X,Y:X,Y@FRAME  drag between two screen pixels from a frame on; repeatable\n"
           "  --video RESULT       rewarded videos report RESULT at once: finished, skipped or failed\n"
           "  --data-dir DIR       where the game keeps its data\n"
           "  --help, --version\n";
}

static bool ParseInt(const std::string& s, long long& v) {
    if (s.empty()) return false;
    char* end = nullptr;
    v = std::strtoll(s.c_str(), &end, 10);
    return end && *end == '\0';
}

bool ParseOptions(const std::vector<std::string>& args, Options& o, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto next = [&](std::string& v) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            v = args[++i];
            return true;
        };
        std::string v;
        long long n = 0;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--frames") {
            if (!next(v)) return false;
            if (!ParseInt(v, n) || n < 0) {
                error = "--frames needs a whole number, not " + v;
                return false;
            }
            o.frames = static_cast<int>(n);
        } else if (a == "--levels") {
            if (!next(v)) return false;
            if (!ParseInt(v, n) || n < 1 || n > 1000000) {
                error = "--levels needs a whole number from 1, not " + v;
                return false;
            }
            o.levels = static_cast<int>(n);
        } else if (a == "--seed") {
            if (!next(v)) return false;
            if (!ParseInt(v, n) || n < 0) {
                error = "--seed needs a whole number, not " + v;
                return false;
            }
            o.seed = static_cast<uint32_t>(n);
            o.seedSet = true;
        } else if (a == "--screenshot") {
            if (!next(o.screenshot)) return false;
        } else if (a == "--sandbox") {
            if (!next(o.sandbox)) return false;
        } else if (a == "--design") {
            if (!next(o.design)) return false;
        } else if (a == "--size") {
            if (!next(v)) return false;
            const size_t x = v.find('x');
            long long w = 0, h = 0;
            if (x == std::string::npos || !ParseInt(v.substr(0, x), w) || !ParseInt(v.substr(x + 1), h) || w <= 0 ||
                h <= 0) {
                error = "--size needs WIDTHxHEIGHT, not " + v;
                return false;
            }
            o.width = static_cast<int>(w);
            o.height = static_cast<int>(h);
        } else if (a == "--step") {
            if (!next(v)) return false;
            char* end = nullptr;
            const float s = std::strtof(v.c_str(), &end);
            if (v.empty() || *end != '\0' || !(s > 0 && s <= 1)) {
                error = "--step needs seconds between 0 and 1, not " + v;
                return false;
            }
            o.step = s;
        } else if (a == "--video") {
            if (!next(v)) return false;
            const ShowResult results[] = {ShowResult::Finished, ShowResult::Skipped, ShowResult::Failed};
            o.videoResultSet = false;
            for (ShowResult r : results)
                if (v == ShowResultName(r)) {
                    o.videoResult = r;
                    o.videoResultSet = true;
                }
            if (!o.videoResultSet) {
                error = "--video needs finished, skipped or failed, not " + v;
                return false;
            }
        } else if (a == "--autotap") {
            if (!next(v)) return false;
            const size_t comma = v.find(','), at = v.find('@');
            long long x = 0, y = 0, f = 0;
            if (comma == std::string::npos || at == std::string::npos || at < comma ||
                !ParseInt(v.substr(0, comma), x) || !ParseInt(v.substr(comma + 1, at - comma - 1), y) ||
                !ParseInt(v.substr(at + 1), f) || x < 0 || y < 0 || f < 0) {
                error = "--autotap needs X,Y@FRAME, not " + v;
                return false;
            }
            o.autotaps.push_back({static_cast<float>(x), static_cast<float>(y), static_cast<int>(f)});
        } else if (a == "--autodrag") {
            if (!next(v)) return false;
            const size_t colon = v.find(':'), at = v.find('@');
            long long f = 0;
            long long p[4] = {0, 0, 0, 0};
            bool ok = colon != std::string::npos && at != std::string::npos && colon < at &&
                      ParseInt(v.substr(at + 1), f) && f >= 0;
            const std::string ends[2] = {ok ? v.substr(0, colon) : "", ok ? v.substr(colon + 1, at - colon - 1) : ""};
            for (int k = 0; k < 2 && ok; ++k) {
                const size_t comma = ends[k].find(',');
                ok = comma != std::string::npos && ParseInt(ends[k].substr(0, comma), p[2 * k]) &&
                     ParseInt(ends[k].substr(comma + 1), p[2 * k + 1]) && p[2 * k] >= 0 && p[2 * k + 1] >= 0;
            }
            if (!ok) {
                error = "--autodrag needs X,Y:X,Y@FRAME, not " + v;
                return false;
            }
            o.autodrags.push_back({static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2]),
                                   static_cast<float>(p[3]), static_cast<int>(f)});
        } else {
            error = "unknown option " + a;
            return false;
        }
    }
    return true;
}

}  // namespace vantor
