// Panels kept whole in the window: a card too tall for a landscape window is scaled down to fit,
// one that reaches past an edge by what it holds is moved inside, one that fits stays exactly as
// built, and each follows the window as it changes. A screen's arrangement hears of each new
// canvas size once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiFactory.h"
#include "shell/PanelFit.h"

namespace vantor {
namespace {

class PanelFit : public ::testing::Test {
protected:
    PanelFit() {
        Screen::Reset();
        Screen::SetSize(540, 960);
        root = Ui::CreateCanvas(engine.scene(), "Canvas")->gameObject();
    }
    ~PanelFit() override { Screen::Reset(); }

    // A card of `size` at `at`, holding a button of 560 x 120 at `buttonAt` (its own units).
    KeepInCanvas* Card(const Vec2& size, const Vec2& at, const Vec2& buttonAt) {
        Image* card = Ui::CreateImage(root, "Card", size);
        card->rectTransform()->SetAnchoredPosition(at);
        Image* button = Ui::CreateImage(card->gameObject(), "Button", {560, 120});
        button->rectTransform()->SetAnchoredPosition(buttonAt);
        return card->gameObject()->AddComponent<KeepInCanvas>();
    }
    // The card and what it holds, in window pixels.
    static Rect Bounds(KeepInCanvas* k) {
        std::vector<RectTransform*> parts;
        k->gameObject()->GetComponentsInChildren<RectTransform>(parts, true);
        Rect b = parts[0]->screenRect();
        Vec2 lo = b.min(), hi = b.min() + b.size();
        for (RectTransform* p : parts) {
            const Rect r = p->screenRect();
            lo = glm::min(lo, r.min());
            hi = glm::max(hi, r.min() + r.size());
        }
        return Rect(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y);
    }
    void Resize(int w, int h) {
        Screen::SetSize(w, h);
        engine.Step(1.0f / 60.0f);
    }

    Engine engine;
    SceneObject* root = nullptr;
};

TEST_F(PanelFit, ACardStaysWholeInEveryWindowAndAsBuiltWhereItFits) {
    const struct {
        const char* what;
        Vec2 size, at, buttonAt;
        float scale;     // the fitted scale at 1280 x 720 (canvas 1920 x 1080 units)
        float centreY;   // the card's centre there, canvas units from the window's centre
    } cases[] = {
        {"a card taller than the window is scaled down", {1000, 1100}, {0, 0}, {0, -430}, 1032.0f / 1100, 0},
        {"a button under the card is brought in", {900, 760}, {0, 0}, {0, -480}, 1, 24},
        {"a card that fits stays", {900, 760}, {0, 50}, {0, -220}, 1, 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Resize(540, 960);
        KeepInCanvas* k = Card(c.size, c.at, c.buttonAt);
        auto* rt = k->GetComponent<RectTransform>();
        // Upright, each fits as built.
        EXPECT_FLOAT_EQ(k->fittedScale(), 1);
        EXPECT_EQ(rt->anchoredPosition(), c.at);

        Resize(1280, 720);
        EXPECT_NEAR(k->fittedScale(), c.scale, 1e-4f);
        EXPECT_NEAR(k->gameObject()->localScale().x, c.scale, 1e-4f);
        EXPECT_NEAR(rt->anchoredPosition().y, c.centreY, 0.01f);
        const Rect b = Bounds(k);
        const float margin = 24 * 720.0f / 1080;
        EXPECT_GE(b.y, margin - 0.01f);
        EXPECT_LE(b.y + b.height, 720 - margin + 0.01f);
        EXPECT_GE(b.x, margin - 0.01f);
        EXPECT_LE(b.x + b.width, 1280 - margin + 0.01f);

        // Back upright: exactly as built again.
        Resize(540, 960);
        EXPECT_FLOAT_EQ(k->gameObject()->localScale().x, 1);
        EXPECT_EQ(rt->anchoredPosition(), c.at);
        engine.scene().DestroyImmediate(k->gameObject());
    }
}

TEST_F(PanelFit, AHiddenCardIsFittedWhenShownAndByAnExplicitFit) {
    KeepInCanvas* k = Card({1000, 1100}, {0, 0}, {0, 0});
    k->gameObject()->SetActive(false);
    Resize(1280, 720);
    EXPECT_FLOAT_EQ(k->gameObject()->localScale().x, 1);  // not looked at while hidden
    k->Fit();
    EXPECT_NEAR(k->gameObject()->localScale().x, 1032.0f / 1100, 1e-4f);
    Resize(540, 960);
    k->gameObject()->SetActive(true);  // shown: fitted to the window of now
    EXPECT_FLOAT_EQ(k->gameObject()->localScale().x, 1);
}

TEST_F(PanelFit, AnArrangementHearsOfEachCanvasSizeOnce) {
    std::vector<Vec2> heard;
    auto* a = root->AddComponent<CanvasArrangement>();
    a->arrange = [&heard](const Vec2& canvas) { heard.push_back(canvas); };
    a->Apply();
    engine.Step(1.0f / 60.0f);
    Resize(1280, 720);
    engine.Step(1.0f / 60.0f);
    Resize(2560, 1080);
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_NEAR(heard[0].x, 1080, 0.01f);
    EXPECT_NEAR(heard[0].y, 1920, 0.01f);
    EXPECT_NEAR(heard[1].x, 1920, 0.01f);
    EXPECT_NEAR(heard[1].y, 1080, 0.01f);
    EXPECT_NEAR(heard[2].x, 2560, 0.01f);
    EXPECT_NEAR(heard[2].y, 1080, 0.01f);
}

}  // namespace
}  // namespace vantor
