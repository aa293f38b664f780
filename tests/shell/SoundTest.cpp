// The sound service and its volume controls: stored volumes and mute switches applied to the
// mixer and the sources, what each named effect plays, and the controls on the settings screen.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/Log.h"
#include "core/SettingsStore.h"
#include "engine/Engine.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/platform/MemorySettingsStore.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiFactory.h"
#include "shell/SoundCS.h"
#include "support/SilentWav.h"

namespace vantor {
namespace {

// Runs the sound service against a silent audio backend and an in-memory settings store, so tests
// can read back what it stored, what the mixer holds and which voices sound. A test assembles the
// service, runs one frame so that it starts up, then acts on it and checks the store, the mixer
// and the voices. The derived fixture adds a settings-screen control wired to the same store and
// mixer. One service may live at a time, so a test that starts another engine first destroys the
// old service or gives each engine its own scope.
class Sound : public ::testing::Test {
protected:
    Sound() {
        Log::SetQuiet(true);
        SetSettings(&store);
        audio = engine.AddSystem(std::make_unique<AudioSystem>(MakeSilentAudioBackend()));
    }
    // This body runs before the members are destroyed, so the global settings pointer is cleared
    // while the store still exists.
    ~Sound() override {
        SetSettings(nullptr);
        Log::SetQuiet(false);
    }
    // The sound service as the game assembles it, with one named clip per effect.
    SoundCS* MakeService() {
        SceneObject* obj = engine.scene().CreateObject("Sound");
        auto* sound = obj->AddComponent<SoundCS>();
        sound->audioSourceMusic = obj->AddComponent<AudioSource>();
        sound->audioSourceMusic->outputGroup = "OutMusic";
        sound->audioSourceMusic->loop = true;
        sound->audioSourceMusic->clip = audio->ClipFromBytes("music", testing::SilentWav(2));
        sound->audioSourceSounds = obj->AddComponent<AudioSource>();
        // The order matters: entry i is paired with enum value i + 1, so "tap" is 1, "victoria" is
        // 4 and "select" is 8. Moving a name would give it another effect's value.
        const char* names[] = {"tap", "colision", "explosion", "victoria", "derrota", "monedas", "opening", "select"};
        for (int i = 0; i < 8; ++i)
            sound->clips.push_back({names[i], static_cast<SoundCS::Sound>(i + 1), audio->ClipFromBytes(names[i], testing::SilentWav(0.5f))});
        return sound;
    }
    float Db(const char* output) {
        // No test expects 99, so a lookup that writes nothing fails the comparison instead of
        // passing by chance.
        float db = 99;
        audio->mixer().GetFloat(output, db);
        return db;
    }
    // Names come in voice order with duplicates kept, so comparisons check both the order and the
    // number of plays.
    std::vector<std::string> Playing() {
        std::vector<std::string> out;
        for (const auto& v : audio->voices()) out.push_back(v.clip->name);
        return out;
    }
    void Frame(float dt = 1.0f / 60) { engine.Step(dt); }

    // Declared before the engine, so it is destroyed after it.
    MemorySettingsStore store;
    Engine engine;
    // Not owned: the engine took the system over from the unique_ptr.
    AudioSystem* audio = nullptr;
};

TEST_F(Sound, FirstRunStoresFullVolumesAndMutesNothing) {
    SoundCS* sound = MakeService();
    Frame();
    EXPECT_EQ(store.GetFloat("OutSound"), 1.0f);
    EXPECT_EQ(store.GetFloat("OutMusic"), 1.0f);
    // The service alone creates no master key; a master slider does, as a later test checks.
    EXPECT_FALSE(store.HasKey("OutMaster"));
    EXPECT_EQ(Db("OutSound"), 0.0f);
    EXPECT_EQ(Db("OutMusic"), 0.0f);
    EXPECT_FALSE(sound->IsMuteSound());
    EXPECT_FALSE(sound->audioSourceMusic->mute());
}

TEST_F(Sound, StoredVolumesReachTheMixerClampedWithZeroAsSilence) {
    struct Case {
        float stored;
        float db;
        float storedAfter;
    };
    // Decibels are 20 * log10(volume): 0.5 gives -6.0206 and 0.1 gives -20. Values outside 0 to 1
    // are clamped and the result is written back, so 1.7 is stored as 1 and -3 as 0. NaN becomes
    // full volume, not silence.
    const Case cases[] = {
        {0.5f, -6.0206f, 0.5f}, {0.1f, -20.0f, 0.1f}, {0.0f, Audio::kSilenceDb, 0.0f},
        {1.7f, 0.0f, 1.0f},     {-3.0f, Audio::kSilenceDb, 0.0f},
        {std::numeric_limits<float>::quiet_NaN(), 0.0f, 1.0f},
    };
    for (const Case& c : cases) {
        // Each case gets its own engine, gone by the end of the pass; a service still alive would
        // make the next one remove itself as a duplicate.
        Engine fresh;
        AudioSystem* a = fresh.AddSystem(std::make_unique<AudioSystem>(MakeSilentAudioBackend()));
        // The store is shared by all passes, so the previous case's keys must go first.
        store.DeleteAll();
        for (const char* key : {"OutSound", "OutMusic", "OutMaster"}) store.SetFloat(key, c.stored);
        fresh.scene().CreateObject("Sound")->AddComponent<SoundCS>();
        fresh.Step(1.0f / 60);
        for (const char* key : {"OutSound", "OutMusic", "OutMaster"}) {
            float db = 99;
            a->mixer().GetFloat(key, db);
            EXPECT_NEAR(db, c.db, 1e-3f) << key << " " << c.stored;
            EXPECT_EQ(store.GetFloat(key), c.storedAfter) << key << " " << c.stored;
        }
    }
}

TEST_F(Sound, EachNamedEffectPlaysItsEntryAndTheExplosionIsSilent) {
    SoundCS* sound = MakeService();
    Frame();
    struct Case {
        void (SoundCS::*play)();
        const char* clip;
    };
    const Case cases[] = {
        {&SoundCS::PlaySoundTap, "tap"},          {&SoundCS::PlaySoundColision, "colision"},
        {&SoundCS::PlaySoundMonedas, "monedas"},  {&SoundCS::PlaySoundOpeningGIF, "opening"},
        {&SoundCS::PlaySoundSelectSkin, "select"}, {&SoundCS::PlaySoundExplosion, nullptr},
    };
    // A null clip means no voice may start: the explosion has an entry in the list, yet its method
    // plays nothing.
    for (const Case& c : cases) {
        // Clears the previous case's voice, so the list shows only what this call started.
        sound->StopSound();
        (sound->*c.play)();
        EXPECT_EQ(Playing(), c.clip ? std::vector<std::string>{c.clip} : std::vector<std::string>{});
    }
    sound->StopSound();
    sound->PlayOneTime(SoundCS::Sound::Victoria1);
    sound->PlayOneTime(SoundCS::Sound::Victoria1, 0.5f);  // overlapping plays
    EXPECT_EQ(Playing(), (std::vector<std::string>{"victoria", "victoria"}));
    EXPECT_NEAR(audio->voices()[1].gain, 0.5f, 1e-6f);

    // Drops "select", the last entry, so both ways of asking for it find no clip: a message is
    // logged and no voice starts.
    sound->clips.pop_back();
    LogCapture log;
    sound->StopSound();
    sound->PlayOneTime(SoundCS::Sound::SelectSkin);
    sound->PlaySoundSelectSkin();
    EXPECT_TRUE(Playing().empty());
    EXPECT_TRUE(log.Contains("No hay sonido"));
}

TEST_F(Sound, MutingAndPausingHoldTheSourcesWithoutTouchingTheVolumes) {
    SoundCS* sound = MakeService();
    Frame();
    sound->PlayMusic();
    sound->PlaySoundTap();
    sound->SetIsMuteMusic(true);
    // Voice 0 is the music because it started first. Muting acts on the voice's gain, while the
    // mixer output stays at 0 dB.
    EXPECT_EQ(audio->voices()[0].gain, 0.0f);
    EXPECT_EQ(Db("OutMusic"), 0.0f);
    sound->SetIsMuteMusic(false);
    EXPECT_EQ(audio->voices()[0].gain, 1.0f);
    // Paused voices outlast their clips and go on when resumed.
    sound->PauseAll();
    // 60 frames are one second, twice the length of the tap's clip.
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_EQ(Playing(), (std::vector<std::string>{"music", "tap"}));
    sound->ResumeAll();
    // 40 frames are about 0.67 s, enough for the tap's 0.5 s to run out, while the looping music
    // goes on.
    for (int i = 0; i < 40; ++i) Frame();
    EXPECT_EQ(Playing(), (std::vector<std::string>{"music"}));
}

TEST_F(Sound, ASecondServiceDestroysItself) {
    SoundCS* first = MakeService();
    SceneObject* second = engine.scene().CreateObject("Sound 2");
    second->AddComponent<SoundCS>();
    Frame();
    EXPECT_EQ(SoundCS::Instance(), first);
    // The duplicate takes its whole object with it, not just the component.
    EXPECT_FALSE(engine.scene().Find("Sound 2"));
}

class VolumeControls : public Sound {
protected:
    struct Control {
        SliderVolumenCS* volume;
        Slider* slider;
        Button* mute;
        Image* tinted;
    };
    // The control's fields are filled in after it is added, so call this before the frame that
    // starts it. Without a mute button, muteBtn stays null.
    Control Make(OutPut output, bool withMute = true) {
        SceneObject* canvas = Ui::CreateCanvas(engine.scene(), "Settings")->gameObject();
        Slider* slider = Ui::CreateSlider(canvas, OutPutName(output), {600, 60});
        Button* mute = withMute ? Ui::CreateButton(canvas, "Mute", "", {90, 90}) : nullptr;
        auto* volume = slider->gameObject()->AddComponent<SliderVolumenCS>(output);
        volume->muteBtn = mute;
        volume->glowImage = Ui::CreateImage(canvas, "Glow", {100, 100});
        Image* tinted = Ui::CreateImage(canvas, "Icon", {60, 60});
        volume->images = {tinted};
        return {volume, slider, mute, tinted};
    }
};

TEST_F(VolumeControls, ASliderStoresItsValueAndSetsDecibels) {
    MakeService();
    Control c = Make(OutPut::OutSound);
    Frame();
    EXPECT_EQ(c.slider->value(), 1.0f);
    c.slider->SetValue(0.5f);
    EXPECT_NEAR(Db("OutSound"), -6.0206f, 1e-3f);
    EXPECT_EQ(store.GetFloat("OutSound"), 0.5f);  // the slider value, not the decibels
    c.slider->SetValue(0.0f);
    EXPECT_EQ(Db("OutSound"), Audio::kSilenceDb);
    // The silence level counts as a gain of exactly zero, not merely a very small one.
    EXPECT_EQ(audio->mixer().GroupGain("OutSound"), 0.0f);
}

TEST_F(VolumeControls, MutedEffectsStayMutedAfterARestart) {
    MakeService();
    Control c = Make(OutPut::OutSound);
    Frame();
    c.mute->Press();
    EXPECT_EQ(store.GetInt("MuteOutSound"), 1);
    EXPECT_TRUE(SoundCS::Instance()->audioSourceSounds->mute());

    // The next start: a new scene over the same store.
    engine.scene().DestroyImmediate(SoundCS::Instance()->gameObject());
    // With the old service destroyed, the new one is not taken for a duplicate. The settings still
    // point at the same store, which is how the mute flag carries over.
    Engine next;
    next.AddSystem(std::make_unique<AudioSystem>(MakeSilentAudioBackend()));
    auto* sound = next.scene().CreateObject("Sound")->AddComponent<SoundCS>();
    sound->audioSourceSounds = sound->gameObject()->AddComponent<AudioSource>();
    SceneObject* canvas = Ui::CreateCanvas(next.scene(), "Settings")->gameObject();
    Slider* slider = Ui::CreateSlider(canvas, "Effects", {600, 60});
    auto* volume = slider->gameObject()->AddComponent<SliderVolumenCS>(OutPut::OutSound);
    volume->glowImage = Ui::CreateImage(canvas, "Glow", {100, 100});
    Image* icon = Ui::CreateImage(canvas, "Icon", {60, 60});
    volume->images = {icon};
    next.Step(1.0f / 60);
    EXPECT_TRUE(sound->IsMuteSound());
    EXPECT_TRUE(sound->audioSourceSounds->mute());
    // A muted control shows it in three ways: the slider is locked, the glow is hidden and the
    // icon takes the disabled colour.
    EXPECT_FALSE(slider->interactable());
    EXPECT_FALSE(volume->glowImage->gameObject()->activeSelf());
    EXPECT_EQ(Color32(icon->color), volume->colorDisable);
}

TEST_F(VolumeControls, TheMasterMuteNeverMutesAndAControlWithoutTheServiceChangesNothing) {
    {
        MakeService();
        Control master = Make(OutPut::OutMaster);
        Frame();
        EXPECT_EQ(store.GetFloat("OutMaster"), 1.0f);
        // Pressing mute on the master leaves its flag off, and neither effects nor music are muted
        // through it.
        master.volume->SetMute();
        EXPECT_FALSE(master.volume->isMute);
        EXPECT_EQ(store.GetInt("MuteOutMaster"), 0);
        EXPECT_FALSE(SoundCS::Instance()->IsMuteSound());
        EXPECT_FALSE(SoundCS::Instance()->IsMuteMusic());
        engine.scene().DestroyImmediate(SoundCS::Instance()->gameObject());
    }
    Engine bare;
    bare.AddSystem(std::make_unique<AudioSystem>(MakeSilentAudioBackend()));
    // Emptied so that an OutMusic key found at the end could only have come from this slider.
    store.DeleteAll();
    SceneObject* canvas = Ui::CreateCanvas(bare.scene(), "Settings")->gameObject();
    Slider* slider = Ui::CreateSlider(canvas, "Music", {600, 60});
    slider->gameObject()->AddComponent<SliderVolumenCS>(OutPut::OutMusic);
    bare.Step(1.0f / 60);
    EXPECT_TRUE(slider->interactable());  // the stored mute state: not muted
    // With no service present, moving the slider must not write the volume to the store.
    slider->SetValue(0.3f);
    EXPECT_FALSE(store.HasKey("OutMusic"));
}

}  // namespace
}  // namespace vantor
