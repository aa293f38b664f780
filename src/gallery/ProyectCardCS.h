// The design cards of the gallery screens: `ProyectCardCS` on the standard tab (open and coloured,
// the grey silhouette of the next design to play, locked, or a bonus slot's own look) and
// `ProyectCardSpecialCS` on the special tab (always open, with the design's own level on a band).
// A tap goes to the tab's album, which selects the card on a first tap and plays it on a second.
#pragma once

#include <string>

#include "core/Color.h"
#include "core/UserLevel.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace vantor {

class ProyectCardCS : public Component {
    VANTOR_COMPONENT(ProyectCardCS)
public:
    ProyectCardCS() = default;
    ProyectCardCS(const ProyectCardCS&) = default;

    std::string projectName;
    UserLevel nivel;
    Ref<Image> projectImage, cardImage;
    Ref<SceneObject> bonusGlow, blockedProject, selector;
    Color blockedColor{0.45f, 0.45f, 0.52f, 1};
    SpritePtr BgBlue, BgGray;
    bool cardBlocked = false;
    bool grayPreview = false;

    // Bound to the card's button: the standard album's PickItem with this card.
    void PickItem();
    void BlockItem();
    void BlockItemBonus();
    void EnableItem();
    void EnableItemBonus();
    // Plays `nivel` (the progression loads it; the frontier never moves back) and shows the main screen.
    void ReplayLevel(const UserLevel& level);

    // A button on the card's object taps the card.
    void Awake() override;
    void OnCloned(const CloneMap& map) override;
};

class ProyectCardSpecialCS : public Component {
    VANTOR_COMPONENT(ProyectCardSpecialCS)
public:
    ProyectCardSpecialCS() = default;
    ProyectCardSpecialCS(const ProyectCardSpecialCS&) = default;

    std::string projectName;
    UserLevel nivel;
    Ref<Image> projectImage, imageTop, cardImage;
    Ref<Text> levelTop;
    Ref<SceneObject> blockedProject, selector;
    Color blockedColor{0.45f, 0.45f, 0.52f, 1}, selectedColor{1.0f, 0.78f, 0.20f, 1},
        deselectedColor{0.30f, 0.55f, 0.95f, 1};
    SpritePtr BgBlue, BgGray;
    bool cardBlocked = false;
    bool grayPreview = false;
    std::string rootFile;  // "Especial/" + name
    int desingLVL = 1;

    void PickItem();
    void EnableItem(int level);
    void RestartItem();

    void Awake() override;
    void OnCloned(const CloneMap& map) override;
};

}  // namespace vantor
