#include "engine/ui/ShownPictures.h"

#include "UiFixture.h"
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

}  // namespace
}  // namespace vantor::test
