#include "engine/ui/ShownPictures.h"

#include "UiFixture.h"
#include "core/Log.h"
#include "engine/render/ImageCodec.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"

namespace vantor::test {
namespace {

using ShownPicturesTest = UiTest;

const Color32 kRed(255, 0, 0, 255);

// A 4 x 2 picture with one red pixel, counting its paintings.
std::shared_ptr<Texture> Later(int& paintings) {
    return ShownPictures::PaintLater([&paintings](Texture& t) {
        ++paintings;
        t.Reinitialize(4, 2);
        t.SetPixel32(3, 1, kRed);
        t.Apply();
    });
}

bool Drawn(const DrawList& list, const Texture* texture) {
    for (const UiDrawCommand& c : list.commands())
        if (c.texture == texture) return true;
    return false;
}

TEST_F(ShownPicturesTest, APictureIsPaintedOnceByTheFirstFrameThatDrawsIt) {
    int rawPaintings = 0, spritePaintings = 0;
    SceneObject* panel = Ui::CreateRect(root, "Panel", {400, 400})->gameObject();
    panel->SetActive(false);
    RawImage* raw = Ui::CreateRawImage(panel, "Raw", {100, 100});
    raw->texture = Later(rawPaintings);
    // A sprite made before its picture: its size is known, its texture still empty.
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = Later(spritePaintings);
    sprite->rect = Rect(0, 0, 4, 2);
    Image* image = Ui::CreateImage(root, "Image", {100, 50});
    image->sprite = sprite;

    Frame();
    EXPECT_EQ(spritePaintings, 1);
    EXPECT_FALSE(ShownPictures::IsWaiting(sprite->texture.get()));
    EXPECT_EQ(sprite->texture->width(), 4);
    EXPECT_EQ(sprite->texture->GetPixel32(3, 1), kRed);
    EXPECT_TRUE(Drawn(ui->drawList(), sprite->texture.get()));
    // Hidden: not drawn, not painted.
    EXPECT_EQ(rawPaintings, 0);
    EXPECT_TRUE(ShownPictures::IsWaiting(raw->texture.get()));
    EXPECT_TRUE(raw->texture->empty());

    panel->SetActive(true);
    Frame();
    Frame();
    EXPECT_EQ(rawPaintings, 1);
    EXPECT_EQ(spritePaintings, 1);
    EXPECT_EQ(raw->texture->GetPixel32(3, 1), kRed);
    EXPECT_TRUE(Drawn(ui->drawList(), raw->texture.get()));
}

TEST_F(ShownPicturesTest, AskingPaintsOnlyPicturesThatStillWait) {
    int paintings = 0;
    std::shared_ptr<Texture> texture = Later(paintings);
    EXPECT_TRUE(ShownPictures::PaintIfWaiting(texture.get()));
    EXPECT_FALSE(ShownPictures::PaintIfWaiting(texture.get()));
    EXPECT_EQ(paintings, 1);
    // Ordinary textures and nothing at all are not waiting.
    Texture plain(2, 2);
    EXPECT_FALSE(ShownPictures::IsWaiting(&plain));
    EXPECT_FALSE(ShownPictures::PaintIfWaiting(&plain));
    EXPECT_FALSE(ShownPictures::PaintIfWaiting(nullptr));
    // A texture gone before it showed is never painted (its address may be another's now).
    std::shared_ptr<Texture> gone = Later(paintings);
    const Texture* address = gone.get();
    gone.reset();
    EXPECT_FALSE(ShownPictures::IsWaiting(address));
    EXPECT_FALSE(ShownPictures::PaintIfWaiting(address));
    EXPECT_EQ(paintings, 1);
}

TEST(ShownPicturesDecoding, APictureIsDecodedWhenFirstShownAndItsSizeIsKnownBefore) {
    Texture source(3, 2);
    source.SetPixel32(2, 1, kRed);
    const std::vector<uint8_t> png = ImageCodec::EncodePNG(source.data(), 3, 2);
    ASSERT_FALSE(png.empty());

    const std::shared_ptr<Sprite> sprite = ShownPictures::DecodeLater(png, "three");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->size(), Vec2(3, 2));
    EXPECT_TRUE(ShownPictures::IsWaiting(sprite->texture.get()));
    EXPECT_TRUE(ShownPictures::PaintIfWaiting(sprite->texture.get()));
    EXPECT_EQ(sprite->texture->width(), 3);
    EXPECT_EQ(sprite->texture->GetPixel32(2, 1), kRed);

    // Bytes that do not begin as a picture give nothing at once.
    EXPECT_FALSE(ShownPictures::DecodeLater(std::vector<uint8_t>{'n', 'o', 'p', 'e'}, "nope"));
    EXPECT_FALSE(ShownPictures::DecodeLater({}, "empty"));
    // A picture whose header is sound but whose pixels are cut off shows as nothing of its size.
    const std::vector<uint8_t> cut(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(png.size() / 2));
    const std::shared_ptr<Sprite> broken = ShownPictures::DecodeLater(cut, "cut");
    ASSERT_TRUE(broken);
    LogCapture log;
    ShownPictures::PaintIfWaiting(broken->texture.get());
    EXPECT_EQ(broken->texture->width(), 3);
    EXPECT_EQ(broken->texture->GetPixel32(2, 1).a, 0);
    EXPECT_TRUE(log.Contains("cut does not decode"));
}

}  // namespace
}  // namespace vantor::test
