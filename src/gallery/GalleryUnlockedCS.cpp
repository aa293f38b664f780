/*
 * Copies the colours, icons and names of two galleries onto the panel's two cards, skipping any
 * image or label that is not set.
 */
#include "gallery/GalleryUnlockedCS.h"

#include "gallery/GalleryCS.h"

namespace vantor {

namespace {
void Paint(const Ref<Image>& image, const Color& color) {
    if (image) image->color = color;
}
void Picture(const Ref<Image>& image, const SpritePtr& sprite) {
    if (image) image->sprite = sprite;
}
void Name(const Ref<Text>& label, const GalleryCS& g) {
    if (label) label->SetText(g.GalleryName());
}
}  // namespace

void GalleryUnlockedCS::Fill(const GalleryCS* finished, const GalleryCS* unlocked) {
    // With no finished gallery, this card keeps whatever an earlier call put on it.
    if (finished) {
        Paint(prevcardSprite, finished->cardColor);
        Paint(prevcardBorder, finished->borderColor);
        Picture(prevcardSilueta, finished->SpritesCard().SpriteGris());
        Picture(prevcardDiseno, finished->SpritesCard().SpriteColor());
        Name(prevcardName, *finished);
    }
    // The new card takes only the grey icon, since the panel has no coloured picture for it.
    if (unlocked) {
        Paint(newcardSprite, unlocked->cardColor);
        Paint(newcardBorder, unlocked->borderColor);
        Picture(newcardSilueta, unlocked->SpritesCard().SpriteGris());
        Name(newcardName, *unlocked);
    }
}

}  // namespace vantor
