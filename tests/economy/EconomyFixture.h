// A headless scene for the wallet, the skins and the rewards: an in-memory settings store, the UI
// system with one canvas, a sound service with a long coin sound, and the wallet with its labels,
// its coin group template and two flight paths.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Log.h"
#include "core/SettingsStore.h"
#include "economy/CurrencyManager.h"
#include "engine/Engine.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/platform/MemorySettingsStore.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSystem.h"
#include "shell/SoundCS.h"
#include "support/SilentWav.h"

namespace vantor::testing {

// Builds a small running game around CurrencyManager, so tests can credit coins, step frames and
// look at labels, flying coin groups and sounds. The constructor installs the global settings and
// screen size first, then the engine with its UI and audio systems, and last the wallet with its
// references. Time advances only through Frame, Frames and Run, in steps of a sixtieth of a
// second. The destructor undoes the global state, so two of these fixtures should not be alive at
// once.
struct EconomyFixture {
    // SetSettings receives a plain pointer to this member, so the pointer has to be cleared before
    // the fixture goes away.
    MemorySettingsStore store;
    std::unique_ptr<Engine> engine;
    UiSystem* ui = nullptr;
    SceneObject* canvas = nullptr;
    SoundCS* sound = nullptr;
    CurrencyManager* wallet = nullptr;
    Text* balance = nullptr;   // the first balance label
    Text* balance2 = nullptr;  // another one, on another screen
    Text* won = nullptr;
    SceneObject* coinTemplate = nullptr;
    SceneObject* origin0 = nullptr;
    SceneObject* purse0 = nullptr;
    SceneObject* origin1 = nullptr;
    SceneObject* purse1 = nullptr;
    // Number of times the callbacks made by CountAction have run.
    int actions = 0;

    explicit EconomyFixture(int coinsInGroup = 5) {
        Log::SetQuiet(true);
        SetSettings(&store);
        Screen::Reset();
        Screen::SetSize(1080, 1920);
        engine = std::make_unique<Engine>();
        ui = engine->AddSystem(std::make_unique<UiSystem>());
        // Frames take no pointer input, so only the test's own calls act on the UI.
        ui->readInput = false;
        auto* audio = engine->AddSystem(std::make_unique<AudioSystem>(MakeSilentAudioBackend()));
        Scene& s = engine->scene();
        sound = s.CreateObject("Sound")->AddComponent<SoundCS>();
        sound->audioSourceSounds = sound->gameObject()->AddComponent<AudioSource>();
        // The coin clip is far longer than the other two, so it is still among the playing voices
        // when a test looks for it some frames later.
        sound->clips.push_back({"Monedas1", SoundCS::Sound::Monedas1, audio->ClipFromBytes("Monedas1", SilentWav(5))});
        sound->clips.push_back({"SelectSkin", SoundCS::Sound::SelectSkin, audio->ClipFromBytes("SelectSkin", SilentWav(0.2f))});
        sound->clips.push_back({"OpeningGIF", SoundCS::Sound::OpeningGIF, audio->ClipFromBytes("OpeningGIF", SilentWav(0.2f))});
        canvas = Ui::CreateCanvas(s, "Canvas")->gameObject();

        SceneObject* templates = Ui::CreateRect(canvas, "Templates")->gameObject();
        // The inactive parent keeps the template group out of sight. It also keeps it out of
        // CoinGroups, which looks only at direct children of the canvas.
        templates->SetActive(false);
        RectTransform* group = Ui::CreateRect(templates, "CoinGroup", {200, 200});
        auto* anim = group->gameObject()->AddComponent<CoinAnimation>();
        for (int i = 0; i < coinsInGroup; ++i) {
            Image* coin = Ui::CreateImage(group->gameObject(), "Coin" + std::to_string(i), {40, 40});
            // Five coins land at x -60, -30, 0, 30 and 60, with y alternating between 0 and 20, so
            // no two share a starting point.
            coin->rectTransform()->SetAnchoredPosition(Vec2(-60.0f + 30.0f * i, 20.0f * (i % 2)));
            anim->smallCoins.push_back(coin->rectTransform());
        }
        coinTemplate = group->gameObject();

        origin0 = Place("Origin0", {0, 0});
        purse0 = Place("Purse0", {400, 850});
        origin1 = Place("Origin1", {0, -300});
        purse1 = Place("Purse1", {-400, 850});
        balance = Ui::CreateText(canvas, "Balance", "", 40, {200, 60});
        balance2 = Ui::CreateText(canvas, "Balance2", "", 40, {200, 60});
        won = Ui::CreateText(canvas, "Won", "", 40, {200, 60});

        wallet = s.CreateObject("Wallet")->AddComponent<CurrencyManager>();
        wallet->coinAnimation = coinTemplate;
        wallet->canvasObject = canvas;
        // Two balance labels let a test check that a credit reaches more than one screen.
        wallet->coinsUserUI = {balance, balance2};
        wallet->coinsWonUI = {won};
        // The two paths have different origins and end on opposite sides, so a test can tell which
        // one a group took.
        wallet->trayectosAnimacion = {Trayecto(origin0, purse0), Trayecto(origin1, purse1)};
    }
    ~EconomyFixture() {
        // The engine goes first, while the settings and screen its objects may use are still in
        // place. The settings pointer is cleared last, before the store member is destroyed.
        engine.reset();
        Screen::Reset();
        SetSettings(nullptr);
    }

    SceneObject* Place(const std::string& name, Vec2 at) {
        RectTransform* rt = Ui::CreateRect(canvas, name, {10, 10});
        rt->SetAnchoredPosition(at);
        return rt->gameObject();
    }
    void Frame() { engine->Step(1.0f / 60.0f); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Adding a half rounds to the nearest frame: 0.33 s is 19.8 frames and runs 20, where plain
    // truncation would run 19.
    void Run(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    std::function<void()> CountAction() {
        // The callback holds a pointer to this fixture and must not be called after it is
        // destroyed.
        return [this] { ++actions; };
    }
    // Groups of coins in flight (idle ones wait, hidden, for the next credit).
    int CoinGroups() const {
        int n = 0;
        // Groups already being destroyed are skipped too, since they can still be listed among the
        // children.
        for (SceneObject* c : canvas->children())
            if (auto* a = c->GetComponent<CoinAnimation>(); a && !a->Idle() && !c->isDestroying()) ++n;
        return n;
    }
    bool CoinSoundPlaying() const {
        // Finds the sound by clip name, so the text must match the name given to ClipFromBytes in
        // the constructor.
        for (const auto& v : AudioSystem::Current()->voices())
            if (v.clip && v.clip->name == "Monedas1") return true;
        return false;
    }
};

}  // namespace vantor::testing
