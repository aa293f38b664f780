/*
 * Builds a hidden screen of file cards in three scrolling bands, with buttons that export from the
 * first two. BuildToolsScreen creates the inactive root, puts a BrowserLayout on it, then calls
 * MakeBand for each band; a band registers itself with that layout and returns the grid object its
 * list component is added to. The three lists share one inactive card template. Each export
 * component sits on its button's object and points at the list it works from. While the screen
 * runs, the layout compares the canvas size at every update and moves the bands only after a
 * change.
 */
#include "app/game/ToolsScreen.h"

#include <algorithm>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "localisation/AsignarTxt.h"
#include "tools/CreateTXT.h"
#include "tools/ExtraePNG.h"
#include "tools/FileItem.h"
#include "tools/Funciones.h"
#include "tools/SelectorVXD.h"
#include "tools/ViewerPNG.h"

namespace vantor {
namespace {

constexpr float kWidth = 1080;
const Vec2 kCell{230, 300};
// Both sides are scaled by 0.6 (350 to 210, 370 to 222), so the pictures keep their proportions.
const Vec2 kPreview{210, 222};  // the 350 x 370 previews, scaled

// One list entry: a white card (the button, outlined when chosen) with the preview and the name.
SceneObject* MakeEntryTemplate(SceneObject* parent) {
    Button* card = Ui::CreateButton(parent, "FileItem", "", kCell, Color::white());
    SceneObject* obj = card->gameObject();
    // The button comes with a caption child of its own; it is removed at once because the card has
    // its own name label at the bottom.
    if (SceneObject* caption = obj->Find("Text")) obj->scene()->DestroyImmediate(caption);
    RawImage* mini = Ui::CreateRawImage(obj, "Mini", kPreview);
    // Hung 10 under the card's top, the preview ends 232 down. The name box, 56 tall and 6 above
    // the bottom of the 300 tall card, starts at 238, so the two don't overlap.
    mini->rectTransform()->Place(Vec2(0.5f, 1), Vec2(0.5f, 1), Vec2(0, -10), kPreview);
    // Preview and name let taps through, so that the whole card acts as the button.
    mini->raycastTarget = false;
    Text* name = Ui::CreateText(obj, "Name", "", 28, Vec2(kCell.x - 10, 56), Funciones::C_GrayText);
    name->rectTransform()->Place(Vec2(0.5f, 0), Vec2(0.5f, 0), Vec2(0, 6), Vec2(kCell.x - 10, 56));
    name->SetBestFit(true, 14, 28);
    name->raycastTarget = false;
    auto* item = obj->AddComponent<FileItem>();
    item->mini_raw = mini;
    item->name_txt = name;
    // The template itself must not show up as an entry; it only serves as the pattern handed to
    // the lists.
    obj->SetActive(false);
    return obj;
}

// Lays the three bands out one under the other in a portrait window and side by side in a
// landscape one (a canvas 1080 units tall has no room for them stacked).
class BrowserLayout : public Component {
    VANTOR_COMPONENT(BrowserLayout)
public:
    // What Apply needs to place one band. The top and height count only in portrait; in landscape
    // both come from the canvas. The button flag tells it to keep the title clear of the export
    // button.
    struct Band {
        Ref<RectTransform> band, title, scroll;
        float top = 0, height = 0;
        bool button = false;
    };
    std::vector<Band> bands;

    void Update() override { Apply(); }
    // Reads the size of the object it sits on, so it belongs on the screen's root. A band added
    // after a call stays where it is until the canvas changes, because an unchanged size returns
    // early.
    void Apply() {
        RectTransform* rt = gameObject()->GetComponent<RectTransform>();
        if (!rt) return;
        const Vec2 canvas = rt->size();
        // A square canvas counts as portrait.
        const int mode = canvas.x > canvas.y ? 1 : 0;
        if (mode == mode_ && canvas == canvas_) return;
        mode_ = mode;
        canvas_ = canvas;
        // Equal columns with a gap of 40 before, between and after them: a canvas 1920 wide with
        // three bands gives (1920 - 160) / 3, about 587 each. The max avoids dividing by zero when
        // no band is registered.
        const float columnWidth = (canvas.x - 40 * (bands.size() + 1)) / std::max<size_t>(bands.size(), 1);
        // The columns start 150 down, under the title and the close button, and end 40 above the
        // bottom.
        const float columnHeight = canvas.y - 190;
        for (size_t i = 0; i < bands.size(); ++i) {
            Band& b = bands[i];
            if (!b.band || !b.scroll || !b.title) continue;
            const float width = mode ? columnWidth : kWidth - 40;
            const float height = mode ? columnHeight : b.height;
            if (mode)
                b.band->Place(Vec2(0, 1), Vec2(0, 1), Vec2(40 + i * (columnWidth + 40), -150), Vec2(width, height));
            else
                b.band->Place(Vec2(0.5f, 1), Vec2(0.5f, 1), Vec2(0, -b.top), Vec2(width, height));
            // Pinned to the band's bottom and 90 shorter than it, which leaves the 70 tall title
            // row and a gap of 20.
            b.scroll->Place(Vec2(0.5f, 0), Vec2(0.5f, 0), Vec2(0, 0), Vec2(width, height - 90));
            // The button is 320 wide, plus 20 of space. In a 587 wide column the title gets about
            // 247 beside a button and 567 without one; in portrait it reaches the cap of 600.
            const float titleWidth = std::min(600.0f, width - (b.button ? 340.0f : 20.0f));
            b.title->Place(Vec2(0, 1), Vec2(0, 1), Vec2(10, 0), Vec2(titleWidth, 70));
        }
    }

private:
    int mode_ = -1;
    Vec2 canvas_{0};
};

// A titled band: the title at its top left, an optional button at its top right and a
// scrolling grid below; returns the grid's object.
SceneObject* MakeBand(SceneObject* parent, const std::string& title, const char* titleId, float top, float height,
                      Button** button, const std::string& caption, const char* captionId) {
    RectTransform* band = Ui::CreateRect(parent, title, Vec2(kWidth - 40, height));
    band->Place(Vec2(0.5f, 1), Vec2(0.5f, 1), Vec2(0, -top), Vec2(kWidth - 40, height));
    Text* label = AsignarTxt::On(Ui::CreateText(band->gameObject(), "Title", title, 40, Vec2(600, 70), Funciones::C_BlueText),
                                 titleId);
    label->SetAlignment(TextAnchor::MiddleLeft);
    label->rectTransform()->Place(Vec2(0, 1), Vec2(0, 1), Vec2(10, 0), Vec2(600, 70));
    // Passing a null button pointer makes a band without a button, and the caption and its id are
    // then ignored.
    if (button) {
        *button = Ui::CreateButton(band->gameObject(), "Export", caption, Vec2(320, 70), Funciones::C_BlueText);
        (*button)->GetComponent<RectTransform>()->Place(Vec2(1, 1), Vec2(1, 1), Vec2(0, 0), Vec2(320, 70));
        if (auto* t = (*button)->gameObject()->Find("Text")) AsignarTxt::On(t->GetComponent<Text>(), captionId)->color = Color::white();
    }
    ScrollView* scroll = Ui::CreateScrollView(band->gameObject(), "List", Vec2(kWidth - 40, height - 90));
    scroll->GetComponent<RectTransform>()->Place(Vec2(0.5f, 0), Vec2(0.5f, 0), Vec2(0, 0), Vec2(kWidth - 40, height - 90));
    scroll->gameObject()->AddComponent<Image>()->color = Color(0.92f, 0.92f, 0.92f, 1);
    SceneObject* content = scroll->content->gameObject();
    auto* grid = content->AddComponent<GridLayout>();
    // Four cards need 4 x 230 + 3 x 20 + 2 x 15 = 1010, which fits the portrait band's width of
    // 1040.
    grid->cellSize = kCell;
    grid->spacing = Vec2(20, 20);
    grid->padding = Padding{15, 15, 15, 15};
    grid->resizeToFit = true;
    // Works only if the parent already has its BrowserLayout; otherwise the band keeps the
    // portrait place given above in every window.
    if (auto* layout = parent->GetComponent<BrowserLayout>())
        layout->bands.push_back({band, label->rectTransform(), scroll->GetComponent<RectTransform>(), top, height,
                                 button != nullptr});
    return content;
}

}  // namespace

ToolsScreen BuildToolsScreen(SceneObject* parent) {
    ToolsScreen s;
    Image* panel = Ui::CreatePanel(parent, "DesignBrowser", Color(0.98f, 0.98f, 0.98f, 1));
    s.root = panel->gameObject();
    // Switched off before any child is added and left so; the caller decides when it opens.
    s.root->SetActive(false);

    Text* title = AsignarTxt::On(Ui::CreateText(s.root, "Title", "Design files", 56, Vec2(800, 110), Funciones::C_GrayText),
                                 "DesignFiles");
    title->rectTransform()->Place(Vec2(0.5f, 1), Vec2(0.5f, 1), Vec2(0, -20), Vec2(800, 110));
    s.closeButton = Ui::CreateButton(s.root, "Close", "X", Vec2(110, 110), Funciones::C_Bloquedo);
    s.closeButton->GetComponent<RectTransform>()->Place(Vec2(1, 1), Vec2(1, 1), Vec2(-20, -20), Vec2(110, 110));
    SceneObject* root = s.root;
    // The listener holds a Ref and tests it, so a click after the root is destroyed does nothing.
    s.closeButton->onClick.AddListener([ref = Ref<SceneObject>(root)] {
        if (ref) ref->SetActive(false);
    });

    // Must come before the MakeBand calls, which look for this component on the root to register
    // themselves.
    auto* layout = s.root->AddComponent<BrowserLayout>();
    SceneObject* templates = Ui::CreateRect(s.root, "Templates", Vec2(0, 0))->gameObject();
    SceneObject* entry = MakeEntryTemplate(templates);

    // The portrait tops leave 20 between bands: 150 + 600 ends at 750 and the next starts at 770,
    // that one ends at 1330 and the last runs from 1350 to 1890.
    SceneObject* picturesGrid = MakeBand(s.root, "Pictures", "DesignPictures", 150, 600, &s.exportPngButton, "Export PNG", "ExportPNG");
    SceneObject* textsGrid = MakeBand(s.root, "Texts", "DesignTexts", 770, 560, &s.exportTxtButton, "Export TXT", "ExportTXT");
    SceneObject* pngGrid = MakeBand(s.root, "PNG files", "PngFiles", 1350, 540, nullptr, "", "");
    // Called once all three bands are registered, so the screen already has the right arrangement
    // when it first opens.
    layout->Apply();

    // The lists are enabled with the screen, so add them while it is inactive.
    s.pictures = picturesGrid->AddComponent<SelectorVXD>();
    s.pictures->PivoteItem = picturesGrid;
    s.pictures->FileItem = entry;
    s.pictures->MultipleSelectors = true;
    s.texts = textsGrid->AddComponent<SelectorVXD_TXT>();
    s.texts->PivoteItem = textsGrid;
    s.texts->FileItem = entry;
    s.texts->MultipleSelectors = true;
    s.viewer = pngGrid->AddComponent<ViewerPNG>();
    s.viewer->PivoteItem = pngGrid;
    s.viewer->FileItem = entry;

    s.exportPng = s.exportPngButton->gameObject()->AddComponent<ExtraePNG>();
    s.exportPng->selectorVXD = s.pictures;
    s.exportTxt = s.exportTxtButton->gameObject()->AddComponent<CreateTXT>();
    s.exportTxt->selectorVXD = s.texts;
    ExtraePNG* png = s.exportPng;
    ViewerPNG* viewer = s.viewer;
    // The export runs before the viewer is refreshed; the other way round the list would be read
    // without the new pictures.
    s.exportPngButton->onClick.AddListener([png = Ref<ExtraePNG>(png), viewer = Ref<ViewerPNG>(viewer)] {
        if (!png) return;
        png->CreatingPNG();
        if (viewer) viewer->Inicializado();  // the exported pictures show at once
    });
    CreateTXT* txt = s.exportTxt;
    s.exportTxtButton->onClick.AddListener([txt = Ref<CreateTXT>(txt)] {
        if (txt) txt->CreatingTXT();
    });
    return s;
}

}  // namespace vantor
