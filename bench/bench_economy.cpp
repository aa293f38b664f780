// Economy costs: heap allocations of the frames in which a group of coins bursts, flies to the
// balance and the balance counts up (after a first flight has made the group), told apart from
// the frames that credit and start the group, land it (the count and the coin sound start) and
// end it; of an idle frame with the wallet; and the time to lay out the shop screen with every
// card of its three families.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "Allocations.h"
#include "Figures.h"
#include "app/game/EconomyScreens.h"
#include "app/game/LevelScene.h"
#include "core/Log.h"
#include "economy/CurrencyManager.h"
#include "economy/SkinManager.h"
#include "engine/Engine.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/platform/MemorySettingsStore.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSystem.h"
#include "core/SettingsStore.h"
#include "shell/SoundCS.h"

using namespace vantor;

namespace {

constexpr float kFrame = 1.0f / 60;

// A mono 16-bit WAV of silence lasting `seconds`, for the coin sound.
std::vector<uint8_t> SilenceWav(float seconds) {
    std::vector<uint8_t> b;
    const auto put = [&](uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    const auto tag = [&](const char* t) { b.insert(b.end(), t, t + 4); };
    const uint32_t rate = 22050, samples = static_cast<uint32_t>(seconds * rate);
    tag("RIFF");
    put(36 + samples * 2, 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(1, 2);
    put(1, 2);
    put(rate, 4);
    put(rate * 2, 4);
    put(2, 2);
    put(16, 2);
    tag("data");
    put(samples * 2, 4);
    b.insert(b.end(), samples * 2, 0);
    return b;
}

// The game's wallet as the start screen has it: the balance readout, the coin group template of
// eight coins and both flight paths, over a start screen, with the sound service playing the coin
// sound on the audio device the game opens (the dummy driver here, so the bench stays quiet).
struct WalletScene {
    MemorySettingsStore store;
    Engine engine;
    UiSystem* ui = nullptr;
    LevelScene level;

    WalletScene() {
        Log::SetQuiet(true);
        SetSettings(&store);
        Screen::SetSize(540, 960);
        ui = engine.AddSystem(std::make_unique<UiSystem>());
        ui->readInput = false;
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        auto* audio = engine.AddSystem(std::make_unique<AudioSystem>());
        auto* sound = engine.scene().CreateObject("Sound")->AddComponent<SoundCS>();
        sound->audioSourceSounds = sound->gameObject()->AddComponent<AudioSource>();
        sound->clips.push_back({"Monedas1", SoundCS::Sound::Monedas1, audio->ClipFromBytes("Monedas1", SilenceWav(2))});
        level.engine = &engine;
        level.mainCanvas = Ui::CreateCanvas(engine.scene(), "Start")->gameObject();
        BuildWallet(level);
        for (int i = 0; i < 3; ++i) engine.Step(kFrame);
    }
    ~WalletScene() { SetSettings(nullptr); }

    // What one credit on path 1 costs in allocations, frame by frame, until its group is gone
    // and the count has ended.
    struct FlightCost {
        int frames = 0;
        long long credit = 0;   // the crediting frame: an idle group sent off again
        long long landing = 0;  // the frame the first coin lands: the count starts, the coin sound
        long long end = 0;      // the frame the group goes out of sight
        long long others = 0;   // every other frame: burst, flight, count
    };
    FlightCost Flight(int coins) {
        FlightCost cost;
        long long a = bench::AllocationCount();
        level.wallet->AddCoinsConAnimacion(coins, 1, nullptr);
        engine.Step(kFrame);
        cost.credit = bench::AllocationCount() - a;
        cost.frames = 1;
        bool counting = false;
        while ((CoinGroups() > 0 || level.wallet->Counting()) && cost.frames < 1000) {
            const int groups = CoinGroups();
            a = bench::AllocationCount();
            engine.Step(kFrame);
            ++cost.frames;
            const long long n = bench::AllocationCount() - a;
            if (!counting && level.wallet->Counting()) {
                counting = true;
                cost.landing += n;
            } else if (groups > 0 && CoinGroups() == 0) {
                cost.end += n;
            } else {
                cost.others += n;
            }
        }
        return cost;
    }
    int CoinGroups() const {
        int n = 0;
        for (SceneObject* c : level.coinOverlay->children())
            if (auto* a = c->GetComponent<CoinAnimation>(); a && !a->Idle() && !c->isDestroying()) ++n;
        return n;
    }
};

void EconomyStudy() {
    {
        WalletScene scene;
        scene.Flight(250);  // the first flight makes the group and fills the pools
        WalletScene::FlightCost sum;
        constexpr int kFlights = 5;
        for (int i = 0; i < kFlights; ++i) {
            const WalletScene::FlightCost c = scene.Flight(250 + i);
            sum.frames += c.frames;
            sum.credit += c.credit;
            sum.landing += c.landing;
            sum.end += c.end;
            sum.others += c.others;
        }
        bench::Figure("coins_flight_frames", static_cast<double>(sum.frames) / kFlights);
        bench::Figure("coins_in_flight_frame_allocations",
                      static_cast<double>(sum.others) / std::max(1, sum.frames - 3 * kFlights));
        bench::Figure("coins_credit_frame_allocations", static_cast<double>(sum.credit) / kFlights);
        bench::Figure("coins_landing_frame_allocations", static_cast<double>(sum.landing) / kFlights);
        bench::Figure("coins_group_end_frame_allocations", static_cast<double>(sum.end) / kFlights);
        const long long a = bench::AllocationCount();
        constexpr int kIdle = 100;
        for (int i = 0; i < kIdle; ++i) scene.engine.Step(kFrame);
        bench::Figure("wallet_idle_frame_allocations", static_cast<double>(bench::AllocationCount() - a) / kIdle);
    }
    {
        WalletScene scene;
        BuildShop(scene.level);
        OpenShop(scene.level);
        for (int i = 0; i < 3; ++i) scene.engine.Step(kFrame);
        Canvas* shop = scene.level.shopCanvas->GetComponent<Canvas>();
        int cards = 0;
        for (SceneObject* family : {scene.level.skins->pivoteSkins.Get(), scene.level.skins->pivoteCanonSkins.Get(),
                                    scene.level.skins->pivoteBgSkins.Get()})
            cards += static_cast<int>(family->childCount());
        std::vector<double> ms;
        for (int i = 0; i < 200; ++i) {
            const auto t0 = std::chrono::steady_clock::now();
            shop->Refresh(true);
            scene.ui->UpdateLayout();
            scene.ui->BuildDrawList();
            ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        }
        std::sort(ms.begin(), ms.end());
        bench::Figure("shop_cards", cards);
        bench::Figure("shop_layout_draw_ms", ms[ms.size() / 2]);
    }
}
bench::StudyRegistrar economyStudy("economy", EconomyStudy);

}  // namespace
