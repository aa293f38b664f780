// The mixer: output groups whose volumes are exposed as named parameters in decibels.
// "OutMaster" carries everything; "OutSound" (effects) and "OutMusic" feed into it.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace vantor {

namespace Audio {
// The level the mixer treats as silence, and its loudest setting.
constexpr float kSilenceDb = -80.0f;
constexpr float kMaxDb = 20.0f;

// A volume slider's level in [0, 1] as decibels: 20 * log10(level); 0 (or below) is silence.
float LevelToDecibels(float level);
// Decibels as a linear gain; kSilenceDb and below give 0.
float DecibelsToGain(float db);
}  // namespace Audio

class AudioMixer {
public:
    AudioMixer();

    // Sets an exposed parameter, clamped to [kSilenceDb, kMaxDb] (minus infinity is silence).
    // An unknown name or a value that is not a number logs one line and changes nothing.
    bool SetFloat(const std::string& name, float db);
    bool GetFloat(const std::string& name, float& db) const;
    bool HasGroup(const std::string& name) const;

    // The linear gain a group applies, including the groups it feeds into; a name that is no
    // group is sent to the master.
    float GroupGain(const std::string& group) const;

    // Called after every accepted change, so the playing voices follow it.
    std::function<void()> onChange;

private:
    struct Group {
        std::string name;
        int parent;  // index into groups_, -1 for the master
        float db;
    };
    int Find(const std::string& name) const;
    std::vector<Group> groups_;
};

}  // namespace vantor
