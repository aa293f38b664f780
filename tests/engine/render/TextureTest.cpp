// Texture pixels, PNG round trips and the rejection of bad image bytes.
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <cstdio>

#include "core/Log.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Texture.h"
#include "support/ScratchDir.h"

using namespace vantor;

TEST(Texture, PixelsSurviveAPngRoundTripWithBottomRowFirst) {
    Texture t(5, 3);
    EXPECT_EQ(t.GetPixel32(2, 1), Color32(0, 0, 0, 0));
    // No two pixels are alike and the values stay within a byte: (4, 2) becomes (200, 200, 7, 255
    // - 80 = 175), as checked below. Swapped axes or channels would therefore show.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            t.SetPixel32(x, y, Color32(static_cast<uint8_t>(x * 50), static_cast<uint8_t>(y * 100), 7,
                                       static_cast<uint8_t>(255 - x * y * 10)));
    t.SetPixel32(9, 9, Color32(1, 2, 3, 4));  // outside: ignored
    EXPECT_EQ(t.GetPixel32(-1, 0), Color32(0, 0, 0, 0));
    EXPECT_EQ(t.GetPixel(4, 2), Color(Color32(200, 200, 7, 175)));

    const test::ScratchDir scratch;
    const std::string path = scratch.File("texture_roundtrip.png");
    ASSERT_TRUE(t.SavePNG(path));
    auto back = Texture::Load(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width(), 5);
    EXPECT_EQ(back->height(), 3);
    EXPECT_EQ(back->GetPixels32(), t.GetPixels32());

    // The file's first row is the top of the picture, pixel row 2 of the texture.
    std::vector<uint8_t> raw;
    int w = 0, h = 0;
    const auto png = t.EncodeToPNG();
    ASSERT_TRUE(ImageCodec::Decode(png.data(), png.size(), raw, w, h));
    // Row 2, column 1, green channel: 200 is 2 * 100, so Decode returns the rows bottom first,
    // like the texture.
    EXPECT_EQ(raw[(2 * 5 + 1) * 4 + 1], 200);

    // Three pixels for a texture of 15: a list of the wrong length is refused.
    std::vector<Color32> wrong(3);
    EXPECT_FALSE(t.SetPixels32(wrong));
}

TEST(Texture, LoadsJpegReplacingSizeAndPixels) {
    // An 8 x 4 JPEG: top half white, bottom half blue.
    std::vector<uint8_t> rgb(8 * 4 * 3);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) {
            uint8_t* p = &rgb[(y * 8 + x) * 3];
            // stb writes the first row as the top, so y < 2 is the white half. Blue is 255 in both
            // halves; red and green tell them apart.
            p[0] = p[1] = y < 2 ? 255 : 0;
            p[2] = 255;
        }
    std::vector<uint8_t> jpeg;
    // stb may hand over the file in several pieces, so each is appended. The lambda captures
    // nothing, which lets it serve as a C callback, and it gets its vector through ctx.
    auto append = [](void* ctx, void* data, int size) {
        auto* out = static_cast<std::vector<uint8_t>*>(ctx);
        out->insert(out->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
    };
    ASSERT_TRUE(stbi_write_jpg_to_func(append, &jpeg, 8, 4, 3, rgb.data(), 95));
    Texture t(2, 2);
    ASSERT_TRUE(t.LoadImage(jpeg));
    EXPECT_EQ(t.width(), 8);
    EXPECT_EQ(t.height(), 4);
    // Row 0 is the bottom of a texture. JPEG is lossy, so colours are held to ranges rather than
    // exact values; it stores no alpha, which is filled in as 255.
    const Color32 bottom = t.GetPixel32(3, 0), top = t.GetPixel32(3, 3);
    EXPECT_LT(bottom.r, 40);
    EXPECT_GT(bottom.b, 215);
    EXPECT_GT(top.r, 215);
    EXPECT_EQ(top.a, 255);
}

TEST(Texture, BadBytesAndAbsurdSizesAreRejectedWithALogLine) {
    Texture good(2, 2);
    good.SetPixel32(0, 0, Color32(9, 9, 9, 9));
    const std::vector<uint8_t> png = good.EncodeToPNG();
    std::vector<uint8_t> truncated(png.begin(), png.begin() + static_cast<long>(png.size() / 2));
    // A PNG header that claims 100000 x 100000 pixels.
    std::vector<uint8_t> huge = png;
    const uint8_t big[4] = {0x00, 0x01, 0x86, 0xA0};
    // In a PNG the signature and the first chunk's length and type take 16 bytes. Width and height
    // follow with 4 bytes each, high byte first: 0x000186A0 is 100000.
    std::copy(big, big + 4, huge.begin() + 16);
    std::copy(big, big + 4, huge.begin() + 20);
    // A chunk before the end that claims 16 MB the file does not have (the decoder would grow its
    // buffer for it).
    std::vector<uint8_t> overlong = png;
    const uint8_t chunk[8] = {0x01, 0x00, 0x60, 0x60, 'I', 'D', 'A', 'T'};
    // The closing IEND chunk is 12 bytes long (length, type and checksum, no data), so this puts
    // the false chunk header just before it.
    overlong.insert(overlong.end() - 12, chunk, chunk + 8);
    const std::vector<std::vector<uint8_t>> cases = {
        {},
        {'h', 'e', 'l', 'l', 'o'},
        {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A},
        {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10},
        truncated,
        huge,
        overlong,
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        // A new capture for each case, so a log line from an earlier one cannot satisfy the check.
        LogCapture cap;
        Texture t(2, 2);
        t.SetPixel32(0, 0, Color32(9, 9, 9, 9));
        EXPECT_FALSE(t.LoadImage(cases[i])) << "case " << i;
        EXPECT_TRUE(cap.Contains("Image rejected")) << "case " << i;
        EXPECT_EQ(t.GetPixel32(0, 0), Color32(9, 9, 9, 9)) << "case " << i << ": texture changed";
        EXPECT_EQ(Texture::FromBytes(cases[i]), nullptr);
    }
    // Zero, negative and oversized sides. A constructor cannot return a failure, so it leaves an
    // empty texture and a log line. 100000 by 2 is only 200000 pixels, yet it is refused as well.
    for (const auto& size : {std::pair{0, 4}, {4, -1}, {100000, 2}}) {
        LogCapture cap;
        Texture t(size.first, size.second);
        EXPECT_TRUE(t.empty());
        EXPECT_TRUE(cap.Contains("rejected"));
    }
}
