// The game's command line: the options and their values. Options.cpp holds one row per option
// (name, value, help line, how the value is read); a new option is a field here and a row there.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/AdsService.h"
#include "core/UserLevel.h"
#include "engine/platform/LocalClock.h"

namespace vantor {

// A tap the game injects on its own at a frame: screen pixels, origin bottom-left.
struct AutoTap {
    float x = 0, y = 0;
    int frame = 0;
};

// A drag the game injects on its own: down at (x0, y0) at a frame, moving to (x1, y1) over the
// next frames, up there.
struct AutoDrag {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    int frame = 0;
};

// A key press or typed text the game injects on its own at a frame. A key is named as SDL names
// it ("Backspace", "Return", "Escape", "F11", "A"), after any held modifiers ("Alt+Return").
struct AutoKey {
    int32_t key = 0;   // an SDL keycode; 0 for typed text
    uint16_t mod = 0;  // SDL modifier bits held with the key (KMOD_LALT, KMOD_LCTRL, KMOD_LSHIFT)
    std::string text;  // typed text, when key is 0
    int frame = 0;
};

// A new window size at a frame, in window coordinates, as when the player drags the window's edge.
struct AutoResize {
    int width = 0, height = 0;
    int frame = 0;
};

struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    bool gles = false;  // --gles: draw through OpenGL ES 3.0
    bool printFirstFrame = false;  // --print-first-frame: say so on stdout once the first frame is out
    bool printFrameTimes = false;  // --print-frame-times: each frame's times, the start tap and play on stdout
    int frames = -1;             // -1: run until the window closes (headless: 60)
    std::string screenshot;      // save the last frame as PNG
    std::string sandbox;         // "physics", "ui"
    bool autoplay = false;
    int levels = 1;              // levels the automated player plays in a row
    std::string design;            // one packaged design played again and again
    std::string special;           // --special: a special design
    std::optional<UserLevel> level;  // --level W,L: a level reached, played as a replay
    bool printSettings = false;      // --print-settings: the settings store as JSON, then exit
    uint32_t seed = 0;
    bool seedSet = false;
    int width = 540, height = 960;
    std::vector<AutoTap> autotaps;
    std::vector<AutoDrag> autodrags;
    std::vector<AutoKey> autokeys;  // --autokey and --autotype, in the order given
    std::vector<AutoResize> autoresizes;  // --autoresize
    float step = 0;  // > 0: every frame advances the clock by this many seconds (repeatable runs)
    std::string dataDir;  // --data-dir; empty: $VANTOR_DATA_DIR or the default folder
    bool videoResultSet = false;  // --video: every rewarded video reports this result at once
    ShowResult videoResult = ShowResult::Finished;
    bool reminders = false;            // --reminders: list the reminder schedule and exit
    bool deliverDueReminders = false;  // --deliver-due-reminders: show the due ones and exit
    std::optional<DateTime> now;  // --now: the local clock starts here, not at the system's time
    bool checkTexts = false;      // --check-texts: check every label in every language and exit
    std::string textsTable;       // --texts: a localisation table to use instead of the packaged one
    int language = -1;            // --language en|es|pt: chosen as in the settings' picker (-1: as stored)
    std::string screen;           // --screen: the screen shown at start (default the start screen)
    bool clipTexts = false;       // --clip-texts: draw no part of a text outside its label's box
    int focusLostFrame = -1, focusBackFrame = -1;  // --focus-loss FROM-TO: the window goes away and back
};

// Reads the arguments (without the program name) into `out`. On a bad argument returns false
// with a one-line reason naming the option; the game then exits with status 2.
bool ParseOptions(const std::vector<std::string>& args, Options& out, std::string& error);
std::string UsageText();
int RunGame(const Options& opt);
// Prints the data folder's settings store as one JSON object (PrintSettings.cpp).
int PrintSettings();

// Exit status of a command line the game refuses.
inline constexpr int kBadUsageStatus = 2;

}  // namespace vantor
