// Voxel editor models (.vox) read and turned into design texts, and vantor-designs import-vox
// run as a program. Every .vox file here is written by the test itself.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "design/DesignText.h"
#include "design/VoxModel.h"
#include "support/RunCommand.h"
#include "tools/TempFolder.h"

namespace vantor {
namespace {

using Vox = std::array<uint8_t, 4>;  // x, y, z, colour index

// Lowest byte first whatever the host's byte order: 200 becomes C8 00 00 00. The braced list keeps
// zero bytes, so the result is always four characters long.
std::string U32(uint32_t v) {
    return {static_cast<char>(v & 0xff), static_cast<char>(v >> 8 & 0xff), static_cast<char>(v >> 16 & 0xff),
            static_cast<char>(v >> 24 & 0xff)};
}
// Both sizes leave out the 12-byte header itself. A SIZE chunk, for instance, states 12 bytes of
// content and 0 of children and takes 24 bytes in all.
std::string Chunk(const std::string& id, const std::string& content, const std::string& children = "") {
    return id + U32(static_cast<uint32_t>(content.size())) + U32(static_cast<uint32_t>(children.size())) + content + children;
}
// MAIN has no content of its own; everything else in the file sits inside it as children, so its
// children size must cover all of them.
std::string VoxFile(const std::string& children) { return "VOX " + U32(200) + Chunk("MAIN", "", children); }
std::string Size(uint32_t x, uint32_t y, uint32_t z) { return Chunk("SIZE", U32(x) + U32(y) + U32(z)); }
// The count always agrees with the voxels given. The test that needs a wrong count puts its chunk
// together by hand.
std::string Xyzi(const std::vector<Vox>& voxels) {
    std::string c = U32(static_cast<uint32_t>(voxels.size()));
    for (const Vox& v : voxels) c += std::string(reinterpret_cast<const char*>(v.data()), 4);
    return Chunk("XYZI", c);
}
// A palette whose entry i (colour index i + 1) is (i, 2i, 3i) mod 256.
std::string Rgba() {
    std::string c;
    for (int i = 0; i < 256; ++i) c += {static_cast<char>(i), static_cast<char>(2 * i), static_cast<char>(3 * i), '\xff'};
    return Chunk("RGBA", c);
}
// What current editors add around the models: scene graph, layers, materials, a camera, notes.
std::string EditorChunks() {
    // A dictionary with no entries is just its count of 0.
    const std::string dict = U32(0);
    return Chunk("nTRN", U32(0) + dict + U32(1) + U32(0xffffffff) + U32(0) + U32(1) + dict) +
           Chunk("nGRP", U32(1) + dict + U32(0)) + Chunk("nSHP", U32(2) + dict + U32(1) + U32(0) + dict) +
           Chunk("LAYR", U32(0) + dict + U32(0xffffffff)) + Chunk("MATL", U32(1) + dict) +
           Chunk("rCAM", U32(0) + dict) + Chunk("NOTE", U32(0)) + Chunk("IMAP", std::string(256, '\0'));
}

// The leaf cubes of a design text as (cell, colour), and its main grid.
struct Built {
    // Stays 0 on each axis if the text has no main record.
    Vec3i grid{0};
    std::vector<std::pair<Vec3i, Color32>> cubes;
};
// Reads the text back through the design parser, so the tests compare cells and colours rather
// than spelling. An unreadable record marks the test as failed but the loop goes on. Cube
// divisions are not kept and child_end is passed over, so this suits flat designs, where each cell
// is counted in the main grid.
Built Cubes(const std::string& text) {
    Built b;
    for (std::string_view rec : DesignText::Split(text, '|')) {
        const auto r = DesignText::Parse(rec);
        if (!r) ADD_FAILURE() << "unreadable record " << rec;
        else if (r->kind == DesignText::Kind::Main) b.grid = r->size;
        else if (r->kind == DesignText::Kind::Cube) b.cubes.push_back({r->cell, r->color});
    }
    return b;
}

// Extra chunks stand both before and after the models, so the reader has to step over them
// wherever they come. Voxel {2, 1, 3, 10} shows the whole conversion: y and z swap to give cell
// (2, 3, 1), and colour index 10 takes palette entry 9, which is (9, 18, 27).
TEST(VoxModel, AnEditorsFileGivesItsChosenModelUprightInItsOwnPalette) {
    // Model 0 is empty, as editors save a deleted model; model 1 is 3 wide, 2 deep, 4 high.
    const std::string bytes =
        VoxFile(EditorChunks() + Size(2, 2, 2) + Xyzi({}) + Size(3, 2, 4) +
                Xyzi({{0, 0, 0, 1}, {2, 1, 3, 10}, {1, 0, 2, 5}, {1, 0, 2, 7}}) + Rgba() + EditorChunks());
    std::string error;
    const auto file = vox::Read(bytes, &error);
    ASSERT_TRUE(file) << error;
    // The empty model still counts, so the numbers of the models after it do not shift.
    EXPECT_EQ(file->models.size(), 2u);
    EXPECT_TRUE(file->ownPalette);

    // Emptiness is refused on conversion, not on reading, so one empty model does not spoil the
    // rest of the file.
    EXPECT_FALSE(vox::ToDesign(*file, 0, &error));
    EXPECT_NE(error.find("model 0 is empty"), std::string::npos) << error;

    const auto design = vox::ToDesign(*file, 1, &error);
    ASSERT_TRUE(design) << error;
    const Built b = Cubes(design->text);
    // Turned upright: the editor's height (z) is the design's y, its depth (y) the design's z.
    EXPECT_EQ(b.grid, Vec3i(3, 4, 2));
    // Four voxels go in, but two share a cell, so three cubes come out.
    EXPECT_EQ(design->cubes, 3u);
    const std::vector<std::pair<Vec3i, Color32>> expected = {
        {{0, 0, 0}, {0, 0, 0, 255}},        // colour index 1 is RGBA entry 0
        {{1, 2, 0}, {6, 12, 18, 255}},      // two voxels in one cell: the last one's colour
        {{2, 3, 1}, {9, 18, 27, 255}},
    };
    // The order is compared too, and it is not the order of the voxels: {2, 1, 3} was given second
    // and comes out last.
    EXPECT_EQ(b.cubes, expected);
}

TEST(VoxModel, WithoutAPaletteTheFormatsDefaultOneApplies) {
    // The indices sit at the edges of the palette's sections. By index 6 blue has fallen from 255
    // to 0 with red and green still full; 215 is the last of the colour cube (6 x 6 x 6 without
    // black); 216 starts the red ramp; 246 and 255 are the ends of the grey one.
    const auto file = vox::Read(VoxFile(Size(1, 1, 6) + Xyzi({{0, 0, 0, 1}, {0, 0, 1, 6}, {0, 0, 2, 215},
                                                               {0, 0, 3, 216}, {0, 0, 4, 246}, {0, 0, 5, 255}})));
    ASSERT_TRUE(file);
    EXPECT_FALSE(file->ownPalette);
    const auto design = vox::ToDesign(*file, 0);
    ASSERT_TRUE(design);
    std::vector<Color32> colours;
    for (const auto& [cell, c] : Cubes(design->text).cubes) colours.push_back(c);
    // White first, the colour cube down to dark blue, then the red, green, blue and grey ramps.
    const std::vector<Color32> expected = {{255, 255, 255}, {255, 255, 0}, {0, 0, 0x33},
                                           {0xee, 0, 0},    {0xee, 0xee, 0xee}, {0x11, 0x11, 0x11}};
    EXPECT_EQ(colours, expected);
}

TEST(VoxModel, RefusesWhatItCannotReadWithTheReason) {
    // The smallest valid model. Several rows below damage or extend it in one place, so that the
    // reason can only come from that place.
    const std::string model = Size(2, 2, 2) + Xyzi({{0, 0, 0, 1}});
    const std::string whole = VoxFile(model);
    const struct {
        const char* what;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"another format", "\x89PNG\r\n\x1a\n....", "not a .vox file"},
        {"a header only", "VOX " + U32(150), "ends inside a chunk header"},
        {"cut short", whole.substr(0, whole.size() - 3), "runs past the end"},
        {"no MAIN", "VOX " + U32(150) + model, "not MAIN"},
        {"voxels before a size", VoxFile(Xyzi({{0, 0, 0, 1}})), "no SIZE"},
        {"more voxels counted than held", VoxFile(Size(2, 2, 2) + Chunk("XYZI", U32(3) + "abcd")), "fewer voxels"},
        {"a size of 0", VoxFile(Size(0, 2, 2) + Xyzi({})), "from 1 to 256"},
        {"a size past 256", VoxFile(Size(2, 257, 2) + Xyzi({})), "from 1 to 256"},
        {"a short palette", VoxFile(model + Chunk("RGBA", std::string(100, 'x'))), "fewer than 256 colours"},
        {"no model at all", VoxFile(EditorChunks()), "no model"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(vox::Read(c.bytes, &error)) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
}

TEST(VoxModel, RefusesAModelNoDesignCanBe) {
    std::vector<Vox> full;  // 16 x 16 x 16 = 4096 voxels: the most a design holds
    // Counts through the cells with x fastest: i = 273 gives (1, 1, 1) and i = 4095 gives (15, 15,
    // 15), so no cell repeats and every voxel becomes a cube.
    for (int i = 0; i < 4096; ++i) full.push_back({uint8_t(i % 16), uint8_t(i / 16 % 16), uint8_t(i / 256), 3});
    std::vector<Vox> over = full;
    // x = 16 is a free cell inside the width of 17, so the number of cubes is the only thing wrong
    // with this model.
    over.push_back({16, 0, 0, 3});
    const auto largest = vox::Read(VoxFile(Size(17, 16, 16) + Xyzi(full)));
    ASSERT_TRUE(largest);
    EXPECT_TRUE(vox::ToDesign(*largest, 0));

    // These files are well formed as chunks and must pass Read; only ToDesign turns them down.
    // Cells count from 0, so y = 2 is already outside a size of 2, and model 1 is already past a
    // single model.
    const struct {
        const char* what;
        std::string bytes;
        size_t model;
        const char* reason;
    } cases[] = {
        {"one voxel too many", VoxFile(Size(17, 16, 16) + Xyzi(over)), 0, "at most 4096 cubes"},
        {"a voxel outside its size", VoxFile(Size(2, 2, 2) + Xyzi({{0, 2, 0, 1}})), 0, "outside its size 2x2x2"},
        {"colour index 0", VoxFile(Size(2, 2, 2) + Xyzi({{0, 0, 0, 0}})), 0, "colour index 0"},
        {"a model the file lacks", VoxFile(Size(2, 2, 2) + Xyzi({{0, 0, 0, 1}})), 1, "no model 1: the file holds 1 model"},
    };
    for (const auto& c : cases) {
        const auto file = vox::Read(c.bytes);
        ASSERT_TRUE(file) << c.what;
        std::string error;
        EXPECT_FALSE(vox::ToDesign(*file, c.model, &error)) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
}

TEST(VoxModel, ImportVoxWritesADesignTheToolsBuild) {
    const std::string program = std::string(VANTOR_TEST_BIN_DIR) + "/vantor-designs";
    if (!std::filesystem::exists(program)) GTEST_SKIP() << "no " << program;
    testing::TempFolder dir;
    std::vector<Vox> tower;
    // 3 cells across by 8 high makes the 24 cubes looked for below.
    for (uint8_t z = 0; z < 8; ++z)
        for (uint8_t x = 0; x < 3; ++x) tower.push_back({x, 1, z, static_cast<uint8_t>(10 + z)});
    // Model 0 holds a single voxel, so a count of 24 also proves that --model 1 was followed. The
    // broken file stops after the chunk's name, before its two sizes.
    dir.Write("two.vox", VoxFile(EditorChunks() + Size(4, 4, 4) + Xyzi({{1, 1, 1, 1}}) + Size(3, 3, 8) + Xyzi(tower)));
    dir.Write("broken.vox", "VOX " + U32(150) + "MAIN");
    auto run = [&](const std::string& args) {
        return test::RunCommand("'" + program + "' " + args);
    };

    auto r = run("import-vox '" + dir.File("two.vox") + "' --model 1 -o '" + dir.File("tower.txt") + "'");
    // Stops the test here on failure, because the inspect run below needs the file this import
    // writes.
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("24 cubes"), std::string::npos) << r.out;
    r = run("inspect '" + dir.File("tower.txt") + "'");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("\"cubes\": 24"), std::string::npos) << r.out.substr(0, 300);

    const struct {
        std::string args;
        const char* says;
    } refusals[] = {
        {"import-vox '" + dir.File("broken.vox") + "' -o '" + dir.File("x.txt") + "'", "broken.vox: the file ends"},
        {"import-vox '" + dir.File("two.vox") + "' --model 2", "no model 2: the file holds 2 models (0 to 1)"},
        {"import-vox '" + dir.File("two.vox") + "' --model one", "--model needs a model number"},
        {"import-vox '" + dir.File("absent.vox") + "'", "cannot read"},
    };
    for (const auto& c : refusals) {
        r = run(c.args);
        EXPECT_EQ(r.status, 1) << c.args;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << c.args << "\n" << r.out;
    }
    // The refused import of broken.vox named this file as its output and must not have created it.
    EXPECT_FALSE(dir.Exists("x.txt"));
}

}  // namespace
}  // namespace vantor
