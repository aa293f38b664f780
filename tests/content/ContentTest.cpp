// The packaged content: each gallery folder holds what the album loads from it, every design
// text has its thumbnail and builds with the design tools, the packaged texts, sounds and
// thumbnails are what the content programs make today, and the automated player clears every
// design.
// `ctest -L content` runs these alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "app/game/Galleries.h"
#include "core/Log.h"
#include "engine/Engine.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Resources.h"
#include "engine/render/Texture.h"
#include "engine/ui/ShownPictures.h"
#include "gallery/GalleryCS.h"
#include "localisation/CSVReader.h"
#include "support/RunCommand.h"
#include "tools/TempFolder.h"

using namespace vantor;
namespace fs = std::filesystem;

namespace {

// The count ties the code to the folders galeria0 to galeria4. The tests ask for this many rows in
// the gallery table and for no folder galeria5, so a new gallery means changing this number
// together with the table and the assets.
constexpr int kStandardGalleries = 5;
constexpr int kSpecialAtLeast = 6;
// Both limits are inclusive: a design of exactly 150 or 2500 cubes passes.
constexpr int kMinCubes = 150, kMaxCubes = 2500;
// A normal level's clock counts up without end, and a special one has none: each design gets
// two minutes of play here, twice what the automated player needs for the slowest of them.
constexpr float kLevelSeconds = 120.0f;
constexpr float kStep = 0.02f;
// The designs the engine's own tests build; they belong to no gallery.
const std::set<std::string> kSamples = {"Disenos/corazon", "Disenos/hongo", "Disenos/casita", "Disenos/ejemplo",
                                        "Especial/estrella", "Especial/arbol"};

const std::string kAssets = VANTOR_TEST_ASSETS;
const std::string kBin = VANTOR_TEST_BIN_DIR;

// The texts folder and the name together lead to the design's text file, while the gallery groups
// designs whose cube counts are compared with one another.
struct Design {
    std::string name;
    std::string texts;  // "Disenos" or "Especial"
    std::string gallery;
    int position;
};

// GoogleTest finds this by argument lookup and prints a failing parameter as, say, Disenos/corazon
// instead of as raw bytes. It has to stay in the same namespace as Design for that.
void PrintTo(const Design& d, std::ostream* os) { *os << d.texts << "/" << d.name; }

// The commands go through a shell, where single quotes keep a space or a dollar sign in a path
// from being interpreted.
std::string Quote(const std::string& s) { return "'" + s + "'"; }

std::string GalleryFolder(int w) { return "Disenos/galeria" + std::to_string(w); }

// The gallery designs in play order, read from the thumbnail folders as the album reads them.
std::vector<Design> GalleryDesigns() {
    std::vector<Design> out;
    // Lists the png stems of one folder. With the error code passed in, a folder that cannot be
    // opened gives an empty listing rather than an exception, so it adds no designs.
    auto add = [&](const std::string& folder, const std::string& texts, const std::string& gallery) {
        std::vector<std::string> files;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(kAssets + "/" + folder, ec))
            if (e.path().extension() == ".png") files.push_back(e.path().stem().string());
        // A directory is listed in no particular order, so the names are sorted before positions
        // are given. Two-digit level numbers make the order by name the numeric one: 02 comes
        // before 10.
        std::sort(files.begin(), files.end());
        int position = 0;
        for (const auto& f : files) out.push_back({f, texts, gallery, position++});
    };
    for (int w = 0; w < kStandardGalleries; ++w) add(GalleryFolder(w), "Disenos", "galeria" + std::to_string(w));
    add("Especial/album0", "Especial", "especial");
    return out;
}

// Points the asset lookup at the source assets for one scope. The old folder is saved by the
// member initialiser, which runs before the constructor body changes it, and the destructor puts
// it back even when a failed ASSERT leaves the test early.
struct AssetsAtSource {
    const std::string previous = Paths::AssetsFolder();
    AssetsAtSource() { Paths::SetAssetsFolder(kAssets); }
    ~AssetsAtSource() { Paths::SetAssetsFolder(previous); }
};

// The share of a picture's pixels that the album's grey silhouette would show.
float SilhouetteShare(const Texture& t) {
    int shown = 0;
    // A comparison adds 0 or 1, so the sum is the number of pixels whose alpha is above 25 of 255,
    // about a tenth opaque. In a 64 by 64 picture, 1024 such pixels give a share of 0.25.
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x) shown += t.GetPixel32(x, y).a > 25;
    return static_cast<float>(shown) / static_cast<float>(t.width() * t.height());
}

// A failed ASSERT here returns from this helper and not from the test that called it, so the
// remaining designs are still checked. The trace puts the design's name on each failure.
void ExpectAThumbnail(const Proyect& p) {
    SCOPED_TRACE(p.proyectName);
    ASSERT_TRUE(p.proyectSprite && p.proyectSprite->texture) << "no picture";
    const Texture& t = *p.proyectSprite->texture;
    ShownPictures::PaintIfWaiting(&t);  // thumbnails are decoded when first shown
    EXPECT_EQ(t.width(), t.height());
    // A transparent surround, so the silhouette of a design not yet reached follows its outline.
    for (const auto& [x, y] : {std::pair{0, 0}, {t.width() - 1, 0}, {0, t.height() - 1}, {t.width() - 1, t.height() - 1}})
        EXPECT_EQ(t.GetPixel32(x, y).a, 0) << "corner " << x << "," << y;
    // The two limits catch opposite mistakes: a picture that is almost empty falls under 0.08, and
    // one whose background was left opaque goes over 0.9.
    const float share = SilhouetteShare(t);
    EXPECT_GT(share, 0.08f);
    EXPECT_LT(share, 0.9f);
}

}  // namespace

TEST(Content, EachGalleryHoldsWhatTheAlbumLoads) {
    // Declared before the engine so that it is destroyed after it: the asset folder stays in place
    // for the whole life of the engine.
    AssetsAtSource at;
    Engine engine;
    LogCapture log;
    // Holds the name letter of the galleries seen so far, to prove that no two galleries share
    // one.
    std::set<char> letters;
    for (int w = 0; w < kStandardGalleries; ++w) {
        SCOPED_TRACE(GalleryFolder(w));
        auto* g = engine.scene().CreateObject("Gallery")->AddComponent<GalleryCS>();
        g->rutaResources = GalleryFolder(w) + "/";
        g->galleryIndex = w;
        // The slots are made before loading, as the loader is given a list of twelve. The size is
        // checked again afterwards because the loop below indexes all twelve.
        g->galleryProjects.resize(12);
        g->LoadResources();
        ASSERT_EQ(g->galleryProjects.size(), 12u);
        // Zero means that no design name has been read yet. The first slot that is not a bonus
        // sets the letter, and the later ones must match it.
        char letter = 0;
        for (int j = 0; j < 12; ++j) {
            const Proyect& p = g->galleryProjects[j];
            EXPECT_EQ(p.nivel, UserLevel(w, j));
            // A bonus slot has no thumbnail to check: its name comes from its position, so the
            // name pattern below does not apply to it either.
            if (GalleryCS::IsBonusSlot(j)) {
                EXPECT_EQ(p.proyectName, Proyect::BonusName(j));
                continue;
            }
            ExpectAThumbnail(p);
            // The name carries its level: the folder's listing by name is the play order.
            std::smatch m;
            // An ASSERT, since the groups are read right after it. A name such as b03_flor splits
            // into the letter b and the level 03, and must then sit in slot 3.
            ASSERT_TRUE(std::regex_match(p.proyectName, m, std::regex("([a-z])([0-9][0-9])_[a-z]+"))) << p.proyectName;
            EXPECT_EQ(std::stoi(m[2]), j) << p.proyectName;
            if (!letter) letter = m[1].str()[0];
            EXPECT_EQ(m[1].str()[0], letter) << p.proyectName;
        }
        // The insertion reports false when an earlier gallery already used the letter.
        EXPECT_TRUE(letters.insert(letter).second) << "the letter " << letter << " of another gallery";
    }
    // Galleries are numbered from 0, so the folder named after the count is the first one past the
    // end. If it exists, a gallery was added without raising the constant.
    EXPECT_FALSE(fs::exists(kAssets + "/" + GalleryFolder(kStandardGalleries)));

    auto* special = engine.scene().CreateObject("Special")->AddComponent<GallerySpecialCS>();
    special->rutaResources = "Especial/album0/";
    // Twelve is just the starting size here. Unlike the standard galleries, the special one may
    // end with another number of designs, so the test asks for a minimum.
    special->galleryProjects.resize(12);
    special->LoadResources();
    EXPECT_GE(special->galleryProjects.size(), static_cast<size_t>(kSpecialAtLeast));
    for (const Proyect& p : special->galleryProjects) ExpectAThumbnail(p);
    // No thumbnail was left out for want of its design text, none failed to decode.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
}

TEST(Content, EveryGalleryRowNamesPackagedContent) {
    const auto table = Resources::LoadText(kAssets + "/BaseIdiomas.csv");
    ASSERT_TRUE(table);
    const CsvGrid grid = CSVReader::SplitCsvGrid(*table);
    // Whether the table has the text id in all three languages (columns 2 to 4).
    auto translated = [&](txtGalerias id) {
        // Row 0 is passed over, and the first row whose column 0 equals the id decides the result.
        for (int row = 1; row < grid.rows; ++row)
            if (grid.At(0, row) == std::string(TextId(id))) {
                // A missing cell and an empty one count alike as untranslated. An id found in no
                // row ends in false as well.
                for (int language = 2; language <= 4; ++language)
                    if (!grid.At(language, row) || grid.At(language, row)->empty()) return false;
                return true;
            }
        return false;
    };
    auto expectRow = [&](const GalleryRow& row) {
        SCOPED_TRACE(row.folder);
        EXPECT_TRUE(fs::is_directory(kAssets + "/" + row.folder));
        EXPECT_TRUE(translated(row.idName)) << TextId(row.idName);
        EXPECT_TRUE(translated(row.idDescription)) << TextId(row.idDescription);
        // The icon name is a stem shared by two pictures, the grey and the coloured one. They must
        // have the same size so that one can take the place of the other.
        const auto grey = Texture::Load(kAssets + "/Galerias/" + row.icon + "_gris.png");
        const auto colour = Texture::Load(kAssets + "/Galerias/" + row.icon + "_color.png");
        ASSERT_TRUE(grey && colour) << row.icon;
        EXPECT_EQ(grey->width(), colour->width());
        EXPECT_EQ(grey->height(), colour->height());
    };
    const auto standard = StandardGalleries();
    ASSERT_EQ(standard.size(), static_cast<size_t>(kStandardGalleries));
    std::set<std::string> icons;
    for (int w = 0; w < kStandardGalleries; ++w) {
        const GalleryRow& row = standard[w];
        // The row's folder carries a closing slash, which GalleryFolder leaves out. Comparing by
        // index also fixes the order of the table: row 2 must be galeria2.
        EXPECT_EQ(std::string(row.folder), GalleryFolder(w) + "/");
        EXPECT_EQ(row.listLength, 12);
        EXPECT_GT(row.giftIncrement, 0.0f);
        EXPECT_TRUE(icons.insert(row.icon).second) << "a second gallery with the icon " << row.icon;
        expectRow(row);
    }
    ASSERT_FALSE(SpecialGalleries().empty());
    for (const SpecialGalleryRow& row : SpecialGalleries()) {
        expectRow(row.gallery);
        EXPECT_TRUE(Texture::Load(kAssets + "/" + row.background + ".png")) << row.background;
    }
}

TEST(Content, EveryDesignTextIsInAGalleryOrASample) {
    // Keys take the form folder/name, so a standard and a special design may share a name without
    // clashing. A repeated key means that two galleries show the same design text.
    std::set<std::string> shown;
    for (const Design& d : GalleryDesigns()) EXPECT_TRUE(shown.insert(d.texts + "/" + d.name).second) << d.name;
    for (const char* folder : {"Disenos", "Especial"})
        for (const auto& e : fs::directory_iterator(kAssets + "/" + folder)) {
            // The listing does not go into subfolders, and this test drops the gallery folders
            // themselves along with any other entry that is not a text.
            if (e.path().extension() != ".txt") continue;
            const std::string key = std::string(folder) + "/" + e.path().stem().string();
            EXPECT_TRUE(shown.count(key) || kSamples.count(key)) << key << " has no thumbnail in a gallery";
        }
}

TEST(Content, EveryDesignBuildsWithTheDesignToolsAndGrowsInItsGallery) {
    const std::string tool = kBin + "/vantor-designs";
    if (!fs::exists(tool)) GTEST_SKIP() << "no " << tool;
    // Keeps the cube count and name of the last design in each gallery, so galleries do not affect
    // one another.
    std::map<std::string, std::pair<int, std::string>> previous;
    for (const Design& d : GalleryDesigns()) {
        SCOPED_TRACE(d.name);
        // The tool must exit with 0 for the design to count as built. On failure the message is
        // cut to 400 characters of output.
        const auto run = test::RunCommand(Quote(tool) + " inspect " + Quote(kAssets + "/" + d.texts + "/" + d.name + ".txt"));
        ASSERT_EQ(run.status, 0) << run.out.substr(0, 400);
        std::smatch m;
        ASSERT_TRUE(std::regex_search(run.out, m, std::regex("\"cubes\": ([0-9]+)")));
        const int cubes = std::stoi(m[1]);
        EXPECT_GE(cubes, kMinCubes);
        EXPECT_LE(cubes, kMaxCubes);
        // The first look-up in a gallery creates the entry with a count of 0 and an empty name, so
        // the first design always has something smaller before it. These are references into the
        // map and must be used before the entry is overwritten below.
        const auto& [before, beforeName] = previous[d.gallery];
        // Growth is strict: counts of 180, 240, 240 fail at the third design.
        EXPECT_GT(cubes, before) << "no larger than " << beforeName << " before it";
        previous[d.gallery] = {cubes, d.name};
    }
}

TEST(Content, PackagedTextsSoundsAndThumbnailsAreWhatTheProgramsMake) {
    if (test::RunCommand("command -v python3").status != 0) GTEST_SKIP() << "needs python3";
    // The content programs are looked up in the folder that holds the assets folder.
    const std::string root = fs::path(kAssets).parent_path().string();
    const auto texts = test::RunCommand("python3 " + Quote(root + "/content/designs/make_designs.py") + " --check");
    EXPECT_EQ(texts.status, 0) << texts.out;
    const auto sounds = test::RunCommand("python3 " + Quote(root + "/content/sounds/make_sounds.py") + " --check");
    EXPECT_EQ(sounds.status, 0) << sounds.out;
    const std::string tool = kBin + "/vantor-designs";
    // Thumbnails need the design tool as well as python3. Skipping this late means the texts and
    // sounds have already been compared.
    if (!fs::exists(tool)) GTEST_SKIP() << "no " << tool;
    const auto thumbnails = test::RunCommand("python3 " + Quote(root + "/content/thumbnails/make_thumbnails.py") +
                                             " --check --bin " + Quote(tool));
    EXPECT_EQ(thumbnails.status, 0) << thumbnails.out;
}

// The assets with the special designs' texts beside the standard ones, so that --design plays
// them as a normal level: their shape, not the special rules, decides whether they can be cleared.
class AssetsWithSpecials {
public:
    // Links the top entries of the assets into a temporary folder, apart from Disenos. That one is
    // made as a real folder, because entries from two source folders have to be merged into it.
    AssetsWithSpecials() {
        const fs::path root(data_.str());
        for (const auto& e : fs::directory_iterator(kAssets))
            if (e.path().filename() != "Disenos") fs::create_directory_symlink(e.path(), root / e.path().filename());
        fs::create_directory(root / "Disenos");
        for (const char* folder : {"Disenos", "Especial"})
            for (const auto& e : fs::directory_iterator(kAssets + "/" + folder))
                if (e.path().extension() == ".txt" || e.is_directory())
                    if (!fs::exists(root / "Disenos" / e.path().filename()))
                        fs::create_symlink(e.path(), root / "Disenos" / e.path().filename());
    }
    std::string str() const { return data_.str(); }

private:
    vantor::testing::TempFolder data_;
};

class AutomatedPlayer : public ::testing::TestWithParam<Design> {};

// One victory among the seeds 1, 2 and 3 is enough and ends the test at once. If none wins, the
// failure lists how each run ended.
TEST_P(AutomatedPlayer, ClearsTheDesignWithOneOfThreeSeeds) {
    const Design& d = GetParam();
    const std::string game = kBin + "/vantor";
    if (!fs::exists(game)) GTEST_SKIP() << "no " << game;
    std::string assets;
    // Declared outside the if so that the linked assets outlast the runs below. It stays empty for
    // a standard design, which is played without the variable.
    std::optional<AssetsWithSpecials> specials;
    // An assignment written before a command sets the variable for that command alone, so the
    // test's own environment is unchanged.
    if (d.texts == "Especial") assets = "VANTOR_ASSETS=" + Quote(specials.emplace().str()) + " ";
    vantor::testing::TempFolder data;
    // The run is limited by frames, not by real time: 122 seconds in steps of 0.02 make 6100
    // frames.
    const int frames = static_cast<int>((kLevelSeconds + 2.0f) / kStep);
    std::string tried;
    for (int seed = 1; seed <= 3; ++seed) {
        const auto run = test::RunCommand(assets + Quote(game) + " --headless --autoplay --design " + d.name +
                                          " --seed " + std::to_string(seed) + " --step " + std::to_string(kStep) +
                                          " --frames " + std::to_string(frames) + " --data-dir " + Quote(data.str()));
        std::smatch m;
        // The outcome must start a line of the output. The match points into run.out, which
        // therefore has to live as long as m is read.
        const bool decided = std::regex_search(run.out, m, std::regex("(^|\n)outcome: ([a-z]+)"));
        // A victory counts only together with a clean exit status: a game that reports one and
        // then fails goes on to the next seed.
        if (run.status == 0 && decided && m[2] == "victory") return;
        tried += "seed " + std::to_string(seed) + ": " + (decided ? m[2].str() : "no outcome in time") + "\n";
    }
    ADD_FAILURE() << d.name << " was not cleared:\n" << tried;
}

// The folders are read when the tests are registered, before any of them runs. The file stem
// becomes part of the test name, so it must be unique across all galleries and hold nothing but
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Designs, AutomatedPlayer, ::testing::ValuesIn(GalleryDesigns()),
                         [](const ::testing::TestParamInfo<Design>& info) { return info.param.name; });
