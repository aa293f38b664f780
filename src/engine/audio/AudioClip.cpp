/*
 * Recognises WAV and OGG Vorbis files from their raw bytes and works out channels, sample rate and
 * length without decoding any sound. ProbeSound tries the WAV chunk walk first and the OGG page
 * parse second, and gives nothing when both refuse. Each read is preceded by a size check, because
 * the lengths inside a file may not match the bytes supplied.
 */
#include "engine/audio/AudioClip.h"

#include <cstring>

namespace vantor {
namespace {

// Assembling the value byte by byte works at any alignment and on any host byte order.
uint32_t Le32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t Le16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
uint64_t Le64(const uint8_t* p) { return uint64_t(Le32(p)) | uint64_t(Le32(p + 4)) << 32; }

std::optional<SoundInfo> ProbeWav(const uint8_t* data, size_t size) {
    if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) return std::nullopt;
    SoundInfo info;
    info.format = SoundFormat::Wav;
    int bitsPerSample = 0;
    bool haveFormat = false;
    size_t at = 12;
    while (at + 8 <= size) {
        const uint8_t* chunk = data + at;
        const uint32_t length = Le32(chunk + 4);
        const size_t body = at + 8;
        // The loop condition guarantees body <= size, so this subtraction cannot wrap.
        if (length > size - body) {
            // A data chunk cut short still plays what is there; any other is damage.
            if (std::memcmp(chunk, "data", 4) != 0) return std::nullopt;
        }
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (length < 16) return std::nullopt;
            const uint16_t tag = Le16(data + body);
            info.channels = Le16(data + body + 2);
            info.frequency = static_cast<int>(Le32(data + body + 4));
            bitsPerSample = Le16(data + body + 14);
            // PCM, IEEE float, or the extensible form that wraps them.
            if (tag != 1 && tag != 3 && tag != 0xFFFE) return std::nullopt;
            if (info.channels == 0 || info.frequency <= 0 || bitsPerSample == 0 || bitsPerSample % 8 != 0)
                return std::nullopt;
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // The length needs the frame size, so a data chunk ahead of the format chunk is
            // refused.
            if (!haveFormat) return std::nullopt;
            const size_t bytes = length > size - body ? size - body : length;
            // Stereo 16-bit sound has 4-byte frames, so 176400 bytes at 44100 Hz last 1 second.
            const double frameBytes = double(info.channels) * (bitsPerSample / 8);
            info.length = static_cast<float>(double(bytes) / frameBytes / info.frequency);
            return info;
        }
        // Chunks are padded to an even size: a 3-byte body moves the walk on by 4.
        at = body + length + (length & 1);
        if (at < body) break;  // overflow
    }
    return std::nullopt;
}

std::optional<SoundInfo> ProbeOgg(const uint8_t* data, size_t size) {
    // First page: 27-byte header, the segment table, then the identification packet.
    if (size < 28 || std::memcmp(data, "OggS", 4) != 0) return std::nullopt;
    const size_t segments = data[26];
    const size_t packet = 27 + segments;
    // A Vorbis identification packet is 30 bytes long, so the fixed offsets read below stay inside
    // the data.
    if (packet + 30 > size) return std::nullopt;
    const uint8_t* id = data + packet;
    if (id[0] != 1 || std::memcmp(id + 1, "vorbis", 6) != 0) return std::nullopt;
    SoundInfo info;
    info.format = SoundFormat::OggVorbis;
    info.channels = id[11];
    info.frequency = static_cast<int>(Le32(id + 12));
    if (info.channels == 0 || info.frequency <= 0) return std::nullopt;
    // The last page's granule position is the stream's length in samples.
    for (size_t at = size - 27 + 1; at-- > packet;) {
        // The scan goes backwards from size - 27, so the first match is the last page and its
        // 27-byte header fits.
        if (std::memcmp(data + at, "OggS", 4) == 0) {
            const uint64_t granule = Le64(data + at + 6);
            // All ones means that no packet ends on this page, and the length stays 0. Otherwise
            // 88200 samples at 44100 Hz give 2 seconds.
            if (granule != ~uint64_t(0)) info.length = static_cast<float>(double(granule) / info.frequency);
            break;
        }
    }
    return info;
}

}  // namespace

std::optional<SoundInfo> ProbeSound(const uint8_t* data, size_t size) {
    if (!data) return std::nullopt;
    if (auto wav = ProbeWav(data, size)) return wav;
    return ProbeOgg(data, size);
}

}  // namespace vantor
