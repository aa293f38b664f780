/*
 * Checks sound playback from the decibel arithmetic up to an SDL device. Most clips are WAV bytes
 * built in memory by MakeWav, so lengths and contents are known exactly. The playback fixture
 * steps an Engine over the silent backend, where frames move time on, and reads the outcome from
 * the AudioSystem's voice list. Later tests cover damaged clips, streamed files, header probing
 * and the device path. The assets folder and the SDL_AUDIODRIVER variable outlive a test's engine,
 * so tests that change them set them again at the end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "core/Log.h"
#include "engine/Engine.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Resources.h"
#include "support/ScratchDir.h"

namespace vantor {
namespace {

// Appends v with its lowest byte first, the order WAV and OGG headers use, whatever the byte order
// of the host.
void Put32(std::vector<uint8_t>& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>& b, uint16_t v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}

// A mono 16-bit sine beep of `seconds`.
std::vector<uint8_t> MakeWav(float seconds, int rate = 22050) {
    // The fraction is dropped: 0.1 s at 22050 Hz gives 2205 samples, while 0.05 s gives 1102, not
    // 1102.5.
    const uint32_t samples = static_cast<uint32_t>(seconds * rate);
    std::vector<uint8_t> b;
    // Copies exactly four characters and leaves out the terminating zero, as chunk names have a
    // fixed width.
    const auto tag = [&](const char* t) { b.insert(b.end(), t, t + 4); };
    tag("RIFF");
    // The RIFF size leaves out its own eight-byte head: 4 for WAVE, 24 for the fmt chunk and 8 for
    // the data head make 36, plus two bytes a sample. The samples therefore start at byte 44,
    // which the probe test relies on.
    Put32(b, 36 + samples * 2);
    tag("WAVE");
    tag("fmt ");
    Put32(b, 16);
    Put16(b, 1);  // PCM
    Put16(b, 1);  // mono
    Put32(b, static_cast<uint32_t>(rate));
    // Bytes per second, followed by bytes per sample frame and bits per sample. These must agree
    // with mono 16-bit: 1 channel * 2 bytes = 2.
    Put32(b, static_cast<uint32_t>(rate * 2));
    Put16(b, 2);
    Put16(b, 16);
    tag("data");
    Put32(b, samples * 2);
    // A 440 Hz tone with peak 8000, well inside the 16-bit range. The value goes through int16_t
    // first because converting a negative double straight to an unsigned type is undefined.
    for (uint32_t i = 0; i < samples; ++i)
        Put16(b, static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 2 * 3.14159265 * 440 / rate))));
    return b;
}

// Levels map by 20 * log10(level), so 0.5 gives -6.0206 dB and 0.1 gives -20 dB. Zero, negative,
// NaN and tiny levels (1e-6 would be -120 dB) must all land on the finite kSilenceDb.
TEST(AudioLevels, SliderLevelMapsToDecibelsWithZeroAsSilence) {
    struct Case { float level; float db; };
    const Case cases[] = {
        {1.0f, 0.0f}, {0.5f, -6.0206f}, {0.1f, -20.0f}, {0.0f, Audio::kSilenceDb}, {-0.5f, Audio::kSilenceDb},
        {1e-6f, Audio::kSilenceDb}, {std::numeric_limits<float>::quiet_NaN(), Audio::kSilenceDb},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        const float db = Audio::LevelToDecibels(c.level);
        ASSERT_TRUE(std::isfinite(db));
        EXPECT_NEAR(db, c.db, 1e-3f);
    }
    EXPECT_NEAR(Audio::DecibelsToGain(Audio::LevelToDecibels(0.5f)), 0.5f, 1e-5f);
    // Exact equality on purpose: silence has to be a gain of zero, not a very small one.
    EXPECT_EQ(Audio::DecibelsToGain(Audio::kSilenceDb), 0.0f);
}

TEST(AudioLevels, MixerClampsAndRejectsBadParameters) {
    AudioMixer mixer;
    // Starts at a value other than the expected 0 dB, so the check shows that GetFloat wrote to
    // it.
    float db = 1;
    ASSERT_TRUE(mixer.GetFloat("OutMusic", db));
    EXPECT_EQ(db, 0.0f);
    // What 20 * log10(0) gives must read as silence, not break the mixer.
    EXPECT_TRUE(mixer.SetFloat("OutMusic", 20.0f * std::log10(0.0f)));
    mixer.GetFloat("OutMusic", db);
    EXPECT_EQ(db, Audio::kSilenceDb);
    EXPECT_EQ(mixer.GroupGain("OutMusic"), 0.0f);
    // -20 dB on the master is a gain of 0.1. OutSound is still at 0 dB, so its combined gain is
    // the master's alone.
    mixer.SetFloat("OutMaster", -20);
    EXPECT_NEAR(mixer.GroupGain("Somewhere"), 0.1f, 1e-6f);  // an unknown group goes to the master
    EXPECT_NEAR(mixer.GroupGain("OutSound"), 0.1f, 1e-6f);

    // Three calls are refused below, yet two log lines are expected in total.
    LogCapture cap;
    EXPECT_FALSE(mixer.SetFloat("OutVoices", -3));
    EXPECT_FALSE(mixer.SetFloat("OutSound", std::numeric_limits<float>::quiet_NaN()));
    EXPECT_FALSE(mixer.GetFloat("OutVoices", db));
    EXPECT_EQ(cap.Lines().size(), 2u);
    EXPECT_TRUE(cap.Contains("OutVoices"));
    // The refused NaN must leave the earlier level of 0 dB in place.
    mixer.GetFloat("OutSound", db);
    EXPECT_EQ(db, 0.0f);
}

// Logic over the silent backend: what plays, for how long, at which gain.
class AudioPlayTest : public ::testing::Test {
protected:
    // Both sources sit on one object, so deactivating or destroying that object affects them
    // together. The effects source keeps its default output group, which the gain table expects to
    // follow OutSound.
    AudioPlayTest()
        : audio(*engine.AddSystem(std::make_unique<AudioSystem>(MakeSilentAudioBackend()))),
          beep(audio.ClipFromBytes("beep", MakeWav(0.1f))) {
        SceneObject* obj = engine.scene().CreateObject("Sound", nullptr);
        effects = obj->AddComponent<AudioSource>();
        music = obj->AddComponent<AudioSource>();
        music->outputGroup = "OutMusic";
        music->loop = true;
        music->clip = beep;
    }
    void Frames(int n) { engine.Run(n, 1.0f / 60.0f); }
    // Gives the gain of the first voice found for the source. With no voice it returns -1, which
    // no real gain equals, so a missing voice cannot pass for a muted one.
    float GainOf(const AudioSource* s) const {
        for (const auto& v : audio.voices())
            if (v.source == s) return v.gain;
        return -1;
    }

    // Declaration order matters: members are initialised from top to bottom, and the audio
    // reference needs the engine while the clip needs the audio system.
    Engine engine;
    AudioSystem& audio;
    std::shared_ptr<AudioClip> beep;
    AudioSource* effects = nullptr;
    AudioSource* music = nullptr;
};

TEST_F(AudioPlayTest, ClipLengthComesFromTheFile) {
    ASSERT_TRUE(beep);
    EXPECT_NEAR(beep->length, 0.1f, 1e-3f);
    EXPECT_TRUE(audio.backend().silent());
}

TEST_F(AudioPlayTest, OneShotsOverlapAndEndWithTheirClip) {
    effects->PlayOneShot(beep);
    // Three frames are 0.05 s, half of the clip, so the first one-shot is still sounding when the
    // next two start.
    Frames(3);
    effects->PlayOneShot(beep, 0.5f);
    effects->PlayOneShot(beep);
    EXPECT_EQ(audio.VoiceCount(effects), 3);
    EXPECT_FALSE(effects->isPlaying());  // one-shots are not the source's own clip
    Frames(4);  // the first has run 7 frames (> 0.1 s)
    EXPECT_EQ(audio.VoiceCount(effects), 2);
    // The later two have now run 8 frames, about 0.133 s, and are past their end as well.
    Frames(4);
    EXPECT_EQ(audio.VoiceCount(effects), 0);
}

TEST_F(AudioPlayTest, MusicLoopsUntilStoppedAndStopEndsOneShotsToo) {
    music->Play();
    // Half a second, five times the clip's length, so the voice survives only by looping.
    Frames(30);
    EXPECT_TRUE(music->isPlaying());
    music->PlayOneShot(beep);
    EXPECT_EQ(audio.VoiceCount(music), 2);
    music->Stop();
    EXPECT_FALSE(music->isPlaying());
    EXPECT_EQ(audio.VoiceCount(music), 0);

    music->loop = false;
    music->Play();
    // Without looping, 8 frames (0.133 s) outlast the 0.1 s clip.
    Frames(8);
    EXPECT_FALSE(music->isPlaying());
}

// A voice's gain is master * group * source volume, and a one-shot also multiplies in its own
// scale. In the volume row the effect gets 0.5 * 0.5 = 0.25, while the music has no scale and
// stays at 0.5.
TEST_F(AudioPlayTest, VoiceGainCombinesMasterGroupVolumeAndScale) {
    struct Case { const char* name; float master, sound, musicDb, volume, scale, effectGain, musicGain; };
    const float half = Audio::LevelToDecibels(0.5f);
    const Case cases[] = {
        {"all at 0 dB", 0, 0, 0, 1, 1, 1, 1},
        {"master halves both", half, 0, 0, 1, 1, 0.5f, 0.5f},
        {"groups apart", 0, half, -20, 1, 1, 0.5f, 0.1f},
        {"master on top of a group", half, half, 0, 1, 1, 0.25f, 0.5f},
        {"source volume and one-shot scale", 0, 0, 0, 0.5f, 0.5f, 0.25f, 0.5f},
        {"silent master", Audio::kSilenceDb, 0, 0, 1, 1, 0, 0},
        {"silent effects only", 0, Audio::kSilenceDb, 0, 1, 1, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        effects->SetVolume(c.volume);
        music->SetVolume(c.volume);
        effects->PlayOneShot(beep, c.scale);
        music->Play();
        // Set the levels while playing: the voices must follow.
        audio.mixer().SetFloat("OutMaster", c.master);
        // Each row sets all three levels, so nothing carries over from the row before.
        audio.mixer().SetFloat("OutSound", c.sound);
        audio.mixer().SetFloat("OutMusic", c.musicDb);
        EXPECT_NEAR(GainOf(effects), c.effectGain, 1e-4f);
        EXPECT_NEAR(GainOf(music), c.musicGain, 1e-4f);
        // Ends this row's voices, as GainOf takes the first match and would otherwise read an old
        // one in the next row.
        effects->Stop();
        music->Stop();
    }
}

TEST_F(AudioPlayTest, MuteSilencesWithoutTouchingTheLevel) {
    audio.mixer().SetFloat("OutSound", Audio::LevelToDecibels(0.5f));
    for (AudioSource* s : {effects, music}) {
        s->SetVolume(0.8f);
        s->clip = beep;
        s->loop = true;
        s->Play();
        // About 0.4 for effects (0.8 volume on a halved group) and 0.8 for music. The assertion
        // that follows also rules out the -1 of a missing voice.
        const float before = GainOf(s);
        ASSERT_GT(before, 0.0f);
        s->SetMute(true);
        EXPECT_EQ(GainOf(s), 0.0f);
        EXPECT_TRUE(s->isPlaying());
        s->PlayOneShot(beep);  // starts silent while muted
        EXPECT_EQ(audio.VoiceCount(s), 2);
        // GainOf sees just the first voice, so the loop checks the source's own clip and the
        // one-shot alike.
        for (const auto& v : audio.voices()) {
            if (v.source == s) {
                EXPECT_EQ(v.gain, 0.0f);
            }
        }
        EXPECT_EQ(s->volume(), 0.8f);
        s->SetMute(false);
        EXPECT_NEAR(GainOf(s), before, 1e-6f);
    }
    // Muting acts on the source: the group level in the mixer must still read as it was set.
    float db = 0;
    audio.mixer().GetFloat("OutSound", db);
    EXPECT_NEAR(db, -6.0206f, 1e-3f);
}

// Starting a second streamed clip ends the first one, even though the two belong to different
// sources and output groups.
TEST_F(AudioPlayTest, OneMusicStreamAtATime) {
    auto song = audio.ClipFromBytes("song", MakeWav(0.5f), true);
    auto other = audio.ClipFromBytes("other", MakeWav(0.5f), true);
    ASSERT_TRUE(song && other);
    music->clip = song;
    music->Play();
    effects->clip = other;
    effects->Play();
    EXPECT_FALSE(music->isPlaying());
    EXPECT_TRUE(effects->isPlaying());
}

TEST_F(AudioPlayTest, DisablingOrDestroyingASourceStopsIt) {
    music->Play();
    effects->PlayOneShot(beep);
    // Ends the music too, because both sources are components of this object.
    effects->gameObject()->SetActive(false);
    EXPECT_TRUE(audio.voices().empty());
    effects->gameObject()->SetActive(true);
    effects->playOnAwake = true;
    effects->clip = beep;
    // With playOnAwake set, switching the component off and on again is enough to start its clip;
    // Play is not called.
    effects->SetEnabled(false);
    effects->SetEnabled(true);
    EXPECT_TRUE(effects->isPlaying());
    engine.scene().Destroy(effects->gameObject());
    Frames(1);
    EXPECT_TRUE(audio.voices().empty());
}

// Takes the bytes by value, so the caller's good file stays whole for the other cases.
std::vector<uint8_t> Truncated(std::vector<uint8_t> b, size_t n) {
    b.resize(n);
    return b;
}

// Packaged files can be anything; each bad one is refused with a line in the log, on the
// silent backend and on the device alike.
TEST(AudioClips, BadClipsLogAndLoadNothing) {
    const std::vector<uint8_t> wav = MakeWav(0.05f);
    std::vector<uint8_t> badFormat = wav;
    // The format tag is at byte 20, after the 12-byte RIFF head and the 8-byte fmt chunk head.
    badFormat[20] = 0x55;  // an unknown format tag
    struct Case { const char* name; std::vector<uint8_t> bytes; };
    // Cut at 12 bytes, the file ends right after WAVE. Cut at 30, it ends 10 bytes into the
    // 16-byte fmt body.
    const std::vector<Case> cases = {
        {"empty", {}},
        {"text", {'h', 'e', 'l', 'l', 'o'}},
        {"header only", Truncated(wav, 12)},
        {"cut inside fmt", Truncated(wav, 30)},
        {"unknown format", badFormat},
        {"ogg signature only", {'O', 'g', 'g', 'S', 0, 2, 0, 0}},
    };
    // A null backend makes the AudioSystem use the device path, so the same table runs over both
    // backends.
    for (const bool silent : {true, false}) {
        Engine engine;
        auto& audio = *engine.AddSystem(std::make_unique<AudioSystem>(silent ? MakeSilentAudioBackend() : nullptr));
        SCOPED_TRACE(audio.backend().name());
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            // Streamed clips given as bytes are refused here at once, unlike a streamed file,
            // which is read at its first play.
            for (const bool streamed : {false, true}) {
                // A new capture for each attempt makes the count of one line apply to that attempt
                // alone.
                LogCapture cap;
                EXPECT_EQ(audio.ClipFromBytes(c.name, c.bytes, streamed), nullptr);
                EXPECT_EQ(cap.Lines().size(), 1u);
                EXPECT_TRUE(cap.Contains(std::string("cannot read sound ") + c.name));
            }
        }
        LogCapture cap;
        auto* source = engine.scene().CreateObject("S", nullptr)->AddComponent<AudioSource>();
        // Playing a null clip, playing a source with no clip and loading a missing file account
        // for the three lines counted below.
        source->PlayOneShot(nullptr);
        source->Play();
        EXPECT_EQ(audio.LoadClip("Sounds/no_such_sound"), nullptr);
        EXPECT_TRUE(cap.Contains("no sound file Sounds/no_such_sound"));
        EXPECT_EQ(cap.Lines().size(), 3u);
        EXPECT_TRUE(audio.voices().empty());
        engine.Step(0.016f);
    }
}

// Music is read when it first plays, not when it is loaded: a file changed in between plays as
// it is then; a damaged one gives no voice and one log line, however often it is played.
TEST(AudioClips, StreamedClipIsReadAtItsFirstPlay) {
    const test::ScratchDir scratch("vantor-audio-stream");
    std::filesystem::create_directories(scratch.path() / "Sounds");
    // The temporary stream closes at the end of the statement, so the bytes are on disk before the
    // next read. Opening it again replaces the old contents.
    const auto write = [&](const char* name, const std::vector<uint8_t>& bytes) {
        std::ofstream(scratch.path() / "Sounds" / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    };
    write("song.wav", MakeWav(0.1f));
    write("broken.wav", MakeWav(0.1f));
    Paths::SetAssetsFolder(scratch.path().string());
    {
        Engine engine;
        auto& audio = *engine.AddSystem(std::make_unique<AudioSystem>(MakeSilentAudioBackend()));
        const auto song = audio.LoadClip("Sounds/song", true);
        // The file is still a good WAV at this point, so loading succeeds; the damage comes before
        // the first play.
        const auto broken = audio.LoadClip("Sounds/broken", true);
        ASSERT_TRUE(song && broken);
        write("song.wav", MakeWav(0.5f));
        write("broken.wav", {'n', 'o', 't', ' ', 'a', ' ', 's', 'o', 'u', 'n', 'd'});

        LogCapture cap;
        EXPECT_NE(audio.Play(nullptr, song, false, 1.0f), 0u);
        // The length is that of the rewritten file, not the 0.1 s of the one present at loading.
        EXPECT_NEAR(song->length, 0.5f, 0.01f);
        EXPECT_EQ(audio.Play(nullptr, broken, false, 1.0f), 0u);
        // Play returns 0 when it starts no voice. The second failure adds no log line.
        EXPECT_EQ(audio.Play(nullptr, broken, false, 1.0f), 0u);
        EXPECT_EQ(cap.Lines().size(), 1u);
        EXPECT_TRUE(cap.Contains("cannot read sound Sounds/broken"));
        EXPECT_EQ(audio.voices().size(), 1u);
    }
    // Stops later tests from looking in this test's scratch folder.
    Paths::SetAssetsFolder("");
}

TEST(AudioClips, ProbeReadsLengthsFromHeaders) {
    const std::vector<uint8_t> wav = MakeWav(0.2f, 8000);
    // A data chunk cut short plays what is there.
    const auto cut = ProbeSound(wav.data(), 44 + 800);
    ASSERT_TRUE(cut);
    EXPECT_NEAR(cut->length, 0.05f, 1e-4f);

    // An OGG stream: identification page, then a last page whose granule is 44100 samples.
    std::vector<uint8_t> ogg = {'O', 'g', 'g', 'S', 0, 2};
    // Zeroes fill the page header up to byte 26, where the segment count goes.
    ogg.resize(26, 0);
    ogg.push_back(1);   // one segment
    ogg.push_back(30);  // of 30 bytes
    // These 12 bytes, the 4 of the sample rate and 14 zeroes make up the 30 announced above. The
    // final 2 is the channel count checked below.
    const uint8_t id[] = {1, 'v', 'o', 'r', 'b', 'i', 's', 0, 0, 0, 0, 2};
    ogg.insert(ogg.end(), id, id + sizeof id);
    Put32(ogg, 22050);
    ogg.resize(ogg.size() + 14, 0);
    const size_t last = ogg.size();
    ogg.insert(ogg.end(), {'O', 'g', 'g', 'S', 0, 4});
    ogg.resize(last + 27, 0);
    // The granule position starts at byte 6 of the page, lowest byte first: 0xAC44 = 44100
    // samples, and at 22050 Hz that is 2 s.
    ogg[last + 6] = 0x44;
    ogg[last + 7] = 0xAC;  // 44100
    const auto info = ProbeSound(ogg.data(), ogg.size());
    ASSERT_TRUE(info);
    EXPECT_EQ(info->format, SoundFormat::OggVorbis);
    EXPECT_EQ(info->channels, 2);
    EXPECT_NEAR(info->length, 2.0f, 1e-5f);
}

// The device path as the tests run it (SDL's dummy driver): clips decode and play.
TEST(AudioDevice, DecodesAndPlaysOnTheDummyDriver) {
    const test::ScratchDir scratch("vantor-audio");
    const auto& dir = scratch.path();
    std::filesystem::create_directories(dir / "Sounds");
    const auto wav = MakeWav(0.25f);
    std::ofstream(dir / "Sounds" / "beep.wav", std::ios::binary).write(reinterpret_cast<const char*>(wav.data()),
                                                                          static_cast<std::streamsize>(wav.size()));
    Paths::SetAssetsFolder(dir.string());
    {
        Engine engine;
        auto& audio = *engine.AddSystem(std::make_unique<AudioSystem>());
        EXPECT_EQ(audio.backend().name(), "sdl:dummy");
        auto clip = audio.LoadClip("Sounds/beep");
        ASSERT_TRUE(clip);
        EXPECT_NEAR(clip->length, 0.25f, 0.01f);
        // The same file opened as a stream, so a looping stream and two decoded one-shots play
        // side by side and give three voices.
        auto song = audio.LoadClip("Sounds/beep", true);
        ASSERT_TRUE(song);

        auto* source = engine.scene().CreateObject("S", nullptr)->AddComponent<AudioSource>();
        source->clip = song;
        source->loop = true;
        source->Play();
        source->PlayOneShot(clip);
        source->PlayOneShot(clip, 0.3f);
        EXPECT_TRUE(source->isPlaying());
        EXPECT_EQ(audio.VoiceCount(source), 3);
        source->SetMute(true);
        engine.Step(0.016f);
        EXPECT_TRUE(source->isPlaying());
        source->Stop();
        EXPECT_EQ(audio.VoiceCount(source), 0);
    }
    Paths::SetAssetsFolder("");
}

TEST(AudioDevice, EveryPackagedSoundLoads) {
    Engine engine;
    auto& audio = *engine.AddSystem(std::make_unique<AudioSystem>());
    const auto files = Resources::ListFolder("Sounds", {".wav", ".ogg"});
    // An empty list would let the loop below pass without checking a sound.
    EXPECT_FALSE(files.empty());
    for (const std::string& file : files) {
        // Keeps the extension, whereas the other tests call LoadClip without one; both forms must
        // resolve.
        const std::string path = "Sounds/" + std::filesystem::path(file).filename().string();
        SCOPED_TRACE(path);
        const auto clip = audio.LoadClip(path);
        ASSERT_TRUE(clip);
        EXPECT_GT(clip->length, 0.0f);
    }
}

TEST(AudioDevice, FallsBackToTheDummyDriverWhenTheDefaultFails) {
    const char* saved = std::getenv("SDL_AUDIODRIVER");
    // Copied at once, as changing the variable may invalidate the text that getenv points to.
    const std::string restore = saved ? saved : "";
    ::setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    {
        // Must exist before the AudioSystem, so that lines logged during its construction are
        // caught.
        LogCapture cap;
        AudioSystem audio;
        EXPECT_EQ(audio.backend().name(), "sdl:dummy");
        // One line says the game has no sound.
        EXPECT_TRUE(cap.Contains("no sound device"));
        EXPECT_TRUE(cap.Contains("playing silently through the dummy driver"));
        EXPECT_EQ(cap.Lines().size(), 1u);
    }
    // An unset variable is removed again instead of being left as an empty one.
    if (saved) ::setenv("SDL_AUDIODRIVER", restore.c_str(), 1);
    else ::unsetenv("SDL_AUDIODRIVER");
}

// With no AudioSystem in the engine, a source must accept these calls and report that it is not
// playing.
TEST(AudioWithoutSystem, SourcesDoNothing) {
    Engine engine;
    auto* source = engine.scene().CreateObject("S", nullptr)->AddComponent<AudioSource>();
    source->PlayOneShot(std::make_shared<AudioClip>());
    source->Play();
    source->SetMute(true);
    EXPECT_FALSE(source->isPlaying());
}

}  // namespace
}  // namespace vantor
