// Screen navigation. First version: the screens a level start switches to.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "progression/TransicionPlay.h"

namespace vantor {

class UIController : public Component {
    VANTOR_COMPONENT(UIController)
public:
    Ref<SceneObject> gameCanvas;
    Ref<SceneObject> mainCanvas;
    Ref<SceneObject> transicionPanel;

    void GoToGameCanvas() { Show(gameCanvas); }
    void GoToMain() { Show(mainCanvas); }
    TransicionPlay* GoToTransicionPanel() {
        Show(transicionPanel);
        if (gameCanvas) gameCanvas->SetActive(true);
        return transicionPanel ? transicionPanel->GetComponent<TransicionPlay>() : nullptr;
    }

private:
    void Show(const Ref<SceneObject>& panel) {
        for (auto* p : {&gameCanvas, &mainCanvas, &transicionPanel})
            if (*p) (*p)->SetActive(*p == panel);
    }
};

}  // namespace vantor
