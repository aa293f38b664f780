/*
 * Checks how names resolve to files in a temporary assets folder, and how whole files are read.
 */
#include "engine/platform/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TempDir.h"
#include "engine/platform/Paths.h"

namespace vantor::test {
namespace {

// `previous` is set before the constructor body changes the folder, so it holds the old one.
// Declare this after the TempDir, so that the setting is restored before the folder goes.
struct AssetsAt {
    const std::string previous = Paths::AssetsFolder();
    explicit AssetsAt(const std::string& folder) { Paths::SetAssetsFolder(folder); }
    ~AssetsAt() { Paths::SetAssetsFolder(previous); }
};

// The stream closes at the end of its statement, so the next lookup sees a complete file.
void Write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// Lookups by stem follow the folder as files come and go, even within one tick of its clock.
TEST(Resources, ALookupByStemSeesFilesAddedAndRemovedSinceTheLast) {
    TempDir dir;
    AssetsAt at(dir.path().string());
    Write(dir.path() / "Disenos" / "heart.txt", "h");
    EXPECT_EQ(Resources::LoadText("Disenos/heart"), "h");
    EXPECT_EQ(Resources::Locate("Disenos/star"), "");

    // Of two files with one stem, the first by name; an exact name finds its own.
    Write(dir.path() / "Disenos" / "star.txt", "s");
    Write(dir.path() / "Disenos" / "star.png", "p");
    // star.png sorts before star.txt although it was written later.
    EXPECT_EQ(Resources::LoadText("Disenos/star"), "p");
    EXPECT_EQ(Resources::LoadText("Disenos/star.txt"), "s");
    std::filesystem::remove(dir.path() / "Disenos" / "heart.txt");
    EXPECT_EQ(Resources::Locate("Disenos/heart"), "");
    EXPECT_FALSE(Resources::LoadBytes("Disenos/heart"));
    EXPECT_EQ(Resources::Locate("Nowhere/star"), "");
    EXPECT_EQ(Resources::Locate("../star"), "");
}

TEST(Resources, AWholeFileIsReadInOne) {
    TempDir dir;
    std::string big(300000, 'x');
    // A reader that treated the bytes as a C string would stop here.
    big[123456] = '\0';
    Write(dir.path() / "big.bin", big);
    Write(dir.path() / "empty.bin", "");
    const auto bytes = Resources::ReadFile(dir.File("big.bin"));
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), big);
    // An empty file gives a value without bytes; a missing one gives no value.
    EXPECT_TRUE(Resources::ReadFile(dir.File("empty.bin"))->empty());
    EXPECT_FALSE(Resources::ReadFile(dir.File("missing.bin")));
}

}  // namespace
}  // namespace vantor::test
