// The game's command line.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vantor {

// A tap the game injects on its own at a frame: screen pixels, origin bottom-left.
struct AutoTap {
    float x = 0, y = 0;
    int frame = 0;
};

struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    int frames = -1;             // -1: run until the window closes (headless: 60)
    std::string screenshot;      // save the last frame as PNG
    std::string sandbox;         // "physics", "ui"
    bool autoplay = false;
    std::string design;
    uint32_t seed = 0;
    bool seedSet = false;
    int width = 540, height = 960;
    std::vector<AutoTap> autotaps;
    float step = 0;  // > 0: every frame advances the clock by this many seconds (repeatable runs)
};

bool ParseOptions(const std::vector<std::string>& args, Options& out, std::string& error);
std::string UsageText();
int RunGame(const Options& opt);

}  // namespace vantor
