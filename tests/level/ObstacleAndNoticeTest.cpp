/*
 * Covers two separate level parts through whole engine frames. The obstacle test samples an
 * object's position against a table of times and offsets. The notice test taps through the UI
 * system and follows a see-through zone that comes to the top while notices are open, takes one
 * touch, closes them and hides again.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSystem.h"
#include "level/InteractableZoneCS.h"
#include "level/ObstacleCS.h"

namespace vantor {
namespace {

TEST(Obstacle, GoesBackAndForthAlongItsAxis) {
    struct Sample {
        float t;       // seconds since start
        float offset;  // along the axis, from the start point
    };
    struct Row {
        obstacleType tipo;
        bool alongY;
        float distance, speed;
        std::vector<Sample> samples;
    };
    // A full cycle covers four times the distance, so it lasts 4 * distance / speed: 8 s in the
    // third row, where t = 10 matches t = 2, and 2 s in the fourth. A static obstacle or a zero
    // distance stays at the start point.
    const Row rows[] = {
        {obstacleType::estatico, false, 5, 10, {{1, 0}, {3, 0}}},
        {obstacleType::movil, false, 0, 3, {{0.5f, 0}, {2, 0}}},
        {obstacleType::movil, false, 2, 1, {{1, 1}, {2, 2}, {3, 1}, {4, 0}, {6, -2}, {7, -1}, {10, 2}}},
        {obstacleType::movil, true, 1, 2, {{0.5f, 1}, {1, 0}, {1.5f, -1}, {2, 0}, {2.5f, 1}}},
    };
    const Vec3 start(3, 4, 5);
    for (const Row& r : rows) {
        Engine e;
        SceneObject* o = e.scene().CreateObject("Obstacle");
        o->SetPosition(start);
        auto* obstacle = o->AddComponent<ObstacleCS>();
        obstacle->obstacleTipo = r.tipo;
        obstacle->direction = r.alongY;
        obstacle->distance = r.distance;
        obstacle->obstacleSpeed = r.speed;
        const Vec3 axis = r.alongY ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
        int frames = 0;
        for (const Sample& s : r.samples) {
            // The frame count runs on across the samples, so their times must rise within a row; t
            // = 10 stands for 200 steps of 0.05 s.
            for (; frames < static_cast<int>(s.t / 0.05f + 0.5f); ++frames) e.Step(0.05f);
            const Vec3 want = start + axis * s.offset;
            const Vec3 got = o->position();
            EXPECT_NEAR(glm::distance(got, want), 0.0f, 1e-3f)
                << "distance " << r.distance << " at " << s.t << " s: " << got.x << ", " << got.y << ", " << got.z;
        }
    }
}

// Notices shown one after another are all closed by the next touch anywhere, which the zone
// catches before what lies beneath it.
TEST(FleetingNotices, OneTouchClosesThemAll) {
    // The screen size is global state, so it is set here and put back at the end.
    Screen::Reset();
    Screen::SetSize(1080, 1920);
    {
        Engine e;
        auto* ui = e.AddSystem(std::make_unique<UiSystem>());
        // With real input off, the taps below are the only touches.
        ui->readInput = false;
        SceneObject* root = Ui::CreateCanvas(e.scene(), "Canvas")->gameObject();
        Image* zone = Ui::CreatePanel(root, "Zone", Color(1, 1, 1, 0));
        zone->gameObject()->AddComponent<InteractableZoneTrigger>();
        int clicks = 0;
        Button* play = Ui::CreateButton(root, "Play", "Play", {300, 300});
        play->onClick.AddListener([&clicks] { ++clicks; });
        SceneObject* soon1 = Ui::CreateImage(root, "Soon1", {200, 100})->gameObject();
        SceneObject* soon2 = Ui::CreateImage(root, "Soon2", {200, 100})->gameObject();
        auto* notices = e.scene().CreateObject("Notices")->AddComponent<InteractableZoneCS>();
        notices->interactableZone = zone->gameObject();
        EXPECT_EQ(InteractableZoneCS::Instace(), notices);
        e.Step(0.02f);
        EXPECT_FALSE(zone->gameObject()->activeSelf());  // hidden at start

        // From the centre the button reaches 150 and the notices 50, so 120 away meets the button
        // alone.
        const Vec2 onPlay(540, 960 + 120);  // over the button, clear of the notices
        ui->Tap(onPlay);
        e.Step(0.02f);
        EXPECT_EQ(clicks, 1);

        // The first notice is added twice but is listed once.
        for (SceneObject* n : {soon1, soon2, soon1}) {
            n->SetActive(true);
            notices->AddObjetoFugaz(n);
        }
        EXPECT_EQ(notices->objetosFugaces.size(), 2u);
        EXPECT_TRUE(zone->gameObject()->activeSelf());
        // The zone was created before the button and the notices, so it has to move to the end to
        // lie above them.
        EXPECT_EQ(zone->gameObject()->GetSiblingIndex(), root->childCount() - 1);

        e.Step(0.02f);
        ui->Tap(onPlay);
        e.Step(0.02f);
        EXPECT_EQ(clicks, 1);  // the zone took the touch
        EXPECT_FALSE(soon1->activeSelf());
        EXPECT_FALSE(soon2->activeSelf());
        EXPECT_TRUE(notices->objetosFugaces.empty());
        EXPECT_FALSE(zone->gameObject()->activeSelf());

        ui->Tap(onPlay);
        e.Step(0.02f);
        EXPECT_EQ(clicks, 2);
    }
    // Checked outside the block, once the engine is gone and has taken the notice component with
    // it.
    EXPECT_EQ(InteractableZoneCS::Instace(), nullptr);
    Screen::Reset();
}

}  // namespace
}  // namespace vantor
