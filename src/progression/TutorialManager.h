// The first-run tutorial: pop-ups shown before the first normal level. First version: the flag
// and the pop-up steps.
#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace vantor {

class TutorialManager : public Component {
    VANTOR_COMPONENT(TutorialManager)
public:
    bool tutorialComplete = false;
    std::vector<Ref<SceneObject>> popUps;

    void SeeNextStep() {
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
