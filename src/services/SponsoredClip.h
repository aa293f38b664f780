// The game's own sponsored clip, played full screen by the desktop advertising service: a few
// seconds in which a cube design is built, hit by a bomb and blasted apart, with a countdown to
// the reward. Its close button reports skipped before the end and finished after it. Sound
// pauses while it plays.
#pragma once

#include <functional>
#include <vector>

#include "core/AdsService.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "services/TestModeAds.h"

namespace vantor {

class Button;
class Image;
class RectTransform;
class Text;

class SponsoredClip : public Component, public ClipPlayer {
    VANTOR_COMPONENT(SponsoredClip)
public:
    SponsoredClip() = default;
    SponsoredClip(const SponsoredClip& o);

    float duration = 6.0f;  // seconds of clip before the reward is earned

    // The authored pieces; any may be left empty. The clip shows and hides `screen`.
    Ref<SceneObject> screen;
    Ref<Text> countdownLabel;  // seconds left, then the reward line
    Ref<Image> countdownRing;  // radial fill of the time left
    Ref<Button> closeButton;
    Ref<Text> closeCaption;
    Ref<Text> caption;  // one line per scene of the clip
    Ref<RectTransform> bomb;
    Ref<RectTransform> cannon;
    std::vector<Ref<RectTransform>> cubes;  // the design, at rest where it stands
    std::vector<Ref<Text>> comboTexts;      // "x2", "x3"...: they pop during the blast
    std::vector<Ref<RectTransform>> coins;  // rise over the platform in the last scene
    // Texts of the clip: scene captions in order, then skip, close, "reward in" and "earned".
    std::vector<std::string> captions = {"Tap to aim the cannon", "Bombs stick where they land",
                                         "Blast the design apart!", "Clear every cube, win coins!"};
    std::string skipText = "Skip", closeText = "Close", rewardInText = "Reward in", earnedText = "Reward earned!";

    bool PlayClip(std::function<void(ShowResult)> done) override;
    // The close button: skipped before the end, finished after it.
    void Close();
    // Cuts the clip short as a failure (the screen went away under it).
    void Abort();

    bool playing() const { return playing_; }
    float elapsed() const { return elapsed_; }
    bool ended() const { return playing_ && elapsed_ >= duration; }

    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    void Stop(ShowResult result);
    void Pose(float t);
    void PoseCoins(float t);
    void PauseSound(bool pause);

    std::function<void(ShowResult)> done_;
    bool playing_ = false;
    bool clickBound_ = false;
    float elapsed_ = 0;
    std::vector<Vec3> rest_;  // the cubes' rest positions (local)
    std::vector<Vec3> coinRest_;
    bool soundHeld_ = false;
};

}  // namespace vantor
