/*
 * Steps through the tutorial's pop-ups by index and keeps its completion flag in the settings
 * store. Finishing writes the flag first, then starts the held level if one is wired.
 */
#include "progression/TutorialManager.h"

#include "core/SettingsStore.h"
#include "level/GameTimer.h"
#include "level/SceneController.h"

namespace vantor {

void TutorialManager::Awake() { tutorialComplete = Settings().GetInt(tutorialPrefs, 0) != 0; }

bool TutorialManager::IsTutoComplete() const { return Settings().GetInt(tutorialPrefs, 0) != 0; }

void TutorialManager::SaveTutoComplete() { Settings().SetInt(tutorialPrefs, tutorialComplete ? 1 : 0); }

void TutorialManager::SeeNextStep() {
    // The index starts at -1, so the first call shows pop-up 0. With three pop-ups, a fourth call
    // returns here and leaves the last one visible.
    ++panelIndex;
    if (panelIndex >= static_cast<int>(popUps.size())) return;
    for (auto& p : popUps)
        if (p) p->SetActive(false);
    if (popUps[panelIndex]) popUps[panelIndex]->SetActive(true);
}

void TutorialManager::FinishTutorial() {
    tutorialComplete = true;
    panelIndex = -1;
    Settings().SetInt(tutorialPrefs, 1);
    for (auto& p : popUps)
        if (p) p->SetActive(false);
    SceneController* sc = sceneController.Get();
    if (!sc) return;
    if (sc->Timer) sc->Timer->StartTimer();
    sc->SetGameStart(true);
    sc->SetVelRotacion(kVelRotacion);
}

}  // namespace vantor
