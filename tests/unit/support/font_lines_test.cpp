// GDI's lines of a face at the program's sizes, from Tahoma's and Verdana's
// tables at 96 and 144 DPI, each part rounded on its own.
#include "support/font_lines.h"

#include <gtest/gtest.h>

namespace zelvaro {
namespace {

TEST(GdiLineMetricsTest, AscentAndDescentRoundApart) {
    const FaceMetrics tahoma{2048, 2049, 423};
    const FaceMetrics verdana{2048, 2059, 430};
    const struct {
        FaceMetrics face;
        int pixels;
        LineMetrics lines;
    } cases[] = {
        // 9 pt at 96 and 144 DPI: 12.006 + 2.478 and 18.009 + 3.718.
        {tahoma, 12, {12, 14}},
        {tahoma, 18, {18, 22}},
        // 8.25 pt, the strip's captions, at 96 DPI: 11.005 + 2.272.
        {tahoma, 11, {11, 13}},
        // 11.25 pt at 96 and 144 DPI: 15.081 + 3.149 and 20.107 + 4.199.
        {verdana, 15, {15, 18}},
        {verdana, 20, {20, 24}},
        // Halves round up each, 1 + 1, where rounding the sum would give 1.
        {FaceMetrics{4, 2, 2}, 1, {1, 2}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GdiLineMetrics(c.face, c.pixels), c.lines)
            << c.face.winAscent << "/" << c.face.winDescent << " at " << c.pixels;
}

TEST(GdiLineMetricsTest, MetricsNoFaceHasGiveNone) {
    for (const FaceMetrics& face : {FaceMetrics{0, 2049, 423}, FaceMetrics{2048, 0, 0},
                                    FaceMetrics{2048, -5, 423}, FaceMetrics{-2048, 2049, 423}})
        EXPECT_EQ(GdiLineMetrics(face, 12), std::nullopt) << face.unitsPerEm;
    EXPECT_EQ(GdiLineMetrics({2048, 2049, 423}, 0), std::nullopt);
}

} // namespace
} // namespace zelvaro
