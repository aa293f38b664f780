/*
 * Plays the game's clips and keeps volume and mute the same in the settings store, the mixer and
 * the audio sources. At start SoundCS reads the stored values and applies them, with
 * ReadStoredVolume repairing bad volumes on the way. Afterwards each SliderVolumenCS changes one
 * output: volume goes straight to the mixer and the store, while mute goes through the SoundCS
 * instance to its source. The instance registers in Awake, so that controls initialised in Start
 * can find it.
 */
#include "shell/SoundCS.h"

#include <algorithm>
#include <cmath>

#include "core/Log.h"
#include "core/SettingsKeys.h"
#include "core/SettingsStore.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SingleInstance.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

namespace vantor {

SoundCS* SoundCS::instance = nullptr;

const char* OutPutName(OutPut o) {
    switch (o) {
        case OutPut::OutSound: return "OutSound";
        case OutPut::OutMusic: return "OutMusic";
        case OutPut::OutMaster: return "OutMaster";
    }
    return "OutMaster";
}

float ReadStoredVolume(const std::string& key, bool& rewritten) {
    SettingsStore& store = Settings();
    rewritten = false;
    float v = store.GetFloat(key, 1.0f);
    // This test comes before the range test because a NaN fails both range comparisons and would
    // pass through uncorrected. A missing key is written as 1 too, so reading a volume creates its
    // setting.
    if (!store.HasKey(key) || !std::isfinite(v)) {
        v = 1.0f;
        rewritten = true;
    } else if (v < 0.0f || v > 1.0f) {
        Log::Warning("Volume " + key + " = " + std::to_string(v) + " is outside 0..1; clamped");
        // A stored 1.7 becomes 1 and a stored -0.2 becomes 0, and the corrected value is saved
        // below, so the warning does not come back at the next read.
        v = std::clamp(v, 0.0f, 1.0f);
        rewritten = true;
    }
    if (rewritten) store.SetFloat(key, v);
    return v;
}

// ---- SoundCS ----

void SoundCS::Singleton() { RegisterInstance(instance, *this, InstanceRule::FirstWinsObjectGoes); }

void SoundCS::Awake() { Singleton(); }

void SoundCS::OnDestroy() { ReleaseInstance(instance, *this); }

void SoundCS::Start() {
    // A duplicate that lost the registration must not apply settings, since its own object is
    // going away.
    if (instance != this) return;
    SettingsStore& store = Settings();
    // Only a stored 1 means muted; a missing key or another number leaves the output audible.
    SetIsMuteSound(store.GetInt(keys::MuteKey(keys::prefOutSound), 0) == 1);
    SetIsMuteMusic(store.GetInt(keys::MuteKey(keys::prefOutMusic), 0) == 1);
    LoadVolumen(std::string(keys::prefOutSound));
    LoadVolumen(std::string(keys::prefOutMusic));
    // A master volume the player set applies from the start, not only once the settings
    // screen is opened; none is written here when there is none.
    const std::string master(keys::prefOutMaster);
    if (store.HasKey(master)) LoadVolumen(master);
}

AudioMixer* SoundCS::Mixer() const {
    // A mixer assigned by hand takes precedence. Otherwise the running audio system is asked at
    // each call, and the result is null when there is none, in which case SetVolumen does nothing.
    if (audioMixer) return audioMixer;
    AudioSystem* audio = AudioSystem::Current();
    return audio ? &audio->mixer() : nullptr;
}

void SoundCS::SetIsMuteSound(bool mute) {
    // The flag is kept even when no source is assigned, so IsMuteSound still reports the chosen
    // state.
    isMuteSound = mute;
    if (audioSourceSounds) audioSourceSounds->SetMute(mute);
}

void SoundCS::SetIsMuteMusic(bool mute) {
    isMuteMusic = mute;
    if (audioSourceMusic) audioSourceMusic->SetMute(mute);
}

void SoundCS::LoadVolumen(const std::string& output) {
    bool rewritten = false;
    const float v = ReadStoredVolume(output, rewritten);
    SetVolumen(v, output);
}

void SoundCS::SetVolumen(float rawVolumen, const std::string& output) {
    // A level of 0.5 comes out at about -6 dB and a level of 1 at 0 dB. The value is not clamped
    // here; LoadVolumen passes one already held to 0..1.
    if (AudioMixer* m = Mixer()) m->SetFloat(output, Audio::LevelToDecibels(rawVolumen));
}

std::shared_ptr<AudioClip> SoundCS::GetSound(Sound sound) {
    // The first entry with the name wins, so a later duplicate is not reached. A matching entry
    // without a clip returns null without the log line.
    for (const Clip& c : clips)
        if (c.nameAudioClip == sound) return c.audioClip;
    Log::Info("No hay sonido");
    return nullptr;
}

void SoundCS::PlayOneTime(Sound sound) { PlayOneTime(sound, 1.0f); }

void SoundCS::PlayOneTime(Sound sound, float Volumen) {
    std::shared_ptr<AudioClip> clip = GetSound(sound);
    if (clip && audioSourceSounds) audioSourceSounds->PlayOneShot(clip, Volumen);
}

void SoundCS::PlayEntry(size_t index) {
    // Entries are picked by position, not by name, so reordering clips changes what the methods
    // below play. The bounds test lets a short list log and stay silent instead of reading past
    // its end.
    if (index >= clips.size() || !clips[index].audioClip) {
        Log::Info("No hay sonido");
        return;
    }
    if (audioSourceSounds) audioSourceSounds->PlayOneShot(clips[index].audioClip);
}

void SoundCS::PlaySoundTap() { PlayEntry(0); }
void SoundCS::PlaySoundColision() { PlayEntry(1); }
void SoundCS::PlaySoundMonedas() { PlayEntry(5); }
void SoundCS::PlaySoundOpeningGIF() { PlayEntry(6); }
void SoundCS::PlaySoundSelectSkin() { PlayEntry(7); }

void SoundCS::StopSound() {
    if (audioSourceSounds) audioSourceSounds->Stop();
}
void SoundCS::PlayMusic() {
    if (audioSourceMusic) audioSourceMusic->Play();
}
void SoundCS::StopMusic() {
    if (audioSourceMusic) audioSourceMusic->Stop();
}

void SoundCS::PauseAll() {
    for (AudioSource* s : {audioSourceSounds.Get(), audioSourceMusic.Get()})
        if (s) s->Pause();
}

void SoundCS::ResumeAll() {
    // UnPause continues from the held position, where Play would begin the clip again.
    for (AudioSource* s : {audioSourceSounds.Get(), audioSourceMusic.Get()})
        if (s) s->UnPause();
}

// ---- SliderVolumenCS ----

void SliderVolumenCS::InitSlider() {
    // The slider is taken from this component's own object and replaces one assigned earlier. The
    // mixer must be found before LoadVolumen runs below, because SetVolumen returns at once
    // without it.
    slider = gameObject()->GetComponent<Slider>();
    if (SoundCS* sound = SoundCS::Instance()) {
        mixer = sound->audioMixer;
        if (!mixer)
            if (AudioSystem* audio = AudioSystem::Current()) mixer = &audio->mixer();
        if (muteBtn) {
            Ref<SliderVolumenCS> self(this);
            muteBtn->onClick.AddListener([self] {
                if (self) self->SetMute();
            });
        }
        if (slider) {
            Ref<SliderVolumenCS> self(this);
            slider->onValueChanged.AddListener([self](float v) {
                if (self) self->SetVolumen(v);
            });
        }
        LoadVolumen();
    } else if (slider) {
        slider->SetInteractable(false);
    }
    LoadMutePref();
}

void SliderVolumenCS::LoadVolumen() {
    const std::string key = OutPutName(outPut);
    bool rewritten = false;
    const float v = ReadStoredVolume(key, rewritten);
    SetVolumen(v);
    // The handle is moved without notifying; otherwise the listener would call SetVolumen and save
    // the same value a second time.
    if (slider) slider->SetValueWithoutNotify(v);
}

void SliderVolumenCS::SetVolumen(float sliderValue) {
    // Without a mixer nothing is saved either, so the stored volume keeps its earlier value.
    if (!mixer) return;
    // A value that is not finite counts as full volume, the same rule ReadStoredVolume uses, and
    // the clamped result is what gets both applied and saved.
    const float v = std::isfinite(sliderValue) ? std::clamp(sliderValue, 0.0f, 1.0f) : 1.0f;
    mixer->SetFloat(OutPutName(outPut), Audio::LevelToDecibels(v));
    SaveVolumen(v);
}

void SliderVolumenCS::SaveVolumen(float volumen) {
    Settings().SetFloat(OutPutName(outPut), volumen);
    Settings().Flush();
}

void SliderVolumenCS::SetMute() {
    SoundCS* sound = SoundCS::Instance();
    switch (outPut) {
        case OutPut::OutSound:
            isMute = !isMute;
            if (sound) sound->SetIsMuteSound(isMute);
            break;
        case OutPut::OutMusic:
            isMute = !isMute;
            if (sound) sound->SetIsMuteMusic(isMute);
            break;
        // The master output has no mute of its own, so isMute stays as it was and the save below
        // writes it back unchanged.
        case OutPut::OutMaster: break;
    }
    SaveMutePref(isMute);
}

void SliderVolumenCS::LoadMutePref() {
    const int m = Settings().GetInt(keys::MuteKey(OutPutName(outPut)), 0);
    // This brings only the control in line with the stored switch. The audio sources are muted
    // separately, by SoundCS::Start.
    isMute = m == 1;
    SetColor(m != 1);
    if (slider) slider->SetInteractable(!isMute);
}

void SliderVolumenCS::SaveMutePref(bool mute) {
    Settings().SetInt(keys::MuteKey(OutPutName(outPut)), mute ? 1 : 0);
    SetColor(!mute);
    // A muted output locks its slider, so its volume cannot be dragged until the sound is switched
    // back on.
    if (slider) slider->SetInteractable(!mute);
}

void SliderVolumenCS::SetColor(bool enable) {
    if (glowImage) glowImage->gameObject()->SetActive(enable);
    for (const Ref<Image>& image : images)
        if (image) image->color = Color(enable ? colorEnable : colorDisable);
}

}  // namespace vantor
