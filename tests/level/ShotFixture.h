// A level with real physics, input and a camera: the cannon from BuildCannon, standing cubes
// (kinematic boxes) under the design root above a floor, the combo text pools, and a silent sound service whose
// effect plays are counted.
#pragma once

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "LevelFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/InputDriver.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Screen.h"
#include "level/BombaCS.h"
#include "level/CannonAssembly.h"

namespace vantor::testing {

struct ShotFixture : LevelFixture {
    PhysicsWorld* world = nullptr;
    InputSystem* input = nullptr;
    std::unique_ptr<InputDriver> driver;
    AudioSystem* audio = nullptr;
    std::shared_ptr<AudioClip> tapClip, colisionClip;
    Camera* cam = nullptr;
    SceneObject* projectiles = nullptr;
    SceneObject *xShow = nullptr, *xIdle = nullptr, *plusShow = nullptr, *plusIdle = nullptr;
    SceneObject *plusStart = nullptr, *plusEnd = nullptr, *coins = nullptr;
    Text* purseLabel = nullptr;
    Text* comboLabel = nullptr;
    std::set<AudioSystem::VoiceId> taps, colisions;  // every voice seen playing each clip

    static constexpr float kFireZ = -20;

    ShotFixture() {
        Screen::Reset();
        Scene& s = e.scene();
        world = e.AddSystem(std::make_unique<PhysicsWorld>());
        input = e.AddSystem(std::make_unique<InputSystem>());
        input->SetScreenSize(Screen::width(), Screen::height());
        driver = std::make_unique<InputDriver>(*input);
        audio = e.AddSystem(std::make_unique<AudioSystem>(MakeSilentAudioBackend()));
        tapClip = audio->LoadClip("Sounds/Tap1");
        colisionClip = audio->LoadClip("Sounds/Colision1");
        SceneObject* speaker = s.CreateObject("Speaker");
        sound->audioSourceSounds = speaker->AddComponent<AudioSource>();
        sound->clips = {{"tap", SoundCS::Sound::Tap1, tapClip}, {"colision", SoundCS::Sound::Colision1, colisionClip}};

        // A floor well below the cubes, so that loosened ones land and stay.
        SceneObject* floor = s.CreateObject("Floor");
        floor->SetPosition(Vec3(0, -4, 0));
        floor->AddComponent<BoxCollider>()->size = Vec3(200, 1, 200);

        SceneObject* camObj = s.CreateObject("Camera");
        camObj->SetTag("MainCamera");
        camObj->SetPosition(Vec3(0, 0, -60));
        cam = camObj->AddComponent<Camera>();

        s.DestroyImmediate(canon->gameObject());
        CannonBuild build;
        build.position = Vec3(0, 0, kFireZ - 3);  // the fire point sits 3 in front of the body
        canon = BuildCannon(s, build);
        canon->ConfigNormal();
        canon->SetActivateShoot(true);
        sc->canonController = canon;
        projectiles = canon->projectilContainer.Get();

        SceneObject* overlay = s.CreateObject("Overlay");
        SceneObject* templates = s.CreateObject("TextTemplates", overlay);
        templates->SetActive(false);
        auto piece = [&](const char* name) {
            SceneObject* o = s.CreateObject(name, templates);
            o->AddComponent<RichText>();
            return o;
        };
        sc->floatingComboTxt = piece("ComboText");
        sc->floatingtotalComboTXT = piece("PlusText");
        xShow = s.CreateObject("ComboShowing", overlay);
        xIdle = s.CreateObject("ComboIdle", overlay);
        plusShow = s.CreateObject("PlusShowing", overlay);
        plusIdle = s.CreateObject("PlusIdle", overlay);
        sc->pivoteUsingFloatingTxt = xShow;
        sc->pivoteWaitingFloatintTxt = xIdle;
        sc->pivoteUsingFloatingtotalComboTxt = plusShow;
        sc->pivoteWaitingFloatinttotalComboTxt = plusIdle;
        plusStart = s.CreateObject("PlusStart", overlay);
        plusStart->SetPosition(Vec3(500, 1500, 0));
        plusEnd = s.CreateObject("PlusEnd", overlay);
        plusEnd->SetPosition(Vec3(900, 1800, 0));
        sc->posPlusOneTXT = plusStart;
        sc->posfinalCombotext = plusEnd;
        purseLabel = s.CreateObject("Purse", overlay)->AddComponent<Text>();
        sc->totalMonedero = purseLabel;
        comboLabel = s.CreateObject("Combo", overlay)->AddComponent<Text>();
        comboLabel->SetText("x0");
        sc->comboTXT = comboLabel;
        coins = s.CreateObject("CoinAnimation", overlay);
        coins->SetActive(false);
        sc->coinAnimation = coins;
        e.Step(0.0f);
    }

    // A standing cube: a kinematic box under the design root.
    SceneObject* Cube(const Vec3& at, const std::string& name = "Cube") {
        SceneObject* c = e.scene().CreateObject(name, root);
        c->SetPosition(at);
        auto* rb = c->AddComponent<RigidBody>();
        rb->SetIsKinematic(true);
        rb->SetUseGravity(false);
        c->AddComponent<BoxCollider>();
        c->AddComponent<MeshRenderer>();
        auto* extra = c->AddComponent<CuboExtra>();
        extra->Inicializado(sc);
        return c;
    }
    // A body that is already loose: dynamic, floating (no gravity) so that it stays put.
    SceneObject* LooseCube(const Vec3& at) {
        SceneObject* c = Cube(at, "LooseCube");
        c->SetParent(temporal, true);
        auto* rb = c->GetComponent<RigidBody>();
        rb->SetIsKinematic(false);
        rb->SetUseGravity(false);
        return c;
    }
    // Scenery: a collider with no rigid body.
    SceneObject* Wall(const Vec3& at) {
        SceneObject* w = e.scene().CreateObject("Wall");
        w->SetPosition(at);
        w->AddComponent<BoxCollider>()->size = Vec3(2);
        return w;
    }

    void Step(float dt = 0.02f) {
        e.Step(dt);
        for (const auto& v : audio->voices()) {
            if (v.clip == tapClip) taps.insert(v.id);
            if (v.clip == colisionClip) colisions.insert(v.id);
        }
    }
    void Run(float seconds, float dt = 0.02f) {
        for (int i = 0; i < static_cast<int>(seconds / dt + 0.5f); ++i) Step(dt);
    }
    // Fires one bomb at `target` and steps until no bomb is left (at most `limit` seconds), then
    // one frame more, whose update applies what the last bombs reported.
    bool FireAndSettle(const Vec3& target, float limit = 4) {
        canon->Target->SetPosition(target);
        canon->Shoot();
        for (int i = 0; i < static_cast<int>(limit / 0.02f); ++i) {
            Step();
            if (projectiles->childCount() == 0) {
                Step();
                return true;
            }
        }
        return false;
    }
    std::vector<std::string> Texts(SceneObject* holder) const {
        std::vector<std::string> out;
        for (SceneObject* p : holder->children()) out.push_back(p->GetComponent<RichText>()->text());
        return out;
    }
    bool Lost() const {
        const auto names = sink.Names();
        return std::any_of(names.begin(), names.end(),
                           [](const std::string& n) { return n.find("_failed") != std::string::npos; });
    }
};

}  // namespace vantor::testing
