#include "tools/DesignOption.h"

#include <gtest/gtest.h>

#include "core/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Resources.h"
#include "TempFolder.h"

using namespace vantor;

namespace {

// A design named on the command line: packaged names pass through, a design text on disk opens
// under its file name, and a missing or broken file is refused with one line that says why.
TEST(DesignOption, NamesAndPathsOfDesignTexts) {
    vantor::testing::TempFolder assets, files;
    const std::string packaged = "main;1,1,1;0;0,0,0|cube;0,0,0;200,10,10,255;0,0,0";
    const std::string authored = "main;2,1,1;0;0,0,0|cube;0,0,0;10,20,30,255;0,0,0|cube;0,0,0;40,50,60,255;1,0,0";
    std::filesystem::create_directories(assets.File("Disenos"));
    assets.Write("Disenos/heart.txt", packaged);
    const std::string previous = Paths::AssetsFolder();
    Paths::SetAssetsFolder(assets.str());

    struct Case {
        std::string design;
        std::optional<std::string> opens;
        std::string says;
    } cases[] = {
        {"", "", ""},
        {"heart", "heart", ""},
        {files.Write("tower.txt", "\xEF\xBB\xBF" + authored), "tower", ""},
        {files.File("absent.txt"), std::nullopt, "no design file at " + files.File("absent.txt")},
        {"absent", std::nullopt, "No design named absent"},
        {files.Write("broken.txt", "main;2,1,1;0;0,0,0|cube;0,0,0;1,2,3,255;5,0,0"), std::nullopt, "does not build"},
        {files.Write("empty.txt", ""), std::nullopt, "does not build"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_EQ(ResolveDesignOption(c.design), c.opens) << c.design;
        if (c.says.empty()) {
            EXPECT_TRUE(log.Lines().empty()) << c.design;
        } else {
            ASSERT_EQ(log.Lines().size(), 1u) << c.design;
            EXPECT_TRUE(log.Contains(c.says)) << log.Lines()[0];
        }
    }
    // The authored text is what the level reads from then on, without its byte-order mark.
    EXPECT_EQ(Resources::LoadText("Disenos/tower"), authored);
    EXPECT_EQ(Resources::LoadText("Disenos/heart"), packaged);
    Paths::SetAssetsFolder(previous);
}

}  // namespace
