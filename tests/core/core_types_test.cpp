/*
 * Checks the small value types and the maths that other code builds on: the ordering key and
 * equality of levels, conversion between float and byte colours, and the angle conventions of
 * rotations. Rotations are compared by what they do to a vector or by a dot product, since
 * different numbers can describe the same rotation.
 */
#include <gtest/gtest.h>

#include "core/Color.h"
#include "core/Math.h"
#include "core/UserLevel.h"

using namespace vantor;

TEST(UserLevel, OrderKeyAndValueEquality) {
    const UserLevel a(2, 7);
    EXPECT_EQ(a.WorldId(), 2);
    EXPECT_EQ(a.LevelId(), 7);
    // The key is world * 1000 + level, here 2 * 1000 + 7. Level 999 of world 1 gives 1999, still
    // below the 2000 that opens world 2.
    EXPECT_EQ(a.Modulo(), 2007);
    EXPECT_LT(UserLevel(1, 999).Modulo(), UserLevel(2, 0).Modulo());
    UserLevel b = a;  // a copy is an equal, independent value
    EXPECT_TRUE(b.Equals(a));
    b = UserLevel(2, 8);
    EXPECT_FALSE(b.Equals(a));
    EXPECT_FALSE(UserLevel(7, 2).Equals(a));
    EXPECT_TRUE(UserLevel().Equals(UserLevel(0, 0)));
}

TEST(Color, FloatToByteClampsAndRoundsHalfToEven) {
    struct Case {
        float in;
        int out;
    };
    // Input is clamped to 0 to 1 before scaling, and NaN becomes 0. As an example of a tie, 0.5 *
    // 255 is 127.5, which goes to the even 128.
    const Case cases[] = {
        {-0.5f, 0}, {0.0f, 0}, {1.0f, 255}, {7.0f, 255}, {NAN, 0},
        // Products that land exactly on k + 0.5 go to the even neighbour.
        {0.5f / 255.0f, 0}, {1.5f / 255.0f, 2}, {2.5f / 255.0f, 2}, {3.5f / 255.0f, 4}, {0.5f, 128},
        // Ordinary rounding to nearest.
        {0.2f, 51}, {100.4f / 255.0f, 100}, {100.6f / 255.0f, 101},
    };
    for (const Case& c : cases) EXPECT_EQ(FloatToByte(c.in), c.out) << "input " << c.in;
}

TEST(Color, BytesRoundTripThroughFloats) {
    for (int v = 0; v <= 255; ++v) {
        const Color32 c(static_cast<uint8_t>(v), 0, 255, static_cast<uint8_t>(255 - v));
        const Color f(c);
        EXPECT_FLOAT_EQ(f.r, v / 255.0f);
        EXPECT_EQ(Color32(f), c);
    }
}

TEST(Math, EulerFollowsZThenXThenY) {
    // Yaw turns forward toward +x; pitch turns forward toward -y; roll turns right toward +y.
    const Vec3 fwd(0, 0, 1), right(1, 0, 0);
    const Vec3 yaw = math::Euler(0, 90, 0) * fwd;
    EXPECT_NEAR(yaw.x, 1, 1e-6);
    const Vec3 pitch = math::Euler(90, 0, 0) * fwd;
    EXPECT_NEAR(pitch.y, -1, 1e-6);
    const Vec3 roll = math::Euler(0, 0, 90) * right;
    EXPECT_NEAR(roll.y, 1, 1e-6);
    // Composition order: z first, then x, then y.
    const Quat q = math::Euler(30, 40, 50);
    // The rightmost factor acts first, so z stands last in the product.
    const Quat manual = math::AngleAxis(40, {0, 1, 0}) * math::AngleAxis(30, {1, 0, 0}) * math::AngleAxis(50, {0, 0, 1});
    // A quaternion and its negative are the same rotation, hence the absolute value.
    EXPECT_NEAR(glm::abs(glm::dot(q, manual)), 1.0f, 1e-6);
}

TEST(Math, EulerAnglesRoundTrip) {
    const Vec3 cases[] = {{0, 0, 0}, {10, 20, 30}, {350, 5, 180}, {-30, 200, 45}, {89, 0, 0}, {0, 270, 90}};
    for (const Vec3& e : cases) {
        const Quat q = math::Euler(e);
        const Vec3 back = math::EulerAngles(q);
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
        // The angles may come back in another form, such as -30 as 330, so the rebuilt rotation is
        // compared instead.
        EXPECT_NEAR(glm::abs(glm::dot(math::Euler(back), q)), 1.0f, 1e-5) << math::ToString(e);
    }
    EXPECT_FLOAT_EQ(math::WrapAngle180(270), -90);
    EXPECT_FLOAT_EQ(math::WrapAngle180(-190), 170);
}

TEST(Math, LookRotationPointsForwardAtTarget) {
    const Vec3 dir = glm::normalize(Vec3(3, -2, 5));
    const Quat q = math::LookRotation(dir);
    const Vec3 f = q * Vec3(0, 0, 1);
    EXPECT_NEAR(glm::length(f - dir), 0, 1e-5);
    EXPECT_NEAR((q * Vec3(1, 0, 0)).y, 0, 1e-5);  // no roll
}
