// Small components of screen buttons: tab groups whose pressed tab glows (and whose entries not
// available yet show a coming-soon badge for a moment), the panels of the countdown transition,
// captioned buttons, the version label and the main screen's bonus caption references.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace vantor {

class Button;
class Image;
class SceneObject;
class Text;

class GlowHandlerButton : public Component {
    VANTOR_COMPONENT(GlowHandlerButton)
public:
    Ref<Image> glowImage;
    Ref<Button> button;
    bool comingSoon = false;
    Ref<Image> comingSoonImage;  // may be absent

    Image* GlowImage() const { return glowImage.Get(); }
    Button* GetButton() const { return button.Get(); }
    bool ComingSoon() const { return comingSoon; }
    Image* ComingSoonImage() const { return comingSoonImage.Get(); }

    // A badge never outlives its screen.
    void OnDisable() override;
};

class GroupButtons : public Component {
    VANTOR_COMPONENT(GroupButtons)
public:
    static constexpr float kComingSoonSeconds = 2.0f;

    GroupButtons() = default;
    GroupButtons(const GroupButtons&) = default;
    // The entries are bound when the group is created, so an assembly in code passes them here.
    explicit GroupButtons(std::vector<Ref<GlowHandlerButton>> buttons) : glowButtons(std::move(buttons)) {}

    std::vector<Ref<GlowHandlerButton>> glowButtons;
    bool invokeFirstWhenEnabled = true;

    // Registers a shown badge with the screen's tap-away zone (InteractableZoneCS.AddObjetoFugaz),
    // wired by the assembly.
    static std::function<void(SceneObject*)> addObjetoFugaz;

    void SetActiveGlow(GlowHandlerButton* button);

    void Awake() override;
    void OnEnable() override;
};

// One panel of the countdown transition; the countdown writes into the first entry's texts.
struct Imgtex {
    std::string nombre = "unnamed";
    Ref<Image> image;
    Ref<Text> txt;
    Ref<Text> txtShadow;
};

class TransicionPanel : public Component {
    VANTOR_COMPONENT(TransicionPanel)
public:
    std::vector<Imgtex> imgtex;
    void SetActive(bool enable);
};

class GeneralBTNScript : public Component {
    VANTOR_COMPONENT(GeneralBTNScript)
public:
    Ref<Text> btnText;
    Ref<Image> btnIMG;
    Ref<Button> thisBtn;
    // The caption, and whether the button can be pressed (a skin's price and whether it is affordable).
    void Init(const std::string& initTXT, bool interactableBtn);
};

// On a label: "Version: " and the game's version, in the chosen language.
class AppVersion : public Component {
    VANTOR_COMPONENT(AppVersion)
public:
    void OnEnable() override;
};

// References of the main screen's bonus caption, for the level start to fill.
class MainInfo : public Component {
    VANTOR_COMPONENT(MainInfo)
public:
    Ref<SceneObject> bonusSubtittle;
    Ref<Text> txtInfoBonus;
};

}  // namespace vantor
