/*
 * Tests clip-driven animation and text entry on a simulated 1080 x 1920 screen. The animator tests
 * build a panel with a hidden child, advance its clip directly or through whole frames, and check
 * fired events, driven properties and state changes. The input tests focus a field with a tap,
 * feed it text and keys through the UI, and compare its content with what its change and
 * end-of-edit callbacks recorded. Focus has to come first, since text sent to an unfocused field
 * is ignored.
 */
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace vantor::test {
namespace {

class AnimatorTest : public UiTest {
protected:
    // Builds the panel with the clip as its "Play" state and records each event as name@time. The
    // child starts inactive, so a clip that shows it has a visible effect.
    Animator* MakeAnimator(std::shared_ptr<AnimationClip> clip) {
        Image* img = Ui::CreateImage(root, "Panel", {200, 200});
        Ui::CreateImage(img->gameObject(), "Glow", {220, 220})->gameObject()->SetActive(false);
        auto* anim = img->gameObject()->AddComponent<Animator>();
        anim->AddState("Play", std::move(clip));
        anim->onEvent.AddListener([this, anim](const std::string& e) {
            // Time is written in rounded hundredths, so 0.6 s held as 0.6000001 still gives "@60"
            // and the strings compare exactly.
            fired.push_back(e + "@" + std::to_string(static_cast<int>(std::lround(anim->stateTime() * 100))));
        });
        return anim;
    }
    std::vector<std::string> fired;
};

TEST_F(AnimatorTest, EventsFireOnceWhenTheirTimeIsPassed) {
    auto clip = std::make_shared<AnimationClip>("Victory", 1.0f);
    clip->Event(0, "Start").Event(0.5f, "EnableAnimation").Event(0.5f, "Sound").Event(1.0f, "AddMonedas");
    Animator* anim = MakeAnimator(clip);
    // The steps end at 0.2, 0.4, 0.6, 0.8 and 1.0 s. An event reports the time its step ended at,
    // so those set at 0.5 are recorded as @60 and the one at 0 as @20.
    for (int i = 0; i < 5; ++i) anim->Advance(0.2f);
    // Each fires in the step that reaches its time, in clip order, never twice.
    EXPECT_EQ(fired, (std::vector<std::string>{"Start@20", "EnableAnimation@60", "Sound@60", "AddMonedas@100"}));
    anim->Advance(0.2f);  // finished: holds, fires nothing
    EXPECT_EQ(fired.size(), 4u);
    EXPECT_FALSE(anim->isPlaying());

    // Showing the panel again replays it from the start.
    fired.clear();
    anim->gameObject()->SetActive(false);
    anim->gameObject()->SetActive(true);
    // One step now passes three events, and all of them see the same end time, 0.6 s.
    anim->Advance(0.6f);
    EXPECT_EQ(fired, (std::vector<std::string>{"Start@60", "EnableAnimation@60", "Sound@60"}));
}

TEST_F(AnimatorTest, LoopingClipsFireEveryCycleAndListenersByName) {
    auto clip = std::make_shared<AnimationClip>("Burst", 0.5f, true);
    clip->Event(0.25f, "Coin");
    Animator* anim = MakeAnimator(clip);
    int coins = 0;
    anim->AddEventListener("Coin", [&] { ++coins; });
    anim->Advance(0.3f);
    // Goes from 0.3 to 1.3 s and passes the event at 0.75 and 1.25, which with the first at 0.25
    // makes three. The state time wraps to 1.3 - 2 * 0.5 = 0.3.
    anim->Advance(1.0f);  // two more cycles in one long frame
    EXPECT_EQ(coins, 3);
    EXPECT_NEAR(anim->stateTime(), 0.3f, 1e-5f);
}

TEST_F(AnimatorTest, KeyframesDrivePositionScaleAlphaAndActive) {
    auto clip = std::make_shared<AnimationClip>("Entrance", 1.0f);
    // The first argument names the object a track drives: an empty path is the animator's own
    // object, "Glow" its child.
    clip->Position("", {{0, {0, -500}}, {1, {0, 0}}})
        .Scale("", {{0, Vec3(0.5f)}, {0.5f, Vec3(1)}})
        .Alpha("", {{0, 0.f}, {1, 1.f}})
        .Active("Glow", {{0, false}, {0.75f, true}});
    Animator* anim = MakeAnimator(clip);
    SceneObject* panel = anim->gameObject();
    SceneObject* glow = panel->Find("Glow");
    // The first keyframe is already applied before any time has passed, so the panel does not show
    // at its resting place first.
    EXPECT_NEAR(panel->GetComponent<RectTransform>()->anchoredPosition().y, -500, 1e-3f);
    // Driven by the frame loop too.
    for (int i = 0; i < 30; ++i) Frame();  // half a second
    EXPECT_NEAR(panel->GetComponent<RectTransform>()->anchoredPosition().y, -250, 1e-2f);
    // The anchored position is relative to the screen centre at y 960, so -250 there puts the
    // panel at 710.
    EXPECT_NEAR(panel->position().y, 960 - 250, 1e-2f);
    EXPECT_NEAR(panel->localScale().x, 1, 1e-4f);
    EXPECT_NEAR(panel->GetComponent<Image>()->color.a, 0.5f, 1e-4f);
    // A flag cannot be blended: the false key holds until the next key at 0.75 s, which the second
    // half second passes.
    EXPECT_FALSE(glow->activeSelf());
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_TRUE(glow->activeSelf());
    EXPECT_NEAR(panel->position().y, 960, 1e-2f);
}

TEST_F(AnimatorTest, BooleanParametersSwitchStates) {
    auto normal = std::make_shared<AnimationClip>("Normal", 0.1f);
    normal->Scale("", {{0, Vec3(1)}}).Active("Glow", {{0, false}});
    auto selected = std::make_shared<AnimationClip>("Selected", 0.1f);
    selected->Scale("", {{0, Vec3(1)}, {0.1f, Vec3(1.2f)}}).Active("Glow", {{0, true}});
    Animator* anim = MakeAnimator(normal);
    // MakeAnimator called the state "Play". It is renamed before the transitions are added because
    // they refer to states by name.
    anim->states[0].name = "Normal";
    anim->AddState("Selected", selected);
    // The arguments are source state, target state, parameter and the value that triggers the
    // switch. "Selected" is both a state and a parameter here.
    anim->AddTransition("Normal", "Selected", "Selected", true);
    anim->AddTransition("Selected", "Normal", "Selected", false);
    // Hiding and showing restarts the animator, which then enters its first state under the new
    // name.
    anim->gameObject()->SetActive(false);
    anim->gameObject()->SetActive(true);
    EXPECT_EQ(anim->currentState(), "Normal");
    anim->SetBool("Selected", true);
    EXPECT_EQ(anim->currentState(), "Selected");
    // SetBool switches at once and applies the new state's first keys, without waiting for an
    // Advance.
    EXPECT_TRUE(anim->gameObject()->Find("Glow")->activeSelf());
    anim->Advance(0.2f);
    EXPECT_NEAR(anim->gameObject()->localScale().x, 1.2f, 1e-5f);
    anim->SetBool("Selected", true);  // no change: stays, does not restart
    // The 0.2 s advance stopped at the clip's length of 0.1 s. A restart would have put this back
    // to 0.
    EXPECT_NEAR(anim->stateTime(), 0.1f, 1e-5f);
    anim->SetBool("Selected", false);
    EXPECT_EQ(anim->currentState(), "Normal");
    EXPECT_FALSE(anim->gameObject()->Find("Glow")->activeSelf());
    // A parameter set while hidden takes effect when shown.
    anim->gameObject()->SetActive(false);
    anim->SetBool("Selected", true);
    anim->gameObject()->SetActive(true);
    EXPECT_EQ(anim->currentState(), "Selected");
}

class InputFieldTest : public UiTest {
public:
    void SetUp() override {
        UiTest::SetUp();
        field = Ui::CreateInputField(root, "Seconds", {600, 100}, "Enter a value");
        field->onValueChanged.AddListener([this](const std::string& s) { changes.push_back(s); });
        field->onEndEdit.AddListener([this](const std::string& s) { ended.push_back(s); });
        // The field is centred on the screen, so this tap focuses it and the tests can type
        // straight away.
        ui->Tap({540, 960});
    }
    InputField* field = nullptr;
    std::vector<std::string> changes, ended;
};

TEST_F(InputFieldTest, TypingEditingAndClipboard) {
    ASSERT_TRUE(field->isFocused());
    ui->TextInput("pi\xC3\xB1");  // "piñ"
    ui->TextInput("a");
    ui->KeyDown(Key::Backspace);
    ui->KeyDown(Key::Backspace);  // removes the two-byte ñ whole
    EXPECT_EQ(field->text(), "pi");
    ui->KeyDown(Key::Home);
    ui->TextInput("X");
    EXPECT_EQ(field->text(), "Xpi");
    ui->KeyDown(Key::A, true);
    ui->KeyDown(Key::C, true);
    // Drops the selection and moves the caret to the end, so the paste appends. With everything
    // still selected it would replace the text.
    ui->KeyDown(Key::End);
    ui->KeyDown(Key::V, true);
    EXPECT_EQ(field->text(), "XpiXpi");
    // The third argument is shift, which extends the selection. Two steps left from the end select
    // "pi", which the cut below moves to the clipboard.
    ui->KeyDown(Key::Left, false, true);
    ui->KeyDown(Key::Left, false, true);
    ui->KeyDown(Key::X, true);
    EXPECT_EQ(field->text(), "XpiX");
    EXPECT_EQ(ui->getClipboard(), "pi");
    EXPECT_EQ(field->textComponent->text(), "XpiX");
    EXPECT_FALSE(field->placeholder->gameObject()->activeSelf());
    EXPECT_EQ(changes.back(), "XpiX");
    EXPECT_TRUE(ended.empty());
    ui->KeyDown(Key::Return);
    EXPECT_EQ(ended, std::vector<std::string>{"XpiX"});
    EXPECT_FALSE(field->isFocused());
    ui->TextInput("ignored");
    EXPECT_EQ(field->text(), "XpiX");
}

TEST_F(InputFieldTest, CaretFollowsTheEditingPoint) {
    // The caret object is placed during a frame, so each check of its position or visibility
    // follows one.
    Frame();
    SceneObject* caret = field->gameObject()->Find("Caret");
    ASSERT_NE(caret, nullptr);
    EXPECT_TRUE(caret->activeSelf());
    const float startX = caret->position().x;
    ui->TextInput("Hello");
    Frame();
    const float endX = caret->position().x;
    EXPECT_GT(endX, startX + 50);
    EXPECT_FLOAT_EQ(endX, field->textComponent->EndOfTextScreenPoint().x);
    ui->KeyDown(Key::Home);
    Frame();
    EXPECT_FLOAT_EQ(caret->position().x, startX);
    // The caret goes with the focus.
    ui->KeyDown(Key::Return);
    Frame();
    EXPECT_FALSE(caret->activeSelf());
}

TEST_F(InputFieldTest, ContentTypesAndLimitsFilterInput) {
    struct Case {
        InputField::ContentType type;
        // Zero means no limit. Otherwise it counts characters, not bytes: a limit of 3 keeps three
        // accented letters, six bytes in all.
        int limit;
        const char* typed;
        const char* kept;
    };
    // A minus is kept at the front and dropped later on; a decimal number keeps its first point
    // and drops the second.
    const Case cases[] = {
        {InputField::ContentType::IntegerNumber, 0, "-12a3-4", "-1234"},
        {InputField::ContentType::DecimalNumber, 0, "1.5.2x", "1.52"},
        {InputField::ContentType::Alphanumeric, 0, "a b-c9", "abc9"},
        {InputField::ContentType::Standard, 3, "\xC3\xA1\xC3\xA9\xC3\xAD\xC3\xB3", "\xC3\xA1\xC3\xA9\xC3\xAD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Run again for each case, so the field is newly created and focused and holds nothing
        // from the case before.
        SetUp();
        field->contentType = c.type;
        field->characterLimit = c.limit;
        for (const char* p = c.typed; *p;) {
            // Finds the length of one UTF-8 character by counting the continuation bytes, which
            // have the form 10xxxxxx. The terminating zero is not one, so the scan stops at the
            // end of the string.
            size_t len = 1;
            while ((static_cast<unsigned char>(p[len]) & 0xC0) == 0x80) ++len;
            ui->TextInput(std::string(p, len));
            p += len;
        }
        EXPECT_EQ(field->text(), c.kept);
    }
}

TEST_F(InputFieldTest, TappingElsewhereEndsEditingAndInactiveFieldsIgnoreTaps) {
    ui->TextInput("45");
    // The field covers x 240..840 and y 910..1010, so this point lies well outside it.
    ui->Tap({100, 100});
    EXPECT_EQ(ended, std::vector<std::string>{"45"});
    EXPECT_FALSE(field->isFocused());
    field->SetInteractable(false);
    // The same tap that gave focus in SetUp, so the cleared interactable flag is what makes the
    // difference.
    ui->Tap({540, 960});
    EXPECT_FALSE(field->isFocused());
    field->SetInteractable(true);
    field->SetText("");
    EXPECT_TRUE(field->placeholder->gameObject()->activeSelf());
}

}  // namespace
}  // namespace vantor::test
