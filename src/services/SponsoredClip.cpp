/*
 * Plays a timed animation whose whole picture is worked out from the elapsed time. PlayClip
 * records the rest positions, holds the sound and shows the screen; Update then adds unscaled time
 * and has Pose place the pieces afresh from those positions. Reaching the duration only changes
 * the texts and the result: the screen stays up until Close, Abort or a disable leads to Stop,
 * which passes the result to the callback given to PlayClip.
 */
#include "services/SponsoredClip.h"

#include <algorithm>
#include <cmath>

#include "core/Log.h"
#include "engine/time/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/SoundHold.h"

namespace vantor {

namespace {

// The clip's scenes, in seconds from its start.
constexpr float kFlyStart = 1.0f, kFuseStart = 1.8f, kBlastStart = 2.4f, kCoinsStart = 4.4f;
constexpr float kGravity = -1500.0f;  // canvas units per second squared

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
// Goes from 0 to 1 but overshoots to about 1.1 near x = 0.58, which gives the pop.
float EaseOutBack(float x) {
    const float c = 1.7f, y = x - 1;
    return 1 + (c + 1) * y * y * y + c * y * y;
}
// A fixed pseudo-random value in [0, 1) for a cube: the same blast every time.
float Hash(size_t i, int salt) {
    uint32_t h = static_cast<uint32_t>(i) * 2654435761u ^ static_cast<uint32_t>(salt) * 40503u;
    h ^= h >> 15;
    h *= 2246822519u;
    h ^= h >> 13;
    return (h & 0xffffff) / float(0x1000000);
}

}  // namespace

SponsoredClip::SponsoredClip(const SponsoredClip& o)
    : Component(o), ClipPlayer(o), duration(o.duration), captions(o.captions), skipText(o.skipText),
      closeText(o.closeText), rewardInText(o.rewardInText), earnedText(o.earnedText) {}

void SponsoredClip::Awake() {
    if (!screen) screen = gameObject();
}

bool SponsoredClip::PlayClip(std::function<void(ShowResult)> done) {
    if (playing_ || !screen || !gameObject()) return false;
    if (closeButton && !clickBound_) {
        clickBound_ = true;
        Ref<SponsoredClip> self(this);
        closeButton->onClick.AddListener([self] {
            if (self) self->Close();
        });
    }
    // Measured before Pose first moves anything and kept while the count is the same, so a replay
    // starts from the design, not from scattered cubes. An empty reference takes a slot too,
    // keeping indices in step.
    if (rest_.size() != cubes.size()) {
        rest_.clear();
        for (const auto& c : cubes) rest_.push_back(c ? c->gameObject()->localPosition() : Vec3(0));
    }
    if (coinRest_.size() != coins.size()) {
        coinRest_.clear();
        for (const auto& c : coins) coinRest_.push_back(c ? c->gameObject()->localPosition() : Vec3(0));
    }
    screen->SetActive(true);
    // An inactive ancestor keeps this object off even with the screen switched on. The clip is
    // then refused, and done is never called.
    if (!gameObject()->activeInHierarchy()) {
        screen->SetActive(false);
        return false;
    }
    done_ = std::move(done);
    playing_ = true;
    elapsed_ = 0;
    PauseSound(true);
    Pose(0);
    Log::Info("Sponsored clip playing");
    return true;
}

void SponsoredClip::Close() {
    if (playing_) Stop(elapsed_ >= duration ? ShowResult::Finished : ShowResult::Skipped);
}

void SponsoredClip::Abort() {
    if (playing_) Stop(ShowResult::Failed);
}

void SponsoredClip::OnDisable() { Abort(); }

void SponsoredClip::Stop(ShowResult result) {
    // Cleared first because hiding the screen can disable this component: OnDisable calls Abort,
    // which must then find nothing left to stop.
    playing_ = false;
    PauseSound(false);
    if (screen) screen->SetActive(false);
    Log::Info(std::string("Sponsored clip ") + ShowResultName(result) + " after " +
              std::to_string(static_cast<int>(elapsed_ * 10) / 10.0f).substr(0, 4) + " s");
    // Moved out before the call, so done may start another clip without its new callback being
    // wiped.
    auto done = std::move(done_);
    done_ = nullptr;
    if (done) done(result);
}

void SponsoredClip::Update() {
    if (!playing_) return;
    elapsed_ += Time::unscaledDeltaTime();
    Pose(elapsed_);
}

void SponsoredClip::Pose(float t) {
    const float left = std::max(0.0f, duration - t);
    if (countdownLabel)
        countdownLabel->SetText(left > 0 ? rewardInText + " " + std::to_string(static_cast<int>(std::ceil(left)))
                                         : earnedText);
    if (countdownRing) countdownRing->fillAmount = duration > 0 ? left / duration : 0;
    if (closeCaption) closeCaption->SetText(left > 0 ? skipText : closeText);
    if (caption && !captions.empty()) {
        // At t = 2 the scene is 1, since flight and fuse share a caption. With fewer captions than
        // scenes, the last one stays on.
        const size_t scene = t < kFlyStart ? 0 : t < kBlastStart ? 1 : t < kCoinsStart ? 2 : 3;
        caption->SetText(captions[std::min(scene, captions.size() - 1)]);
    }

    Vec3 centre(0);
    for (const Vec3& p : rest_) centre += p;
    if (!rest_.empty()) centre /= static_cast<float>(rest_.size());
    const Vec3 impact = centre + Vec3(0, 40, 0);

    for (size_t i = 0; i < cubes.size() && i < rest_.size(); ++i) {
        if (!cubes[i]) continue;
        SceneObject* o = cubes[i]->gameObject();
        if (t < kBlastStart) {
            // Cubes pop up row by row from the bottom.
            const float delay = 0.6f * Clamp01((rest_[i].y - centre.y + 300) / 600);
            // The delay is 0 s for a cube 300 units below the centre, 0.3 s at the centre and 0.6
            // s from 300 above. With the 0.35 s pop the design stands by 0.95 s, before the bomb
            // flies.
            const float s = EaseOutBack(Clamp01((t - delay) / 0.35f));
            o->SetLocalPosition(rest_[i]);
            o->SetLocalScale(Vec3(std::max(0.0f, s), std::max(0.0f, s), 1));
            o->SetLocalEulerAngles(Vec3(0));
            continue;
        }
        const float dt = t - kBlastStart;
        Vec3 away = rest_[i] - impact;
        // The floor of 1 avoids dividing by zero for a cube at the impact point. The speed factor
        // 200 / dist is 1.5 at 100 units (capped), 0.5 at 400 and 0.2 from 1000 on.
        const float dist = std::max(1.0f, glm::length(Vec2(away)));
        away /= dist;
        // Near cubes fly fast, far ones are nudged: the blast loosens the middle first.
        const float speed = (520.0f + 380.0f * Hash(i, 1)) * std::clamp(200.0f / dist, 0.2f, 1.5f);
        const Vec3 v = away * speed + Vec3((Hash(i, 2) - 0.5f) * 200, 300 + 350 * Hash(i, 3), 0);
        // Computed from dt rather than added up frame by frame, so the frame rate cannot change
        // the blast.
        o->SetLocalPosition(rest_[i] + v * dt + Vec3(0, 0.5f * kGravity * dt * dt, 0));
        o->SetLocalEulerAngles(Vec3(0, 0, (Hash(i, 4) - 0.5f) * 900 * dt));
        o->SetLocalScale(Vec3(1));
    }

    if (bomb) {
        SceneObject* b = bomb->gameObject();
        const Vec3 from = cannon ? cannon->gameObject()->localPosition() : impact + Vec3(0, -700, 0);
        float s = 0;
        Vec3 p = from;
        if (t >= kFlyStart && t < kFuseStart) {
            const float k = (t - kFlyStart) / (kFuseStart - kFlyStart);
            // The added arc is 0 at both ends and peaks at 260 units when k = 0.5, at t = 1.4.
            p = glm::mix(from, impact, k) + Vec3(0, 260 * 4 * k * (1 - k), 0);
            s = 1;
        } else if (t >= kFuseStart && t < kBlastStart) {
            p = impact;
            s = 1 + 0.18f * std::sin((t - kFuseStart) * 40);  // the fuse fizzes
        } else if (t >= kBlastStart && t < kBlastStart + 0.35f) {
            p = impact;
            s = 1 + 6 * (t - kBlastStart) / 0.35f;  // the flash of the blast grows and fades
        }
        b->SetLocalPosition(p);
        b->SetLocalScale(Vec3(s, s, 1));
        if (Image* img = b->GetComponent<Image>())
            img->color.a = t >= kBlastStart ? Clamp01(1 - (t - kBlastStart) / 0.35f) : 1.0f;
    }

    PoseCoins(t);
    for (size_t i = 0; i < comboTexts.size(); ++i) {
        if (!comboTexts[i]) continue;
        const float start = kBlastStart + 0.25f + 0.45f * static_cast<float>(i);
        // Texts start at 2.65 s, 3.1 s, 3.55 s and so on, lasting 1.1 s each. The pop fills the
        // first quarter of k, the fade the last third.
        const float k = (t - start) / 1.1f;
        SceneObject* o = comboTexts[i]->gameObject();
        const bool shown = k >= 0 && k <= 1;
        const float s = shown ? EaseOutBack(Clamp01(k * 4)) : 0;
        o->SetLocalScale(Vec3(s, s, 1));
        comboTexts[i]->color.a = shown ? Clamp01((1 - k) * 3) : 0;
    }
}

void SponsoredClip::PoseCoins(float t) {
    for (size_t i = 0; i < coins.size() && i < coinRest_.size(); ++i) {
        if (!coins[i]) continue;
        SceneObject* o = coins[i]->gameObject();
        // Each coin starts 0.12 s after the one before and takes 0.45 s to rise, so coin 2 moves
        // from 4.64 s to 5.09 s.
        const float k = Clamp01((t - kCoinsStart - 0.12f * static_cast<float>(i)) / 0.45f);
        const float bob = k >= 1 ? 10 * std::sin((t - kCoinsStart) * 5 + static_cast<float>(i)) : 0;
        o->SetLocalPosition(coinRest_[i] + Vec3(0, -260 * (1 - EaseOutBack(k)) + bob, 0));
        const float s = k > 0 ? 1 : 0;
        o->SetLocalScale(Vec3(s * std::max(0.15f, std::abs(std::cos((t - kCoinsStart) * 3 + i))), s, 1));
    }
}

void SponsoredClip::PauseSound(bool pause) {
    // The flag limits the clip to one hold at a time, so its releases match its holds in the
    // shared count.
    if (pause == soundHeld_) return;
    soundHeld_ = pause;
    if (pause)
        SoundHold::Hold();
    else
        SoundHold::Release();
}

}  // namespace vantor
