// Every label of the game's screens, in each of the three languages and at a portrait and a
// landscape window size: each shows a text of the table and each text fits its box. A table with
// a missing translation and a text too long for its label is refused by the same check.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/RunCommand.h"

namespace vantor::test {
namespace {

namespace fs = std::filesystem;

std::string Game() {
    const char* bin = std::getenv("VANTOR_BIN_DIR");
    return bin ? std::string(bin) + "/vantor" : std::string();
}

// A data folder of its own for each run.
fs::path Folder(const std::string& name) {
    const fs::path dir = fs::temp_directory_path() / ("vantor_e2e_" + name + "_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

TEST(TextsOnScreens, EveryLabelHasItsTextInEachLanguageAndFitsAtBothSizes) {
    if (Game().empty()) GTEST_SKIP() << "needs the game";
    const fs::path dir = Folder("texts");
    for (const char* size : {"540x960", "1280x720"}) {
        SCOPED_TRACE(size);
        const CommandRun run = RunCommand(Game() + " --data-dir " + dir.string() + " --check-texts --size " + size);
        EXPECT_EQ(run.status, 0) << run.out;
        EXPECT_NE(run.out.find(std::string("texts check at ") + size + ": "), std::string::npos) << run.out;
        EXPECT_NE(run.out.find(" labels, 0 problems"), std::string::npos) << run.out;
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
    // No Spanish for the start button; a Portuguese close button that no box holds.
    const std::string start = "TapToStart,start screen button,Tap to start,Toca para empezar,";
    const std::string close = "Close,close buttons,Close,Cerrar,Fechar";
    ASSERT_NE(text.find(start), std::string::npos);
    ASSERT_NE(text.find(close), std::string::npos);
    text.replace(text.find(start), start.size(), "TapToStart,start screen button,Tap to start,,");
    text.replace(text.find(close), close.size(),
                 "Close,close buttons,Close,Cerrar,Fechar esta janela de configurações e voltar para a tela de início do "
                 "jogo onde um toque no botão laranja começa outra vez o nível com o mesmo desenho de cubos");
    std::ofstream(dir / "table.csv", std::ios::binary) << text;

    const CommandRun run = RunCommand(Game() + " --data-dir " + dir.string() + " --check-texts --texts " +
                                      (dir / "table.csv").string());
    EXPECT_EQ(run.status, 1) << run.out;
    EXPECT_NE(run.out.find("label Main Canvas/TapToStart/Text (id TapToStart): no Spanish text"), std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("label Settings Canvas/SettingsPanel/Close/Text (id Close), Portuguese: \"Fechar esta"),
              std::string::npos)
        << run.out;
    EXPECT_EQ(run.out.find("(id Close), Spanish"), std::string::npos) << run.out;
    fs::remove_all(dir);
}

}  // namespace
}  // namespace vantor::test
