// The tuning screen, behind the settings panel's "Tuning" entry: the cannon's charge values, the
// revival of knocked cubes, the plague and phoenix variants, the phoenix level and the developer's
// controls (the first bonus level, the design rebuilt, the design on the turntable, the cannon's
// block lifted). Each block's
// inputs are the very fields its component reads and writes, so saving goes through the
// component's own checks; a value that is not a number is refused and the screen says so.
#include <functional>
#include <string>
#include <vector>

#include "app/game/LevelScene.h"
#include "core/Log.h"
#include "core/NumberFormat.h"
#include "design/FileGalleryCS.h"
#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "level/CanonController.h"
#include "level/InfeccionCS.h"
#include "level/SceneController.h"
#include "localisation/AsignarTxt.h"
#include "localisation/ControladorIdioma.h"
#include "shell/BackButton.h"
#include "shell/PanelFit.h"
#include "shell/UIController.h"

namespace vantor {

namespace {

constexpr float kWidth = 1000;
constexpr float kRow = 130;
const Color kInk(0.92f, 0.93f, 1.0f, 1);
const Color kRefused(1.0f, 0.45f, 0.40f, 1);
const Color kSaved(0.55f, 0.95f, 0.60f, 1);

// Lays rows one under the other from the top of a scroll view's content.
struct Column {
    SceneObject* content;
    float y = 20;

    RectTransform* Row(Component* c, float height, float x = 0, float width = kWidth) {
        RectTransform* rt = c->gameObject()->GetComponent<RectTransform>();
        rt->Place(Vec2(0.5f, 1), Vec2(0.5f, 1), Vec2(x, -y), Vec2(width, height));
        return rt;
    }
    void Next(float height) { y += height + 14; }

    Text* Header(const std::string& id, const std::string& english) {
        y += 30;
        Text* t = AsignarTxt::On(Ui::CreateText(content, id, english, 56, Vec2(kWidth, 90), Color(1, 0.8f, 0.3f, 1)), id);
        t->SetAlignment(TextAnchor::MiddleLeft);
        Row(t, 90);
        Next(90);
        return t;
    }
    Text* Label(const std::string& name, const std::string& caption, float width) {
        Text* t = Ui::CreateText(content, name + " label", caption, 44, Vec2(width, kRow), kInk);
        t->SetAlignment(TextAnchor::MiddleLeft);
        // The name of the stored value it edits, the same in every language.
        CodeDrivenLabel::On(t);
        Row(t, kRow, -(kWidth - width) / 2, width);
        return t;
    }
    // A label on the left and a number input on the right; the caption is the stored key's name.
    InputField* Input(const std::string& key, InputField::ContentType type) {
        Label(key, key, 560);
        InputField* f = Ui::CreateInputField(content, key, Vec2(400, kRow - 20));
        f->contentType = type;
        f->characterLimit = 12;
        Row(f, kRow - 20, (kWidth - 400) / 2, 400);
        Next(kRow);
        return f;
    }
    // A label showing the value on the left and a slider from 0 to 100 on the right.
    Slider* Percent(const std::string& key) {
        Text* label = Label(key, key, 560);
        Slider* s = Ui::CreateSlider(content, key, Vec2(400, 60));
        s->SetMinValue(0);
        s->SetMaxValue(100);
        s->SetWholeNumbers(true);
        y += (kRow - 60) / 2;
        Row(s, 60, (kWidth - 400) / 2, 400);
        y -= (kRow - 60) / 2;
        Ref<Text> labelRef(label);
        s->onValueChanged.AddListener([labelRef, key](float v) {
            if (labelRef) labelRef->SetText(key + "  " + std::to_string(static_cast<int>(v)) + " %");
        });
        label->SetText(key + "  0 %");
        Next(kRow);
        return s;
    }
    Button* Action(const std::string& id, const std::string& english, const Color& color, float x = 0,
                   float width = kWidth) {
        Button* b = Ui::CreateButton(content, id, english, Vec2(width, kRow), color);
        AsignarTxt::On(b->GetComponentInChildren<Text>(), id)->color = Color::white();
        Row(b, kRow, x, width);
        return b;
    }
    Text* Status(const std::string& name) {
        Text* t = Ui::CreateText(content, name, "", 40, Vec2(kWidth, 70), kInk);
        CodeDrivenLabel::On(t, {"TuningSaved", "TuningRefused"});  // the result of the last save
        Row(t, 70);
        Next(70);
        return t;
    }
};

std::string TextOf(const Ref<InputField>& f) { return f ? f->text() : std::string(); }

// The first input that does not read as its kind of number, or empty: checked before a variant
// starts a level, since starting it changes the level before the inputs are read.
std::string FirstRefused(const std::vector<std::pair<std::string, const Ref<InputField>*>>& inputs,
                         const std::string& intKey) {
    for (const auto& [key, field] : inputs) {
        const std::string text = TextOf(*field);
        const bool ok = key == intKey ? NumberFormat::ParseInt(text).has_value()
                                      : NumberFormat::ParseFloat(text).has_value();
        if (!ok) return key;
    }
    return {};
}

void ShowSaveResult(const Ref<Text>& status, const std::string& refusedKey) {
    if (!status) return;
    if (refusedKey.empty()) {
        status->SetText(ControladorIdioma::ObtenerTexto("TuningSaved", "Saved"));
        status->color = kSaved;
    } else {
        status->SetText(ControladorIdioma::ObtenerTexto("TuningRefused", "Not a number, nothing saved:") + " " + refusedKey);
        status->color = kRefused;
    }
}

// The preview turntable's camera, which draws into a picture of its own; null before the album
// screen has built the turntable.
Camera* TurntableCamera() {
    FileGalleryCS* preview = FileGalleryCS::instance;
    return preview && preview->pivotCamera ? preview->pivotCamera->GetComponentInChildren<Camera>(true) : nullptr;
}

}  // namespace

void BuildTuningScreen(LevelScene& level) {
    SceneObject* settingsRoot = level.settingsPanel->parent();
    Image* panel = Ui::CreatePanel(settingsRoot, "TuningScreen", Color(0.06f, 0.06f, 0.11f, 1));
    SceneObject* root = panel->gameObject();

    Text* title = AsignarTxt::On(Ui::CreateText(root, "Title", "Tuning", 80, Vec2(800, 120), Color::white()), "Tuning");
    title->rectTransform()->Place(Vec2(0.5f, 1), Vec2(0.5f, 1), Vec2(0, -30), Vec2(800, 120));
    Button* close = Ui::CreateButton(root, "Close", "X", Vec2(120, 120), Color(0.85f, 0.30f, 0.30f, 1));
    close->GetComponent<RectTransform>()->Place(Vec2(1, 1), Vec2(1, 1), Vec2(-20, -30), Vec2(120, 120));

    // The list scrolls in the window's height under the title, whatever the window's shape.
    ScrollView* scroll = Ui::CreateScrollView(root, "Panels", Vec2(kWidth + 40, 1600));
    RectTransform* scrollRt = scroll->GetComponent<RectTransform>();
    scrollRt->SetAnchors(Vec2(0.5f, 0), Vec2(0.5f, 1));
    scrollRt->SetPivot(Vec2(0.5f, 0));
    scrollRt->SetAnchoredPosition(Vec2(0, 20));
    auto* arrangement = root->AddComponent<CanvasArrangement>();
    arrangement->arrange = [list = Ref<RectTransform>(scrollRt)](const Vec2& canvas) {
        // Lying, the window's height is short: the list starts right under the title.
        if (list) list->SetSizeDelta(Vec2(kWidth + 40, canvas.x > canvas.y ? -190 : -320));
    };
    arrangement->Apply();
    Column col{scroll->content->gameObject()};

    SceneController* sc = level.controller;
    CanonController* canon = level.canon;

    // The cannon's charge cycle.
    col.Header("TuningCharge", "Cannon charge");
    canon->FireForCycle_IF = col.Input("FireForCycle", InputField::ContentType::IntegerNumber);
    canon->TimeForCycle_IF = col.Input("TimeForCycle", InputField::ContentType::DecimalNumber);
    canon->PunishSecond_IF = col.Input("PunishSecond", InputField::ContentType::DecimalNumber);
    canon->PunishReduce_IF = col.Input("PunishReduce", InputField::ContentType::DecimalNumber);
    canon->PunishMinimo_IF = col.Input("PunishMinimo", InputField::ContentType::DecimalNumber);
    Button* saveCharge = col.Action("TuningSave", "Save", Color(0.30f, 0.55f, 0.95f, 1));
    col.Next(kRow);
    Ref<Text> chargeStatus(col.Status("ChargeStatus"));

    // Knocked cubes that come back.
    col.Header("TuningRevival", "Returning cubes");
    sc->RespwandCubes_SLD = col.Percent("RespwandCubes");
    sc->RespwandTimer_IF = col.Input("RespwandTimer", InputField::ContentType::DecimalNumber);
    Button* saveRevival = col.Action("TuningSave", "Save", Color(0.30f, 0.55f, 0.95f, 1));
    col.Next(kRow);
    Ref<Text> revivalStatus(col.Status("RevivalStatus"));

    // The plague and the two phoenix variants, played from here.
    col.Header("TuningVariants", "Plague and phoenix");
    SceneObject* variantsObj = level.engine->scene().CreateObject("Variants", root);
    auto* variants = variantsObj->AddComponent<InfeccionCS>();
    variants->sceneController = sc;
    variants->panel_inicio = root;
    variants->panel_gameplay = level.gameCanvas;
    variants->GameButton = level.startButton;
    variants->infectadoINI_IF = col.Input("InfectionCubes", InputField::ContentType::IntegerNumber);
    variants->velocidadINI_IF = col.Input("InfectionTimer", InputField::ContentType::DecimalNumber);
    // Phoenix II stores the returning cubes' share and wait from the block above.
    variants->revivirSlider = sc->RespwandCubes_SLD;
    variants->esperarINI_IF = sc->RespwandTimer_IF;
    const float half = (kWidth - 20) / 2;
    Button* plague = col.Action("TuningPlague", "Plague", Color(0.55f, 0.75f, 0.25f, 1), -(half + 20) / 2, half);
    Button* noRevival = col.Action("TuningNoRevival", "No returning cubes", Color(0.45f, 0.45f, 0.55f, 1),
                                   (half + 20) / 2, half);
    col.Next(kRow);
    Button* phoenix1 = col.Action("TuningPhoenix1", "Phoenix I", Color(0.95f, 0.45f, 0.15f, 1), -(half + 20) / 2, half);
    Button* phoenix2 = col.Action("TuningPhoenix2", "Phoenix II", Color(0.85f, 0.20f, 0.20f, 1), (half + 20) / 2, half);
    col.Next(kRow);
    Ref<Text> variantsStatus(col.Status("VariantsStatus"));

    col.Header("TuningModes", "Level mode");
    Button* phoenixLevel = col.Action("TuningPhoenixLevel", "Play a phoenix level", Color(0.95f, 0.55f, 0.10f, 1));
    col.Next(kRow);

    // The developer's controls: the first bonus level on the main screen, the design on show
    // built again, and the design on the preview turntable as the victory shows it.
    col.Header("TuningDeveloper", "Developer");
    const Color devColor(0.35f, 0.40f, 0.60f, 1);
    Button* loadBonus = col.Action("TuningLoadBonus", "Load the bonus level", devColor, -(half + 20) / 2, half);
    Button* rebuild = col.Action("TuningRebuild", "Rebuild the design", devColor, (half + 20) / 2, half);
    col.Next(kRow);
    Button* turntable = col.Action("TuningTurntable", "Show on the turntable", devColor, -(half + 20) / 2, half);
    Button* liftBlock = col.Action("TuningLiftBlock", "Lift the cannon's block", devColor, (half + 20) / 2, half);
    col.Next(kRow);
    Ref<Text> developerStatus(col.Status("DeveloperStatus"));
    RawImage* turntablePicture = Ui::CreateRawImage(col.content, "TurntablePicture", Vec2(420, 420));
    turntablePicture->raycastTarget = false;
    col.Row(turntablePicture, 420);
    col.Next(420);
    turntablePicture->gameObject()->SetActive(false);
    scroll->content->SetSizeDelta(Vec2(kWidth, col.y + 40));
    // Hidden once built: a hidden object's children are not found by their components' lookups.
    root->SetActive(false);

    Ref<SceneController> scRef(sc);
    Ref<CanonController> canonRef(canon);
    Ref<InfeccionCS> variantsRef(variants);
    Ref<SceneObject> rootRef(root);

    // Opening shows what is stored; leaving goes back to the settings panel.
    auto open = [scRef, canonRef, variantsRef, rootRef, chargeStatus, revivalStatus, variantsStatus, developerStatus] {
        if (!rootRef) return;
        if (canonRef) canonRef->LeerDatos();
        if (scRef) scRef->LeerDatos();
        if (variantsRef) variantsRef->LeerDatos();
        for (const Ref<Text>& t : {chargeStatus, revivalStatus, variantsStatus, developerStatus})
            if (t) t->SetText("");
        rootRef->SetAsLastSibling();
        rootRef->SetActive(true);
        Log::Info("Tuning open");
    };
    Ref<RawImage> pictureRef(turntablePicture);
    // The turntable shown here stands down with the screen: the main screen has none.
    auto hideTurntable = [pictureRef] {
        if (!pictureRef || !pictureRef->gameObject()->activeSelf()) return;
        pictureRef->gameObject()->SetActive(false);
        if (FileGalleryCS::instance) FileGalleryCS::instance->SetActivePivotes(false);
        if (Camera* camera = TurntableCamera()) camera->gameObject()->SetActive(false);
    };
    auto leave = [rootRef, hideTurntable] {
        hideTurntable();
        if (rootRef) rootRef->SetActive(false);
    };
    root->AddComponent<BackButton>(leave);
    close->onClick.AddListener(leave);
    level.tuningButton->onClick.AddListener(open);

    saveCharge->onClick.AddListener([canonRef, chargeStatus] {
        if (canonRef) ShowSaveResult(chargeStatus, canonRef->GrabarDatos());
    });
    saveRevival->onClick.AddListener([scRef, revivalStatus] {
        if (scRef) ShowSaveResult(revivalStatus, scRef->GrabarDatos());
    });

    // The variants play the design on show: the screens close and the level starts.
    auto play = [rootRef, scRef, hideTurntable](const std::function<void()>& start) {
        if (!scRef || scRef->GameStart()) return;
        hideTurntable();
        if (UIController::instance) UIController::instance->GoToMain();
        if (rootRef) rootRef->SetActive(false);
        start();
    };
    plague->onClick.AddListener([play, scRef, variantsRef, variantsStatus] {
        if (!variantsRef || !scRef) return;
        const std::string refused = FirstRefused(
            {{"InfectionCubes", &variantsRef->infectadoINI_IF}, {"InfectionTimer", &variantsRef->velocidadINI_IF}},
            "InfectionCubes");
        if (!refused.empty()) return ShowSaveResult(variantsStatus, refused);
        play([scRef, variantsRef] {
            // A special level with no clock, then the infection on top of it.
            scRef->SetIsSpecial(true);
            scRef->StartLevel();
            if (variantsRef) variantsRef->Activate_Plague();
        });
    });
    phoenix1->onClick.AddListener([play, variantsRef] {
        play([variantsRef] {
            if (variantsRef) variantsRef->GameFenix_V1();
        });
    });
    phoenix2->onClick.AddListener([play, variantsRef, variantsStatus] {
        if (!variantsRef) return;
        const std::string refused = FirstRefused({{"RespwandTimer", &variantsRef->esperarINI_IF}}, "");
        if (!refused.empty()) return ShowSaveResult(variantsStatus, refused);
        play([variantsRef] {
            if (variantsRef) variantsRef->GameFenix_V2();
        });
    });
    noRevival->onClick.AddListener([variantsRef, variantsStatus] {
        if (!variantsRef) return;
        variantsRef->RespwandToZero();
        if (variantsRef->revivirSlider) variantsRef->revivirSlider->SetValue(0);
        ShowSaveResult(variantsStatus, "");
    });
    phoenixLevel->onClick.AddListener([play, scRef] {
        play([scRef] {
            if (!scRef) return;
            scRef->SetIsPhoenix(true);
            scRef->StartLevel();
        });
    });
    // The developer's controls leave for the main screen, which shows the design they loaded.
    loadBonus->onClick.AddListener([play, scRef] {
        play([scRef] {
            if (!scRef) return;
            scRef->LoadBonus();
            Log::Info("Tuning: bonus level " + scRef->nombreArchivo + " loaded, " +
                      std::to_string(scRef->CantidadMaxima()) + " cubes");
        });
    });
    rebuild->onClick.AddListener([play, scRef] {
        play([scRef] {
            if (!scRef) return;
            scRef->ReiniciarDiseño();
            Log::Info("Tuning: " + scRef->nombreArchivo + " rebuilt, " + std::to_string(scRef->CantidadMaxima()) +
                      " cubes");
        });
    });
    turntable->onClick.AddListener([scRef, pictureRef] {
        Camera* camera = TurntableCamera();
        if (!scRef || !pictureRef || !camera) return;
        scRef->DevMostrarVisorVictoria();
        camera->gameObject()->SetActive(true);
        pictureRef->renderTexture = camera->targetTexture;
        pictureRef->gameObject()->SetActive(true);
        Log::Info("Tuning: " + scRef->nombreArchivo + " on the turntable");
    });
    // The charge tuning's block lifted: the bar full again, its rate lowered by PunishReduce down
    // to PunishMinimo (nothing in play raises the block, so this is the way to try the rates).
    liftBlock->onClick.AddListener([canonRef, developerStatus] {
        if (!canonRef) return;
        canonRef->QuitaBloqueo();
        const std::string rate = NumberFormat::Fixed(canonRef->aumento, 2);
        if (developerStatus) {
            developerStatus->SetText(ControladorIdioma::ObtenerTexto("TuningBlockLifted", "Block lifted; charge rate") +
                                     " " + rate);
            developerStatus->color = kSaved;
        }
        Log::Info("Tuning: the cannon's block lifted, charge rate " + rate);
    });
    level.tuningScreen = root;
}

}  // namespace vantor
