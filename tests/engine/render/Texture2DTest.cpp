// Texture2D: pixel orientation and PNG/JPG encoding.
#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace engine {
namespace {

// Pushes pixels through PNG and JPG encoding and back, then feeds the texture bad bytes and bad
// coordinates. PNG must return identical bytes, while JPG is lossy and is compared within a
// tolerance. Failed loads must leave size, pixels and version untouched.
TEST(Texture2D, PngRoundTripKeepsPixelsAndOrientation) {
    Texture2D t(3, 2);
    t.SetPixel(0, 0, Color::red());   // bottom-left
    t.SetPixel(2, 1, Color::blue());  // top-right
    t.SetPixel(1, 1, Color(0, 1, 0, 0.5f));
    std::vector<uint8_t> png = t.EncodeToPNG();
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png[1], 'P');
    // Starting at 1 x 1 shows that loading also resizes the texture.
    Texture2D back(1, 1);
    ASSERT_TRUE(back.LoadImage(png));
    EXPECT_EQ(back.Width(), 3);
    EXPECT_EQ(back.Height(), 2);
    EXPECT_EQ(back.RawData(), t.RawData());
    EXPECT_EQ(back.GetPixel(0, 0), Color::red());
}

TEST(Texture2D, JpgEncodesCloseToTheOriginal) {
    Texture2D t(16, 16);
    // One flat colour leaves little for compression to distort; 0.03 allows about 7 of 255 levels.
    t.Fill(Color(0.8f, 0.4f, 0.2f));
    std::vector<uint8_t> jpg = t.EncodeToJPG(90);
    ASSERT_GT(jpg.size(), 2u);
    EXPECT_EQ(jpg[0], 0xFF);
    EXPECT_EQ(jpg[1], 0xD8);
    Texture2D back(1, 1);
    ASSERT_TRUE(back.LoadImage(jpg));
    Color c = back.GetPixel(8, 8);
    EXPECT_NEAR(c.r, 0.8f, 0.03f);
    EXPECT_NEAR(c.g, 0.4f, 0.03f);
    EXPECT_NEAR(c.b, 0.2f, 0.03f);
    EXPECT_LT(t.EncodeToJPG(5).size(), t.EncodeToJPG(100).size());
}

TEST(Texture2D, BadBytesLeaveTheTextureAsItWas) {
    Texture2D t(2, 2);
    t.Fill(Color::white());
    unsigned v = t.Version();
    EXPECT_FALSE(t.LoadImage({}));
    EXPECT_FALSE(t.LoadImage({0x89, 'P', 'N', 'G', 1, 2, 3}));
    EXPECT_EQ(t.Width(), 2);
    EXPECT_EQ(t.GetPixel(1, 1), Color::white());
    EXPECT_EQ(t.Version(), v);
    EXPECT_EQ(Texture2D::LoadFromFile("/nonexistent/file.png"), nullptr);
}

TEST(Texture2D, OutOfRangeAccessIsClampedOrIgnored) {
    Texture2D t(2, 2);
    t.SetPixel(1, 1, Color::red());
    t.SetPixel(5, -1, Color::blue());  // ignored
    EXPECT_EQ(t.GetPixel(9, 9), Color::red());
    // Reads clamp to the nearest edge, here pixel (0, 0), which was not written and is still
    // clear.
    EXPECT_EQ(t.GetPixel(-3, -3), Color::clear());
    // Sizes below 1 are raised to 1, giving one RGBA pixel of four bytes.
    Texture2D zero(0, -5);
    EXPECT_EQ(zero.Width(), 1);
    EXPECT_EQ(zero.RawData().size(), 4u);
}

}  // namespace
}  // namespace engine
