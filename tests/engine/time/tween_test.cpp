/*
 * Checks easing curves, tweens on scene objects and the engine's fixed-step accounting. The
 * fixture owns an engine and one object; a test starts tweens on that object, advances the engine
 * by small steps and reads back positions, colours or callback counters. Tweens progress as the
 * engine steps, so the checks are placed between the moments at which a delay, leg or duration
 * ends.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/scene/Colorable.h"

using namespace vantor;

namespace {

class Tint : public Component, public Colorable {
    VANTOR_COMPONENT(Tint)
public:
    Color color = Color::white();
    Color GetColor() const override { return color; }
    void SetColor(const Color& c) override { color = c; }
};

struct TweenTest : ::testing::Test {
    Engine engine;
    // Initialised from engine, so it has to stay declared after it: members are constructed in
    // declaration order.
    SceneObject* obj = engine.scene().CreateObject("o");
    void Run(float seconds, float dt = 1.0f / 60) {
        for (float t = 0; t < seconds - 1e-6f; t += dt) engine.Step(dt);
    }
};

}  // namespace

TEST(Easing, Shapes) {
    for (Ease e : {Ease::Linear, Ease::InOutExpo, Ease::InExpo}) {
        EXPECT_FLOAT_EQ(Evaluate(e, 0), 0);
        EXPECT_FLOAT_EQ(Evaluate(e, 1), 1);
    }
    EXPECT_FLOAT_EQ(Evaluate(Ease::InOutExpo, 0.5f), 0.5f);
    EXPECT_LT(Evaluate(Ease::InOutExpo, 0.25f), 0.02f);  // slow start
    EXPECT_GT(Evaluate(Ease::InOutExpo, 0.75f), 0.98f);  // slow end
    // An exponential ease-in of the form 2^(10(t - 1)) gives 2^-5 = 1/32 at the halfway point.
    EXPECT_NEAR(Evaluate(Ease::InExpo, 0.5f), 1.0f / 32, 1e-6);
    // The shake is a punch: out to the end value and back, ending where it started.
    EXPECT_FLOAT_EQ(Evaluate(Ease::Shake, 0), 0);
    EXPECT_NEAR(Evaluate(Ease::Shake, 0.25f), 1, 1e-6);
    EXPECT_NEAR(Evaluate(Ease::Shake, 0.75f), -1, 1e-6);
    EXPECT_FLOAT_EQ(Evaluate(Ease::Shake, 1), 0);
}

TEST_F(TweenTest, MoveAndScaleReachTheirEndValues) {
    int completed = 0;
    Tweens::Move(obj, {10, 20, 30}, 0.75f).SetEase(Ease::InOutExpo).SetOnComplete([&] { ++completed; });
    Tweens::Scale(obj, {1.25f, 1.25f, 1.25f}, 0.75f).SetEase(Ease::Shake);
    Run(0.4f);
    EXPECT_TRUE(Tweens::IsTweening(obj));
    Run(0.5f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(Tweens::IsTweening(obj));
    EXPECT_FLOAT_EQ(obj->position().x, 10);
    EXPECT_FLOAT_EQ(obj->position().z, 30);
    EXPECT_FLOAT_EQ(obj->localScale().x, 1);  // the shake ends on its start value
}

TEST_F(TweenTest, DelayPingPongAndValueCallbacks) {
    std::vector<float> values;
    int done = 0;
    // The timeline is a delay to 0.1 s, forward to 0.3 s and back to 0.5 s. The checks fall at
    // about 0.09, 0.39 and 0.59 s, clear of those boundaries.
    Tweens::Value(obj, 1.0f, 2.0f, 0.2f)
        .SetDelay(0.1f)
        .SetLoopPingPong(1)
        .SetOnUpdate([&](float v) { values.push_back(v); })
        .SetOnComplete([&] { ++done; });
    Run(0.09f, 0.01f);
    EXPECT_TRUE(values.empty());
    Run(0.3f, 0.01f);
    ASSERT_FALSE(values.empty());
    EXPECT_FLOAT_EQ(*std::max_element(values.begin(), values.end()), 2.0f);
    EXPECT_EQ(done, 0);  // forward done, on its way back
    Run(0.2f, 0.01f);
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(values.back(), 1.0f);
}

TEST_F(TweenTest, FadeActsOnColourComponents) {
    auto* tint = obj->AddComponent<Tint>();
    Tweens::Alpha(obj, 0.0f, 0.5f);
    Run(0.6f);
    EXPECT_FLOAT_EQ(tint->color.a, 0);
    // Still the white it started with, so the fade changed alpha and left red alone.
    EXPECT_FLOAT_EQ(tint->color.r, 1);
}

TEST_F(TweenTest, CancelByTargetAndIdAndDelayedCalls) {
    int fired = 0;
    TweenId call = Tweens::DelayedCall(0.2f, [&] { ++fired; });
    // Adds 10 where the cancelled call would add 1, so the single counter tells which of the two
    // fired.
    Tweens::DelayedCall(0.2f, [&] { fired += 10; });
    Tweens::Cancel(call);
    TweenId moving = Tweens::MoveLocal(obj, {5, 0, 0}, 1.0f).id();
    Run(0.1f);
    // Cancelling by object ends the move but leaves the remaining delayed call, which is not tied
    // to obj and still fires at 0.2 s.
    Tweens::Cancel(obj);
    const float x = obj->localPosition().x;
    Run(0.3f);
    EXPECT_EQ(fired, 10);
    EXPECT_FALSE(Tweens::IsTweening(moving));
    EXPECT_FLOAT_EQ(obj->localPosition().x, x);  // stopped where it was
}

TEST_F(TweenTest, TweensOfADestroyedObjectAreDropped) {
    int completed = 0;
    Tweens::Move(obj, {1, 1, 1}, 0.2f).SetOnComplete([&] { ++completed; });
    engine.scene().Destroy(obj);
    Run(0.3f);
    // Dropping a tween does not count as completing it, so its callback stays silent.
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(engine.tweens().Count(), 0u);
}

TEST(FrameLoop, FixedStepsCatchUpAndClamp) {
    Engine engine;
    engine.Step(0.05f);  // 2 steps, 0.01 s carried
    // A fixed step is 0.02 s: 0.05 s holds two and carries 0.01 s, which the next 0.01 s frame
    // completes to one more.
    EXPECT_EQ(engine.fixedStepsLastFrame(), 2);
    engine.Step(0.01f);
    EXPECT_EQ(engine.fixedStepsLastFrame(), 1);
    engine.Step(10.0f);  // a stall is clamped: at most a third of a second of physics
    // A third of a second holds 16.7 steps of 0.02 s, so 17 is the ceiling even with some time
    // carried over.
    EXPECT_LE(engine.fixedStepsLastFrame(), 17);
    // The clock advances by the clamped time too: 0.05 + 0.01 + 1/3 s, not the full ten seconds.
    EXPECT_NEAR(engine.clock().time, 0.06 + 1.0 / 3.0, 1e-5);
}
