// Every label of the game's screens, in each of the three languages and at window sizes of every
// shape: each shows a text of the table, each text fits its box, and every text, button and framed
// panel lies whole in the window. A table with a missing translation and a text too long for its
// label is refused by the same check. And by pixels: the main, settings, game and result screens
// drawn with every text cut at its label's box look the same as drawn freely, so no text runs out
// of its box.
#include <gtest/gtest.h>
#include <unistd.h>

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/render/Texture.h"
#include "support/GameBinary.h"
#include "support/RunCommand.h"

namespace vantor::test {
namespace {

namespace fs = std::filesystem;

// A data folder of its own for each run.
fs::path Folder(const std::string& name) {
    // mkdtemp: no other run, of another user or checkout, owns or shares it.
    std::string templ = (fs::temp_directory_path() / ("vantor_e2e_" + name + "_XXXXXX")).string();
    if (!::mkdtemp(templ.data())) ADD_FAILURE() << "cannot make " << templ;
    return templ;
}

// Window shapes: the two usual ones, their turned and larger forms, an ultra-wide monitor, narrow
// and very narrow windows. Each text, button and framed panel lies whole in the window.
const char* const kWindowSizes[] = {"540x960", "1280x720", "720x1280", "1920x1080", "2560x1080", "400x900", "300x1000"};

TEST(TextsOnScreens, EveryLabelHasItsTextInEachLanguageAndFitsAtEveryWindowShape) {
    if (Game().empty()) GTEST_SKIP() << "needs the game";
    const fs::path dir = Folder("texts");
    for (const char* size : kWindowSizes) {
        SCOPED_TRACE(size);
        const CommandRun run = RunCommand(Quote(Game()) + " --data-dir " + Quote(dir.string()) + " --check-texts --size " + size);
        EXPECT_EQ(run.status, 0) << run.out;
        EXPECT_NE(run.out.find(std::string("texts check at ") + size + ": "), std::string::npos) << run.out;
        EXPECT_NE(run.out.find(" labels, 0 problems"), std::string::npos) << run.out;
        // Every panel answers Enter and Space with a button of its own.
        EXPECT_EQ(run.out.find("No default button"), std::string::npos) << run.out;
    }
    fs::remove_all(dir);
}

TEST(TextsOnScreens, AMissingTranslationAndATextTooLongForItsLabelAreListed) {
    if (Game().empty()) GTEST_SKIP() << "needs the game";
    const fs::path dir = Folder("texts_bad");
    std::ifstream in(std::string(VANTOR_TEST_ASSETS) + "/BaseIdiomas.csv", std::ios::binary);
    std::stringstream table;
    table << in.rdbuf();
    std::string text = table.str();
    // No Spanish for the start button; a Portuguese close button that no box holds; a Spanish
    // caption of the sponsored clip (a text the code puts in its label) that no line holds.
    const std::string start = "TapToStart,start screen button,Tap to start,Toca para empezar,";
    const std::string close = "Close,close buttons,Close,Cerrar,Fechar";
    const std::string stick = "Las bombas se pegan donde caen";
    ASSERT_NE(text.find(start), std::string::npos);
    ASSERT_NE(text.find(close), std::string::npos);
    ASSERT_NE(text.find(stick), std::string::npos);
    text.replace(text.find(stick), stick.size(), "Las bombas se quedan pegadas en el sitio exacto donde caen y no se mueven");
    text.replace(text.find(start), start.size(), "TapToStart,start screen button,Tap to start,,");
    text.replace(text.find(close), close.size(),
                 "Close,close buttons,Close,Cerrar,Fechar esta janela de configurações e voltar para a tela de início do "
                 "jogo onde um toque no botão laranja começa outra vez o nível com o mesmo desenho de cubos");
    std::ofstream(dir / "table.csv", std::ios::binary) << text;

    const CommandRun run = RunCommand(Quote(Game()) + " --data-dir " + Quote(dir.string()) + " --check-texts --texts " +
                                      Quote((dir / "table.csv").string()));
    EXPECT_EQ(run.status, 1) << run.out;
    EXPECT_NE(run.out.find("label Main Canvas/TapToStart/Text (id TapToStart): no Spanish text"), std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("label Settings Canvas/SettingsPanel/SafeArea/Close/Text (id Close), Portuguese: \"Fechar esta"),
              std::string::npos)
        << run.out;
    EXPECT_EQ(run.out.find("(id Close), Spanish"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("label Video Panel/Caption (shows VideoCaptionStick), Spanish: \"Las bombas se quedan"),
              std::string::npos)
        << run.out;
    EXPECT_EQ(run.out.find("(shows VideoCaptionAim)"), std::string::npos) << run.out;
    fs::remove_all(dir);
}

// Pixels that differ between two pictures of the same size (-1 when the sizes differ).
long Differences(const Texture& a, const Texture& b) {
    if (a.width() != b.width() || a.height() != b.height()) return -1;
    long n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const Color32 p = a.GetPixel32(x, y), q = b.GetPixel32(x, y);
            if (std::abs(p.r - q.r) > 8 || std::abs(p.g - q.g) > 8 || std::abs(p.b - q.b) > 8) ++n;
        }
    return n;
}

// A picture of one screen after a few frames, in a fresh data folder under `dir`.
std::shared_ptr<Texture> Picture(const fs::path& dir, const std::string& file, const std::string& args) {
    fs::remove_all(dir / "data");
    fs::create_directories(dir / "data");
    const CommandRun run = RunCommand("xvfb-run -a " + Quote(Game()) + " --data-dir " + Quote((dir / "data").string()) +
                                      " --step 0.02 --frames 12 --seed 1 " + args + " --screenshot " +
                                      Quote((dir / file).string()));
    EXPECT_EQ(run.status, 0) << run.out;
    return Texture::Load((dir / file).string());
}

class TextsInPictures : public ::testing::TestWithParam<const char*> {};

TEST_P(TextsInPictures, NoTextRunsOutOfItsBoxOnAnyScreenAtEitherSize) {
    if (Game().empty() || RunCommand("command -v xvfb-run").out.empty()) GTEST_SKIP() << "needs the game and xvfb-run";
    const std::string language = GetParam();
    const fs::path dir = Folder("texts_pictures_" + language);
    for (const char* size : {"540x960", "1280x720"})
        for (const char* screen : {"main", "settings", "game", "victory", "defeat"}) {
            SCOPED_TRACE(std::string(size) + " " + screen);
            const std::string name = std::string(screen) + "-" + size;
            const std::string args = std::string("--size ") + size + " --language " + language + " --screen " + screen;
            const auto free = Picture(dir, name + ".png", args);
            const auto cut = Picture(dir, name + "-cut.png", args + " --clip-texts");
            ASSERT_TRUE(free && cut);
            EXPECT_EQ(Differences(*free, *cut), 0) << "compare " << (dir / name).string() << ".png and -cut.png";
        }
    if (!HasFailure()) fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(EachLanguage, TextsInPictures, ::testing::Values("en", "es", "pt"));

TEST(TextsOnScreens, ATextThatRunsOutOfItsBoxChangesThePicture) {
    if (Game().empty() || RunCommand("command -v xvfb-run").out.empty()) GTEST_SKIP() << "needs the game and xvfb-run";
    const fs::path dir = Folder("texts_pictures_long");
    std::ifstream in(std::string(VANTOR_TEST_ASSETS) + "/BaseIdiomas.csv", std::ios::binary);
    std::stringstream table;
    table << in.rdbuf();
    std::string text = table.str();
    const std::string close = "Close,close buttons,Close,Cerrar,Fechar";
    ASSERT_NE(text.find(close), std::string::npos);
    text.replace(text.find(close), close.size(),
                 close + " esta janela de configurações e voltar para a tela de início do jogo onde um toque no "
                         "botão laranja começa outra vez o nível com o mesmo desenho de cubos");
    std::ofstream(dir / "table.csv", std::ios::binary) << text;
    const std::string args = "--size 540x960 --language pt --screen settings --texts " + Quote((dir / "table.csv").string());
    const auto free = Picture(dir, "free.png", args);
    const auto cut = Picture(dir, "cut.png", args + " --clip-texts");
    ASSERT_TRUE(free && cut);
    EXPECT_GT(Differences(*free, *cut), 20);
    fs::remove_all(dir);
}

// On an English system: Spanish picked in the settings' picker shows the restart notice and is
// the language of the next start, where the picker marks it.
TEST(TextsOnScreens, ALanguagePickedInTheSettingsSurvivesARestart) {
    if (Game().empty() || RunCommand("command -v xvfb-run").out.empty()) GTEST_SKIP() << "needs the game and xvfb-run";
    const fs::path dir = Folder("texts_picker");
    const std::string game = "env LC_ALL=en_US.UTF-8 LANG=en_US.UTF-8 xvfb-run -a " + Quote(Game()) + " --data-dir " +
                             Quote(dir.string()) + " --size 540x960 --step 0.02 --screen settings";
    // Canvas units to pixels: half, from the centre (270, 480). Spanish: (0, -115); the notice (0, -215).
    auto yellow = [](Color32 c) { return c.r > 200 && c.g > 150 && c.b < 120; };
    auto orange = [](Color32 c) { return c.r > 200 && c.g > 100 && c.g < 170 && c.b < 60; };
    auto count = [](const Texture& t, int x0, int y0, int x1, int y1, auto test) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += test(t.GetPixel32(x, y)) ? 1 : 0;
        return n;
    };
    const CommandRun pick = RunCommand(game + " --frames 12 --autotap 270,422@6 --screenshot " + Quote((dir / "pick.png").string()));
    ASSERT_EQ(pick.status, 0) << pick.out;
    auto picked = Texture::Load((dir / "pick.png").string());
    ASSERT_TRUE(picked);
    EXPECT_GT(count(*picked, 200, 360, 340, 385, yellow), 100) << "the restart notice";
    EXPECT_GT(count(*picked, 200, 410, 340, 435, orange), 1500) << "Spanish marked";

    const CommandRun again = RunCommand(game + " --frames 6 --screenshot " + Quote((dir / "again.png").string()));
    ASSERT_EQ(again.status, 0) << again.out;
    EXPECT_NE(again.out.find("Idioma detectado: Spanish"), std::string::npos) << again.out;
    auto restarted = Texture::Load((dir / "again.png").string());
    ASSERT_TRUE(restarted);
    EXPECT_GT(count(*restarted, 200, 410, 340, 435, orange), 1500) << "Spanish still marked";
    EXPECT_LT(count(*restarted, 40, 410, 170, 435, orange), 100) << "English not marked";
    EXPECT_LT(count(*restarted, 200, 360, 340, 385, yellow), 20) << "no notice after the restart";
    if (!HasFailure()) fs::remove_all(dir);
}

}  // namespace
}  // namespace vantor::test
