// The run's advertising starter: the first one becomes Instance and initialises the service at
// start; a second one removes itself.
#pragma once

#include <string>

#include "core/AdsService.h"
#include "engine/scene/Component.h"

namespace vantor {

class AdsManager : public Component, public AdsListener {
    VANTOR_COMPONENT(AdsManager)
public:
    AdsManager();

    static AdsManager* Instance;

    std::string gameIdAndroid;
    bool testMode = false;

    void OnAdsReady(const std::string&) override {}
    void OnAdsDidStart(const std::string&) override {}
    void OnAdsDidError(const std::string&) override {}
    void OnAdsDidFinish(const std::string&, ShowResult) override {}

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

}  // namespace vantor
