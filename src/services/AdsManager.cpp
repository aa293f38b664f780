#include "services/AdsManager.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "services/AdsPlacement.h"

namespace vantor {

AdsManager* AdsManager::Instance = nullptr;

AdsManager::AdsManager() : gameIdAndroid(ManagerGameId()) {}

void AdsManager::Awake() {
    if (Instance && Instance != this) {
        scene()->Destroy(this);
        return;
    }
    Instance = this;
}

void AdsManager::Start() {
    Advertising().AddListener(this);
    Advertising().Initialize(gameIdAndroid, testMode);
}

void AdsManager::OnDestroy() {
    Advertising().RemoveListener(this);
    if (Instance == this) Instance = nullptr;
}

}  // namespace vantor
