// Screen navigation: the one switchboard that shows one full-screen panel and hides the others,
// shows the level's 3D scene only where it belongs, marks the tab buttons of the album and the
// skin store, and chooses the live camera. Buttons are bound to its operations when the screens
// are assembled. Back() is what a phone's back button (Escape, the mouse's back button) does.
#pragma once

#include <functional>
#include <vector>

#include "core/LevelSeams.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Routine.h"

namespace vantor {

class Animator;

class UIController : public Component, public LevelNavigation {
    VANTOR_COMPONENT(UIController)
public:
    static UIController* instance;

    // Every full-screen panel SetActivePanel switches between.
    std::vector<Ref<SceneObject>> UIPanels;

    Ref<SceneObject> mainCanvas, albumCanvas, gameCanvas, settingsCanvas, victoryPanel, defeatPanel, settingPanel,
        rewardPanel, transicionPanel, skinCanvas, unlockedGalleryPanel;
    // Tab contents: the album's standard and special galleries, the store's bomb and background skins.
    Ref<SceneObject> GalleryStandar, GallerySpecial, GalleryBullet, GalleryBgSkin;
    // Tab buttons; their animators have the boolean parameter "Selected".
    Ref<Animator> galleryStandarButton, gallerySpecialButton, galleryBulletButton, galleryBgSkinButton,
        galleryAlbumButton, galleryPedestalButton;
    std::vector<Ref<SceneObject>> cameras;
    Ref<SceneObject> cameraMain, cameraBulletSkin, cameraGallery, cameraCanonSkin;

    // The level controller's scene object: the 3D level, shown on the main screen only.
    Ref<SceneObject> levelScene;
    // What the screens around navigation do (wired by the assembly, so this folder needs none
    // of theirs): the album's design previews on or off, the skin preview's turning on and off.
    std::function<void(bool)> setActivePivotes;
    std::function<void()> iniciarCorAutoRot, detenerCorAutoRot;

    void SetActivePanel(const Ref<SceneObject>& panel);
    void SetOffPanels();

    // Shows the countdown panel over the game screen; its countdown (or null).
    LevelCountdown* GoToTransicionPanel() override;
    void GoToGameCanvas() override;
    void GoToMain() override;
    void ShowVictoryPanel() override { SetActivePanel(victoryPanel); }
    void ShowDefeatPanel() override { SetActivePanel(defeatPanel); }
    void GoToAlbum();
    void GoToGallerySpecial_Main();
    void GoToSetting();
    void GoToSkinStore();
    void GoToGalleryStandar();
    void GoToGallerySpecial();
    void GoToGalleryBullet();
    void GoToGallerySkin();
    // Marks the tab whose content is shown at the end of the frame.
    Routine SwitchUI_StandarSpecial();
    Routine SwitchUI_BulletBgSkin();
    void setCameraActive(const Ref<SceneObject>& cameraToEnable);

    // ---- back ----
    // What back does on a panel while it is the one shown (or shown on top: the result panels
    // over the game screen). Panels without one: the album, settings and skin store go to the
    // main screen; the main screen quits the game (onQuit); any other does nothing.
    void SetBackAction(const Ref<SceneObject>& panel, std::function<void()> action);
    std::function<void()> onQuit;
    // Returns whether it did anything.
    bool Back();

    void Awake() override;
    void OnDestroy() override;

private:
    void ShowLevel(bool show);
    bool Shown(const Ref<SceneObject>& o) const { return o && o->activeInHierarchy(); }
    std::vector<std::pair<Ref<SceneObject>, std::function<void()>>> backActions_;
};

}  // namespace vantor
