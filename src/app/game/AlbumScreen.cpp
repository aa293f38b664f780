// The album: an "Album" button on the start screen opens a screen with two tabs, the standard
// galleries (the worlds of the progression, locked past the furthest one reached) and the special
// ones. A gallery card opens the gallery screen: the design cards in a grid, the chosen design
// turning on the preview turntable above its pedestal, and a "Play" button. A first tap on a card
// chooses it, a second one (or "Play") plays it. Lists taller than the window scroll by drag,
// wheel and keys; Escape closes the gallery screen, then the album.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include <SDL.h>

#include "app/game/EconomyArt.h"
#include "app/game/Galleries.h"
#include "app/game/LevelScene.h"
#include "core/Log.h"
#include "design/FileGalleryCS.h"
#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/ShownPictures.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "gallery/AlbumController.h"
#include "gallery/AlbumSpecialController.h"
#include "gallery/GalleryCS.h"
#include "gallery/ProyectCardCS.h"
#include "level/SceneController.h"
#include "localisation/AsignarTxt.h"
#include "progression/LevelCS.h"
#include "shell/BackButton.h"
#include "shell/DefaultButton.h"
#include "shell/ScreenEffects.h"
#include "shell/UIController.h"

namespace vantor {

namespace {

// Above the start screen, under the shop and the coin overlay.
constexpr int kAlbumOrder = 5;
constexpr int kPreviewLayer = 10;
// The turntable stands far beside the level, out of the level camera's view, on the ground's
// height (the preview lifts its design from there).
const Vec3 kStageAt(4000, 0, 0);

const Color kScreen(0.06f, 0.06f, 0.13f, 1);
const Color kTabOn(1.0f, 0.55f, 0.12f, 1);
const Color kTabOff(0.22f, 0.23f, 0.36f, 1);
const Color kBackColor(0.25f, 0.27f, 0.40f, 0.95f);
const Color kPlay(0.20f, 0.68f, 0.32f, 1);
const Color kInk(0.92f, 0.92f, 1, 1);
const Vec2 kGalleryCell(900, 290);

// A padlock glyph: a shackle over a rounded body with a keyhole.
SpritePtr LockGlyph() {
    static const SpritePtr cached = EconomyArt::Padlock(
        {10, 4, 36, 11, 18, 11, Color(0.92f, 0.92f, 0.98f, 1), Color(0.12f, 0.12f, 0.18f, 1), Color(0.80f, 0.82f, 0.90f, 1)},
        "albumLock");
    return cached;
}

// A five-pointed star: the icon of the bonus slots.
SpritePtr StarGlyph() {
    static SpritePtr cached;
    if (cached) return cached;
    constexpr int kS = 96;
    auto tex = std::make_shared<Texture>(kS, kS);
    const float cx = kS / 2.0f, cy = kS / 2.0f, outer = kS * 0.46f, inner = kS * 0.19f;
    for (int y = 0; y < kS; ++y)
        for (int x = 0; x < kS; ++x) {
            const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
            const float r = std::hypot(dx, dy);
            // The star's edge radius at this angle: straight lines between the points.
            const float a = std::atan2(dx, dy);
            const float sector = 2 * 3.14159265f / 5;
            float t = std::fmod(a + 2 * 3.14159265f, sector) / sector;  // 0 at a point, 0.5 between two
            t = std::abs(t - 0.5f) * 2;                                  // 1 at a point, 0 between
            const float edge = inner + (outer - inner) * t * t;
            const float in = std::clamp(edge - r + 0.5f, 0.0f, 1.0f);
            const Color c = r < edge * 0.55f ? Color(1, 0.95f, 0.6f, in) : Color(1, 0.78f, 0.15f, in);
            tex->SetPixel(x, y, c);
        }
    tex->Apply();
    cached = Sprite::Create(tex, "albumStar");
    return cached;
}

// The special galleries' screen picture: sparkles of the gallery's light tone scattered on clear
// ground, drawn over the screen's own colour; painted when the screen first shows it.
constexpr int kSparklesSize = 480;

void PaintSparkles(Texture& picture, const Color& tone) {
    constexpr int kW = kSparklesSize, kH = kSparklesSize;
    Texture* tex = &picture;
    tex->Reinitialize(kW, kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) tex->SetPixel(x, y, Color(tone.r, tone.g, tone.b, 0));
    uint32_t seed = 12345;
    const auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < 110; ++i) {
        const float cx = next() * kW, cy = next() * kH, r = 1.5f + next() * 4.5f, a = 0.25f + next() * 0.6f;
        for (int y = std::max(0, static_cast<int>(cy - 3 * r)); y < std::min(kH, static_cast<int>(cy + 3 * r) + 1); ++y)
            for (int x = std::max(0, static_cast<int>(cx - 3 * r)); x < std::min(kW, static_cast<int>(cx + 3 * r) + 1); ++x) {
                const float dx = std::abs(x + 0.5f - cx), dy = std::abs(y + 0.5f - cy);
                // A round core with a four-pointed glint.
                const float core = std::clamp(r - std::hypot(dx, dy), 0.0f, 1.0f);
                const float glint = std::clamp(1 - std::min(dx, dy) * 1.2f, 0.0f, 1.0f) *
                                    std::clamp(1 - std::max(dx, dy) / (3 * r), 0.0f, 1.0f);
                const float v = std::max(core, glint) * a;
                if (v > tex->GetPixel(x, y).a) tex->SetPixel(x, y, Color(tone.r, tone.g, tone.b, v));
            }
    }
    tex->Apply();
}

SpritePtr Sparkles(const Color& tone) {
    return ShownPictures::SpriteLater(
        kSparklesSize, kSparklesSize, [tone](Texture& t) { PaintSparkles(t, tone); }, "specialSparkles");
}

// A rounded card picture of one colour (the design cards' backgrounds).
SpritePtr CardFace(const Color& top, const Color& bottom, const std::string& name) {
    constexpr int kW = 84, kH = 108, kR = 14;
    auto tex = std::make_shared<Texture>(kW, kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const float fx = x + 0.5f, fy = y + 0.5f;
            const float qx = std::max({kR - fx, fx - (kW - kR), 0.0f}), qy = std::max({kR - fy, fy - (kH - kR), 0.0f});
            const float a = std::clamp(kR - std::hypot(qx, qy) + 0.5f, 0.0f, 1.0f);
            const float k = fy / kH;
            Color c(bottom.r + (top.r - bottom.r) * k, bottom.g + (top.g - bottom.g) * k, bottom.b + (top.b - bottom.b) * k, a);
            tex->SetPixel(x, y, c);
        }
    tex->Apply();
    return Sprite::Create(tex, name);
}

Text* Label(SceneObject* parent, const std::string& name, const std::string& text, int size, const Vec2& box,
            const Color& color) {
    Text* t = Ui::CreateText(parent, name, text, size, box, color);
    t->raycastTarget = false;
    EconomyArt::AddOutline(t, size >= 60 ? 4.0f : 2.0f);
    return t;
}

// A tab button whose "Selected" parameter colours it and shows its underline.
Button* TabButton(SceneObject* parent, const std::string& name, const std::string& caption, const std::string& id,
                  Animator*& animator) {
    Button* b = EconomyArt::RoundButton(parent, name, caption, {420, 100}, kTabOff, 46);
    AsignarTxt::On(b->GetComponentInChildren<Text>(), id);
    Image* line = Ui::CreateImage(b->gameObject(), "Underline", {360, 10}, Color(1, 0.9f, 0.5f, 1));
    line->raycastTarget = false;
    line->rectTransform()->SetAnchoredPosition(Vec2(0, -60));
    auto on = std::make_shared<AnimationClip>("On", 0.12f);
    on->Tint("", {{0, kTabOff}, {0.12f, kTabOn}}).Active("Underline", {{0, true}});
    auto off = std::make_shared<AnimationClip>("Off", 0.12f);
    off->Tint("", {{0, kTabOn}, {0.12f, kTabOff}}).Active("Underline", {{0, false}});
    animator = b->gameObject()->AddComponent<Animator>();
    animator->AddState("Off", off);
    animator->AddState("On", on);
    animator->AddTransition("Off", "On", "Selected", true);
    animator->AddTransition("On", "Off", "Selected", false);
    return b;
}

// A vertical list stretched over its parent, its content laid out as a grid.
ScrollView* GridList(SceneObject* parent, const std::string& name, const Vec2& cell, const Vec2& spacing) {
    ScrollView* scroll = Ui::CreateScrollView(parent, name, {1000, 1000});
    GridLayout* grid = scroll->content->gameObject()->AddComponent<GridLayout>();
    grid->cellSize = cell;
    grid->spacing = spacing;
    grid->padding = {10, 10, 14, 14};
    grid->resizeToFit = true;
    return scroll;
}

// Fills `rt`'s parent less the given margins.
void Fill(RectTransform* rt, float left, float right, float top, float bottom) {
    rt->SetAnchors(Vec2(0, 0), Vec2(1, 1));
    rt->SetPivot(Vec2(0.5f, 0.5f));
    rt->SetSizeDelta(Vec2(-(left + right), -(top + bottom)));
    rt->SetAnchoredPosition(Vec2((left - right) / 2, (bottom - top) / 2));
}

// ---------------------------------------------------------------- the screen's controller

class AlbumView : public Component {
    VANTOR_COMPONENT(AlbumView)
public:
    Ref<AlbumController> album;
    Ref<AlbumSpecialController> special;
    Ref<UIController> navigation;
    Ref<SceneObject> standardPage, specialPage, galleryPanel, previewCamera;
    Ref<ScrollView> standardList, specialList, designList;
    Ref<DefaultButton> albumDefault;
    // The tab whose gallery the gallery screen shows.
    bool specialOpen = false;

    void Open(bool specialTab) {
        Log::Info(specialTab ? "Album open: special" : "Album open");
        if (!navigation) return;
        if (specialTab) {
            navigation->GoToGallerySpecial_Main();
        } else {
            navigation->GoToAlbum();
            navigation->GoToGalleryStandar();
        }
        Refresh();
    }

    // Every card refreshed against the furthest level reached; Enter opens the gallery being played
    // (on the special tab, its first gallery).
    void Refresh() {
        if (album && standardPage && standardPage->activeInHierarchy()) album->InitAlbum();
        if (special) special->InitAlbum();
        if (!albumDefault || !album) return;
        if (specialPage && specialPage->activeSelf()) {
            SceneObject* first = special && !special->galleries.empty() ? special->galleries[0].Get() : nullptr;
            albumDefault->button = first ? first->GetComponent<Button>() : nullptr;
            return;
        }
        const int reached = LevelCS::Instance ? LevelCS::Instance->GetUltimoUserLevel().WorldId() : 0;
        const int w = std::clamp(reached, 0, std::max(album->GalleryCount() - 1, 0));
        GalleryCS* g = album->Gallery(w);
        albumDefault->button = g ? g->GetComponent<Button>() : nullptr;
    }

    void EnterStandard(GalleryCS* g) {
        if (!album || !g) return;
        Log::Info("Gallery open: " + std::to_string(g->galleryIndex));
        specialOpen = false;
        album->EnterGallery(g);
        if (designList) designList->SetVerticalNormalizedPosition(1);
    }
    void EnterSpecial(GallerySpecialCS* g) {
        if (!special || !g) return;
        Log::Info("Special gallery open: " + std::to_string(g->galleryIndex));
        specialOpen = true;
        special->EnterGallery(g);
        if (designList) designList->SetVerticalNormalizedPosition(1);
    }
    // "Play": the second tap on the chosen card.
    void PlayChosen() {
        if (specialOpen) {
            if (special && special->cardSeleccionado) special->PickItem(special->cardSeleccionado.Get());
        } else if (album && album->cardSeleccionado) {
            album->PickItem(album->cardSeleccionado.Get());
        }
    }
    void CloseGallery() {
        if (specialOpen) {
            if (special) special->ExitGallery();
        } else if (album) {
            album->ExitGallery();
        }
    }

    void OnEnable() override {
        if (galleryPanel) galleryPanel->SetActive(false);
    }

    void Update() override {
        const bool galleryShown = galleryPanel && galleryPanel->activeInHierarchy();
        if (previewCamera && previewCamera->activeSelf() != galleryShown) previewCamera->SetActive(galleryShown);
        ScrollWithKeys(galleryShown ? designList.Get()
                                    : (standardPage && standardPage->activeSelf() ? standardList.Get() : specialList.Get()));
    }

private:
    // Up and Down move by a card's height, Page Up and Page Down by most of the view, Home and End
    // to the ends.
    static void ScrollWithKeys(ScrollView* list) {
        if (!list || !list->content) return;
        float step = 0;
        if (Input::GetKeyRepeat(SDLK_UP)) step = -220;
        if (Input::GetKeyRepeat(SDLK_DOWN)) step = 220;
        const RectTransform* view = list->gameObject()->GetComponent<RectTransform>();
        const float page = view ? view->size().y * 0.85f : 800;
        if (Input::GetKeyRepeat(SDLK_PAGEUP)) step = -page;
        if (Input::GetKeyRepeat(SDLK_PAGEDOWN)) step = page;
        if (Input::GetKeyDown(SDLK_HOME)) list->SetVerticalNormalizedPosition(1);
        if (Input::GetKeyDown(SDLK_END)) list->SetVerticalNormalizedPosition(0);
        // The content moves up to show what lies below.
        if (step != 0) list->ScrollBy(Vec2(0, step));
    }
};

// Portrait: everything stacked; landscape (a canvas 1080 units tall): the turntable on the left
// and the cards on the right, the tabs beside the title.
class AlbumLayout : public Component {
    VANTOR_COMPONENT(AlbumLayout)
public:
    Ref<RectTransform> title, tabStandard, tabSpecial, standardList, specialList;
    Ref<RectTransform> preview, play, designList, galleryTitle, picture;

    void Update() override {
        Apply();
        // The cards' cell size is the gallery's own: the columns follow it.
        Centre(standardList.Get(), 99);
        Centre(specialList.Get(), 99);
        Centre(designList.Get(), 5);
    }
    void Apply() {
        RectTransform* rt = gameObject()->GetComponent<RectTransform>();
        if (!rt) return;
        const Vec2 canvas = rt->size();
        if (canvas == applied_) return;
        applied_ = canvas;
        const bool wide = canvas.x > canvas.y;
        // The special galleries' picture covers the screen as a square, so its sparkles stay round.
        const float side = std::max(canvas.x, canvas.y);
        if (picture) picture->Place(Vec2(0.5f, 0.5f), Vec2(0.5f, 0.5f), Vec2(0), Vec2(side, side));
        // Each part keeps its size in its own units and is scaled down as one where the window is
        // too narrow (portrait) or too short (landscape) for it.
        const auto put = [](RectTransform* r, const Vec2& anchor, const Vec2& pivot, const Vec2& at, const Vec2& size, float k) {
            if (!r) return;
            r->Place(anchor, pivot, at, size);
            r->gameObject()->SetLocalScale(Vec3(k, k, 1));
        };
        const auto top = [&](RectTransform* r, float x, float y, float k = 1) {
            if (r) put(r, Vec2(0.5f, 1), Vec2(0.5f, 0.5f), Vec2(x, -y), r->size(), k);
        };
        if (wide) {
            // The tabs at the right end, the title between them and the back button.
            const float kt = std::clamp((canvas.x - 820) / 900, 0.5f, 1.0f);
            const float special = canvas.x / 2 - 30 - 210 * kt, standard = special - 440 * kt;
            const float left = -canvas.x / 2 + 270, right = standard - 230 * kt;
            top(title.Get(), (left + right) / 2, 80, std::clamp((right - left) / 520, 0.5f, 1.0f));
            top(tabStandard.Get(), standard, 80, kt);
            top(tabSpecial.Get(), special, 80, kt);
            for (RectTransform* list : {standardList.Get(), specialList.Get()})
                if (list) Fill(list, 30, 30, 160, 20);
            // The cards at the right, the turntable over Play in the middle of what is left.
            const float cards = std::min(canvas.x / 2, 960.0f), rest = canvas.x - cards - 30;
            const float k = std::min({1.0f, (canvas.y - 180) / 780, (rest - 40) / 700});
            const float from = canvas.y / 2 - 160, x = -canvas.x / 2 + rest / 2;
            put(preview.Get(), Vec2(0.5f, 0.5f), Vec2(0.5f, 0.5f), Vec2(x, from - 320 * k), Vec2(640, 640), k);
            put(play.Get(), Vec2(0.5f, 0.5f), Vec2(0.5f, 0.5f), Vec2(x, from - 720 * k), Vec2(420, 120), k);
            put(designList.Get(), Vec2(1, 0), Vec2(1, 0), Vec2(-30, 20), Vec2(cards, canvas.y - 180), 1);
            if (galleryTitle) galleryTitle->SetSize(Vec2(std::min(1100.0f, canvas.x - 600), 130));
            top(galleryTitle.Get(), 0, 80);
        } else {
            const float k = std::min(1.0f, (canvas.x - 40) / 1000);
            top(title.Get(), 0, 80);
            top(tabStandard.Get(), -220 * k, 210, k);
            top(tabSpecial.Get(), 220 * k, 210, k);
            for (RectTransform* list : {standardList.Get(), specialList.Get()})
                put(list, Vec2(0.5f, 0), Vec2(0.5f, 0), Vec2(0, 30), Vec2(1000, (canvas.y - 290 - 30) / k), k);
            put(preview.Get(), Vec2(0.5f, 1), Vec2(0.5f, 1), Vec2(0, -170), Vec2(640, 640), k);
            put(play.Get(), Vec2(0.5f, 1), Vec2(0.5f, 1), Vec2(0, -170 - 660 * k), Vec2(420, 120), k);
            const float listTop = 190 + 780 * k;
            put(designList.Get(), Vec2(0.5f, 0), Vec2(0.5f, 0), Vec2(0, 20), Vec2(980, std::max(canvas.y - 20 - listTop, 300.0f) / k), k);
            // Beside the back button.
            if (galleryTitle) galleryTitle->SetSize(Vec2(canvas.x - 310, 130));
            top(galleryTitle.Get(), 130, 80);
        }
    }

private:
    // As many columns as the list's width holds (at most `most`), centred in it.
    static void Centre(RectTransform* list, int most) {
        auto* sv = list ? list->GetComponent<ScrollView>() : nullptr;
        GridLayout* grid = sv && sv->content ? sv->content->GetComponent<GridLayout>() : nullptr;
        if (!grid) return;
        const float width = list->size().x;
        const float cell = grid->cellSize.x, gap = grid->spacing.x;
        const int cols = std::clamp(static_cast<int>((width - 20 + gap) / (cell + gap)), 1, most);
        grid->constraint = GridLayout::Constraint::FixedColumnCount;
        grid->constraintCount = cols;
        const float side = std::max((width - cols * cell - (cols - 1) * gap) / 2, 0.0f);
        grid->padding.left = grid->padding.right = side;
    }
    Vec2 applied_{0};
};

// ---------------------------------------------------------------- parts

// The decorated title of the gallery screen, three labels driven as one.
TextMeshManager* DecoratedTitle(SceneObject* parent, RectTransform*& holder) {
    holder = Ui::CreateRect(parent, "GalleryTitle", {900, 130});
    SceneObject* h = holder->gameObject();
    Text* shadow = CodeDrivenLabel::On(Ui::CreateText(h, "Shadow", "", 96, {900, 130}));
    shadow->raycastTarget = false;
    RichText* body = Ui::CreateRichText(h, "Title", "", 96, {900, 130});
    CodeDrivenLabel::On(body);
    body->raycastTarget = false;
    EconomyArt::AddOutline(body, 4);
    RichText* light = Ui::CreateRichText(h, "Light", "", 96, {900, 130});
    CodeDrivenLabel::On(light);
    light->raycastTarget = false;
    for (Text* t : {static_cast<Text*>(shadow), static_cast<Text*>(body), static_cast<Text*>(light)}) {
        t->SetBestFit(true, 48, 96);
        t->rectTransform()->Stretch();
    }
    // The shadow a little below and to the right of the title.
    shadow->rectTransform()->SetAnchoredPosition(Vec2(6, -6));
    auto* titles = h->AddComponent<TextMeshManager>();
    titles->shadow_Text = shadow;
    titles->title_Text = body;
    titles->light_Text = light;
    return titles;
}

// The turntable: the preview's cubes, its circling camera and the picture it draws into.
std::shared_ptr<RenderTexture> BuildTurntable(Scene& scene, SceneObject*& cameraOut) {
    Layers::Define(kPreviewLayer, "AlbumPreview");
    SceneObject* stage = scene.CreateObject("AlbumTurntable");
    stage->SetPosition(kStageAt);
    stage->SetLayer(kPreviewLayer);
    SceneObject* templates = scene.CreateObject("PreviewCubeTemplate", stage);
    templates->SetActive(false);
    SceneObject* cube = scene.CreateObject("Cubo", templates);
    cube->SetLayer(kPreviewLayer);
    cube->AddComponent<MeshRenderer>(Mesh::Cube(), Material::Make("PreviewCubo", ShaderKind::Lit));

    auto* preview = stage->AddComponent<FileGalleryCS>();
    preview->cubeTemplate = cube;
    preview->pivotCubes = scene.CreateObject("PreviewCubes", stage);
    preview->pivotCubes->SetLayer(kPreviewLayer);
    preview->pivotCamera = scene.CreateObject("PreviewCameraPivot", stage);
    preview->HeightCubes = 0;

    auto target = std::make_shared<RenderTexture>(512, 512);
    target->name = "AlbumPreview";
    SceneObject* camObj = scene.CreateObject("PreviewCamera", preview->pivotCamera);
    camObj->SetLocalPosition(Vec3(0, 24, -60));
    camObj->LookAt(kStageAt + Vec3(0, 17, 0));
    auto* cam = camObj->AddComponent<Camera>();
    cam->fieldOfView = 40;
    cam->nearClipPlane = 1.0f;
    cam->targetTexture = target;
    cam->cullingMask = 1u << kPreviewLayer;
    cam->backgroundColor = Color(0, 0, 0, 0);
    camObj->SetActive(false);
    cameraOut = camObj;
    return target;
}

// The standard design card: background (open or locked picture), face, thumbnail, lock, the
// selection frame and the bonus glow.
SceneObject* StandardCardTemplate(SceneObject* holder, const SpritePtr& open, const SpritePtr& locked,
                                  const SpritePtr& faceSprite) {
    RectTransform* cell = Ui::CreateRect(holder, "DesignCard", {168, 216});
    SceneObject* root = cell->gameObject();
    Image* glow = Ui::CreateImage(root, "BonusGlow", {280, 330}, Color(1, 0.85f, 0.3f, 0.9f));
    glow->sprite = EconomyArt::Disc(64);
    glow->raycastTarget = false;
    glow->gameObject()->SetActive(false);
    Image* frame = EconomyArt::Panel(root, "Selector", {184, 232}, Color(1, 0.85f, 0.25f, 1));
    frame->raycastTarget = false;
    frame->gameObject()->SetActive(false);
    Image* bg = root->AddComponent<Image>();
    bg->sprite = open;
    bg->color = Color::white();
    auto* button = root->AddComponent<Button>();
    button->targetGraphic = bg;
    Image* face = Ui::CreateImage(root, "Face", {150, 198}, Color::white());
    face->sprite = faceSprite;
    face->raycastTarget = false;
    Image* thumb = Ui::CreateImage(root, "Thumbnail", {146, 146});
    thumb->raycastTarget = false;
    thumb->preserveAspect = true;
    thumb->rectTransform()->SetAnchoredPosition(Vec2(0, 10));
    Image* lock = Ui::CreateImage(root, "Locked", {72, 72});
    lock->sprite = LockGlyph();
    lock->raycastTarget = false;
    lock->gameObject()->SetActive(false);
    auto* card = root->AddComponent<ProyectCardCS>();
    card->projectImage = thumb;
    card->cardImage = face;
    card->bonusGlow = glow->gameObject();
    card->blockedProject = lock->gameObject();
    card->selector = frame->gameObject();
    card->blockedColor = Color(0.55f, 0.56f, 0.66f, 0.5f);
    card->BgBlue = open;
    card->BgGray = locked;
    return root;
}

// The special design card: the same parts and a band at its top with the design's level.
SceneObject* SpecialCardTemplate(SceneObject* holder, const SpritePtr& open, const SpritePtr& fresh,
                                 const SpritePtr& faceSprite) {
    RectTransform* cell = Ui::CreateRect(holder, "SpecialCard", {180, 220});
    SceneObject* root = cell->gameObject();
    Image* frame = EconomyArt::Panel(root, "Selector", {196, 236}, Color::white());
    frame->raycastTarget = false;
    frame->gameObject()->SetActive(false);
    Image* bg = root->AddComponent<Image>();
    bg->sprite = open;
    auto* button = root->AddComponent<Button>();
    button->targetGraphic = bg;
    Image* face = Ui::CreateImage(root, "Face", {162, 202}, Color::white());
    face->sprite = faceSprite;
    face->raycastTarget = false;
    Image* thumb = Ui::CreateImage(root, "Thumbnail", {140, 140});
    thumb->raycastTarget = false;
    thumb->preserveAspect = true;
    thumb->rectTransform()->SetAnchoredPosition(Vec2(0, -14));
    Image* band = EconomyArt::Panel(root, "Band", {170, 44}, Color::white());
    band->raycastTarget = false;
    band->rectTransform()->SetAnchoredPosition(Vec2(0, 80));
    Text* level = Label(band->gameObject(), "Level", "1", 32, {160, 44}, Color::white());
    CodeDrivenLabel::On(level);
    Image* lock = Ui::CreateImage(root, "Locked", {72, 72});
    lock->sprite = LockGlyph();
    lock->raycastTarget = false;
    lock->gameObject()->SetActive(false);
    auto* card = root->AddComponent<ProyectCardSpecialCS>();
    card->projectImage = thumb;
    card->imageTop = band;
    card->cardImage = face;
    card->levelTop = level;
    card->blockedProject = lock->gameObject();
    card->selector = frame->gameObject();
    card->BgBlue = open;
    card->BgGray = fresh;
    return root;
}

// A gallery card's parts on `card` (an object holding its gallery): the face (the card's own
// image and button), its border, the icon, title, description and the lock overlay.
void DressGalleryCard(GalleryBase* g, SceneObject* card, const Color& face, const Color& border, Image** borderOut) {
    RectTransform* rt = card->GetComponent<RectTransform>();
    if (!rt) rt = card->AddComponent<RectTransform>();
    rt->SetSize(kGalleryCell);
    Image* edge = EconomyArt::Panel(card, "Border", kGalleryCell, border);
    edge->raycastTarget = false;
    if (borderOut) *borderOut = edge;
    Image* own = card->AddComponent<Image>();
    own->sprite = EconomyArt::Rounded(24);
    own->color = face;
    // The face sits inside the border: the card's own image is drawn first, so the border is a
    // child drawn over it with the face inset.
    edge->rectTransform()->SetSize(kGalleryCell);
    auto* button = card->AddComponent<Button>();
    button->targetGraphic = own;
    Image* inner = EconomyArt::Panel(card, "Face", kGalleryCell - Vec2(16, 16), face);
    inner->raycastTarget = false;
    Image* shade = EconomyArt::Panel(card, "Shade", kGalleryCell - Vec2(16, 16), Color(0, 0, 0, 0.22f));
    shade->raycastTarget = false;
    Image* icon = Ui::CreateImage(card, "Icon", {230, 230});
    icon->raycastTarget = false;
    icon->preserveAspect = true;
    icon->rectTransform()->Place(Vec2(0, 0.5f), Vec2(0, 0.5f), Vec2(28, 0), Vec2(230, 230));
    g->iconCard = icon;
    // The title stops short of the padlock in the card's top right corner, so a long name shrinks
    // instead of running under it.
    const Vec2 titleBox(470, 90);
    Text* title = CodeDrivenLabel::On(Label(card, "Title", g->galleryName, 64, titleBox, Color::white()));
    title->SetAlignment(TextAnchor::MiddleLeft);
    title->SetBestFit(true, 36, 64);
    title->rectTransform()->Place(Vec2(0, 0.5f), Vec2(0, 0.5f), Vec2(285, 70), titleBox);
    g->galleryTitle = title;
    Text* desc = CodeDrivenLabel::On(Ui::CreateText(card, "Description", g->galleryDescription, 36, {580, 140}, Color::white()));
    desc->raycastTarget = false;
    desc->SetWrap(true);
    desc->SetAlignment(TextAnchor::UpperLeft);
    desc->SetBestFit(true, 24, 36);
    desc->rectTransform()->Place(Vec2(0, 0.5f), Vec2(0, 0.5f), Vec2(285, -50), Vec2(580, 140));
    g->galleryDesc = desc;
    Image* veil = EconomyArt::Panel(card, "Locked", kGalleryCell, Color(0.03f, 0.03f, 0.08f, 0.55f));
    veil->raycastTarget = false;
    Image* lock = Ui::CreateImage(veil->gameObject(), "Padlock", {96, 96});
    lock->sprite = LockGlyph();
    lock->raycastTarget = false;
    lock->rectTransform()->Place(Vec2(1, 1), Vec2(1, 1), Vec2(-24, -22), Vec2(96, 96));
    Text* says = AsignarTxt::On(Label(veil->gameObject(), "Caption", "Locked", 38, {260, 50}, kInk), "AlbumLocked");
    says->rectTransform()->Place(Vec2(1, 0), Vec2(1, 0), Vec2(-20, 18), Vec2(260, 50));
    says->SetAlignment(TextAnchor::MiddleRight);
    veil->gameObject()->SetActive(false);
    g->disabledImage = veil->gameObject();
}

}  // namespace

void BuildAlbumScreens(LevelScene& level) {
    AlbumController* album = level.album;
    UIController* nav = level.navigation;
    if (!album || !nav) return;
    Scene& scene = level.engine->scene();
    AlbumSpecialController* special = AlbumSpecialController::instance;

    Canvas* canvas = Ui::CreateCanvas(scene, "Album Canvas", kAlbumOrder);
    SceneObject* root = canvas->gameObject();
    auto* view = root->AddComponent<AlbumView>();
    auto* layout = root->AddComponent<AlbumLayout>();
    view->album = album;
    view->special = special;
    view->navigation = nav;
    Image* backdrop = Ui::CreatePanel(root, "Backdrop", kScreen);
    backdrop->raycastTarget = true;  // the album takes every tap that misses its controls
    Image* glow = Ui::CreateImage(root, "Glow", {1400, 1400}, Color(0.35f, 0.25f, 0.65f, 0.35f));
    glow->sprite = EconomyArt::Disc(64);
    glow->raycastTarget = false;

    // The top bar: back, the title, the two tabs.
    Button* back = EconomyArt::RoundButton(root, "Back", "Back", {230, 96}, kBackColor, 44);
    AsignarTxt::On(back->GetComponentInChildren<Text>(), txtComunes::Back);
    EconomyArt::Place(back, {0, 1}, {140, -80});
    RichText* title = Ui::CreateRichText(root, "Title", "Album", 96, {520, 120});
    AsignarTxt::On(title, txtComunes::Album);
    title->raycastTarget = false;
    title->colorGradient = VertexGradient(Color(1, 0.85f, 0.25f, 1), Color(1, 0.85f, 0.25f, 1), Color(1, 0.45f, 0.15f, 1),
                                          Color(1, 0.45f, 0.15f, 1));
    EconomyArt::AddOutline(title, 4);
    Animator *standardAnim = nullptr, *specialAnim = nullptr;
    Button* tabStandard = TabButton(root, "TabStandard", "Standard", "AlbumStandard", standardAnim);
    Button* tabSpecial = TabButton(root, "TabSpecial", "Special", std::string(TextId(txtGalerias::Special)), specialAnim);

    // The two tabs' lists of gallery cards.
    ScrollView* standardList = GridList(root, "StandardGalleries", kGalleryCell, {24, 24});
    ScrollView* specialList = GridList(root, "SpecialGalleries", kGalleryCell, {24, 24});
    view->standardPage = standardList->gameObject();
    view->specialPage = specialList->gameObject();
    view->standardList = standardList;
    view->specialList = specialList;
    album->albumSV = standardList->gameObject();
    Ref<AlbumView> viewRef(view);

    const auto rows = StandardGalleries();
    for (int w = 0; w < album->GalleryCount(); ++w) {
        GalleryCS* g = album->Gallery(w);
        if (!g) continue;
        SceneObject* card = g->gameObject();
        card->SetParent(standardList->content->gameObject(), false);
        if (w < static_cast<int>(rows.size())) {
            const GalleryRow& row = rows[w];
            g->shadow_1 = row.shadow;
            g->title_1 = row.title1;
            g->title_2 = row.title2;
            g->light_1 = row.light1;
            g->light_2 = row.light2;
            g->galleryLightColor = row.screenLightColor;
            g->galleryBGColor = row.screenBGColor;
        }
        Image* border = nullptr;
        DressGalleryCard(g, card, g->cardColor, g->borderColor, &border);
        g->borderCard = border;
        Ref<GalleryCS> ref(g);
        card->GetComponent<Button>()->onClick.AddListener([viewRef, ref] {
            if (viewRef && ref) viewRef->EnterStandard(ref.Get());
        });
    }
    if (special) {
        int s = 0;
        for (const SpecialGalleryRow& row : SpecialGalleries()) {
            SceneObject* card = scene.CreateObject("SpecialGallery" + std::to_string(s), specialList->content->gameObject());
            card->AddComponent<RectTransform>();
            auto* g = card->AddComponent<GallerySpecialCS>();
            g->rutaResources = row.gallery.folder;
            g->galleryName = row.gallery.name;
            g->galleryDescription = row.gallery.description;
            g->idGalleryName = row.gallery.idName;
            g->idGalleryDescription = row.gallery.idDescription;
            g->galleryIndex = s;
            g->shadow_1 = row.gallery.shadow;
            g->title_1 = row.gallery.title1;
            g->title_2 = row.gallery.title2;
            g->light_1 = row.gallery.light1;
            g->light_2 = row.gallery.light2;
            g->galleryLightColor = row.gallery.screenLightColor;
            g->galleryBGColor = row.gallery.screenBGColor;
            g->gallerySelectorColor = row.selectorColor;
            g->buttonColor = row.buttonColor;
            g->buttonGlowColor = row.buttonGlowColor;
            g->galleryProjects.resize(static_cast<size_t>(row.gallery.listLength));
            g->specialBG = Sparkles(row.gallery.light2);
            SpritePtr icon;
            const std::string file = Resources::Locate(row.background);
            if (auto tex = file.empty() ? nullptr : Texture::Load(file)) icon = Sprite::Create(tex, row.background);
            else Log::Warning(std::string("No special gallery picture ") + row.background);
            g->spritesCard = GaleriaSpriteCard(icon, icon);
            DressGalleryCard(g, card, row.gallery.cardColor, row.gallery.borderColor, nullptr);
            g->iconCard->sprite = icon;
            Ref<GallerySpecialCS> ref(g);
            card->GetComponent<Button>()->onClick.AddListener([viewRef, ref] {
                if (viewRef && ref) viewRef->EnterSpecial(ref.Get());
            });
            special->galleries.push_back(card);
            ++s;
        }
    }

    // The gallery screen over the album: its own colour, a light behind the turntable, the
    // special galleries' picture, the back button, the title, the turntable on its pedestal,
    // "Play" and the design cards.
    Image* panel = Ui::CreatePanel(root, "GalleryScreen", kScreen);
    panel->raycastTarget = true;
    SceneObject* gp = panel->gameObject();
    view->galleryPanel = gp;
    Image* texture = Ui::CreatePanel(gp, "Picture", Color::white());
    texture->raycastTarget = false;
    texture->preserveAspect = false;
    texture->gameObject()->SetActive(false);
    RectTransform* previewArea = Ui::CreateRect(gp, "Preview", {640, 640});
    SceneObject* pa = previewArea->gameObject();
    Image* light = Ui::CreateImage(pa, "Light", {760, 760}, Color::white());
    light->sprite = EconomyArt::Disc(64);
    light->raycastTarget = false;
    Image* plinth = Ui::CreateImage(pa, "Pedestal", {520, 120}, Color(0.85f, 0.85f, 0.95f, 0.9f));
    plinth->sprite = EconomyArt::Disc(64);
    plinth->raycastTarget = false;
    plinth->rectTransform()->SetAnchoredPosition(Vec2(0, -250));
    SceneObject* previewCamera = nullptr;
    const auto target = BuildTurntable(scene, previewCamera);
    // The level's camera never draws the turntable's cubes, wherever it looks.
    if (level.camera) level.camera->cullingMask &= ~(1u << kPreviewLayer);
    view->previewCamera = previewCamera;
    RawImage* turning = Ui::CreateRawImage(pa, "Turntable", {600, 600});
    turning->renderTexture = target;
    turning->raycastTarget = false;
    turning->rectTransform()->SetAnchoredPosition(Vec2(0, 20));
    Image* chosen = EconomyArt::Panel(pa, "Chosen", {150, 150}, Color(1, 1, 1, 0.92f));
    chosen->raycastTarget = false;
    chosen->rectTransform()->Place(Vec2(0, 0), Vec2(0, 0), Vec2(-40, 40), Vec2(150, 150));
    Image* pedestal = Ui::CreateImage(chosen->gameObject(), "Picture", {130, 130});
    pedestal->raycastTarget = false;
    pedestal->preserveAspect = true;
    Button* play = EconomyArt::RoundButton(gp, "Play", "Play", {420, 120}, kPlay, 56);
    AsignarTxt::On(play->GetComponentInChildren<Text>(), "AlbumPlay");
    play->onClick.AddListener([viewRef] {
        if (viewRef) viewRef->PlayChosen();
    });
    ScrollView* designs = GridList(gp, "Designs", {168, 216}, {18, 22});
    view->designList = designs;
    GridLayout* grid = designs->content->gameObject()->GetComponent<GridLayout>();
    grid->padding = {20, 20, 20, 20};
    Button* galleryBack = EconomyArt::RoundButton(gp, "Back", "Back", {230, 96}, kBackColor, 44);
    AsignarTxt::On(galleryBack->GetComponentInChildren<Text>(), txtComunes::Back);
    EconomyArt::Place(galleryBack, {0, 1}, {140, -80});
    galleryBack->onClick.AddListener([viewRef] {
        if (viewRef) viewRef->CloseGallery();
    });
    RectTransform* titleHolder = nullptr;
    TextMeshManager* titles = DecoratedTitle(gp, titleHolder);
    gp->AddComponent<BackButton>()->onBack = [viewRef] {
        if (viewRef) viewRef->CloseGallery();
    };
    gp->SetActive(false);

    // Card templates, kept hidden; the galleries copy them into the grid.
    SceneObject* templates = scene.CreateObject("AlbumCardTemplates", root);
    templates->AddComponent<RectTransform>();
    templates->SetActive(false);
    const SpritePtr open = CardFace(Color(0.36f, 0.58f, 1.0f, 1), Color(0.16f, 0.30f, 0.72f, 1), "cardBlue");
    const SpritePtr grey = CardFace(Color(0.50f, 0.51f, 0.60f, 1), Color(0.30f, 0.31f, 0.40f, 1), "cardGrey");
    const SpritePtr face = CardFace(Color(0.93f, 0.95f, 1.0f, 1), Color(0.74f, 0.80f, 0.95f, 1), "cardFace");
    SceneObject* standardCard = StandardCardTemplate(templates, open, grey, face);
    SceneObject* specialCard = SpecialCardTemplate(templates, open, grey, face);

    const auto wireTab = [&](auto* controller) {
        controller->galleryPanel = gp;
        controller->galleryLight = light;
        controller->galleryTexture = texture;
        controller->galleryButtons = {galleryBack->gameObject()->GetComponent<Image>(), play->gameObject()->GetComponent<Image>()};
        controller->pivoteGallery = designs->content->gameObject();
        controller->pedestalImage = pedestal;
        controller->ManagerTitle = titles;
    };
    wireTab(album);
    album->defaultButtonsColor = kBackColor;
    album->defaultButtonsGlowColor = kPlay;
    album->galleryButtonsGlow = {};
    album->spriteBonusBtn = CardFace(Color(1.0f, 0.80f, 0.30f, 1), Color(0.85f, 0.45f, 0.10f, 1), "cardBonus");
    album->spriteBonusIcono = StarGlyph();
    album->sceneController = level.controller;
    album->progression = level.progression;
    album->navigation = nav;
    for (int w = 0; w < album->GalleryCount(); ++w)
        if (GalleryCS* g = album->Gallery(w)) g->proyectTemplate = standardCard;
    if (special) {
        wireTab(special);
        for (const auto& obj : special->galleries)
            if (auto* g = obj ? obj->GetComponent<GallerySpecialCS>() : nullptr) g->proyectTemplate = specialCard;
    }
    // The play button keeps its own colour: only the back button follows the gallery's tone.
    album->galleryButtons = {galleryBack->gameObject()->GetComponent<Image>()};
    if (special) special->galleryButtons = album->galleryButtons;
    Ref<UIController> navRef(nav);
    album->onExitGallery = [navRef] {
        if (navRef) navRef->StartRoutine(navRef->SwitchUI_StandarSpecial());
    };

    // Navigation: the album is one of the full-screen panels; its tabs are marked through it.
    nav->albumCanvas = root;
    nav->UIPanels.push_back(root);
    nav->GalleryStandar = standardList->gameObject();
    nav->GallerySpecial = specialList->gameObject();
    nav->galleryStandarButton = standardAnim;
    nav->gallerySpecialButton = specialAnim;
    FileGalleryCS* preview = FileGalleryCS::instance;
    Ref<FileGalleryCS> previewRef(preview);
    nav->setActivePivotes = [previewRef](bool on) {
        if (previewRef) previewRef->SetActivePivotes(on);
    };
    tabStandard->onClick.AddListener([navRef, viewRef] {
        if (navRef) navRef->GoToGalleryStandar();
        if (viewRef) viewRef->Refresh();
    });
    tabSpecial->onClick.AddListener([navRef, viewRef] {
        if (navRef) navRef->GoToGallerySpecial();
        if (viewRef) viewRef->Refresh();
    });
    back->onClick.AddListener([navRef] {
        if (navRef) navRef->GoToMain();
    });
    specialList->gameObject()->SetActive(false);

    layout->title = title->rectTransform();
    layout->tabStandard = tabStandard->gameObject()->GetComponent<RectTransform>();
    layout->tabSpecial = tabSpecial->gameObject()->GetComponent<RectTransform>();
    layout->standardList = standardList->gameObject()->GetComponent<RectTransform>();
    layout->specialList = specialList->gameObject()->GetComponent<RectTransform>();
    layout->preview = previewArea;
    layout->play = play->gameObject()->GetComponent<RectTransform>();
    layout->designList = designs->gameObject()->GetComponent<RectTransform>();
    layout->galleryTitle = titleHolder;
    layout->picture = texture->rectTransform();
    layout->Apply();

    // Enter: the gallery being played on the album, "Play" on the gallery screen.
    view->albumDefault = SetDefaultButton(root, back);
    SetDefaultButton(gp, play);
    root->SetActive(false);

    // The way in: a button at the foot of the start screen.
    if (level.mainCanvas) {
        Button* open = EconomyArt::RoundButton(level.mainCanvas, "AlbumButton", "Album", {260, 90},
                                               Color(0.55f, 0.38f, 0.95f, 0.95f), 40);
        AsignarTxt::On(open->GetComponentInChildren<Text>(), txtComunes::Album);
        EconomyArt::Place(open, {0.5f, 0}, {0, 60});
        open->onClick.AddListener([viewRef] {
            if (viewRef) viewRef->Open(false);
        });
        level.albumButton = open;
    }
    level.albumCanvas = root;
    level.albumBack = back;
    level.albumTabStandard = tabStandard;
    level.albumTabSpecial = tabSpecial;
    level.galleryScreen = gp;
    level.galleryBack = galleryBack;
    level.galleryPlay = play;
    level.galleryCards = designs->content->gameObject();
}

void OpenAlbum(LevelScene& level, bool specialTab) {
    if (auto* view = level.albumCanvas ? level.albumCanvas->GetComponent<AlbumView>() : nullptr) view->Open(specialTab);
}

}  // namespace vantor
