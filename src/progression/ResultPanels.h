// The panels around a finished level besides the normal victory (VictoryCS.h): the bonus
// victory with its reward buttons, the special victory with its level numbers, and the
// `ResultPanels` the level controller opens them through, together with the gallery-unlocked
// panel.
#pragma once

#include <functional>

#include "core/LevelSeams.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace vantor {

class VictoryBonusPanel : public Component {
    VANTOR_COMPONENT(VictoryBonusPanel)
public:
    VictoryBonusPanel() = default;
    VictoryBonusPanel(const VictoryBonusPanel& o)
        : Component(o), txtMounCoint(o.txtMounCoint), btnNoThanks(o.btnNoThanks), btnPlayAgain(o.btnPlayAgain),
          bntMultiplicarx3(o.bntMultiplicarx3) {}

    Text* TxtMounCoint() const { return txtMounCoint.Get(); }
    void SetTxtMounCoint(Text* t) { txtMounCoint = t; }
    Button* BtnNoThanks() const { return btnNoThanks.Get(); }
    void SetBtnNoThanks(Button* b) { btnNoThanks = b; }
    Button* BtnPlayAgain() const { return btnPlayAgain.Get(); }
    void SetBtnPlayAgain(Button* b) { btnPlayAgain = b; }
    Button* BntMultiplicarx3() const { return bntMultiplicarx3.Get(); }
    void SetBntMultiplicarx3(Button* b) { bntMultiplicarx3 = b; }

    static constexpr float kOpenDelay = 2.0f;      // seconds before the panel opens
    static constexpr float kNoThanksDelay = 3.0f;  // seconds before declining is offered

    // Opens (or closes) the panel 2 s later with the pot, offering either one more run or the
    // tripled pot; "no thanks" 3 s after that (delayed calls run while the panel is hidden).
    void SetActive(bool enable, int PozoMonedasPremio, bool canPlayAgain);
    void SetMountCointWinned(int mount);
    // Hides the three buttons, the pending "no thanks" included: a credit has started.
    void ApagarBotones();

private:
    void Open(bool enable, int pot, bool canPlayAgain);

    Ref<Text> txtMounCoint;
    Ref<Button> btnNoThanks, btnPlayAgain, bntMultiplicarx3;
};

class VictorySpecialPanel : public Component {
    VANTOR_COMPONENT(VictorySpecialPanel)
public:
    VictorySpecialPanel() = default;
    VictorySpecialPanel(const VictorySpecialPanel& o)
        : Component(o), txtMounCurrentLevel(o.txtMounCurrentLevel), txtMounCompletedLevel(o.txtMounCompletedLevel),
          txtMounUpgradedLevel(o.txtMounUpgradedLevel), btnGoToMain(o.btnGoToMain), btnNext(o.btnNext) {}

    Text* TxtMounCurrentLevel() const { return txtMounCurrentLevel.Get(); }
    void SetTxtMounCurrentLevel(Text* t) { txtMounCurrentLevel = t; }
    Text* TxtMounCompletedLevel() const { return txtMounCompletedLevel.Get(); }
    void SetTxtMounCompletedLevel(Text* t) { txtMounCompletedLevel = t; }
    Text* TxtMounUpgradedLevel() const { return txtMounUpgradedLevel.Get(); }
    void SetTxtMounUpgradedLevel(Text* t) { txtMounUpgradedLevel = t; }
    Button* BtnGoToMain() const { return btnGoToMain.Get(); }
    void SetBtnGoToMain(Button* b) { btnGoToMain = b; }
    Button* BtnNext() const { return btnNext.Get(); }
    void SetBtnNext(Button* b) { btnNext = b; }

    // The level just won, twice, and the level it steps up to.
    void SetMountLevelTexts(int mount);

    // Shows the design turning behind the panel.
    void OnEnable() override;

private:
    Ref<Text> txtMounCurrentLevel, txtMounCompletedLevel, txtMounUpgradedLevel;
    Ref<Button> btnGoToMain, btnNext;
};

// The result panels as the level controller reaches them.
class ResultPanels : public Component, public LevelResultPanels {
    VANTOR_COMPONENT(ResultPanels)
public:
    Ref<VictoryBonusPanel> bonus;
    Ref<VictorySpecialPanel> special;
    Ref<SceneObject> unlockedPanel;  // the gallery-unlocked panel
    // Fills the unlocked panel's cards with the finished gallery and the next one; the app wires
    // it to the standard album, which the progression does not know.
    std::function<void(int finished)> fillGalleryUnlocked;

    void OpenBonusVictory(int pot, bool canPlayAgain) override;
    void ShowBonusPot(int pot) override;
    void CloseBonusButtons() override;
    void CloseBonusVictory() override;
    void OpenSpecialVictory(int level) override;
    void CloseSpecialVictory() override;
    void OpenGalleryUnlocked(int finished) override;
};

}  // namespace vantor
