// A sound the game can play: an effect decoded into memory, or music streamed as it plays.
// Clips are loaded from the packaged resources (WAV or OGG Vorbis) by the audio system's backend.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vantor {

struct AudioClip {
    std::string name;
    float length = 0;       // seconds; 0 when the file does not say
    bool streamed = false;  // music: decoded while it plays, one stream at a time
    // The backend's decoded sound (an SDL_mixer chunk or music), freed with the clip.
    std::shared_ptr<void> handle;
    // The file itself, kept for streamed clips whose decoder reads it while playing.
    std::vector<uint8_t> bytes;
    // A streamed clip loaded from the packaged resources is read when it first plays (music is
    // the largest file and plays from the first tap, not at start): the resource until then.
    std::string pendingResource;
};

enum class SoundFormat { Wav, OggVorbis };

struct SoundInfo {
    SoundFormat format = SoundFormat::Wav;
    int channels = 0;
    int frequency = 0;
    float length = 0;  // seconds; 0 when unknown
};

// Reads the header of a WAV (PCM or IEEE float) or OGG Vorbis file; nothing when the bytes are
// neither or the header is damaged. Used to check clips when no decoder is running.
std::optional<SoundInfo> ProbeSound(const uint8_t* data, size_t size);

}  // namespace vantor
