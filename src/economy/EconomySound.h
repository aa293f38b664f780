// The sounds of the wallet and the skin screens, played through the sound service when there is
// one (tests and tools run without it).
#pragma once

#include "shell/SoundCS.h"

namespace vantor::EconomySound {

// The coins' sound, once, when a count starts.
inline void PlayCoins() {
    if (SoundCS::instance) SoundCS::instance->PlayOneTime(SoundCS::Sound::Monedas1);
}
// Stops whatever effect is playing, when a count ends.
inline void StopEffects() {
    if (SoundCS::instance && SoundCS::instance->audioSourceSounds) SoundCS::instance->audioSourceSounds->Stop();
}
// Choosing a skin.
inline void PlaySelect() {
    if (SoundCS::instance) SoundCS::instance->PlayOneTime(SoundCS::Sound::SelectSkin);
}
// A gift opening.
inline void PlayGiftOpening() {
    if (SoundCS::instance) SoundCS::instance->PlayOneTime(SoundCS::Sound::OpeningGIF);
}

}  // namespace vantor::EconomySound
