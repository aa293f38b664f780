// The rewarded-video sandbox: a purse and a video button, greyed until the video is ready. A
// finished video pays 300 coins into the purse; a skipped or failed one pays nothing and leaves
// the button usable. Each outcome is written to the screen and the log, for the end-to-end
// tests that drive it. One video button only: every enabled video button hears a finish.
#include <string>

#include "app/game/Modes.h"
#include "app/game/VideoPanel.h"
#include "core/Log.h"
#include "engine/Engine.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiRendererGL.h"
#include "services/RewardedAdsButton.h"

namespace vantor {

namespace {

struct Purse {
    int coins = 0;
    Ref<Text> label, status;
    void Show(const std::string& line) {
        if (label) label->SetText("Coins: " + std::to_string(coins));
        if (status) status->SetText(line);
        Log::Info("sandbox video: " + line + ", coins " + std::to_string(coins));
    }
};

void Place(Component* c, float y) {
    auto* rt = c->gameObject()->GetComponent<RectTransform>();
    rt->SetAnchors(Vec2(0.5f, 1), Vec2(0.5f, 1));
    rt->SetAnchoredPosition(Vec2(0, -y));
}

void AddVideoButton(SceneObject* root, const std::shared_ptr<Purse>& purse, const std::string& name,
                    const std::string& caption, int reward, float y) {
    Button* b = Ui::CreateButton(root, name, caption, {820, 170}, Color(0.20f, 0.62f, 0.95f, 1));
    Text* t = b->GetComponentInChildren<Text>();
    t->SetFontSize(58);
    t->color = Color::white();
    auto* o = t->gameObject()->AddComponent<Outline>();
    o->effectColor = Color(0.04f, 0.08f, 0.2f, 0.9f);
    o->effectDistance = Vec2(3, -3);
    Place(b, y);
    auto* video = b->gameObject()->AddComponent<RewardedAdsButton>();
    video->OnFinish.AddListener([purse, name, reward] {
        purse->coins += reward;
        purse->Show(name + " finished: +" + std::to_string(reward));
    });
    video->OnSkipped.AddListener([purse, name] { purse->Show(name + " skipped: no reward"); });
    video->OnFailed.AddListener([purse, name] { purse->Show(name + " failed: no reward"); });
}

}  // namespace

bool BuildSandboxVideo(Engine& engine, const Options& options) {
    engine.AddSystem(std::make_unique<AudioSystem>(options.headless ? MakeSilentAudioBackend() : nullptr));
    UiRendererGL::Install(engine);
    BuildVideoServices(engine, options);

    Canvas* canvas = Ui::CreateCanvas(engine.scene(), "Sandbox Canvas");
    SceneObject* root = canvas->gameObject();
    Ui::CreatePanel(root, "Background", Color(0.10f, 0.11f, 0.22f, 1));
    auto purse = std::make_shared<Purse>();
    purse->label = Ui::CreateText(root, "Purse", "Coins: 0", 90, {900, 130}, Color(1, 0.85f, 0.25f, 1));
    Place(purse->label.Get(), 260);
    purse->status = Ui::CreateText(root, "Status", "Watch a video for a reward", 46, {980, 90},
                                   Color(0.85f, 0.87f, 0.97f, 1));
    Place(purse->status.Get(), 400);
    AddVideoButton(root, purse, "Coins", "Watch: 300 coins", 300, 700);
    return true;
}

}  // namespace vantor
