// The UI sandbox: every control of the toolkit on one portrait screen. The button counts its
// clicks and turns the swatch beside it green, the slider writes its value under it, the input
// field echoes what is typed, and the list below scrolls. Each effect is also logged, so tests
// that drive the sandbox with injected taps can read them.
#include <cstdio>
#include <string>

#include "app/game/Modes.h"
#include "core/Log.h"
#include "engine/Engine.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiRendererGL.h"

namespace vantor {

namespace {

// Places a control by its top-centre anchor: `y` is measured down from the top of the screen.
void PlaceTop(Component* c, float x, float y) {
    // The component is used unchecked, so `c` must sit on an object that has a RectTransform.
    auto* rt = c->gameObject()->GetComponent<RectTransform>();
    rt->SetAnchors(Vec2(0.5f, 1), Vec2(0.5f, 1));
    // Anchored y grows upwards, so the distance down is negated: `y` = 300 becomes -300 from the
    // top edge.
    rt->SetAnchoredPosition(Vec2(x, -y));
}

// Integer division cuts the 64 x 64 picture into squares of 16 pixels, four a side. The parity of
// the two square indices picks the colour: pixel (0, 0) sums to 0 and is orange, (16, 0) sums to 1
// and is blue, (16, 16) sums to 2 and is orange again.
std::shared_ptr<Texture> Checker() {
    auto tex = std::make_shared<Texture>(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const bool on = ((x / 16) + (y / 16)) % 2 == 0;
            tex->SetPixel32(x, y, on ? Color32(250, 170, 40, 255) : Color32(40, 60, 120, 255));
        }
    // Point sampling keeps the edges of the squares hard when the 64 pixels are stretched over a
    // larger image.
    tex->filterMode = FilterMode::Point;
    tex->Apply();
    return tex;
}

// Red follows x and green follows y. The factors suit this size: x * 2 ends at 254 and y * 4 at
// 252, both within a byte. A larger texture would wrap round in the casts and show a seam.
std::shared_ptr<Texture> Rainbow() {
    auto tex = std::make_shared<Texture>(128, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 128; ++x)
            tex->SetPixel32(x, y, Color32(static_cast<uint8_t>(x * 2), static_cast<uint8_t>(y * 4), 200, 255));
    tex->Apply();
    return tex;
}

std::string Fixed2(float v) {
    // A value too long for the buffer is cut to 31 characters, not written past its end.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}

}  // namespace

bool BuildSandboxUi(Engine& engine, const Options&) {
    UiRendererGL::Install(engine);
    Canvas* canvas = Ui::CreateCanvas(engine.scene(), "Sandbox Canvas");
    SceneObject* root = canvas->gameObject();
    Ui::CreatePanel(root, "Background", Color(0.93f, 0.94f, 0.97f, 1));

    RichText* title = Ui::CreateRichText(root, "Title", "Vantor UI", 120, {1000, 160});
    title->colorGradient = VertexGradient(Color(1, 0.55f, 0.1f, 1), Color(1, 0.85f, 0.1f, 1), Color(0.9f, 0.2f, 0.5f, 1),
                                          Color(0.6f, 0.2f, 0.9f, 1));
    auto* titleOutline = title->gameObject()->AddComponent<Outline>();
    titleOutline->effectColor = Color(0.1f, 0.1f, 0.2f, 1);
    titleOutline->effectDistance = {4, -4};
    PlaceTop(title, 0, 120);

    // Button and swatch.
    Button* button = Ui::CreateButton(root, "Press Button", "Press me", {420, 140}, Color(0.2f, 0.45f, 0.9f, 1));
    button->GetComponentInChildren<Text>()->color = Color::white();
    // The button and the swatch stand 500 units apart and are each 420 wide, which leaves 80
    // between them.
    PlaceTop(button, -250, 300);
    Image* swatch = Ui::CreateImage(root, "Swatch", {420, 140}, Color(0.6f, 0.6f, 0.6f, 1));
    PlaceTop(swatch, 250, 300);
    Text* clicks = Ui::CreateText(swatch->gameObject(), "Clicks", "Clicks: 0", 50, {420, 140});
    clicks->rectTransform()->Stretch();
    // The counter outlives this function because the listener holds a share of it. The label and
    // the swatch are captured as plain pointers, so they must last as long as the button can be
    // clicked.
    auto count = std::make_shared<int>(0);
    button->onClick.AddListener([count, clicks, swatch] {
        // Counting comes first, so the label and the log agree: the first click reads 1 in both.
        ++*count;
        clicks->SetText("Clicks: " + std::to_string(*count));
        swatch->color = Color(0.2f, 0.8f, 0.3f, 1);
        Log::Info("Sandbox button clicked " + std::to_string(*count));
    });
    Button* disabled = Ui::CreateButton(root, "Disabled Button", "Disabled", {420, 110}, Color(0.2f, 0.45f, 0.9f, 1));
    disabled->SetInteractable(false);
    // This line in the log would show that a greyed button had let a tap through.
    disabled->onClick.AddListener([] { Log::Info("Sandbox disabled button clicked"); });
    PlaceTop(disabled, -250, 470);
    Text* hint = Ui::CreateText(root, "Hint", "A greyed button ignores taps.", 36, {420, 110},
                                Color(0.3f, 0.3f, 0.35f, 1));
    PlaceTop(hint, 250, 470);

    // Slider and its value.
    Slider* slider = Ui::CreateSlider(root, "Slider", {900, 80});
    // No listener is attached yet, so the label below spells out the same start value by hand as
    // "0.50". Change the two together.
    slider->SetValueWithoutNotify(0.5f);
    PlaceTop(slider, 0, 650);
    Text* value = Ui::CreateText(root, "Slider Value", "Value: 0.50", 44, {900, 70});
    PlaceTop(value, 0, 740);
    slider->onValueChanged.AddListener([value](float v) {
        value->SetText("Value: " + Fixed2(v));
        Log::Info("Sandbox slider value " + Fixed2(v));
    });

    // Input field.
    InputField* field = Ui::CreateInputField(root, "Input", {900, 110}, "Type here");
    field->GetComponent<Image>()->color = Color(1, 1, 1, 1);
    auto* fieldOutline = field->gameObject()->AddComponent<Outline>();
    fieldOutline->effectColor = Color(0.2f, 0.3f, 0.5f, 1);
    fieldOutline->effectDistance = {2, -2};
    PlaceTop(field, 0, 860);
    // The text is logged when an edit ends, not at each keystroke.
    field->onEndEdit.AddListener([](const std::string& s) { Log::Info("Sandbox input " + s); });

    // Pictures: a sprite, three fills and a raw texture.
    auto checker = Sprite::Create(Checker(), "checker");
    // One height serves the whole row, whose five pictures stand at x = -400, -200, 0, 200 and
    // 400. Each is 180 wide, so 20 units separate neighbours.
    const float picY = 1060;
    Image* picture = Ui::CreateImage(root, "Sprite", {180, 180});
    picture->sprite = checker;
    PlaceTop(picture, -400, picY);
    const Image::FillMethod methods[3] = {Image::FillMethod::Horizontal, Image::FillMethod::Vertical,
                                          Image::FillMethod::Radial360};
    // Paired by index with the methods above: the second picture, for example, is filled
    // vertically to 0.4.
    const float amounts[3] = {0.6f, 0.4f, 0.7f};
    for (int i = 0; i < 3; ++i) {
        Image* back = Ui::CreateImage(root, "Fill Back " + std::to_string(i), {180, 180}, Color(0.8f, 0.8f, 0.85f, 1));
        PlaceTop(back, -200.0f + 200 * i, picY);
        // The fill is a child of its grey back and has the same size, so the back shows through
        // wherever the fill stops.
        Image* fill = Ui::CreateImage(back->gameObject(), "Fill", {180, 180}, Color(0.95f, 0.35f, 0.3f, 1));
        fill->type = Image::Type::Filled;
        fill->fillMethod = methods[i];
        fill->fillAmount = amounts[i];
        fill->raycastTarget = false;
    }
    RawImage* raw = Ui::CreateRawImage(root, "Raw", {180, 180});
    raw->texture = Rainbow();
    PlaceTop(raw, 400, picY);

    // Text: wrapped, and shrunk to fit.
    Text* para = Ui::CreateText(root, "Paragraph",
                                "Glyphs are drawn at their size on screen and placed on whole pixels, so small "
                                "text stays sharp. \xC2\xA1Hola, se\xC3\xB1or! Ol\xC3\xA1, cora\xC3\xA7\xC3\xA3o.",
                                40, {960, 160}, Color(0.1f, 0.1f, 0.15f, 1));
    para->SetAlignment(TextAnchor::UpperLeft);
    PlaceTop(para, 0, 1250);
    Text* shrink = Ui::CreateText(root, "Shrunk", "This long caption shrinks to fit its box", 60, {460, 70},
                                  Color(0.5f, 0.1f, 0.4f, 1));
    // The upper limit equals the size the text was created with, so fitting can only make it
    // smaller, down to 16.
    shrink->SetBestFit(true, 16, 60);
    PlaceTop(shrink, -250, 1370);
    Image* badge = Ui::CreateImage(root, "Badge", {90, 90}, Color(1, 0.75f, 0.1f, 1));
    PlaceTop(badge, 350, 1370);
    auto pulse = std::make_shared<AnimationClip>("Pulse", 1.0f, true);
    // The scale rises to 1.2 at half a second and returns to 1. The first and last keys match, so
    // a repeat starts without a jump.
    pulse->Scale("", {{0, Vec3(1)}, {0.5f, Vec3(1.2f)}, {1, Vec3(1)}});
    badge->gameObject()->AddComponent<Animator>()->AddState("Pulse", pulse);

    // A scrolling grid of items.
    ScrollView* list = Ui::CreateScrollView(root, "List", {960, 400});
    PlaceTop(list, 0, 1640);
    RectTransform* content = list->content.Get();
    auto* grid = content->gameObject()->AddComponent<GridLayout>();
    grid->cellSize = {300, 110};
    grid->spacing = {15, 15};
    // Three cells of 300, two gaps of 15 and the side paddings of 15 add up to 960, the width of
    // the list. The 24 items make 8 rows: 880 of cells, 105 of gaps and 30 of padding, 1015 in all
    // against a view 400 tall, so there is something to scroll.
    grid->padding = {15, 15, 15, 15};
    grid->constraint = GridLayout::Constraint::FixedColumnCount;
    grid->constraintCount = 3;
    grid->resizeToFit = true;
    for (int i = 1; i <= 24; ++i) {
        Button* item = Ui::CreateButton(content->gameObject(), "Item " + std::to_string(i), "Item " + std::to_string(i),
                                        {300, 110}, Color(1, 1, 1, 1));
        // The number is captured by value, since the loop variable is gone by the time an item is
        // tapped.
        item->onClick.AddListener([i] { Log::Info("Sandbox item " + std::to_string(i)); });
    }
    // Runs after the loop, so that the layout takes in all 24 items.
    grid->Rebuild();
    // Logged last, when every control and listener is in place, so a test that waits for this line
    // can start tapping at once.
    Log::Info("Sandbox ui ready");
    return true;
}

}  // namespace vantor
