/*
 * Starts the advertising service with the stored game id and listens to it until destroyed.
 */
#include "services/AdsManager.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SingleInstance.h"
#include "services/AdsPlacement.h"

namespace vantor {

AdsManager* AdsManager::Instance = nullptr;

// The id is read once, at construction; a setting changed later does not reach this object.
AdsManager::AdsManager() : gameIdAndroid(ManagerGameId()) {}

void AdsManager::Awake() {
    RegisterInstance(Instance, *this, InstanceRule::FirstWins);
}

void AdsManager::Start() {
    // Listening begins before initialisation, so no event raised during it is missed.
    Advertising().AddListener(this);
    Advertising().Initialize(gameIdAndroid, testMode);
}

void AdsManager::OnDestroy() {
    Advertising().RemoveListener(this);
    ReleaseInstance(Instance, *this);
}

}  // namespace vantor
