// The game's sound service: one source for effects, one for music, the mixer whose exposed
// volumes ("OutSound", "OutMusic", "OutMaster", in decibels) the settings control, and the
// effect clips gameplay asks for by name. Volumes and mute switches are stored settings; a volume
// of 0 is silence. SliderVolumenCS is the settings control of one output.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/Color.h"
#include "core/LevelSeams.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace vantor {

class AudioMixer;
class Button;
class Image;
class Slider;

enum class OutPut { OutSound = 0, OutMusic = 1, OutMaster = 2 };
// The member name: the mixer parameter, the volume's settings key, the mute key's suffix.
const char* OutPutName(OutPut o);

class SoundCS : public Component, public LevelSound {
    VANTOR_COMPONENT(SoundCS)
public:
    using Sound = GameSound;
    struct Clip {
        std::string nombreAudio;
        Sound nameAudioClip = Sound::isVoid;
        std::shared_ptr<AudioClip> audioClip;
    };

    static SoundCS* instance;
    static SoundCS* Instance() { return instance; }

    Ref<AudioSource> audioSourceSounds;
    Ref<AudioSource> audioSourceMusic;
    // The mixer; the running audio system's when left empty.
    AudioMixer* audioMixer = nullptr;
    // In the order of Sound from Tap1: entry 0 the tap, 1 the collision, 2 the explosion,
    // 3 victory, 4 defeat, 5 coins, 6 the gift opening, 7 a selection.
    std::vector<Clip> clips;

    bool IsMuteSound() const { return isMuteSound; }
    void SetIsMuteSound(bool mute);
    bool IsMuteMusic() const { return isMuteMusic; }
    void SetIsMuteMusic(bool mute);

    // The first one registers; a second one destroys its object.
    void Singleton();

    void PlayOneTime(Sound sound) override;
    void PlayOneTime(Sound sound, float Volumen);
    // The clip authored under `sound`, or null (logged).
    std::shared_ptr<AudioClip> GetSound(Sound sound);
    void PlaySoundTap() override;
    void PlaySoundColision() override;
    void PlaySoundExplosion() override {}  // the blast is heard through the collision
    void PlaySoundOpeningGIF();
    void PlaySoundSelectSkin();
    void PlaySoundMonedas();
    void StopSound();
    void PlayMusic() override;
    void StopMusic() override;
    // Holds both sources where they are (a video playing over the game, the window losing focus).
    void PauseAll();
    void ResumeAll();

    // The stored volume of an output (1.0, stored, when there is none; clamped to 0..1) applied
    // to the mixer.
    void LoadVolumen(const std::string& output);
    // Sets the mixer parameter to 20 log10(rawVolumen) dB; 0 is silence.
    void SetVolumen(float rawVolumen, const std::string& output);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void PlayEntry(size_t index);
    AudioMixer* Mixer() const;
    bool isMuteSound = false;
    bool isMuteMusic = false;
};

// A stored volume in 0..1 (clamped; a value that is not a number reads as 1).
float ReadStoredVolume(const std::string& key, bool& rewritten);

// The settings control of one output: a volume slider with a mute button beside it.
class SliderVolumenCS : public Component {
    VANTOR_COMPONENT(SliderVolumenCS)
public:
    SliderVolumenCS() = default;
    SliderVolumenCS(const SliderVolumenCS&) = default;
    explicit SliderVolumenCS(OutPut o) : outPut(o) {}

    OutPut outPut = OutPut::OutSound;
    Ref<Slider> slider;
    AudioMixer* mixer = nullptr;
    Ref<Button> muteBtn;  // none for the master output
    Color32 colorEnable{255, 255, 255, 255};
    Color32 colorDisable{110, 110, 120, 255};
    Ref<Image> glowImage;
    std::vector<Ref<Image>> images;
    bool isMute = false;

    void InitSlider();
    void LoadVolumen();
    // The slider's value-change handler.
    void SetVolumen(float sliderValue);
    void SaveVolumen(float volumen);
    // The mute button's handler.
    void SetMute();
    void LoadMutePref();
    void SaveMutePref(bool mute);
    void SetColor(bool enable);

    void Start() override { InitSlider(); }
};

// A volume slider with its mute button, for authors.
class VolumenGroup : public Component {
    VANTOR_COMPONENT(VolumenGroup)
public:
    Ref<SliderVolumenCS> sliderVol;
    Ref<Button> muteButton;
};

}  // namespace vantor
