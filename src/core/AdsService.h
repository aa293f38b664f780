// The rewarded-video service the game calls: listeners, initialisation, readiness and show of a
// placement, and the callbacks it sends every registered listener. app/ installs one; before
// that, a service that never has a video ready.
#pragma once

#include <string>

namespace vantor {

// How a shown video ended, as the service reports it.
enum class ShowResult { Failed, Skipped, Finished };

const char* ShowResultName(ShowResult r);  // "failed", "skipped", "finished"

// Receives the service's callbacks, always on the main thread.
class AdsListener {
public:
    virtual ~AdsListener() = default;
    virtual void OnAdsReady(const std::string& placementId) = 0;
    virtual void OnAdsDidStart(const std::string& placementId) = 0;
    virtual void OnAdsDidError(const std::string& message) = 0;
    virtual void OnAdsDidFinish(const std::string& placementId, ShowResult result) = 0;
};

class AdsService {
public:
    virtual ~AdsService() = default;
    // Adding a listener already registered changes nothing; removing one that is not is harmless.
    virtual void AddListener(AdsListener* listener) = 0;
    virtual void RemoveListener(AdsListener* listener) = 0;
    // Called by several components: later calls add nothing to the first.
    virtual void Initialize(const std::string& gameId, bool testMode) = 0;
    virtual bool IsReady(const std::string& placementId) const = 0;
    // Plays the placement's video; the result comes back through OnAdsDidFinish.
    virtual void Show(const std::string& placementId) = 0;
};

// The service the game's components use. Never null.
AdsService& Advertising();
void SetAdvertising(AdsService* service);

}  // namespace vantor
