// The installed game: `cmake --install` to a fresh prefix puts the programs in bin, the assets in
// share/vantor, the desktop entry and the icon in every size; the entry's command then starts the
// game from any folder, with nothing pointing it at the source tree, headless and in a window.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "engine/render/Texture.h"
#include "support/RunCommand.h"
#include "support/ScratchDir.h"
#include "support/XvfbRun.h"

namespace vantor::test {
namespace {

namespace fs = std::filesystem;

std::map<std::string, std::string> DesktopEntry(const fs::path& file) {
    std::map<std::string, std::string> keys;
    std::ifstream in(file);
    std::string line, group;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        if (line[0] == '[') {
            group = line;
            continue;
        }
        const size_t eq = line.find('=');
        if (group == "[Desktop Entry]" && eq != std::string::npos) keys[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return keys;
}

TEST(InstallTest, TheInstalledGameStartsFromItsDesktopEntryInAnyFolder) {
    const char* bin = std::getenv("VANTOR_BIN_DIR");
    if (!bin || RunCommand("command -v cmake").out.empty()) GTEST_SKIP() << "needs the build folder and cmake";
    const ScratchDir scratch("vantor-e2e-install");
    const fs::path& dir = scratch.path();
    const fs::path prefix = dir / "prefix";
    const CommandRun install = RunCommand("cmake --install " + Quote(bin) + " --prefix " + Quote(prefix.string()));
    ASSERT_EQ(install.status, 0) << install.out;

    for (const char* program : {"vantor", "vantor-texts", "vantor-designs"})
        EXPECT_EQ(access((prefix / "bin" / program).c_str(), X_OK), 0) << program;
    EXPECT_TRUE(fs::exists(prefix / "share/vantor/assets/BaseIdiomas.csv"));
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
        const std::string n = std::to_string(size);
        auto icon = Texture::Load((prefix / "share/icons/hicolor" / (n + "x" + n) / "apps/vantor.png").string());
        ASSERT_TRUE(icon) << n;
        EXPECT_EQ(icon->width(), size);
        EXPECT_EQ(icon->height(), size);
        EXPECT_EQ(icon->GetPixel32(0, 0).a, 0) << "rounded corners are clear";
        EXPECT_EQ(icon->GetPixel32(size / 2, size / 2).a, 255);
    }

    const auto entry = DesktopEntry(prefix / "share/applications/vantor.desktop");
    EXPECT_EQ(entry.count("Name"), 1u);
    EXPECT_EQ(entry.count("Type") ? entry.at("Type") : "", "Application");
    EXPECT_EQ(entry.count("Icon") ? entry.at("Icon") : "", "vantor");
    EXPECT_NE(entry.count("Categories") ? entry.at("Categories").find("Game;") : std::string::npos, std::string::npos);
    ASSERT_EQ(entry.count("Exec"), 1u);
    if (!RunCommand("command -v desktop-file-validate").out.empty()) {
        const CommandRun valid =
            RunCommand("desktop-file-validate " + Quote((prefix / "share/applications/vantor.desktop").string()));
        EXPECT_EQ(valid.status, 0) << valid.out;
    }

    // From the root folder, with the installed bin first on the path and no assets folder given.
    const std::string env = "cd / && env -u VANTOR_ASSETS -u VANTOR_BIN_DIR PATH=" + Quote((prefix / "bin").string()) +
                            ":\"$PATH\" VANTOR_DATA_DIR=" + Quote((dir / "data").string()) + " ";
    const CommandRun game = RunCommand(env + entry.at("Exec") + " --headless --frames 3");
    EXPECT_EQ(game.status, 0) << game.out;
    EXPECT_NE(game.out.find("Level ready"), std::string::npos) << game.out;
    // And in a window, as the desktop starts it: a few frames of the start screen drawn.
    if (!RunCommand("command -v xvfb-run").out.empty()) {
        const fs::path shot = dir / "installed.png";
        const CommandRun windowed =
            RunCommand(env + XvfbRun() + entry.at("Exec") + " --frames 20 --screenshot " + Quote(shot.string()));
        EXPECT_EQ(windowed.status, 0) << windowed.out;
        const auto picture = Texture::Load(shot.string());
        ASSERT_TRUE(picture) << windowed.out;
        EXPECT_EQ(picture->width(), 540);
        EXPECT_EQ(picture->height(), 960);
        EXPECT_NE(picture->GetPixel32(270, 100), picture->GetPixel32(270, 900)) << "a drawn screen, not one colour";
    }
    const CommandRun texts = RunCommand(env + "vantor-texts get PlayAgain --lang es");
    EXPECT_EQ(texts.status, 0) << texts.out;
    EXPECT_NE(texts.out.find("Jugar"), std::string::npos) << "read from the installed table: " << texts.out;
}

}  // namespace
}  // namespace vantor
