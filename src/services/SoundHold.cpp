/*
 * One shared count pauses all sound when it leaves zero and resumes it on returning there, so each
 * Hold needs its own Release.
 */
#include "services/SoundHold.h"

#include "shell/SoundCS.h"

namespace vantor {

namespace {
int g_holds = 0;
}  // namespace

void SoundHold::Hold() {
    if (g_holds++ == 0)
        if (SoundCS* sound = SoundCS::Instance()) sound->PauseAll();
}

void SoundHold::Release() {
    if (g_holds == 0) return;
    if (--g_holds == 0)
        if (SoundCS* sound = SoundCS::Instance()) sound->ResumeAll();
}

int SoundHold::count() { return g_holds; }

}  // namespace vantor
