// The panel that announces a newly unlocked gallery: the card of the gallery just finished,
// grey silhouette and coloured icon side by side, and the card of the one now open.
#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace vantor {

class GalleryCS;

class GalleryUnlockedCS : public Component {
    VANTOR_COMPONENT(GalleryUnlockedCS)
public:
    Ref<Image> prevcardSprite, prevcardBorder, prevcardSilueta, prevcardDiseno;
    Ref<Text> prevcardName;
    Ref<Image> newcardSprite, newcardBorder, newcardSilueta;
    Ref<Text> newcardName;

    // Fills both cards from the two galleries (either may be missing: its card stays as it is).
    void Fill(const GalleryCS* finished, const GalleryCS* unlocked);
};

}  // namespace vantor
