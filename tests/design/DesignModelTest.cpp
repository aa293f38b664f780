// The design arithmetic: recentring, cell positions, the fit factor and the two tints.
#include <gtest/gtest.h>

#include "design/DesignModel.h"
#include "design/DesignText.h"

using namespace vantor;
using namespace vantor::design;

namespace {
const char* kExample =
    "main;4,4,4;0;0,0,0|cube;0,0,0;255,0,0,255;0,0,0|cube;0,0,0;0,0,255,255;1,0,0|"
    "cube;2,2,2;0,0,0,0;1,1,0|cube;0,0,0;255,255,0,255;0,0,0|child_end";
}

TEST(DesignModel, OffsetCentresTheUsedIndices) {
    struct Case {
        const char* text;
        Vec3 offset;
    };
    const Case cases[] = {
        {kExample, {1, 1, 1.5f}},
        // A full 3-grid is already centred.
        {"main;3,3,3;0;0,0,0|cube;0,0,0;1,1,1,1;0,0,0|cube;0,0,0;1,1,1,1;2,2,2", {0, 0, 0}},
        // Cells of a subdivided cell widen the range in their own numbering.
        {"main;2,2,2;0;0,0,0|cube;4,4,4;1,1,1,1;0,0,0|cube;0,0,0;1,1,1,1;3,3,3|child_end", {-1, -1, -1}},
        // With no cube the start values stay: minimum n, maximum -nx on every axis.
        {"main;4,6,2;0;0,0,0", {1.5f, 2.5f - 1.0f, 0.5f + 1.0f}},
        // Only the cell is read: a bad colour still counts, a bad cell does not.
        {"main;2,2,2;0;0,0,0|cube;0,0,0;1,1,1,1;1,1,1|cube;0,0,0;300,1,1,1;0,0,0|cube;0,0,0;1,1,1,1;x,9,9",
         {0, 0, 0}},
        {"", {-0.5f, -0.5f, -0.5f}},
        // Extreme sizes and cells neither overflow nor stop the offset.
        {"main;-2147483648,1,1;0;0,0,0", Vec3(-1073741824.5f)},
        {"main;1,1,1;0;0,0,0|cube;0,0,0;1,1,1,1;2147483647,0,0", {-1073741824.0f, 0, 0}},
    };
    for (const auto& c : cases) {
        const Vec3 got = NewOffset(DesignText::Split(c.text, '|'));
        EXPECT_EQ(got, c.offset) << c.text << " gave " << math::ToString(got);
    }
}

TEST(DesignModel, CellPositionsUseTheXDivisionOnEveryAxis) {
    const Vec3 offset(1, 1, 1.5f);
    std::vector<LAST> camino{{1, 4, Vec3(0)}};
    EXPECT_EQ(CalculaPOS(camino, {0, 0, 0}, offset), Vec3(-0.5f, -0.5f, 0));
    EXPECT_EQ(CalculaPOS(camino, {1, 0, 0}, offset), Vec3(0.5f, -0.5f, 0));
    EXPECT_EQ(CalculaPOS(camino, {1, 1, 0}, offset), Vec3(0.5f, 0.5f, 0));
    camino.push_back({0.25f, 2, Vec3(0.5f, 0.5f, 0)});
    EXPECT_EQ(CalculaPOS(camino, {0, 0, 0}, offset), Vec3(0.625f, 0.625f, 0.25f));
    // A division of 2,8,8 still centres y and z as if they had 2 cells.
    camino.back().divide = 2;
    EXPECT_EQ(CalculaPOS(camino, {1, 7, 7}, Vec3(0)), Vec3(0.5f + 0.125f, 0.5f + 1.625f, 1.625f));
}

TEST(DesignModel, FitPicksTheLargestExtentWithTiesToXThenZ) {
    struct Case {
        float dX, dY, dZ, h;
    };
    const Case cases[] = {
        {1, 1, 0, 15.5f}, {3, 3, 3, 7.75f}, {0, 0, 0, 31}, {1, 2, 3, 7.75f},
        {1, 3, 3, 31.0f / 4}, {0, 2, 1, 31.0f / 3}, {0.5f, 0, 0.5f, 31 / 1.5f},
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(FitFactor(c.dX, c.dY, c.dZ, 0), c.h) << c.dX << "," << c.dY << "," << c.dZ;
    EXPECT_EQ(FitFactor(NAN, 1, 1, 0), 0);
    EXPECT_EQ(FitFactor(NAN, NAN, NAN, 1), 1);
}

TEST(DesignModel, GoldTint) {
    struct Case {
        Color32 in, out;
    };
    const Case cases[] = {
        {{255, 0, 0, 255}, {76, 76, 0, 255}},
        {{0, 0, 255, 255}, {29, 29, 0, 255}},
        {{255, 255, 0, 255}, {226, 226, 0, 255}},
        {{128, 128, 128, 255}, {134, 134, 0, 255}},
        {{255, 255, 255, 255}, {111, 111, 0, 255}},
        {{0, 0, 0, 255}, {144, 144, 0, 255}},
        // Alpha is all or nothing.
        {{255, 0, 0, 0}, {76, 76, 0, 0}},
        {{255, 0, 0, 1}, {76, 76, 0, 255}},
        // A dark yellow that already is its own gold turns into its inverse.
        {{2, 2, 0, 255}, {253, 253, 0, 255}},
        // Greys below 10 wrap upwards when nudged.
        {{9, 9, 9, 255}, {153, 153, 0, 255}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ConvertirADorado(c.in), c.out) << ToString(c.in) << " gave " << ToString(ConvertirADorado(c.in));
}

TEST(DesignModel, GreyTwin) {
    struct Case {
        Color32 in, out;
    };
    const Case cases[] = {
        {{255, 0, 0, 255}, {76, 76, 76, 255}},
        {{255, 255, 255, 255}, {111, 111, 111, 255}},
        {{0, 0, 0, 0}, {144, 144, 144, 0}},
        // Close enough to white to round to it: replaced by the off-white.
        {{255, 255, 254, 255}, {245, 245, 245, 255}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ConvertirColorAGris(c.in), c.out) << ToString(c.in) << " gave " << ToString(ConvertirColorAGris(c.in));
}

TEST(DesignModel, BoundsAlwaysHoldZero) {
    Bounds b;
    b.Add({2, 3, 4});
    b.Add({5, 1, 4});
    EXPECT_EQ(b.min, Vec3(0));
    EXPECT_EQ(b.max, Vec3(5, 3, 4));
    b.Add({-1, -2, 0});
    EXPECT_EQ(b.min, Vec3(-1, -2, 0));
    EXPECT_EQ(b.extent(), Vec3(6, 5, 4));
}

TEST(DesignModel, ParseErrorLineIsOneLineNamingTheRecord) {
    const std::string line = ParseErrorLine(3, "cube;0,0,0;1,2\n,3;0,0,0", "bad colour");
    EXPECT_EQ(line, "Design text error at record 4 \"cube;0,0,0;1,2 ,3;0,0,0\": bad colour");
    const std::string longLine = ParseErrorLine(0, std::string(500, 'c'), "x");
    EXPECT_LT(longLine.size(), 140u);
}
