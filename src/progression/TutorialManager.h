// The first-run tutorial: pop-ups shown before the first normal level. First version: the flag
// and the pop-up steps.
#pragma once

#include <vector>

#include "core/LevelSeams.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace vantor {

class TutorialManager : public Component, public LevelTutorial {
    VANTOR_COMPONENT(TutorialManager)
public:
    bool tutorialComplete = false;
    std::vector<Ref<SceneObject>> popUps;

    bool TutorialComplete() const override { return tutorialComplete; }
    void SeeNextStep() override {
        ++panelIndex;
        if (panelIndex >= static_cast<int>(popUps.size())) return;
        for (auto& p : popUps)
            if (p) p->SetActive(false);
        if (popUps[panelIndex]) popUps[panelIndex]->SetActive(true);
    }
    int PanelIndex() const { return panelIndex; }

private:
    int panelIndex = -1;
};

}  // namespace vantor
