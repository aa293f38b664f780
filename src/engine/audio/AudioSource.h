// A sound emitter on a scene object: its own clip (Play, Stop, loop: the music source) and
// any number of overlapping one-shots (PlayOneShot: the effects source), sent to a mixer group.
// Muting silences it without stopping it or touching its volume; unmuting resumes at that level.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/Component.h"

namespace vantor {

class AudioSource : public Component {
    VANTOR_COMPONENT(AudioSource)

public:
    AudioSource() = default;
    AudioSource(const AudioSource& o);

    // Authored.
    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    bool playOnAwake = false;
    std::string outputGroup = "OutSound";

    float volume() const { return volume_; }
    void SetVolume(float v);
    bool mute() const { return mute_; }
    void SetMute(bool m);

    // Plays `clip` from the start (restarting it if it plays).
    void Play();
    // Plays a clip once beside whatever is playing; the volume scale multiplies the volume.
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1.0f);
    // Stops the clip and every one-shot.
    void Stop();
    // Holds what plays where it is (and what starts meanwhile) until UnPause.
    void Pause();
    void UnPause();
    bool paused() const { return paused_; }
    // Whether `clip` (not a one-shot) is playing.
    bool isPlaying() const;

    // Plays `clip` each time the source is enabled when playOnAwake is set.
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    float volume_ = 1.0f;
    bool mute_ = false;
    bool paused_ = false;
    AudioSystem::VoiceId main_ = 0;
};

}  // namespace vantor
