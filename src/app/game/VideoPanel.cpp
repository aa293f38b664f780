// The video panel: a full-screen canvas above every screen, on which the sponsored clip plays.
// A dark stage with the game's title, a heart of cubes on a platform, the cannon and its bomb,
// the countdown to the reward with a ring that empties, the close button (Skip, then Close) and
// one caption per scene of the clip. The panel catches every tap while it shows.
#include "app/game/VideoPanel.h"

#include <cmath>
#include <memory>
#include <string>

#include "core/Log.h"
#include "engine/Engine.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "localisation/AsignarTxt.h"
#include "localisation/ControladorIdioma.h"
#include "services/AdsManager.h"
#include "shell/DefaultButton.h"
#include "shell/PanelFit.h"
#include "services/SponsoredClip.h"
#include "services/TestModeAds.h"

namespace vantor {

namespace {

constexpr int kVideoPanelSortingOrder = 50;  // above every screen and panel of the game

// The heart the clip builds and blasts: X marks a cube, top row first.
constexpr const char* kHeart[] = {
    ".XX...XX.", "XXXX.XXXX", "XXXXXXXXX", "XXXXXXXXX", ".XXXXXXX.", "..XXXXX..", "...XXX...", "....X....",
};

// Draws a white disc whose alpha falls from full to none over the last pixel of the radius. Being
// white, it takes the colour of the image that uses it, so one sprite serves the glow, the ring,
// the bomb and the coins.
std::shared_ptr<Sprite> DiscSprite() {
    constexpr int n = 96;
    auto tex = std::make_shared<Texture>(n, n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Measured from the pixel's centre, hence the half, so the disc is symmetric in the
            // even-sized texture.
            const float dx = x + 0.5f - n / 2.0f, dy = y + 0.5f - n / 2.0f;
            // Distance left to the rim, cut to 0..1. Pixel (0, 48) lies about 47.5 from the centre
            // and gets about 0.5, a soft edge; a corner lies about 67 away and gets 0.
            const float a = std::clamp(n / 2.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            tex->SetPixel32(x, y, Color32(255, 255, 255, static_cast<uint8_t>(a * 255)));
        }
    tex->Apply();
    return Sprite::Create(tex, "disc");
}

// The offset goes right and down by the same distance; the default colour is a nearly opaque dark
// violet.
void AddOutline(Component* c, float distance, const Color& color = Color(0.03f, 0.02f, 0.08f, 0.9f)) {
    auto* o = c->gameObject()->AddComponent<Outline>();
    o->effectColor = color;
    o->effectDistance = Vec2(distance, -distance);
}

// Pins both anchors to one point of the parent and sets the offset from it. Size and pivot stay as
// they were created.
void Place(Component* c, const Vec2& anchor, const Vec2& pos) {
    auto* rt = c->gameObject()->GetComponent<RectTransform>();
    rt->SetAnchors(anchor, anchor);
    rt->SetAnchoredPosition(pos);
}

// Builds the canvas and hands its moving parts to the SponsoredClip on the same object, which
// drives them later. Siblings made later are drawn over earlier ones, so the order of creation
// matters, above all for the ring and for the cannon and bomb.
SponsoredClip* BuildVideoPanel(Engine& engine) {
    Canvas* canvas = Ui::CreateCanvas(engine.scene(), "Video Panel", kVideoPanelSortingOrder);
    SceneObject* root = canvas->gameObject();
    auto* clip = root->AddComponent<SponsoredClip>();
    clip->screen = root;
    Ui::CreatePanel(root, "Backdrop", Color(0.05f, 0.05f, 0.13f, 1));
    Image* glow = Ui::CreateImage(root, "Glow", {1500, 1500}, Color(0.30f, 0.18f, 0.55f, 0.35f));
    const auto disc = DiscSprite();
    glow->sprite = disc;
    // Purely decorative and larger than an upright screen is wide, so it must not take part in hit
    // tests.
    glow->raycastTarget = false;
    Place(glow, {0.5f, 0.5f}, {0, 150});

    Text* sponsored = Ui::CreateText(root, "Sponsored", "SPONSORED", 34, {400, 50}, Color(0.62f, 0.64f, 0.80f, 1));
    sponsored->SetAlignment(TextAnchor::MiddleLeft);
    AsignarTxt::On(sponsored, "VideoSponsored");
    Place(sponsored, {0, 1}, {240, -60});

    // The ring is three stacked discs: a faint full one as the track, the coloured one that is
    // filled by angle, and a smaller one in the backdrop's colour that covers the middle. With
    // diameters of 110 and 80 a band 15 wide remains. All three must keep the same anchor and
    // position.
    Image* ringBack = Ui::CreateImage(root, "CountdownRingBack", {110, 110}, Color(1, 1, 1, 0.15f));
    ringBack->sprite = disc;
    Place(ringBack, {0, 1}, {100, -130});
    Image* ring = Ui::CreateImage(root, "CountdownRing", {110, 110}, Color(1.0f, 0.78f, 0.20f, 1));
    ring->sprite = disc;
    ring->type = Image::Type::Filled;
    ring->fillMethod = Image::FillMethod::Radial360;
    ring->fillOrigin = 2;
    ring->fillClockwise = true;
    Place(ring, {0, 1}, {100, -130});
    Image* ringHole = Ui::CreateImage(root, "CountdownRingHole", {80, 80}, Color(0.05f, 0.05f, 0.13f, 1));
    ringHole->sprite = disc;
    Place(ringHole, {0, 1}, {100, -130});
    Text* countdown = Ui::CreateText(root, "Countdown", "", 50, {560, 80}, Color::white());
    countdown->SetAlignment(TextAnchor::MiddleLeft);
    AddOutline(countdown, 3);
    CodeDrivenLabel::On(countdown, {"VideoRewardIn", "VideoRewardEarned"});  // with the seconds left
    Place(countdown, {0, 1}, {460, -130});

    Button* close = Ui::CreateButton(root, "Close", "Skip", {230, 100}, Color(0.92f, 0.92f, 0.98f, 0.95f));
    Text* closeCaption = AsignarTxt::On(close->GetComponentInChildren<Text>(), "VideoSkip");
    closeCaption->SetFontSize(48);
    closeCaption->color = Color(0.10f, 0.09f, 0.20f, 1);
    Place(close, {1, 1}, {-150, -120});

    RichText* title = Ui::CreateRichText(root, "Title", "VANTOR 3D", 150, {1040, 190});
    AsignarTxt::On(title, txtComunes::Vantor);
    title->colorGradient = VertexGradient(Color(1, 0.85f, 0.25f, 1), Color(1, 0.85f, 0.25f, 1),
                                          Color(1, 0.45f, 0.15f, 1), Color(1, 0.45f, 0.15f, 1));
    AddOutline(title, 6);
    Place(title, {0.5f, 1}, {0, -330});

    // The stage: design, platform, cannon and bomb share one parent, so the clip moves them
    // in one space.
    RectTransform* stage = Ui::CreateRect(root, "Stage", {1000, 1200});
    Place(stage, {0.5f, 0.5f}, {0, -40});
    SceneObject* st = stage->gameObject();
    Image* platform = Ui::CreateImage(st, "Platform", {700, 46}, Color(0.42f, 0.46f, 0.62f, 1));
    AddOutline(platform, 4);
    Place(platform, {0.5f, 0.5f}, {0, -150});
    // Cubes of 66 on a pitch of 72 leave 6 between neighbours for their outlines.
    constexpr float kCube = 66, kPitch = 72;
    const int rows = static_cast<int>(std::size(kHeart));
    // Each row is read up to its terminating zero, so its length need not be stated, but the
    // placing below expects nine columns.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; kHeart[r][c]; ++c) {
            if (kHeart[r][c] != 'X') continue;
            // A fixed pattern instead of random shades: the remainder runs from 0 to 4, giving
            // 0.80 to 1.00. Row 0, column 1 has remainder 3 and so 0.95.
            const float shade = 0.80f + 0.20f * static_cast<float>((r * 7 + c * 3) % 5) / 4.0f;
            // Green grows by 0.04 a row, which makes the heart warmer towards its tip.
            const Color red(0.93f * shade, 0.20f * shade + 0.04f * r, 0.26f * shade, 1);
            Image* cube = Ui::CreateImage(st, "Cube", {kCube, kCube}, red);
            AddOutline(cube, 3, Color(0.35f, 0.04f, 0.10f, 1));
            cube->raycastTarget = false;
            // Column 4 is the middle, so x runs from -288 to 288. The platform's top edge is at
            // -150 + 23 = -127; the lowest row's centre is half a pitch above it, at -91, and the
            // top row, seven pitches higher, at 413.
            Place(cube, {0.5f, 0.5f}, {(c - 4) * kPitch, -150 + 23 + kPitch / 2 + (rows - 1 - r) * kPitch});
            // Stored top row first and left to right, the order in which the clip finds them.
            clip->cubes.push_back(cube->rectTransform());
        }
    Image* cannon = Ui::CreateImage(st, "Cannon", {120, 170}, Color(0.30f, 0.34f, 0.48f, 1));
    AddOutline(cannon, 4, Color(0.10f, 0.12f, 0.20f, 1));
    Place(cannon, {0.5f, 0.5f}, {0, -520});
    // Starts at the cannon's own position and is created after it, so it is drawn on top.
    Image* bomb = Ui::CreateImage(st, "Bomb", {70, 70}, Color(0.15f, 0.15f, 0.18f, 1));
    bomb->sprite = disc;
    Place(bomb, {0.5f, 0.5f}, {0, -520});
    clip->bomb = bomb->rectTransform();
    clip->cannon = cannon->rectTransform();
    const char* combos[] = {"x2", "x3", "+36"};
    // The three texts stand at x -220, 0 and 220, the middle one 60 higher than its neighbours.
    for (int i = 0; i < 3; ++i) {
        Text* t = Ui::CreateText(st, combos[i], combos[i], 110, {260, 140}, Color(1, 0.82f, 0.20f, 1));
        AddOutline(t, 5);
        Place(t, {0.5f, 0.5f}, {-220.0f + 220 * i, 280.0f + 60 * (i % 2)});
        clip->comboTexts.push_back(t);
    }

    for (int i = 0; i < 5; ++i) {
        Image* coin = Ui::CreateImage(st, "Coin", {110, 110}, Color(1.0f, 0.80f, 0.18f, 1));
        coin->sprite = disc;
        AddOutline(coin, 4, Color(0.55f, 0.35f, 0.02f, 1));
        Place(coin, {0.5f, 0.5f}, {(i - 2) * 140.0f, 40.0f + 50 * (i % 2)});
        // Zero scale in the plane keeps the coins invisible, though active, until their scale is
        // raised.
        coin->gameObject()->SetLocalScale(Vec3(0, 0, 1));
        clip->coins.push_back(coin->rectTransform());
    }
    Text* caption = Ui::CreateText(root, "Caption", "", 66, {1000, 120}, Color::white());
    AddOutline(caption, 4);
    // Each scene's caption, in any language, shrinks to its line (upright) or box (lying).
    AsignarTxt::FitToBox(*caption);
    // The order is that of the clip's captions: the loop near the end pairs ids and captions by
    // index.
    const char* captionIds[] = {"VideoCaptionAim", "VideoCaptionStick", "VideoCaptionBlast", "VideoCaptionCoins"};
    CodeDrivenLabel::On(caption, {std::begin(captionIds), std::end(captionIds)});
    Place(caption, {0.5f, 0}, {0, 230});

    // Upright: the title over the stage, the caption under it. Lying (a landscape window): the
    // title and the caption on the left, the stage on the right, as tall as the window allows.
    Ref<RectTransform> glowRt(glow->rectTransform()), titleRt(title->rectTransform()), stageRt(stage),
        captionRt(caption->rectTransform());
    Ref<Text> captionText(caption);
    auto* arrangement = root->AddComponent<CanvasArrangement>();
    // Captures Refs by value, because it is called again after this function has returned. If one
    // of the parts is gone, nothing is moved.
    arrangement->arrange = [=](const Vec2& canvas) {
        if (!glowRt || !titleRt || !stageRt || !captionRt || !captionText) return;
        const auto at = [](RectTransform* r, const Vec2& anchor, const Vec2& position, const Vec2& size) {
            r->SetAnchors(anchor, anchor);
            r->SetSize(size);
            r->SetAnchoredPosition(position);
        };
        // These values repeat the ones given at creation, and the scale and wrapping are reset
        // too, because the window may come back from lying. A square canvas counts as upright.
        if (canvas.x <= canvas.y) {
            at(glowRt.Get(), {0.5f, 0.5f}, {0, 150}, {1500, 1500});
            at(titleRt.Get(), {0.5f, 1}, {0, -330}, {1040, 190});
            at(stageRt.Get(), {0.5f, 0.5f}, {0, -40}, {1000, 1200});
            stageRt->gameObject()->SetLocalScale(Vec3(1));
            at(captionRt.Get(), {0.5f, 0}, {0, 230}, {1000, 120});
            captionText->SetWrap(false);
            return;
        }
        // The stage's parts reach from 605 units under its centre (the cannon) to 446 over it
        // (the heart's top row).
        constexpr float kBelow = 605, kAbove = 446;
        // Shrinks the 1051 units of used height to the canvas less 200, and never enlarges. A
        // canvas 1080 tall gives 880 / 1051, about 0.84.
        const float s = std::min(1.0f, (canvas.y - 200) / (kBelow + kAbove));
        at(glowRt.Get(), {0.5f, 0.5f}, {400, 0}, {1200, 1200});
        at(titleRt.Get(), {0.5f, 0.5f}, {-500, 140}, {800, 190});
        // The parts reach further down than up, so the stage is raised by half the difference,
        // scaled. At 0.84 that is about 67, and the drawing then spans about 440 both above and
        // below the middle.
        at(stageRt.Get(), {0.5f, 0.5f}, {400, (kBelow - kAbove) / 2 * s}, {1000, 1200});
        stageRt->gameObject()->SetLocalScale(Vec3(s, s, 1));
        at(captionRt.Get(), {0.5f, 0.5f}, {-500, -110}, {900, 220});
        // The lying box is narrower but taller than the upright one, so a long caption may break
        // into lines.
        captionText->SetWrap(true);
    };
    arrangement->Apply();

    // The clip's present wording is passed along as the English text for the id.
    const auto text = [](const char* id, const std::string& english) {
        return ControladorIdioma::ObtenerTexto(id, english);
    };
    // Looked up once, while the panel is built; the clip then works with these strings.
    clip->skipText = text("VideoSkip", clip->skipText);
    clip->closeText = text("Close", clip->closeText);
    clip->rewardInText = text("VideoRewardIn", clip->rewardInText);
    clip->earnedText = text("VideoRewardEarned", clip->earnedText);
    // Both bounds are tested, so a different number of captions and ids reads past neither.
    for (size_t i = 0; i < clip->captions.size() && i < std::size(captionIds); ++i)
        clip->captions[i] = text(captionIds[i], clip->captions[i]);
    clip->countdownLabel = countdown;
    clip->countdownRing = ring;
    clip->closeButton = close;
    SetDefaultButton(root, close);
    clip->closeCaption = closeCaption;
    clip->caption = caption;
    // Hidden last, after the arrangement has been applied and the clip has its parts; the clip
    // reaches this same object through its screen field.
    root->SetActive(false);
    return clip;
}

}  // namespace

// Wires the advertising service to the panel it plays on. The order counts: the service is
// installed and given its player before the starter that initialises it is created.
VideoServices BuildVideoServices(Engine& engine, const Options& options) {
    VideoServices out;
    SceneObject* obj = engine.scene().CreateObject("Advertising");
    out.ads = obj->AddComponent<TestModeAds>();
    // Set only when the option was given, so otherwise the service keeps its own default; done
    // before Install so that the result is in place from the start.
    if (options.videoResultSet) out.ads->forcedResult = options.videoResult;
    out.ads->Install();
    out.clip = BuildVideoPanel(engine);
    out.ads->player = out.clip;
    // The run's advertising starter, which initialises the service at start.
    engine.scene().CreateObject("Ads Manager")->AddComponent<AdsManager>();
    return out;
}

}  // namespace vantor
