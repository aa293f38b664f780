// Screen navigation. First version: the full-screen panels a level switches between (main
// screen, game screen, countdown, victory and defeat) and the switch that shows one of them.
#pragma once

#include <vector>

#include "core/LevelSeams.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace vantor {

class UIController : public Component, public LevelNavigation {
    VANTOR_COMPONENT(UIController)
public:
    Ref<SceneObject> gameCanvas;
    Ref<SceneObject> mainCanvas;
    Ref<SceneObject> transicionPanel;
    Ref<SceneObject> victoryPanel;
    Ref<SceneObject> defeatPanel;
    // Further panels that SetActivePanel switches off besides the ones above.
    std::vector<Ref<SceneObject>> UIPanels;

    // Hides every panel, then shows `panel`.
    void SetActivePanel(const Ref<SceneObject>& panel) { Show(panel); }
    void SetOffPanels() { Show(Ref<SceneObject>()); }
    void GoToGameCanvas() override { Show(gameCanvas); }
    void GoToMain() override { Show(mainCanvas); }
    LevelCountdown* GoToTransicionPanel() override {
        Show(transicionPanel);
        if (gameCanvas) gameCanvas->SetActive(true);
        return transicionPanel ? transicionPanel->GetComponent<LevelCountdown>() : nullptr;
    }
    void ShowVictoryPanel() override { SetActivePanel(victoryPanel); }
    void ShowDefeatPanel() override { SetActivePanel(defeatPanel); }

private:
    void Show(const Ref<SceneObject>& panel) {
        for (auto* p : {&gameCanvas, &mainCanvas, &transicionPanel, &victoryPanel, &defeatPanel})
            if (*p) (*p)->SetActive(*p == panel);
        for (auto& p : UIPanels)
            if (p) p->SetActive(p == panel);
    }
};

}  // namespace vantor
