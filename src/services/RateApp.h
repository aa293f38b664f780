// The rating prompt: after 300 s on the main screen (counted afresh each run, not while the
// prompt is open) it shows the prompt panel, whose buttons rate now (the review flow), ask again
// later, or never ask again. The choice is kept in the settings store.
#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace vantor {

class RateApp : public Component {
    VANTOR_COMPONENT(RateApp)
public:
    RateApp();
    RateApp(const RateApp& o);

    bool enableRate = true;
    double minutes = 1.0;
    Ref<SceneObject> panelPrincipal;
    Ref<SceneObject> MainPanel;
    float tiempo = 0;
    float espera = 300;
    int64_t TimeUntil = 0;  // local clock ticks
    std::string RateLater, RateNever, RateDone;
    // Authored references the logic does not read.
    Ref<SceneObject> panelError, botonIrCalificar, botonMasTarde, botonNunca;

    // The one-minute prompt, for authored use: at most once in this component's life.
    void InicializarCorutina();
    void ClicIrACalificar();
    void ClicCalificarMasTarde();
    void ClicNunca();
    void SetActivePanelPrincipal(bool enable);
    void SavePref(const std::string& name, int value);
    // Whether the key holds 1; a missing key is written as 0 (and saved) first.
    bool LoadPref(const std::string& name);
    // Neither rated nor declined for good: the prompt may still be offered.
    bool StillAsking();

    bool listenerStarted() const { return static_cast<bool>(listener_); }

    void Start() override;

private:
    Routine TimerRateus();
    Routine Listener();

    RoutineHandle listener_;
    bool requestOpen_ = false;
};

}  // namespace vantor
