// The settings screen: a small "Settings" button in the start screen's corner opens a panel with
// the volume controls (the master volume; effects and music, each with its mute switch on the
// caption), the language picker with its restart notice, the tools entry that shows the
// design-file browser and, beside it, the tuning entry that shows the tuning screen. The panel's
// rows sit around its centre, so it stays whole in a landscape window (a canvas 1080 units tall)
// as in a portrait one.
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
#include "engine/ui/Slider.h"
#include "localisation/AsignarTxt.h"
#include "localisation/SelectorIdioma.h"
#include "shell/ScreenEffects.h"
#include "shell/SoundCS.h"
#include "shell/BackButton.h"
#include "shell/UIController.h"

namespace vantor {

namespace {

void Place(Component* c, const Vec2& anchor, const Vec2& position) {
    auto* rt = c->gameObject()->GetComponent<RectTransform>();
    rt->SetAnchors(anchor, anchor);
    rt->SetAnchoredPosition(position);
}

const Color kRowColor(0.30f, 0.32f, 0.48f, 1);
const Color kGlow(1.0f, 0.80f, 0.25f, 0.55f);

// One volume row at height y: the caption (the mute switch for effects and music) on the left,
// the slider on the right.
void VolumeRow(SceneObject* panel, OutPut output, const char* caption, txtSetting id, float y) {
    const std::string name = OutPutName(output);
    Slider* slider = Ui::CreateSlider(panel, name + "Slider", {560, 64});
    Place(slider, {0.5f, 0.5f}, {170, y});
    auto* control = slider->gameObject()->AddComponent<SliderVolumenCS>(output);
    control->slider = slider;
    if (SceneObject* fill = slider->gameObject()->Find("Fill Area/Fill"))
        if (auto* image = fill->GetComponent<Image>()) image->color = Color(0.95f, 0.55f, 0.12f, 1);
    if (output == OutPut::OutMaster) {
        Text* label = AsignarTxt::On(Ui::CreateText(panel, name + "Caption", caption, 50, {300, 90}, Color::white()),
                                     "Volume");
        label->SetAlignment(TextAnchor::MiddleCenter);
        Place(label, {0.5f, 0.5f}, {-300, y});
        return;
    }
    Button* mute = Ui::CreateButton(panel, name + "Mute", caption, {300, 90}, kRowColor);
    AsignarTxt::On(mute->GetComponentInChildren<Text>(), id)->color = Color::white();
    Place(mute, {0.5f, 0.5f}, {-300, y});
    control->muteBtn = mute;
    control->colorEnable = Color32(Color(kRowColor));
    control->images.push_back(mute->GetComponent<Image>());
}

// The language picker at height y: a caption, one button per language, the restart notice.
void LanguagePicker(SceneObject* panel, float y) {
    Text* caption = AsignarTxt::On(Ui::CreateText(panel, "LanguageCaption", "Language", 50, {900, 70}, Color::white()),
                                   txtSetting::ChangeLanguage);
    caption->SetAlignment(TextAnchor::MiddleCenter);
    Place(caption, {0.5f, 0.5f}, {0, y});

    RectTransform* row = Ui::CreateRect(panel, "LanguagePicker", {1000, 100});
    Place(row, {0.5f, 0.5f}, {0, y - 105});
    auto* picker = row->gameObject()->AddComponent<SelectorIdioma>();
    picker->colorActivado = Color32(Color(kRowColor));
    picker->colorSeleccionado = Color32(Color(0.95f, 0.55f, 0.12f, 1));
    const std::pair<const char*, txtSetting> languages[] = {
        {"English", txtSetting::English}, {"Spanish", txtSetting::Spanish}, {"Portuguese", txtSetting::Portuguese}};
    for (int i = 0; i < 3; ++i) {
        const float x = (i - 1) * 330.0f;
        Image* glow = Ui::CreateImage(row->gameObject(), std::string(languages[i].first) + "Glow", {326, 116}, kGlow);
        glow->raycastTarget = false;
        Place(glow, {0.5f, 0.5f}, {x, 0});
        glow->gameObject()->SetActive(false);
        Button* b = Ui::CreateButton(row->gameObject(), languages[i].first, languages[i].first, {300, 90}, kRowColor);
        AsignarTxt::On(b->GetComponentInChildren<Text>(), languages[i].second)->color = Color::white();
        Place(b, {0.5f, 0.5f}, {x, 0});
        picker->botones.push_back({languages[i].first, b, glow});
        Ref<SelectorIdioma> ref(picker);
        b->onClick.AddListener([ref, i] {
            if (ref) ref->SetIdioma(i);
        });
    }

    // The notice's three texts are its own, in the language just chosen.
    Text* notice = Ui::CreateText(panel, "RestartNotice", "Restart is required", 44, {900, 70},
                                  Color(1.0f, 0.80f, 0.30f, 1));
    notice->SetAlignment(TextAnchor::MiddleCenter);
    CodeDrivenLabel::On(notice);
    notice->gameObject()->AddComponent<RestartLenguageMsg>();
    Place(notice, {0.5f, 0.5f}, {0, y - 205});
    notice->gameObject()->SetActive(false);
    picker->restartText = notice->gameObject();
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
    // Its rows keep clear of notches and rounded corners.
    RectTransform* safe = Ui::CreateRect(panelObj, "SafeArea");
    safe->Stretch();
    safe->gameObject()->AddComponent<NotchFix>();
    SceneObject* content = safe->gameObject();
    Text* title = AsignarTxt::On(Ui::CreateText(content, "Title", "Settings", 90, {900, 120}, Color::white()),
                                 txtSetting::Setting);
    title->SetAlignment(TextAnchor::MiddleCenter);
    Place(title, {0.5f, 0.5f}, {0, 450});
    VolumeRow(content, OutPut::OutMaster, "Volume", txtSetting::Empty, 320);
    VolumeRow(content, OutPut::OutSound, "Sound", txtSetting::Sound, 210);
    VolumeRow(content, OutPut::OutMusic, "Music", txtSetting::Music, 100);
    LanguagePicker(content, -10);
    Button* tools = Ui::CreateButton(content, "DesignFiles", "Design files", {420, 100},
                                     Color(0.30f, 0.55f, 0.95f, 1));
    AsignarTxt::On(tools->GetComponentInChildren<Text>(), "DesignFiles")->color = Color::white();
    Place(tools, {0.5f, 0.5f}, {-220, -320});
    // For designers and testers: a plainly marked entry, apart from the player's settings.
    Button* tuning = Ui::CreateButton(content, "Tuning", "Tuning", {420, 100}, Color(0.80f, 0.45f, 0.10f, 1));
    AsignarTxt::On(tuning->GetComponentInChildren<Text>(), "Tuning")->color = Color::white();
    Place(tuning, {0.5f, 0.5f}, {220, -320});
    Button* close = Ui::CreateButton(content, "Close", "Close", {640, 100}, Color(0.85f, 0.87f, 0.95f, 1));
    AsignarTxt::On(close->GetComponentInChildren<Text>(), "Close");
    Place(close, {0.5f, 0.5f}, {0, -440});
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
