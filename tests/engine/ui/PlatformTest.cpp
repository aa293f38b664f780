// The UI's reach into the platform: the input module's touches, mouse, drags and typing, the
// screen's safe area and orientation, and pictures from the packaged resources.
#include <filesystem>
#include <fstream>

#include <SDL_keycode.h>

#include "UiFixture.h"
#include "core/Log.h"
#include "engine/input/InputDriver.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Paths.h"
#include "engine/render/ImageCodec.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "support/ScratchDir.h"

namespace vantor::test {
namespace {

// Runs the UI behind a real InputSystem, so pointer and key events arrive through the driver and
// take effect as frames run, not by direct calls on UiSystem.
class InputModuleTest : public UiTest {
public:
    void SetUp() override {
        // The base SetUp is not called. The fixture's engine is dropped first and built again, so
        // that the input system can be added ahead of the UI system at a screen of half the
        // reference size.
        engine.reset();
        Screen::SetSize(540, 960);
        engine = std::make_unique<Engine>();
        input = engine->AddSystem(std::make_unique<InputSystem>());
        input->SetScreenSize(540, 960);
        ui = engine->AddSystem(std::make_unique<UiSystem>());
        canvas = Ui::CreateCanvas(engine->scene(), "Canvas");
        root = canvas->gameObject();
        driver = std::make_unique<InputDriver>(*input);
        button = Ui::CreateButton(root, "Play", "Play", {400, 200});  // x 70..270, y 430..530 pixels
        button->onClick.AddListener([this] { ++clicks; });
    }
    void TearDown() override {
        // The driver was built on the input system that the engine owns, so it goes before the
        // base class tears the rest down.
        driver.reset();
        UiTest::TearDown();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    InputSystem* input = nullptr;
    std::unique_ptr<InputDriver> driver;
    Button* button = nullptr;
    int clicks = 0;
};

TEST_F(InputModuleTest, TapsOfEveryKindClickOnce) {
    // TouchAndMouse reports one tap both as a touch and as a mouse press. It must still count as
    // one click, not two.
    for (PointerKind kind : {PointerKind::TouchAndMouse, PointerKind::Touch, PointerKind::Mouse}) {
        clicks = 0;
        driver->Tap({170, 480}, 0, kind);
        Frames(3);
        EXPECT_EQ(clicks, 1) << static_cast<int>(kind);
    }
    // This tap misses the button, so the count stays at the 1 left by the last pass of the loop.
    driver->Tap({500, 900});
    Frames(3);
    EXPECT_EQ(clicks, 1);
}

TEST_F(InputModuleTest, DragsMoveSlidersAndTypingReachesTheFocusedField) {
    Slider* s = Ui::CreateSlider(root, "Volume", {800, 100});  // pixels x 70..470, y 205..255
    s->GetComponent<RectTransform>()->SetAnchoredPosition({0, -460});
    driver->Drag({{95, 230}, {200, 230}, {300, 230}, {445, 230}});
    Frames(6);
    EXPECT_FLOAT_EQ(s->value(), 1);
    InputField* field = Ui::CreateInputField(root, "Name", {800, 100});
    field->GetComponent<RectTransform>()->SetAnchoredPosition({0, 460});  // y 705..755
    driver->Tap({270, 730});
    // The second argument spaces the steps out: the tap focuses the field, then the text, the
    // backspace and the return follow in rising order. "Ana" less one letter ends as "An".
    driver->Type("Ana", 2);
    driver->KeyPress(SDLK_BACKSPACE, 3);
    driver->KeyPress(SDLK_RETURN, 4);
    std::string ended;
    // The driver has only queued the keys so far, so a listener added here still hears the end of
    // the edit once the frames run.
    field->onEndEdit.AddListener([&](const std::string& t) { ended = t; });
    Frames(7);
    EXPECT_EQ(ended, "An");
}

TEST(ScreenTest, SafeAreaIsTheWholeScreenUnlessOverridden) {
    Screen::SetSize(1080, 2340);
    EXPECT_EQ(Screen::safeArea(), Rect(0, 0, 1080, 2340));
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);
    Screen::SetSafeArea({0, 102, 1080, 2130});  // a notch at the top, a bar at the bottom
    EXPECT_EQ(Screen::safeArea(), Rect(0, 102, 1080, 2130));
    Screen::SetSize(2340, 1080);
    // The orientation follows from the shape alone: wider than high reads as LandscapeLeft.
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeLeft);
    // The override is shared static state. Clearing it brings back the whole screen at its current
    // size, and keeps it from reaching later tests.
    Screen::ClearSafeArea();
    EXPECT_EQ(Screen::safeArea(), Rect(0, 0, 2340, 1080));
}

TEST(SpritesTest, FolderLoadsInNameOrderAndSkipsWhatIsNotAPicture) {
    const ScratchDir scratch("vantor-sprites");
    const auto& dir = scratch.path();
    std::filesystem::create_directories(dir / "Thumbs");
    auto writePng = [&](const std::string& name, int w, int h) {
        // Four bytes a pixel. The cast comes first so that the product is computed in size_t and
        // not in int.
        std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4, 200);
        ImageCodec::WriteFile((dir / "Thumbs" / name).string(), ImageCodec::EncodePNG(px.data(), w, h));
    };
    writePng("castle.png", 4, 2);
    writePng("Zebra.png", 3, 3);
    // The upper-case extension checks that the ending is matched without regard to case.
    writePng("apple.PNG", 2, 5);
    // The temporary stream closes at the end of the statement, so the bytes are on disk before the
    // folder is read.
    std::ofstream(dir / "Thumbs" / "broken.png") << "not a picture";
    std::ofstream(dir / "Thumbs" / "notes.txt") << "skip me";
    // The assets folder is a global setting, so the old one is kept here and put back at the end
    // for the tests that follow.
    const std::string oldAssets = Paths::AssetsFolder();
    Paths::SetAssetsFolder(dir.string());
    // The capture has to exist before the load, or the warning about broken.png would be missed.
    LogCapture log;
    const auto sprites = Sprites::LoadFolder("Thumbs");
    std::vector<std::string> names;
    for (const auto& s : sprites) names.push_back(s->name);
    // Names sort by character code, where capitals come before small letters, so Zebra leads. The
    // sprite names drop the extension.
    EXPECT_EQ(names, (std::vector<std::string>{"Zebra", "apple", "castle"}));
    EXPECT_TRUE(log.Contains("Not a picture: Thumbs/broken.png"));
    EXPECT_EQ(sprites[2]->size(), Vec2(4, 2));
    EXPECT_EQ(Sprites::Load("Thumbs/castle")->texture->width(), 4);
    EXPECT_EQ(Sprites::Load("Thumbs/missing"), nullptr);
    EXPECT_TRUE(log.Contains("Missing picture: Thumbs/missing"));
    Paths::SetAssetsFolder(oldAssets);
}

}  // namespace
}  // namespace vantor::test
