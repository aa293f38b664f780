// The pieces of the game's level scene that its screens share while they are assembled: each
// screen's builder fills its part, and MainScene wires buttons and events between them.
#pragma once

#include <string>
#include <vector>

#include "app/game/Options.h"

namespace vantor {

class AlbumController;
class Button;
class Camera;
class Canvas;
class CanonController;
class CurrencyManager;
class DailyReward;
class LevelGiftController;
class SponsoredClip;
class MeshRenderer;
class SkinManager;
class Engine;
class GameTimer;
class LevelCS;
class SceneController;
class SceneObject;
class Text;
class TutorialManager;
class UIController;

struct LevelScene {
    Engine* engine = nullptr;
    Camera* camera = nullptr;
    MeshRenderer* backdrop = nullptr;  // the picture behind the level
    SceneController* controller = nullptr;  // on the design root
    CanonController* canon = nullptr;
    GameTimer* timer = nullptr;
    LevelCS* progression = nullptr;
    UIController* navigation = nullptr;

    // Screens.
    SceneObject* mainCanvas = nullptr;  // the start screen
    SceneObject* gameCanvas = nullptr;  // the HUD
    SceneObject* victoryPanel = nullptr;
    SceneObject* defeatPanel = nullptr;
    Canvas* hudCanvas = nullptr;
    Button* startButton = nullptr;
    Button* victoryPlayAgain = nullptr;
    Button* defeatPlayAgain = nullptr;
    Text* victoryDetail = nullptr;  // best chain and purse of a won level
    Text* designLabel = nullptr;    // the design's name on the start screen
    Button* settingsButton = nullptr;  // on the start screen
    SceneObject* settingsPanel = nullptr;
    SceneObject* toolsScreen = nullptr;  // the design-file browser of the settings' tools entry
    Button* tuningButton = nullptr;      // the settings' "Tuning" entry
    SceneObject* tuningScreen = nullptr;

    // Economy (EconomyScreens.h).
    CurrencyManager* wallet = nullptr;
    SceneObject* coinOverlay = nullptr;  // the canvas coin groups fly on, over every screen
    SkinManager* skins = nullptr;
    SceneObject* shopCanvas = nullptr;
    Button* shopButton = nullptr;  // on the start screen
    DailyReward* dailyReward = nullptr;
    Button* dailyClaim = nullptr;
    Button* dailyClaimx2 = nullptr;  // the doubled claim after a video
    Button* dailyUseNow = nullptr;   // wears the skin just won
    LevelGiftController* levelGift = nullptr;
    Button* giftNext = nullptr;
    Button* giftClaim = nullptr;
    Button* giftUseNow = nullptr;  // wears the background just won
    SponsoredClip* videoClip = nullptr;  // the rewarded video's clip

    // Progression (ProgressionScreens.cpp). `progressionPlay`: the levels come from the
    // catalogue, from the furthest reached on (not one design played again and again).
    bool progressionPlay = false;
    AlbumController* album = nullptr;
    Button* victoryNext = nullptr;
    Button* defeatRetry = nullptr;  // the retry with a video, when the defeat card offers it
    SceneObject* bonusPanel = nullptr;
    Button *bonusX3 = nullptr, *bonusAgain = nullptr, *bonusNoThanks = nullptr;
    SceneObject* specialPanel = nullptr;
    Button* specialNext = nullptr;
    SceneObject* unlockedPanel = nullptr;
    Button* unlockedContinue = nullptr;
    SceneObject* finishedPanel = nullptr;
    Button* finishedRestart = nullptr;
    TutorialManager* tutorial = nullptr;
    std::vector<Button*> tutorialButtons;  // each pop-up's button, in order

    // The album (AlbumScreen.cpp): its button on the start screen, its two tabs, and the gallery
    // screen with the grid its design cards are made under.
    Button* albumButton = nullptr;
    SceneObject* albumCanvas = nullptr;
    Button *albumBack = nullptr, *albumTabStandard = nullptr, *albumTabSpecial = nullptr;
    SceneObject* galleryScreen = nullptr;
    Button *galleryBack = nullptr, *galleryPlay = nullptr;
    SceneObject* galleryCards = nullptr;
};

// Camera, backdrop, turntable with its ground, the design root with the level controller, the
// cube template, the holders of knocked cubes and the cannon (LevelStage.cpp).
void BuildLevelStage(Engine& engine, LevelScene& level);
// The start screen with its "Tap to start" control (StartScreen.cpp).
void BuildStartScreen(LevelScene& level);
// The game screen: timer, progress bar with its goal marker, combo label, purse, and the pools
// of floating combo texts (GameScreen.cpp).
void BuildGameScreen(LevelScene& level);
// The cannon's controls on the game screen: bomb type, dissolve, blast all, and the charge bar
// (CannonControls.cpp).
void BuildCannonControls(LevelScene& level);
// The settings button and panel with its tools entry, the design-file browser (SettingsScreen.cpp).
void BuildSettingsScreen(LevelScene& level);
// The tuning screen behind the settings' "Tuning" entry: charge, revival, plague and phoenix
// (TuningScreen.cpp).
void BuildTuningScreen(LevelScene& level);
// The victory and defeat panels, each with its play-again button (OutcomePanel.cpp).
void BuildOutcomePanels(LevelScene& level);
// The standard album as the catalogue of levels, the special album, the bonus, special,
// gallery-unlocked and game-finished panels, the victory's figures, the bonus countdown and the
// tutorial (ProgressionScreens.cpp). With `play` the progression plays from the catalogue (its
// next button, tutorial); returns whether the catalogue has a level to play.
bool BuildProgression(LevelScene& level, bool play);
// The album with its standard and special tabs, the gallery screen with the design cards and the
// preview turntable, and the album's button on the start screen (AlbumScreen.cpp). Needs the
// catalogue (BuildProgression).
void BuildAlbumScreens(LevelScene& level);
// Shows the album on its standard or special tab.
void OpenAlbum(LevelScene& level, bool specialTab);
// Enter and Space on each screen: the button they press (KeyboardDefaults.cpp).
void BuildKeyboardDefaults(LevelScene& level);
// The automated player: taps standing cubes through the input path until the level ends, then
// prints the outcome (AutoPlayer.cpp).
void AddAutoPlayer(LevelScene& level, const Options& options);

}  // namespace vantor
