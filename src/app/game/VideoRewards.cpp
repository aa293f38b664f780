// The rewards a player can watch a video for, on the screens that offer them. Each is a video
// button (greyed until the video is ready) whose finished video pays; skipped or failed pays
// nothing and leaves the button for another try. The defeat panel offers the retry with ten more
// seconds.
#include <string>

#include "app/game/LevelScene.h"
#include "app/game/VideoPanel.h"
#include "core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "level/SceneController.h"
#include "localisation/AsignarTxt.h"
#include "services/RewardedAdsButton.h"

namespace vantor {

RewardedAdsButton* AddRewardedVideoButton(SceneObject* parent, const std::string& name, txtMain caption,
                                          const std::string& english, const Vec2& size, const Color& color,
                                          std::function<void()> reward) {
    Button* b = Ui::CreateButton(parent, name, english, size, color);
    Text* label = AsignarTxt::On(b->GetComponentInChildren<Text>(true), caption);
    label->SetFontSize(static_cast<int>(size.y * 0.42f));
    label->color = Color::white();
    auto* o = label->gameObject()->AddComponent<Outline>();
    o->effectColor = Color(0.04f, 0.05f, 0.12f, 0.9f);
    o->effectDistance = Vec2(3, -3);
    auto* video = b->gameObject()->AddComponent<RewardedAdsButton>();
    video->OnFinish.AddListener([name, reward = std::move(reward)] {
        Log::Info("video reward " + name + ": finished, rewarded");
        if (reward) reward();
    });
    video->OnSkipped.AddListener([name] { Log::Info("video reward " + name + ": skipped, no reward"); });
    video->OnFailed.AddListener([name] { Log::Info("video reward " + name + ": failed, no reward"); });
    return video;
}

void BuildVideoRewards(LevelScene& level) {
    SceneObject* card = level.defeatPanel ? level.defeatPanel->Find("Card") : nullptr;
    if (!card || !level.controller) {
        Log::Warning("No defeat card: the retry video is not offered");
        return;
    }
    Ref<SceneController> sc(level.controller);
    RewardedAdsButton* retry = AddRewardedVideoButton(card, "Retry10", txtMain::Retry10, "Retry +10 s", {560, 120},
                                                      Color(0.95f, 0.62f, 0.12f, 1), [sc] {
                                                          if (sc) sc->ButtonClickRetry10();
                                                      });
    // In the card's row under "Play again".
    retry->gameObject()->GetComponent<RectTransform>()->SetAnchoredPosition(Vec2(0, -235));
}

}  // namespace vantor
