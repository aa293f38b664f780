/*
 * Switches the game between its screens and answers the back action. Most GoTo methods turn off
 * the panels in UIPanels, turn one on, then show or hide the level and call the optional hooks
 * that go with that screen. The gallery methods swap two sub-panels at once and leave the tab
 * buttons to a routine that runs at the end of the frame. Back looks for the topmost shown panel
 * and lets that one alone decide what happens.
 */
#include "shell/UIController.h"

#include "core/Log.h"
#include "engine/Engine.h"
#include "engine/scene/SingleInstance.h"
#include "engine/ui/Animator.h"

namespace vantor {

UIController* UIController::instance = nullptr;

void UIController::Awake() { RegisterInstance(instance, *this, InstanceRule::Latest); }

void UIController::OnDestroy() { ReleaseInstance(instance, *this); }

void UIController::SetOffPanels() {
    // Only panels listed in UIPanels are turned off; a panel left out of the list keeps its state
    // through each screen change.
    for (auto& p : UIPanels)
        if (p) p->SetActive(false);
}

void UIController::SetActivePanel(const Ref<SceneObject>& panel) {
    SetOffPanels();
    if (panel) panel->SetActive(true);
}

void UIController::ShowLevel(bool show) {
    if (levelScene) levelScene->SetActive(show);
}

LevelCountdown* UIController::GoToTransicionPanel() {
    SetActivePanel(transicionPanel);
    // SetActivePanel may just have turned the game screen off, so it is turned on again to stand
    // behind the countdown. This has to come after that call.
    if (gameCanvas) gameCanvas->SetActive(true);
    return transicionPanel ? transicionPanel->GetComponent<LevelCountdown>() : nullptr;
}

void UIController::GoToGameCanvas() { SetActivePanel(gameCanvas); }

void UIController::GoToMain() {
    SetActivePanel(mainCanvas);
    ShowLevel(true);
    // Leaving for the main screen calls the stop hook, the counterpart of the start hook that
    // GoToSkinStore calls.
    if (detenerCorAutoRot) detenerCorAutoRot();
}

void UIController::GoToAlbum() {
    SetActivePanel(albumCanvas);
    if (setActivePivotes) setActivePivotes(true);
    ShowLevel(false);
}

void UIController::GoToGallerySpecial_Main() {
    SetActivePanel(albumCanvas);
    // The album is opened on its special gallery instead of the one last shown, and the tab
    // buttons follow at the end of the frame.
    GoToGallerySpecial();
    if (setActivePivotes) setActivePivotes(true);
    ShowLevel(false);
}

void UIController::GoToSetting() {
    SetActivePanel(settingPanel);
    ShowLevel(false);
}

void UIController::GoToSkinStore() {
    SetOffPanels();
    ShowLevel(false);
    if (iniciarCorAutoRot) iniciarCorAutoRot();
    if (skinCanvas) skinCanvas->SetActive(true);
}

void UIController::GoToGalleryStandar() {
    if (GalleryStandar) GalleryStandar->SetActive(true);
    if (GallerySpecial) GallerySpecial->SetActive(false);
    StartRoutine(SwitchUI_StandarSpecial());
}

void UIController::GoToGallerySpecial() {
    if (GalleryStandar) GalleryStandar->SetActive(false);
    if (GallerySpecial) GallerySpecial->SetActive(true);
    StartRoutine(SwitchUI_StandarSpecial());
}

void UIController::GoToGalleryBullet() {
    if (GalleryBullet) GalleryBullet->SetActive(true);
    if (GalleryBgSkin) GalleryBgSkin->SetActive(false);
    StartRoutine(SwitchUI_BulletBgSkin());
}

void UIController::GoToGallerySkin() {
    if (GalleryBullet) GalleryBullet->SetActive(false);
    if (GalleryBgSkin) GalleryBgSkin->SetActive(true);
    StartRoutine(SwitchUI_BulletBgSkin());
}

namespace {
void Select(const Ref<Animator>& button, bool selected) {
    if (button) button->SetBool("Selected", selected);
}
}  // namespace

Routine UIController::SwitchUI_StandarSpecial() {
    // The panels are read after the wait, not when the routine was started. If the standard and
    // then the special gallery are chosen in one frame, both routines find only the special one
    // active and select the same button.
    co_await WaitEndOfFrame();
    if (GalleryStandar && GalleryStandar->activeSelf()) {
        Select(galleryStandarButton, true);
        Select(gallerySpecialButton, false);
    }
    if (GallerySpecial && GallerySpecial->activeSelf()) {
        Select(galleryStandarButton, false);
        Select(gallerySpecialButton, true);
    }
}

Routine UIController::SwitchUI_BulletBgSkin() {
    co_await WaitEndOfFrame();
    if (GalleryBullet && GalleryBullet->activeSelf()) {
        Select(galleryBulletButton, true);
        Select(galleryBgSkinButton, false);
    }
    // This test comes second, so if both panels are active the background skin button ends up
    // selected.
    if (GalleryBgSkin && GalleryBgSkin->activeSelf()) {
        Select(galleryBulletButton, false);
        Select(galleryBgSkinButton, true);
    }
}

void UIController::setCameraActive(const Ref<SceneObject>& cameraToEnable) {
    for (auto& c : cameras)
        if (c) c->SetActive(false);
    if (cameraToEnable) cameraToEnable->SetActive(true);
}

void UIController::SetBackAction(const Ref<SceneObject>& panel, std::function<void()> action) {
    for (auto& [p, a] : backActions_)
        if (p == panel) {
            // A panel has at most one action, so a new one replaces the old. Passing an empty
            // function restores the default behaviour, because Back skips empty actions.
            a = std::move(action);
            return;
        }
    backActions_.emplace_back(panel, std::move(action));
}

bool UIController::Back() {
    // A panel shown on top of another answers first: the result panels over the game screen,
    // the gallery-unlocked panel over those.
    const Ref<SceneObject> order[] = {unlockedGalleryPanel, victoryPanel, defeatPanel, transicionPanel,
                                      skinCanvas, settingPanel, albumCanvas, gameCanvas, mainCanvas};
    for (const Ref<SceneObject>& panel : order) {
        if (!Shown(panel)) continue;
        // A registered action goes before the defaults below, so it can replace the return to the
        // main screen or even the quit.
        for (auto& [p, action] : backActions_)
            if (p == panel && action) {
                action();
                return true;
            }
        if (panel == skinCanvas || panel == settingPanel || panel == albumCanvas) {
            GoToMain();
            return true;
        }
        if (panel == mainCanvas) {
            Log::Info("Back on the main screen: quitting");
            // When onQuit is set it takes the place of the engine's own quit, so the handler has
            // to end the game itself if that is wanted.
            if (onQuit) onQuit();
            else if (Engine* e = Engine::Current()) e->Quit();
            return true;
        }
        // A shown panel with neither an action nor a default ends the search unhandled. With the
        // victory panel over the game screen and no action for it, the result is false even if the
        // game screen has one, so a covered panel does not react.
        return false;
    }
    return false;
}

}  // namespace vantor
