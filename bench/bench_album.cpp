// The album's costs with the whole packaged catalogue: the time from a tap on a gallery card to
// the end of the gallery screen's first frame (album_open_gallery_ms: the twelve design cards
// made, the next design's grey silhouette, the first design built on the preview turntable, the
// layout and the draw list), and the heap allocations of an idle frame of the open gallery
// screen (album_idle_frame_allocations). Headless: the turntable's picture is not drawn.
#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "Allocations.h"
#include "Figures.h"
#include "app/game/Galleries.h"
#include "app/game/LevelScene.h"
#include "core/Log.h"
#include "core/SettingsStore.h"
#include "engine/Engine.h"
#include "engine/platform/MemorySettingsStore.h"
#include "engine/platform/Resources.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSystem.h"
#include "gallery/AlbumController.h"
#include "gallery/AlbumSpecialController.h"
#include "gallery/GalleryCS.h"
#include "progression/LevelCS.h"
#include "shell/UIController.h"

using namespace vantor;

namespace {

constexpr float kFrame = 1.0f / 60;

// The album as the game assembles it: the catalogue's galleries from their packaged folders, the
// progression reading the furthest level reached, the navigation, the start screen and the
// album screens.
struct AlbumScene {
    MemorySettingsStore store;
    Engine engine;
    UiSystem* ui = nullptr;
    LevelScene level;

    explicit AlbumScene(const std::string& reached) {
        Log::SetQuiet(true);
        SetSettings(&store);
        store.SetString("NivelActual", reached);
        Screen::SetSize(540, 960);
        ui = engine.AddSystem(std::make_unique<UiSystem>());
        ui->readInput = false;
        Scene& scene = engine.scene();
        level.engine = &engine;
        level.mainCanvas = Ui::CreateCanvas(scene, "Main Canvas", 2)->gameObject();
        level.navigation = scene.CreateObject("Navigation")->AddComponent<UIController>();
        level.navigation->mainCanvas = level.mainCanvas;
        level.navigation->UIPanels.push_back(level.mainCanvas);
        SceneObject* albumObj = scene.CreateObject("StandardAlbum");
        auto* album = albumObj->AddComponent<AlbumController>();
        int w = 0;
        for (const GalleryRow& row : StandardGalleries()) {
            auto* g = scene.CreateObject("Gallery" + std::to_string(w), albumObj)->AddComponent<GalleryCS>();
            g->rutaResources = row.folder;
            g->galleryIndex = w++;
            g->cardColor = row.cardColor;
            g->borderColor = row.borderColor;
            g->galleryProjects.resize(static_cast<size_t>(row.listLength));
            album->galleries.push_back(g->gameObject());
        }
        level.album = album;
        auto* progression = scene.CreateObject("Progression")->AddComponent<LevelCS>();
        progression->_AlbumController = album;
        progression->playOnStart = false;
        level.progression = progression;
        scene.CreateObject("SpecialAlbum")->AddComponent<AlbumSpecialController>();
        album->InitAlbum();
        BuildAlbumScreens(level);
        OpenAlbum(level, false);
        for (int i = 0; i < 3; ++i) engine.Step(kFrame);
    }
    ~AlbumScene() { SetSettings(nullptr); }
};

void AlbumStudy() {
    if (Resources::ListFolder(StandardGalleries()[1].folder, {".png"}).empty()) {
        Log::Warning("album study: no packaged thumbnails");
        return;
    }
    // The frontier at (1, 3): gallery 1 has open cards, the grey silhouette of its fourth design
    // and locked ones.
    AlbumScene scene("1,3");
    Button* card = scene.level.album->Gallery(1)->GetComponent<Button>();
    std::vector<double> ms;
    for (int i = 0; i < 40; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        card->Press();
        scene.engine.Step(kFrame);
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        scene.level.galleryBack->Press();
        scene.engine.Step(kFrame);
    }
    std::sort(ms.begin(), ms.end());
    bench::Figure("album_open_gallery_ms", ms[ms.size() / 2]);
    bench::Figure("album_gallery_cards", static_cast<double>(scene.level.galleryCards->childCount()));

    card->Press();
    for (int i = 0; i < 30; ++i) scene.engine.Step(kFrame);
    const long long a = bench::AllocationCount();
    constexpr int kIdle = 120;
    for (int i = 0; i < kIdle; ++i) scene.engine.Step(kFrame);
    bench::Figure("album_idle_frame_allocations", static_cast<double>(bench::AllocationCount() - a) / kIdle);
}
bench::StudyRegistrar albumStudy("album", AlbumStudy);

}  // namespace
