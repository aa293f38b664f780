/*
 * Keeps a small tree of volume groups in decibels and turns a group's place in it into one linear
 * gain. SetFloat stores a clamped value and then calls onChange, through which the owner can
 * re-level playing voices; GroupGain computes from the stored values on each call, so no cached
 * gain can go stale.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "core/Log.h"

namespace vantor {

namespace Audio {
float LevelToDecibels(float level) {
    if (!(level > 0.0f)) return kSilenceDb;  // also catches NaN
    // Level 0.5 gives about -6 dB; 0.00001 would give -100 and is raised to -80.
    return std::max(kSilenceDb, 20.0f * std::log10(level));
}

float DecibelsToGain(float db) {
    if (!(db > kSilenceDb)) return 0.0f;
    return std::pow(10.0f, std::min(db, kMaxDb) / 20.0f);
}
}  // namespace Audio

// The master must stay at index 0, since the others name it as parent and GroupGain falls back to
// it.
AudioMixer::AudioMixer() : groups_{{"OutMaster", -1, 0.0f}, {"OutSound", 0, 0.0f}, {"OutMusic", 0, 0.0f}} {}

int AudioMixer::Find(const std::string& name) const {
    for (size_t i = 0; i < groups_.size(); ++i)
        if (groups_[i].name == name) return static_cast<int>(i);
    return -1;
}

bool AudioMixer::HasGroup(const std::string& name) const { return Find(name) >= 0; }

bool AudioMixer::SetFloat(const std::string& name, float db) {
    const int i = Find(name);
    if (i < 0) {
        Log::Warning("Audio mixer has no parameter " + name);
        return false;
    }
    // std::clamp would let NaN through, so it is refused first.
    if (std::isnan(db)) {
        Log::Warning("Audio mixer parameter " + name + " ignored a value that is not a number");
        return false;
    }
    groups_[static_cast<size_t>(i)].db = std::clamp(db, Audio::kSilenceDb, Audio::kMaxDb);
    if (onChange) onChange();
    return true;
}

bool AudioMixer::GetFloat(const std::string& name, float& db) const {
    const int i = Find(name);
    if (i < 0) return false;
    db = groups_[static_cast<size_t>(i)].db;
    return true;
}

float AudioMixer::GroupGain(const std::string& group) const {
    float gain = 1.0f;
    // OutMusic and OutMaster both at -20 dB give 0.1 * 0.1 = 0.01.
    for (int i = std::max(0, Find(group)); i >= 0; i = groups_[static_cast<size_t>(i)].parent)
        gain *= Audio::DecibelsToGain(groups_[static_cast<size_t>(i)].db);
    return gain;
}

}  // namespace vantor
