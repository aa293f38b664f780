/*
 * Offers the rating prompt by two separate routes: TimerRateus, started with the component, and
 * Listener, started on demand by InicializarCorutina. Both open panelPrincipal, and the button
 * handlers close it and save the player's choice. StillAsking reads those saved choices back,
 * which is how a button press ends the timer.
 */
#include "services/RateApp.h"

#include "core/Log.h"
#include "core/ReviewService.h"
#include "core/SettingsKeys.h"
#include "core/SettingsStore.h"
#include "engine/platform/LocalClock.h"
#include "engine/time/Clock.h"

namespace vantor {

RateApp::RateApp()
    : RateLater(keys::prefRateLater), RateNever(keys::prefRateNever), RateDone(keys::prefRateDone) {}

// The counted time, the listener and the open-request flag are left out, so a copy starts its own
// count with nothing running.
RateApp::RateApp(const RateApp& o)
    : Component(o), enableRate(o.enableRate), minutes(o.minutes), panelPrincipal(o.panelPrincipal),
      MainPanel(o.MainPanel), espera(o.espera), RateLater(o.RateLater), RateNever(o.RateNever),
      RateDone(o.RateDone), panelError(o.panelError), botonIrCalificar(o.botonIrCalificar),
      botonMasTarde(o.botonMasTarde), botonNunca(o.botonNunca) {}

void RateApp::Start() { StartRoutine(TimerRateus()); }

Routine RateApp::TimerRateus() {
    if (LoadPref(RateDone) || LoadPref(RateNever)) co_return;
    for (;;) {
        co_await WaitEndOfFrame();
        const bool onMain = MainPanel && MainPanel->activeInHierarchy();
        const bool promptOpen = panelPrincipal && panelPrincipal->activeSelf();
        // Time off the main screen or with the prompt open is not counted, but what was counted
        // before is kept.
        if (!onMain || promptOpen) continue;
        tiempo += Time::deltaTime();
        if (tiempo < espera) continue;
        // Restarts the count, so a prompt put off with "later" returns after another full espera
        // on the main screen.
        tiempo = 0;
        // Read again here because a button may have saved a choice since the routine began.
        if (!StillAsking()) co_return;
        SetActivePanelPrincipal(true);
    }
}

bool RateApp::StillAsking() {
    return Settings().GetInt(RateDone) != 1 && Settings().GetInt(RateNever) != 1;
}

void RateApp::InicializarCorutina() {
    if (!enableRate) return;
    TimeUntil = LocalClock::NowTicks();
    // listener_ is not reset here, so a second call starts no second routine.
    if (!StillAsking() || listener_) return;
    listener_ = StartRoutine(Listener());
}

Routine RateApp::Listener() {
    // The deadline is computed once and copied into the wait, so a later change to TimeUntil does
    // not move it. One minute is 60 seconds' worth of ticks.
    const int64_t due = TimeUntil + static_cast<int64_t>(minutes * 60.0 * LocalClock::kTicksPerSecond);
    co_await WaitUntil([due] { return LocalClock::NowTicks() >= due; });
    SetActivePanelPrincipal(true);
}

void RateApp::ClicIrACalificar() {
    // One request at a time: a second press while it runs would launch the flow twice.
    if (requestOpen_) return;
    requestOpen_ = true;
    // The answer may arrive after this component is gone; the Ref lets the callback notice and
    // stop.
    Ref<RateApp> self(this);
    Review().RequestReviewFlow([self](int error, const ReviewInfo& info) {
        if (!self) return;
        self->requestOpen_ = false;
        if (error == 0) {
            Review().LaunchReviewFlow(info);
            // Recorded once the flow is launched, whether or not stars are then given. On an error
            // nothing is saved, so the timer can ask again.
            self->SavePref(self->RateDone, 1);
        } else {
            Log::Info("The review flow could not start (error " + std::to_string(error) + ")");
        }
        self->SetActivePanelPrincipal(false);
    });
}

void RateApp::ClicCalificarMasTarde() {
    SetActivePanelPrincipal(false);
    // StillAsking does not look at this key, so the timer carries on.
    SavePref(RateLater, 1);
}

void RateApp::ClicNunca() {
    SetActivePanelPrincipal(false);
    SavePref(RateNever, 1);
}

void RateApp::SetActivePanelPrincipal(bool enable) {
    if (panelPrincipal) panelPrincipal->SetActive(enable);
}

void RateApp::SavePref(const std::string& name, int value) {
    Settings().SetInt(name, value);
    Settings().Flush();
}

bool RateApp::LoadPref(const std::string& name) {
    if (Settings().HasKey(name)) return Settings().GetInt(name) == 1;
    SavePref(name, 0);
    return false;
}

}  // namespace vantor
