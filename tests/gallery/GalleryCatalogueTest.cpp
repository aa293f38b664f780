// The gallery catalogue: which thumbnail becomes which level, the bonus slots at 5 and 11,
// folders outside the usual ten thumbnails, special galleries, the card icon against the
// furthest level reached, and the grey silhouette of a thumbnail.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/Log.h"
#include "core/SettingsStore.h"
#include "engine/Engine.h"
#include "engine/platform/MemorySettingsStore.h"
#include "engine/platform/Paths.h"
#include "gallery/GalleryCS.h"
#include "progression/LevelCS.h"
#include "tools/TempFolder.h"

using namespace vantor;

namespace {

// A packaged-resources folder of its own: thumbnails t00, t01, ... in a gallery folder, each
// with its design text unless told otherwise.
struct CatalogueFolder {
    vantor::testing::TempFolder assets;
    // Read by the member initializer, before the constructor body points the assets elsewhere. The
    // destructor puts it back first, and the temporary folder goes after that.
    const std::string previous = Paths::AssetsFolder();

    CatalogueFolder() {
        Paths::SetAssetsFolder(assets.str());
        std::filesystem::create_directories(assets.File("Disenos/galeria0"));
        std::filesystem::create_directories(assets.File("Especial/album0"));
    }
    ~CatalogueFolder() { Paths::SetAssetsFolder(previous); }

    // Padded to two digits so that sorting by name gives the order by number; without the zero,
    // t10 would come before t2.
    static std::string Name(int i) { return (i < 10 ? "t0" : "t") + std::to_string(i); }

    // Pictures and texts go to separate folders: a standard gallery has its pictures in
    // Disenos/galeria0 and its texts in Disenos. The numbers in withoutText get a picture but no
    // text.
    void Thumbnails(const std::string& folder, const std::string& texts, int count, std::vector<int> withoutText = {}) {
        for (int i = 0; i < count; ++i) {
            Texture picture(4, 4);
            picture.SetPixel32(1, 1, Color32(200, 30, 30, 255));
            picture.SavePNG(assets.File(folder + "/" + Name(i) + ".png"));
            if (std::find(withoutText.begin(), withoutText.end(), i) == withoutText.end())
                assets.Write(texts + "/" + Name(i) + ".txt", "main;1,1,1;0;0,0,0|cube;0,0,0;9,9,9,255;0,0,0");
        }
    }
};

std::vector<std::string> Names(const GalleryBase& g) {
    std::vector<std::string> out;
    for (const Proyect& p : g.galleryProjects) out.push_back(p.proyectName);
    return out;
}

}  // namespace

// Thumbnails 0 to 4 take the slots of the same number, and later ones move up by one to clear the
// bonus slot at 5. So t05 goes to slot 6 and t09 to slot 10, while t10 would land on 11, a bonus
// slot, and is dropped; t11 follows in slot 12.
TEST(GalleryCatalogue, StandardListPlacesThumbnailsAroundTheBonusSlots) {
    struct Row {
        const char* what;
        int thumbnails, authored;
        std::vector<int> withoutText;
        std::vector<std::string> expected;
        const char* logLine;  // a fragment of the one line the gallery writes, or null
    };
    const std::string B5 = "Bonus[5]", B11 = "Bonus[11]";
    const Row rows[] = {
        {"ten of twelve", 10, 12, {},
         {"t00", "t01", "t02", "t03", "t04", B5, "t05", "t06", "t07", "t08", "t09", B11}, nullptr},
        {"ten in a list of ten", 10, 10, {}, {"t00", "t01", "t02", "t03", "t04", B5, "t05", "t06", "t07", "t08"}, nullptr},
        {"twelve: the one on 11 is passed over", 12, 12, {},
         {"t00", "t01", "t02", "t03", "t04", B5, "t05", "t06", "t07", "t08", "t09", B11}, nullptr},
        {"thirteen in fourteen", 13, 14, {},
         {"t00", "t01", "t02", "t03", "t04", B5, "t05", "t06", "t07", "t08", "t09", B11, "t11", "t12"}, nullptr},
        {"seven: no design without a thumbnail", 7, 12, {}, {"t00", "t01", "t02", "t03", "t04", B5, "t05", "t06"},
         "without its last bonus slot"},
        {"eleven in fourteen", 11, 14, {},
         {"t00", "t01", "t02", "t03", "t04", B5, "t05", "t06", "t07", "t08", "t09", B11}, "without its last bonus slot"},
        {"four: refused", 4, 12, {}, {}, "fewer than five"},
        {"a thumbnail without its text is left out", 10, 12, {2},
         {"t00", "t01", "t03", "t04", "t05", B5, "t06", "t07", "t08", "t09"}, "left out: t02"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        CatalogueFolder folder;
        folder.Thumbnails("Disenos/galeria0", "Disenos", r.thumbnails, r.withoutText);
        Engine e;
        auto* g = e.scene().CreateObject("Gallery")->AddComponent<GalleryCS>();
        // The index goes into the levels and does not choose the folder: the thumbnails still come
        // from galeria0.
        g->galleryIndex = 3;
        // The authored size is the upper limit. With ten thumbnails in a list of ten, the bonus
        // slot takes one place and t09 no longer fits.
        g->galleryProjects.resize(r.authored);
        LogCapture log;
        g->InitGallery();
        // Holds for the refused folder as well: its list ends up empty, but loading counts as
        // done.
        EXPECT_TRUE(g->recursosCargados);
        EXPECT_EQ(Names(*g), r.expected);
        for (size_t j = 0; j < g->galleryProjects.size(); ++j) {
            const Proyect& p = g->galleryProjects[j];
            // The second number is the slot, not the thumbnail's number: t05 in slot 6 is level 3,
            // 6.
            EXPECT_TRUE(p.nivel == UserLevel(3, static_cast<int>(j))) << j;
            EXPECT_EQ(p.proyectSprite == nullptr, GalleryCS::IsBonusSlot(static_cast<int>(j))) << j;
        }
        if (r.logLine) {
            EXPECT_TRUE(log.Contains(r.logLine)) << r.logLine;
        }
        // The row without a text writes two lines: one names t02, and the other comes from the
        // nine designs left, which end at slot 9 and never reach the bonus slot at 11.
        EXPECT_EQ(log.Lines().size(), r.withoutText.empty() ? (r.logLine ? 1u : 0u) : 2u);
    }
}

TEST(GalleryCatalogue, AThumbnailThatDoesNotDecodeKeepsItsPlace) {
    CatalogueFolder folder;
    folder.Thumbnails("Disenos/galeria0", "Disenos", 10);
    // Replaces the sound picture written above; the design text stays. Only a missing text removes
    // a design, so a bad picture does not shift the levels of those after it.
    folder.assets.Write("Disenos/galeria0/t03.png", "not a picture");
    Engine e;
    auto* g = e.scene().CreateObject("Gallery")->AddComponent<GalleryCS>();
    g->galleryProjects.resize(12);
    LogCapture log;
    g->LoadResources();
    ASSERT_EQ(g->galleryProjects.size(), 12u);
    EXPECT_EQ(g->galleryProjects[3].proyectName, "t03");
    EXPECT_EQ(g->galleryProjects[3].proyectSprite, nullptr);
    EXPECT_NE(g->galleryProjects[4].proyectSprite, nullptr);
    EXPECT_TRUE(log.Contains("t03 does not decode"));
}

// The list gets the smaller of the two counts, with no bonus slots: 3 pictures in 5 places give 3,
// and 5 pictures in 3 places also give 3. With no pictures the list is empty and the gallery's
// object is switched off.
TEST(GalleryCatalogue, SpecialGalleryTakesWhatItsFolderHolds) {
    struct Row {
        int pictures, authored;
        size_t expected;
        bool visible;
    };
    for (const Row& r : {Row{3, 5, 3, true}, Row{5, 3, 3, true}, Row{0, 4, 0, false}}) {
        SCOPED_TRACE(r.pictures);
        CatalogueFolder folder;
        folder.Thumbnails("Especial/album0", "Especial", r.pictures);
        Engine e;
        auto* g = e.scene().CreateObject("Special")->AddComponent<GallerySpecialCS>();
        g->rutaResources = "Especial/album0/";
        g->galleryIndex = 1;
        g->galleryProjects.resize(r.authored);
        g->InitGallery();
        ASSERT_EQ(g->galleryProjects.size(), r.expected);
        for (size_t j = 0; j < r.expected; ++j) {
            EXPECT_EQ(g->galleryProjects[j].proyectName, CatalogueFolder::Name(static_cast<int>(j)));
            EXPECT_NE(g->galleryProjects[j].proyectSprite, nullptr);
            EXPECT_TRUE(g->galleryProjects[j].nivel == UserLevel(1, static_cast<int>(j)));
        }
        EXPECT_EQ(g->gameObject()->activeSelf(), r.visible);
    }
}

TEST(GalleryCatalogue, CardIconIsColouredForFinishedGalleriesOnly) {
    MemorySettingsStore store;
    SetSettings(&store);
    // Gallery 2 is being played, so 0 and 1 are finished and coloured, while 2 and 3 stay grey.
    store.SetString("NivelActual", "2,4");
    Engine e;
    e.scene().CreateObject("Progression")->AddComponent<LevelCS>();
    auto grey = std::make_shared<Sprite>(), colour = std::make_shared<Sprite>();
    for (int w = 0; w < 4; ++w) {
        SCOPED_TRACE(w);
        SceneObject* card = e.scene().CreateObject("Card" + std::to_string(w));
        auto* g = card->AddComponent<GalleryCS>();
        g->galleryIndex = w;
        g->spritesCard = GaleriaSpriteCard(grey, colour);
        g->iconCard = e.scene().CreateObject("Icon", card)->AddComponent<Image>();
        g->RefreshIconoTarjeta();
        EXPECT_EQ(g->iconCard->sprite, w < 2 ? colour : grey);
    }
    // The store is local to this test, so the global pointer to it must be cleared before it goes.
    SetSettings(nullptr);
}

TEST(GalleryCatalogue, ClonGrayIsAFlatSilhouetteOfTheVisiblePixels) {
    auto texture = std::make_shared<Texture>(4, 4);
    // The two alphas lie on either side of the visibility cut. 13 counts as invisible and turns
    // fully clear; 128 counts as visible and turns fully opaque in the one grey, whatever its
    // colour was.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) texture->SetPixel32(x, y, x < 2 ? Color32(255, 0, 0, 13) : Color32(10, 200, 90, 128));
    const SpritePtr source = Sprite::Create(texture, "thumb");
    const SpritePtr grey = GalleryBase::ClonGray(source);
    ASSERT_NE(grey, nullptr);
    EXPECT_EQ(grey->name, "ClonGray");
    ASSERT_EQ(grey->texture->width(), 4);
    ASSERT_EQ(grey->texture->height(), 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(grey->texture->GetPixel32(x, y), x < 2 ? Color32(0, 0, 0, 0) : Color32(178, 169, 169, 255)) << x << "," << y;
    EXPECT_NE(grey->texture, GalleryBase::ClonGray(source)->texture);  // a new picture each time
    // The source must keep its pixels, since open cards show the same picture in colour.
    EXPECT_EQ(texture->GetPixel32(3, 3), Color32(10, 200, 90, 128));
    EXPECT_EQ(GalleryBase::ClonGray(nullptr), nullptr);
}
