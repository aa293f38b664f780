// The first-run tutorial: before the first normal level a new player starts, a row of pop-ups
// explains the game while the design stands still and the cannon is off; closing the last one
// starts the level and marks the tutorial complete for good ("tutorialComplete").
#pragma once

#include <string>
#include <vector>

#include "core/LevelSeams.h"
#include "core/SettingsKeys.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace vantor {

class SceneController;

class TutorialManager : public Component, public LevelTutorial {
    VANTOR_COMPONENT(TutorialManager)
public:
    TutorialManager() = default;
    TutorialManager(const TutorialManager& o)
        : Component(o), tutorialComplete(o.tutorialComplete), tutorialPrefs(o.tutorialPrefs), popUps(o.popUps),
          sceneController(o.sceneController) {}

    bool tutorialComplete = false;
    std::string tutorialPrefs = std::string(keys::prefTutorialComplete);
    // The pop-ups in the order they are shown: the intermediate ones call SeeNextStep, the
    // last one FinishTutorial.
    std::vector<Ref<SceneObject>> popUps;
    // The level the tutorial holds back and then starts.
    Ref<SceneController> sceneController;

    static constexpr float kVelRotacion = 40.0f;  // degrees per second once the level starts

    bool TutorialComplete() const override { return tutorialComplete; }
    // The stored flag, read again.
    bool IsTutoComplete() const;
    // Stores the flag as 0 or 1 (no flush: the next flush of the store carries it).
    void SaveTutoComplete();
    // Shows the next pop-up; past the last one nothing changes but the index.
    void SeeNextStep() override;
    // Marks the tutorial complete, hides the pop-ups and starts the level.
    void FinishTutorial();
    int PanelIndex() const { return panelIndex; }

    void Awake() override;

private:
    int panelIndex = -1;
};

}  // namespace vantor
