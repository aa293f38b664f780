/*
 * Checks the cannon from input to shot: where a tap aims, when it may fire, what values the bomb
 * leaves with, and how dragging, firing types, charge, stored tuning and skins change the cannon.
 * Tests about taps mostly use Playing, which has a level running, and send input through the
 * driver. The others take a bare ShotFixture and call the cannon directly, so no level has to be
 * started for them. Mode comes before start throughout, because choosing the mode selects the shot
 * set and starting the level switches the cannon on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ShotFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSystem.h"

namespace vantor {
namespace {

using testing::MakeSprite;
using testing::ShotFixture;

// Compares component by component. A failure is reported at these lines and not at the caller's,
// so the table tests add a SCOPED_TRACE that names the row.
void ExpectNear(const Vec3& a, const Vec3& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// A level running, the cannon switched on and allowed to shoot.
struct Playing : ShotFixture {
    // Screen and input must be given the same size, or taps and the camera would disagree about
    // where a pixel is. The closing Step gives the started level one frame before a test sends its
    // first tap.
    explicit Playing(Vec2 screen = {1080, 1920}) {
        Screen::SetSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
        input->SetScreenSize(Screen::width(), Screen::height());
        canon->canvasGame = e.scene().CreateObject("GameCanvas")->AddComponent<Canvas>();
        sc->SetIsNormal(true);
        sc->SetGameStart(true);
        Step();
    }
};

// Launched fresh or replayed, a normal level gives the cannon the same base and grown radius: the
// cannon's start runs at its first switch-on, after the level chose the shot set.
TEST(Cannon, TheFirstLevelAfterLaunchPlaysAsEveryReplay) {
    ShotFixture f;
    std::vector<float> base, grown;
    // Run 0 is the fresh launch and runs 1 and 2 are replays; the level is stopped at the end of a
    // run so that the next one switches the cannon on again.
    for (int run = 0; run < 3; ++run) {
        f.sc->SetIsNormal(true);   // the shot set, chosen as the level opens
        f.sc->SetGameStart(true);  // the cannon switched on; the first time its start runs
        f.Step();
        // Takes the radius back to its base, so the growth of the run before does not carry over
        // into this reading.
        f.canon->ResetCanonPower();
        base.push_back(f.canon->radioBala);
        f.canon->IncrementCanonPower(2);
        grown.push_back(f.canon->radioBala);
        f.sc->SetGameStart(false);
        f.Step();
    }
    EXPECT_EQ(base, std::vector<float>(3, 2.5f));
    // A combo of 2 takes the radius from 2.5 to 4.0, or 0.75 for each step. The same rule gives
    // 2.5 + 4 × 0.75 = 5.5 for the combo of 4 in ShotSetsAndComboGrowth.
    EXPECT_EQ(grown, std::vector<float>(3, 4.0f));
}

TEST(Cannon, TapAimsOutsideTheDeadBandsAndFiresOnce) {
    struct Row {
        Vec2 screen;  // canvas scale 1 at 1080 x 1920, 2 at twice that
        PointerKind kind;
        Vec2 tap;
        // The tap's y held between two limits, while its x is kept. At scale 1 the limits are 450
        // and 1920 - 450 = 1470, so a tap at y 100 aims at 450. At scale 2 they double to 900 and
        // 2940.
        float aimedY;  // the screen y the shot aims at
    };
    const Row rows[] = {
        {{1080, 1920}, PointerKind::TouchAndMouse, {540, 960}, 960},
        {{1080, 1920}, PointerKind::Touch, {100, 100}, 450},
        {{1080, 1920}, PointerKind::Mouse, {900, 1800}, 1470},
        {{1080, 1920}, PointerKind::Touch, {300, 450}, 450},
        {{1080, 1920}, PointerKind::Mouse, {300, 1470}, 1470},
        {{2160, 3840}, PointerKind::TouchAndMouse, {2000, 100}, 900},
        {{2160, 3840}, PointerKind::Mouse, {10, 3500}, 2940},
        {{2160, 3840}, PointerKind::Touch, {1080, 1920}, 1920},
        // A landscape window (canvas 1920 x 1080 at scale 1): the bands keep an upright screen's
        // share of the height, 450/1920 of it, and leave the middle to aim into.
        {{1920, 1080}, PointerKind::Touch, {960, 100}, 253.125f},
        {{1920, 1080}, PointerKind::Mouse, {960, 1000}, 826.875f},
        {{1920, 1080}, PointerKind::Touch, {700, 300}, 300},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.tap.x) + "," + std::to_string(r.tap.y) + " on " + std::to_string(r.screen.x));
        Playing f(r.screen);
        f.driver->Tap(r.tap, 0, r.kind);
        f.Step();
        // TouchPos keeps the point found at depth 60, while Target takes only its x and y and
        // stays on the plane z = 0, where the cubes are. The cannon must then face Target, not
        // TouchPos.
        const Vec3 world = f.cam->ScreenToWorldPoint(Vec3(r.tap.x, r.aimedY, 60));
        ExpectNear(f.canon->TouchPos(), world);
        ExpectNear(f.canon->Target->position(), Vec3(world.x, world.y, 0));
        const Vec3 toTarget = glm::normalize(f.canon->Target->position() - f.canon->gameObject()->position());
        ExpectNear(f.canon->gameObject()->forward(), toTarget);
        EXPECT_EQ(f.projectiles->childCount(), 1);
        EXPECT_EQ(f.taps.size(), 1u);
        f.Run(0.2f);  // the tap's up and the frames after it fire nothing more
        EXPECT_EQ(f.taps.size(), 1u);
    }
}

TEST(Cannon, OnlyTheFirstTouchDownOfTouchZeroFires) {
    Playing f;
    // Five positions make up one held touch, so the moves after the first contact are also shown
    // not to fire.
    f.driver->Drag({{540, 900}, {545, 905}, {550, 910}, {555, 915}, {560, 920}}, 0, PointerKind::Touch);
    f.driver->Tap({200, 1000}, 2, PointerKind::Touch);  // a second finger while the first is held
    f.Run(0.2f);
    EXPECT_EQ(f.taps.size(), 1u);
    EXPECT_EQ(f.projectiles->childCount(), 1);
}

TEST(Cannon, TapsDoNothingUnlessShootingIsAllowedInARunningLevel) {
    struct Row {
        bool activate, gameStart;
    };
    for (const Row r : {Row{false, true}, Row{true, false}}) {
        Playing f;
        f.canon->SetActivateShoot(r.activate);
        // Stopping the level alone would leave open whether the cannon was merely switched off.
        // Switching it on by hand means the shot is held back by the level not running.
        if (!r.gameStart) {
            f.sc->SetGameStart(false);
            f.canon->gameObject()->SetActive(true);
        }
        f.driver->Tap({540, 960});
        f.Run(0.1f);
        EXPECT_EQ(f.projectiles->childCount(), 0);
        EXPECT_TRUE(f.taps.empty());
    }
}

// A tap on a button of the game screen is the button's; beside it the same tap fires.
TEST(Cannon, ATapOnAControlIsNotAShot) {
    Playing f;
    f.e.AddSystem(std::make_unique<UiSystem>());
    Canvas* canvas = Ui::CreateCanvas(f.e.scene(), "Controls");
    Button* button = Ui::CreateButton(canvas->gameObject(), "BombType", "", {170, 170});
    button->GetComponent<RectTransform>()->Place({0, 0}, {0, 0}, {130, 150}, {170, 170});
    int pressed = 0;
    button->onClick.AddListener([&pressed] { ++pressed; });
    f.Step();
    // The tap is 70 right of and 80 above the button's point (130, 150), both less than half its
    // size of 170, so it lands inside near a corner.
    f.driver->Tap({200, 230});
    f.Run(0.1f);
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(f.projectiles->childCount(), 0);
    // Level with the button but far to its right. It also lies below the lower aiming limit of
    // 450, which moves the aim and does not stop the shot.
    f.driver->Tap({540, 150});
    f.Run(0.1f);
    EXPECT_EQ(f.projectiles->childCount(), 1);
}

TEST(Cannon, FirstShotStartsAStoppedTimerAndLaterShotsLeaveItRunning) {
    Playing f;
    f.timer->Stop();
    ASSERT_EQ(f.timer->timerState, TimerState::Stopped);
    f.canon->Target->SetPosition(Vec3(40, 0, 0));
    f.canon->Shoot();
    // Checked with no Step in between: the timer has to start within Shoot itself.
    EXPECT_EQ(f.timer->timerState, TimerState::Running);
    f.Run(1.0f);
    const float t = f.timer->GetTime();
    f.canon->Shoot();
    f.Step();
    EXPECT_EQ(f.timer->timerState, TimerState::Running);
    // A later reading above the earlier one shows that the second shot did not set the running
    // time back.
    EXPECT_GT(f.timer->GetTime(), t);
}

TEST(Cannon, ShotCarriesTheCurrentValuesPerFiringType) {
    struct Row {
        cannonType type;
        bool modoBala;
        Vec3 scale;
        Quat rotation;
        bool stick;
        // A sticky shot differs from a normal one by fixed amounts: radius 3.5 + 3 = 6.5, power
        // 0.25 - 1 = -0.75, half the width and height, and 30 s more on the timer. Bullet mode
        // leaves radius and power alone but still takes scale, rotation and timer from the type.
        float radio, poder, timer;
    };
    const Quat turned = math::Euler(0, 90, 0);
    const Row rows[] = {
        // Template defaults are radio 5, poder 9: bullet mode leaves them.
        {cannonType::normal, false, Vec3(3), turned, true, 3.5f, 0.25f, 0.1f},
        {cannonType::sticky, false, Vec3(1.5f, 1.5f, 3), math::Identity(), true, 6.5f, -0.75f, 30.1f},
        {cannonType::normal, false, Vec3(3), turned, true, 3.5f, 0.25f, 0.1f},  // right after a sticky one
        {cannonType::desintegrar, false, Vec3(3), turned, true, 3.5f, 0.25f, 0.1f},
        {cannonType::normal, true, Vec3(3), turned, false, 5, 9, 0.1f},
        {cannonType::sticky, true, Vec3(1.5f, 1.5f, 3), math::Identity(), false, 5, 9, 30.1f},
    };
    // One fixture serves all rows on purpose: the normal shot after a sticky one must show the
    // cannon's own values unchanged, which a new cannon per row could not prove.
    ShotFixture f;
    f.sc->SetIsNormal(true);
    auto skin = Material::Make("skin", ShaderKind::Lit);
    f.canon->skinMaterial = skin;
    f.canon->ApplySkinMaterial();
    f.canon->speedBala = 25;
    f.canon->gravedadBala = true;
    const Vec3 target(40, 30, 0);
    f.canon->Target->SetPosition(target);
    // Read once for the whole table. No frame is run in the loop, so the cannon does not move and
    // the velocities read below are those at launch, before gravity acts.
    const Vec3 from = f.canon->firePoint->position();
    for (const Row& r : rows) {
        SCOPED_TRACE(static_cast<int>(r.type) * 10 + r.modoBala);
        f.canon->cannonTipo = r.type;
        f.canon->modoBala = r.modoBala;
        f.canon->Shoot();
        SceneObject* bomb = f.projectiles->children().back();
        ExpectNear(bomb->position(), from);
        // A quaternion and its negative describe the same rotation, so the absolute value of the
        // dot product is compared with 1.
        EXPECT_NEAR(std::abs(glm::dot(bomb->rotation(), r.rotation)), 1.0f, 1e-4f);
        ExpectNear(bomb->localScale(), r.scale);
        EXPECT_EQ(bomb->GetComponent<MeshRenderer>()->material, skin);
        const RigidBody* rb = bomb->GetComponent<RigidBody>();
        // With speed 25 the factor is 0.1 × (10 + 0.25 × 240) = 7. The vector to the target is not
        // normalised, so a farther target gets a faster shot and, gravity aside, the flight takes
        // 1/7 s at whatever distance.
        ExpectNear(rb->velocity(), (target - from) * 0.1f * (10 + 25 / 100.0f * 240), 1e-2f);
        EXPECT_TRUE(rb->useGravity());
        EXPECT_EQ(rb->mass(), 100);
        const BombaCS* b = bomb->GetComponent<BombaCS>();
        EXPECT_EQ(b->isBombStick, r.stick);
        EXPECT_FLOAT_EQ(b->radio, r.radio);
        EXPECT_FLOAT_EQ(b->poder, r.poder);
        EXPECT_FLOAT_EQ(b->timer, r.timer);
    }
}

TEST(Cannon, ShotSetsAndComboGrowth) {
    enum class Set { Normal, Bonus, Special };
    struct Row {
        Set set;
        // Lowers the starting radius of a special level by 0.01 per level, down to 1.8: level 50
        // gives 3.5 - 0.5 = 3.0 and level 170 gives 3.5 - 1.7 = 1.8, where level 200 stays too.
        int levelSpecial;
        float size, radius;
        bool bonusMaterial;
        // Growth is worked out from its own base and not from the starting radius. That is why
        // special levels starting at 3.5, 3.0 and 1.8 all reach 5.5, and power goes from 0.25 to
        // 0.25 + 4 × 0.5 = 2.25.
        float poderAfterCombo4, radioAfterCombo4;
    };
    const Row rows[] = {
        {Set::Normal, 0, 3, 3.5f, false, 2.25f, 5.5f},
        {Set::Bonus, 0, 3.75f, 7, true, 0.75f, 7},  // bonus levels do not grow
        {Set::Special, 0, 3, 3.5f, false, 2.25f, 5.5f},
        {Set::Special, 50, 3, 3.0f, false, 2.25f, 5.5f},
        {Set::Special, 170, 3, 1.8f, false, 2.25f, 5.5f},
        {Set::Special, 200, 3, 1.8f, false, 2.25f, 5.5f},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(static_cast<int>(r.set) * 1000 + r.levelSpecial);
        ShotFixture f;
        CanonController& c = *f.canon;
        c.skinMaterial = Material::Make("skin", ShaderKind::Lit);
        c.BonusMaterial = Material::Make("bonus", ShaderKind::Lit);
        f.sc->SetLevelSpecial(r.levelSpecial);
        // The flags are set directly so that the Config call below is what picks the shot set. The
        // bonus flag has to be there as well, because IncrementCanonPower must leave a bonus
        // level's values as they are.
        SceneControllerTestAccess::SetModeFlags(*f.sc, false, r.set == Set::Bonus, false, false);
        switch (r.set) {
            case Set::Normal: c.ConfigNormal(); break;
            case Set::Bonus: c.ConfigBonus(); break;
            case Set::Special: c.ConfigSpecial(); break;
        }
        EXPECT_FLOAT_EQ(c.tamanoBala, r.size);
        EXPECT_NEAR(c.radioBala, r.radius, 1e-5f);
        EXPECT_EQ(c.currentMaterial, r.bonusMaterial ? c.BonusMaterial : c.skinMaterial);
        c.IncrementCanonPower(4);
        EXPECT_FLOAT_EQ(c.poderBala, r.poderAfterCombo4);
        EXPECT_FLOAT_EQ(c.radioBala, r.radioAfterCombo4);
        c.ResetCanonPower();
        // Reset returns power to the base of the current kind of level, so a bonus level goes to
        // 0.75 and not to the normal 0.25.
        EXPECT_FLOAT_EQ(c.poderBala, r.set == Set::Bonus ? 0.75f : 0.25f);
    }
}

TEST(Cannon, DragPicksItsAxisFromTheFirstMovement) {
    struct Row {
        const char* name;
        std::vector<Vec2> path;  // touch positions, one per frame
        bool chosen, vertical;
        float x;      // the body's local x after the drag (sensitivity 10 at 50 frames a second: 0.2 per pixel)
        // The first movement only picks the axis and moves nothing. In the first row the 5 pixels
        // up choose tilting, the 10 sideways are ignored, and the last 10 up give 10 × 0.2 = 2
        // degrees, negative for upward.
        float tilt;   // degrees about its own x
    };
    const Row rows[] = {
        {"more y first tilts for the rest of the drag", {{500, 900}, {500, 905}, {510, 905}, {510, 915}}, true, true, 0, -2},
        {"more x first slides", {{500, 900}, {505, 900}, {510, 900}, {510, 950}}, true, false, 1, 0},
        {"no movement chooses nothing", {{500, 900}, {500, 900}, {500, 900}}, false, false, 0, 0},
        {"the slide stops at the limit", {{500, 900}, {501, 900}, {1000, 900}}, true, false, 12, 0},
        {"and at the other limit", {{500, 900}, {499, 900}, {0, 900}}, true, false, -12, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        ShotFixture f;
        // Shooting is off so that the touch does not fire, and the cannon is switched on by hand
        // because no level is started here.
        f.canon->SetActivateShoot(false);
        f.canon->gameObject()->SetActive(true);
        f.driver->Drag(r.path, 0, PointerKind::Touch);
        for (size_t i = 0; i < r.path.size(); ++i) {
            f.Step();
            // At index 0 the finger has just gone down and there is no movement to measure yet, so
            // dragging starts with the second position.
            if (i > 0) f.canon->ControlTouchDragging();
        }
        EXPECT_EQ(f.canon->WayChosen(), r.chosen);
        if (r.chosen) {
            EXPECT_EQ(f.canon->DragIsVertical(), r.vertical);
        }
        EXPECT_NEAR(f.canon->Canon->localPosition().x, r.x, 1e-4f);
        EXPECT_NEAR(f.canon->Canon->localPosition().z, 0, 1e-6f);
        const float tilt = math::EulerAngles(f.canon->Canon->localRotation()).x;
        // Euler angles may come back as 358 for -2. The remainder by 360 turns 358 - (-2) = 360
        // into 0, so both forms pass.
        EXPECT_NEAR(std::remainder(tilt - r.tilt, 360.0f), 0, 1e-3f);
        // Ending the drag forgets the axis, which lets the next drag choose its own.
        f.canon->ControlTouchDragEnd();
        EXPECT_FALSE(f.canon->WayChosen());
    }
}

TEST(Cannon, FiringTypeButtons) {
    ShotFixture f;
    CanonController& c = *f.canon;
    c.botonBulletImage = f.e.scene().CreateObject("BulletButton")->AddComponent<Image>();
    c.stickySprite = MakeSprite("sticky");
    c.canonballSprite = MakeSprite("ball");
    struct Step {
        void (CanonController::*press)();
        cannonType after;
        const char* sprite;
    };
    // The steps run in order on one cannon, and each starts from the type the last one left. A
    // button selects its type, or goes back to normal if that type is already selected. Only the
    // sticky button changes the picture; the disintegrating one leaves whatever was shown.
    const Step steps[] = {
        {&CanonController::StickyCannonType, cannonType::sticky, "sticky"},
        {&CanonController::StickyCannonType, cannonType::normal, "ball"},
        {&CanonController::DesintegraCannonType, cannonType::desintegrar, "ball"},
        {&CanonController::StickyCannonType, cannonType::sticky, "sticky"},
        {&CanonController::DesintegraCannonType, cannonType::desintegrar, "sticky"},
        {&CanonController::DesintegraCannonType, cannonType::normal, "sticky"},
    };
    for (const Step& s : steps) {
        (c.*s.press)();
        EXPECT_EQ(c.cannonTipo, s.after);
        EXPECT_EQ(c.botonBulletImage->sprite->name, s.sprite);
    }
}

TEST(Cannon, ChargeBarFillsWhileEnabledAndTheBlockLiftsDownToTheLowestRate) {
    ShotFixture f;
    CanonController& c = *f.canon;
    c.FireBar_fill = f.e.scene().CreateObject("FireBar")->AddComponent<Image>();
    c.IndicadaBloqueo = f.e.scene().CreateObject("Blocked");
    // Values other than 1 are put in first, so that the checks after SetActive prove that
    // switching on resets both, without waiting for a frame.
    c.cargado = 0.2f;
    c.aumento = 0.5f;
    c.gameObject()->SetActive(true);
    EXPECT_EQ(c.cargado, 1);
    EXPECT_EQ(c.aumento, 1);
    EXPECT_TRUE(c.FireBarRunning());
    c.cargado = 0;
    f.Run(1.0f);
    EXPECT_NEAR(c.cargado, 0.25f, 1e-4f);  // a quarter of the 4-second cycle
    EXPECT_EQ(c.FireBar_fill->fillAmount, c.cargado);
    // Five seconds in all, more than the 4-second cycle, so the charge must stop at 1 and not run
    // past it or start over.
    f.Run(4.0f);
    EXPECT_EQ(c.cargado, 1);
    c.gameObject()->SetActive(false);
    EXPECT_FALSE(c.FireBarRunning());

    // Each lifted block takes 0.1 off the rate. The second 0.2 at the end shows that it goes no
    // lower. The cannon is switched off by now, so the bar does not change the charge between the
    // calls.
    const float rates[] = {0.9f, 0.8f, 0.7f, 0.6f, 0.5f, 0.4f, 0.3f, 0.2f, 0.2f};
    c.aumento = 1;
    for (float rate : rates) {
        c.isPunished = true;
        c.cargado = 0.3f;
        c.QuitaBloqueo();
        EXPECT_NEAR(c.aumento, rate, 1e-5f);
        EXPECT_FALSE(c.isPunished);
        EXPECT_EQ(c.cargado, 1);
        EXPECT_FALSE(c.IndicadaBloqueo->activeSelf());
    }
}

TEST(Cannon, ChargeTuningReadsAndWritesItsFiveKeys) {
    ShotFixture f;
    CanonController& c = *f.canon;
    // This order is the one the typed and shown lists follow: shots per cycle, cycle time, then
    // the three punish values. The entries point at the cannon's own Refs, so filling them here
    // connects the inputs to the cannon.
    Ref<InputField>* inputs[] = {&c.FireForCycle_IF, &c.TimeForCycle_IF, &c.PunishSecond_IF, &c.PunishReduce_IF,
                                 &c.PunishMinimo_IF};
    for (Ref<InputField>* in : inputs) *in = f.e.scene().CreateObject("Input")->AddComponent<InputField>();
    auto shown = [&] {
        std::vector<std::string> out;
        for (Ref<InputField>* in : inputs) out.push_back((*in)->text());
        return out;
    };
    // Nothing has been stored yet, so the inputs show the default values.
    c.LeerDatos();
    EXPECT_EQ(c.FireForCycle, 10000);
    EXPECT_EQ(shown(), (std::vector<std::string>{"10000", "4", "3", "0.1", "0.2"}));

    struct Row {
        std::vector<std::string> typed;
        bool stored;
        int fireForCycle;
        float punishSecond;
    };
    const Row rows[] = {
        {{"7", "2.5", "6", "0.05", "0.3"}, true, 7, 6},
        {{"8", "2", "five", "0.05", "0.3"}, false, 8, 6},  // stops at the third input
        {{"x", "2", "1", "0.05", "0.3"}, false, 8, 6},
    };
    for (const Row& r : rows) {
        for (size_t i = 0; i < 5; ++i) (*inputs[i])->SetText(r.typed[i]);
        // Inputs are taken over one after the other until one fails to parse, but storing happens
        // only if all five succeed. In the second row 8 and 2 reach the cannon, "five" leaves
        // PunishSecond at 6, and the store keeps the 7 of the first row.
        c.GrabarDatos();
        EXPECT_EQ(c.FireForCycle, r.fireForCycle);
        EXPECT_FLOAT_EQ(c.PunishSecond, r.punishSecond);
        EXPECT_EQ(f.store.GetInt("FireForCycle", 0), 7);
    }
    // The cannon holds the 2 from the row that stopped halfway, while the store still has 2.5 from
    // the one that was complete.
    EXPECT_FLOAT_EQ(c.TimeForCycle, 2);
    EXPECT_FLOAT_EQ(f.store.GetFloat("TimeForCycle", 0), 2.5f);
    EXPECT_FLOAT_EQ(f.store.GetFloat("PunishReduce", 0), 0.05f);
    // Reading again replaces the half-taken values and the typed text with the last complete set
    // stored.
    c.LeerDatos();
    EXPECT_EQ(shown(), (std::vector<std::string>{"7", "2.5", "6", "0.05", "0.3"}));
}

TEST(Cannon, SkinReplacesTheTaggedModelOnItsLayer) {
    ShotFixture f;
    Scene& s = f.e.scene();
    CanonController& c = *f.canon;
    const int layer = Layers::Define(20, "CanonSkin");
    // An offset from the origin, so that a skin left at the body's own origin would fail the
    // position check.
    c.canonPosition->SetLocalPosition(Vec3(0, 1, -2));
    // An untagged child that must survive both skin changes and keep its layer; only models tagged
    // "Canon" are replaced.
    SceneObject* keep = s.CreateObject("Mount", c.Canon.Get());
    SceneObject* holder = s.CreateObject("Skins");
    holder->SetActive(false);
    auto model = [&](const char* name) {
        SceneObject* m = s.CreateObject(name, holder);
        // The clone carries the tag along, and that is how the next ApplyCanonSkin finds the model
        // it has to remove.
        m->SetTag("Canon");
        s.CreateObject("Barrel", m);
        return m;
    };
    SceneObject* red = model("Red");
    SceneObject* gold = model("Gold");
    c.ApplyCanonSkin(red);
    // A frame passes after each change, so the model being replaced has left the children before
    // they are looked at again.
    f.Step();
    c.ApplyCanonSkin(gold);
    f.Step();
    std::vector<std::string> names;
    for (SceneObject* ch : c.Canon->children()) names.push_back(ch->name());
    EXPECT_EQ(names, (std::vector<std::string>{"CanonPosition", "FirePoint", "Mount", "Gold(Clone)"}));
    SceneObject* skin = c.Canon->children().back();
    ExpectNear(skin->position(), c.canonPosition->position());
    EXPECT_EQ(skin->layer(), layer);
    // The layer has to reach the model's children too, not just its top object.
    EXPECT_EQ(skin->GetChild(0)->layer(), layer);
    EXPECT_EQ(keep->layer(), 0);
}

}  // namespace
}  // namespace vantor
