// The level controller opening designs through its cube builder: names and paths, the cube
// owners, gold in bonus levels, and a missing design that leaves the one on show untouched.
#include <gtest/gtest.h>

#include <functional>

#include "LevelFixture.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "gallery/AlbumSpecialController.h"

using namespace vantor;
using namespace vantor::testing;

namespace {

struct DesignLevel : LevelFixture {
    SceneObject* cubeTemplate = nullptr;

    DesignLevel() {
        e.AddSystem(std::make_unique<PhysicsWorld>());
        SceneObject* templates = e.scene().CreateObject("Templates");
        cubeTemplate = e.scene().CreateObject("Cube", templates);
        cubeTemplate->AddComponent<RigidBody>();
        cubeTemplate->AddComponent<BoxCollider>();
        cubeTemplate->AddComponent<MeshRenderer>(Mesh::Cube());
        cubeTemplate->AddComponent<CuboExtra>();
        templates->SetActive(false);
        sc->cubeTemplate = cubeTemplate;
    }

    std::vector<SceneObject*> Cubes() const {
        std::vector<SceneObject*> out;
        for (SceneObject* c : root->children())
            if (c != ground && !c->isDestroying()) out.push_back(c);
        return out;
    }
};

}  // namespace

TEST(SceneControllerDesign, OpensTheWorkedExampleAndKeepsItWhenTheNextIsMissing) {
    DesignLevel l;
    l.sc->OpenFile("ejemplo");
    EXPECT_EQ(l.sc->RutaArchivo, "Disenos/ejemplo");
    EXPECT_EQ(l.sc->nombreArchivo, "ejemplo");
    EXPECT_EQ(l.sc->CantidadMaxima(), 3);
    const auto cubes = l.Cubes();
    ASSERT_EQ(cubes.size(), 3u);
    for (SceneObject* c : cubes) EXPECT_EQ(c->GetComponent<CuboExtra>()->TestRoom.Get(), l.sc);
    EXPECT_EQ(Color32(cubes[0]->GetComponent<MeshRenderer>()->color), Color32(255, 0, 0, 255));
    EXPECT_EQ(l.root->localScale(), Vec3(15.5f));
    EXPECT_EQ(l.ground->parent(), l.root);
    l.Frames(1);

    // A bonus slot has no design: the path is recorded, nothing else moves.
    const Vec3 scale = l.root->localScale(), at = l.root->localPosition();
    l.sc->OpenFile("Bonus[5]");
    EXPECT_EQ(l.sc->RutaArchivo, "Disenos/Bonus[5]");
    EXPECT_EQ(l.sc->CantidadMaxima(), 3);
    EXPECT_EQ(l.root->localScale(), scale);
    EXPECT_EQ(l.root->localPosition(), at);
    l.Frames(1);
    EXPECT_EQ(l.root->childCount(), 4);  // the three cubes and the ground
}

TEST(SceneControllerDesign, BonusLevelsBuildGold) {
    DesignLevel l;
    l.sc->SetIsBonus(true);
    const auto text = CubeBuilder::LoadDesignText("Disenos/ejemplo");
    ASSERT_TRUE(text);
    l.sc->ResetEnvironment();
    l.sc->OpenFileIO(*text);
    const auto cubes = l.Cubes();
    ASSERT_EQ(cubes.size(), 3u);
    const Color32 gold[] = {{76, 76, 0, 255}, {29, 29, 0, 255}, {226, 226, 0, 255}};
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(Color32(cubes[i]->GetComponent<MeshRenderer>()->color), gold[i]);

    // Opening by name clears the bonus flag: the same design comes back in its own colours.
    l.sc->OpenFile("ejemplo");
    EXPECT_EQ(Color32(l.Cubes()[0]->GetComponent<MeshRenderer>()->color), Color32(255, 0, 0, 255));
}

TEST(SceneControllerDesign, ReopeningASpecialDesignGoesThroughTheSpecialAlbum) {
    DesignLevel l;
    {
        LogCapture cap;
        l.sc->ReOpenFile();  // no album yet: logged and dropped
        EXPECT_TRUE(cap.Contains("ReOpenFile: no special album"));
    }
    auto* album = l.e.scene().CreateObject("AlbumSpecial")->AddComponent<AlbumSpecialController>();
    l.e.scene().CreateObject("SecondAlbum")->AddComponent<AlbumSpecialController>();
    l.Frames(1);
    EXPECT_EQ(AlbumSpecialController::instance, album);  // the second one destroyed itself
    l.sc->specialAlbum = album;

    l.store.SetInt("ProjectLevel_estrella", 4);
    album->CargarProject("Especial/estrella", "estrella");
    EXPECT_TRUE(l.sc->IsSpecial());
    EXPECT_EQ(l.sc->LevelSpecial(), 4);
    EXPECT_EQ(l.sc->RutaArchivo, "Especial/estrella");
    const int cubes = l.sc->CantidadMaxima();
    ASSERT_GT(cubes, 0);
    l.Frames(1);

    // Played and raised, the same design comes back with its new level.
    l.store.SetInt("ProjectLevel_estrella", 5);
    l.sc->SetIsNormal(true);
    l.sc->ReOpenFile();
    EXPECT_TRUE(l.sc->IsSpecial());
    EXPECT_EQ(l.sc->LevelSpecial(), 5);
    EXPECT_EQ(l.sc->nombreArchivo, "estrella");
    EXPECT_EQ(l.sc->CantidadMaxima(), cubes);
}

// The builder tilts the design root; the turntable turns it about its own tilted axis, the ground
// with it.
TEST(SceneControllerDesign, TiltedRootTurnsAboutItsOwnAxis) {
    DesignLevel l;
    l.sc->OpenFile("ejemplo");
    const Quat tilt = math::Euler(-5, 0, 0);
    ASSERT_LT(glm::angle(l.root->localRotation() * glm::inverse(tilt)), 1e-4f);
    l.sc->SetVelRotacion(40);
    l.Frames(10, 0.05f);  // 20 degrees
    const Quat want = tilt * math::AngleAxis(20, Vec3(0, 1, 0));
    EXPECT_LT(glm::angle(l.root->localRotation() * glm::inverse(want)), 1e-3f);
    const Vec3 up = l.root->rotation() * Vec3(0, 1, 0);
    EXPECT_LT(glm::distance(up, tilt * Vec3(0, 1, 0)), 1e-4f);  // the axis itself does not move
    EXPECT_EQ(l.ground->parent(), l.root);
}

// Every way of opening a design refreshes the level labels and starts the ground level again.
TEST(SceneControllerDesign, OpeningRefreshesTheLabelsAndLevelsTheGround) {
    struct Row {
        const char* name;
        bool special;
        std::function<void(SceneController&)> open;
        const char *actual, *next;
    };
    const Row rows[] = {
        {"by name", false, [](SceneController& sc) { sc.OpenFile("ejemplo"); }, "5", "6"},
        {"the name on show", false,
         [](SceneController& sc) {
             sc.nombreArchivo = "ejemplo";
             sc.OpenFile();
         },
         "5", "6"},
        {"by path", false, [](SceneController& sc) { sc.OpenFilePreview("Disenos/ejemplo", "ejemplo"); }, "5", "6"},
        {"a special design by path", true,
         [](SceneController& sc) { sc.OpenFilePreview("Especial/estrella", "estrella"); }, "3", "4"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        DesignLevel l;
        auto* actual = l.e.scene().CreateObject("Actual")->AddComponent<Text>();
        auto* next = l.e.scene().CreateObject("Next")->AddComponent<Text>();
        l.sc->actualLevel = actual;
        l.sc->nextLevel = next;
        l.levels->SetNivelActual(UserLevel(1, 4));
        l.store.SetInt("ProjectLevel_estrella", 3);
        if (r.special) l.sc->SetIsSpecial(true);
        l.ground->SetLocalRotation(math::Euler(0, 30, 0));  // as the last level left it
        r.open(*l.sc);
        ASSERT_GT(l.sc->CantidadMaxima(), 0);
        EXPECT_EQ(actual->text(), r.actual);
        EXPECT_EQ(next->text(), r.next);
        EXPECT_EQ(l.ground->parent(), l.root);
        EXPECT_LT(glm::angle(l.ground->localRotation()), 1e-4f);
    }
}
