// The settings screen: a small "Settings" button in the start screen's corner opens a panel whose
// tools entry shows the design-file browser and whose tuning entry shows the tuning screen.
#include "app/game/LevelScene.h"
#include "app/game/ToolsScreen.h"
#include "core/Log.h"
#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "localisation/AsignarTxt.h"
#include "shell/BackButton.h"
#include "shell/UIController.h"

namespace vantor {

namespace {

void Place(Component* c, const Vec2& anchor, const Vec2& position) {
    auto* rt = c->gameObject()->GetComponent<RectTransform>();
    rt->SetAnchors(anchor, anchor);
    rt->SetAnchoredPosition(position);
}

}  // namespace

void BuildSettingsScreen(LevelScene& level) {
    // Above the start screen, below nothing else: the browser covers the whole window.
    Canvas* canvas = Ui::CreateCanvas(level.engine->scene(), "Settings Canvas", 5);
    SceneObject* root = canvas->gameObject();

    Button* open = Ui::CreateButton(level.mainCanvas, "SettingsButton", "Settings", {260, 90},
                                    Color(0.25f, 0.27f, 0.40f, 0.9f));
    AsignarTxt::On(open->GetComponentInChildren<Text>(), txtSetting::Setting)->color = Color::white();
    Place(open, {0, 0}, {150, 60});

    Image* panel = Ui::CreatePanel(root, "SettingsPanel", Color(0.07f, 0.07f, 0.13f, 0.96f));
    SceneObject* panelObj = panel->gameObject();
    Text* title = AsignarTxt::On(Ui::CreateText(panelObj, "Title", "Settings", 90, {900, 140}, Color::white()),
                                 txtSetting::Setting);
    Place(title, {0.5f, 1}, {0, -220});
    Button* tools = Ui::CreateButton(panelObj, "DesignFiles", "Design files", {640, 150},
                                     Color(0.30f, 0.55f, 0.95f, 1));
    AsignarTxt::On(tools->GetComponentInChildren<Text>(), "DesignFiles")->color = Color::white();
    Place(tools, {0.5f, 0.5f}, {0, 120});
    // For designers and testers: a plainly marked entry, apart from the player's settings.
    Button* tuning = Ui::CreateButton(panelObj, "Tuning", "Tuning", {640, 150}, Color(0.80f, 0.45f, 0.10f, 1));
    AsignarTxt::On(tuning->GetComponentInChildren<Text>(), "Tuning")->color = Color::white();
    Place(tuning, {0.5f, 0.5f}, {0, -80});
    Button* close = Ui::CreateButton(panelObj, "Close", "Close", {640, 150}, Color(0.85f, 0.87f, 0.95f, 1));
    AsignarTxt::On(close->GetComponentInChildren<Text>(), "Close");
    Place(close, {0.5f, 0.5f}, {0, -280});
    panelObj->SetActive(false);

    const ToolsScreen browser = BuildToolsScreen(root);
    Ref<SceneObject> browserRef(browser.root);
    open->onClick.AddListener([] {
        if (UIController::instance) UIController::instance->GoToSetting();
    });
    close->onClick.AddListener([] {
        if (UIController::instance) UIController::instance->GoToMain();
    });
    // Back closes the browser before it leaves the settings.
    browser.root->AddComponent<BackButton>();
    tools->onClick.AddListener([browserRef] {
        if (!browserRef) return;
        browserRef->SetAsLastSibling();
        browserRef->SetActive(true);
        Log::Info("Design file browser open");
    });
    level.settingsButton = open;
    level.settingsPanel = panelObj;
    level.toolsScreen = browser.root;
    level.tuningButton = tuning;
}

}  // namespace vantor
