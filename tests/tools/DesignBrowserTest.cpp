/*
 * Checks the design browser's functions directly on files in temporary folders, with no scene or
 * engine. The fixtures put a one-colour PNG into a design text and encipher it; listing checks
 * such files by their headers, reading a preview decodes the pixels, and exporting writes the
 * picture or the deciphered text under the entry's name. The choice logic is tested on plain
 * numbers, and the last tests cover how a preview is placed in a design text and how a front view
 * is drawn. Each test makes its own folders, so they can run in any order.
 */
#include "tools/DesignBrowser.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tools/DesignFixtures.h"
#include "tools/TempFolder.h"

namespace vantor {
namespace {

using namespace vantor::testing;
using DesignBrowser::ExportItem;

// Keeps the listing's order, so the comparisons below check the sorting as well as the names.
std::vector<std::string> Names(const DesignBrowser::Listing& l) {
    std::vector<std::string> names;
    for (const auto& e : l.entries) names.push_back(e.name);
    return names;
}

TEST(DesignBrowserListing, EmptyFolderAndMissingFolderListNothing) {
    TempFolder dir;
    // At this level a missing folder is no error and looks the same as an empty one, although the
    // program's list command does report it.
    for (const std::string& folder : {dir.str(), dir.File("missing")}) {
        const auto listing = DesignBrowser::List(folder, "Rupo7K");
        EXPECT_TRUE(listing.entries.empty());
        EXPECT_EQ(listing.error, "");
    }
}

TEST(DesignBrowserListing, ListsDesignFilesByNameWithoutTheirLastExtension) {
    TempFolder dir;
    dir.Write("b.vxd", DesignFileText(kDesignText, 1));
    dir.Write("a.b.vxd", DesignFileText(kDesignText, 2));
    // This and the next three are to be passed over: another extension, .vxd that is not last,
    // capitals, and a folder. None is a readable design, so the empty error below shows they are
    // left out before anything tries to decipher them.
    dir.Write("notes.txt", "not a design");
    dir.Write("old.vxd.bak", "x");
    dir.Write("upper.VXD", "x");
    std::filesystem::create_directory(dir.File("folder.vxd"));

    const auto listing = DesignBrowser::List(dir.str(), "Rupo7K");
    EXPECT_EQ(listing.error, "");
    // a.b was written second but comes first, and only the last extension is cut off.
    EXPECT_EQ(Names(listing), (std::vector<std::string>{"a.b", "b"}));
    EXPECT_EQ(listing.entries[0].ruta, dir.File("a.b.vxd"));
    // The listing carries only the size of the preview; the pixels need a separate ReadPreview.
    EXPECT_EQ(listing.entries[0].previewSize.width, 7);
    EXPECT_EQ(listing.entries[0].previewSize.height, 5);
    std::string error;
    const auto preview = DesignBrowser::ReadPreview(listing.entries[0].ruta, "Rupo7K", error);
    ASSERT_TRUE(preview) << error;
    ASSERT_EQ(preview->width, 7);
    ASSERT_EQ(preview->height, 5);
    // Red 2 marks the preview of a.b.vxd, as b.vxd was made with red 1; green is 20 in both.
    EXPECT_EQ(preview->rgba[0], 2);
    EXPECT_EQ(preview->rgba[1], 20);
}

TEST(DesignBrowserListing, PreviewsAreCheckedByTheirHeadersAndDecodedToTheSizeShown) {
    TempFolder dir;
    // A few hundred bytes that claim more pixels than the budget: refused before any decoding.
    dir.Write("huge.vxd", Funciones::Cifrado(DesignFile::WithPreview(kDesignText, PngClaiming(2049, 2048)), "Rupo7K"));
    std::string error;
    // The claim is 2049 * 2048 = 4,196,352 pixels. ReadEntry alone must refuse it, and the message
    // has to give the claimed size as well as the limit.
    EXPECT_FALSE(DesignBrowser::ReadEntry(dir.File("huge.vxd"), "Rupo7K", error));
    EXPECT_NE(error.find("2049 x 2048"), std::string::npos) << error;
    EXPECT_NE(error.find("megapixels"), std::string::npos) << error;

    // A large picture comes back scaled down into the slot, its proportions kept; colours average.
    Picture striped = SolidPicture(700, 1480, 0, 0, 0);
    // A pixel takes 4 bytes, so a step of 8 reaches every second one. As a row has an even 700
    // pixels, the red ones line up in columns.
    for (size_t i = 0; i < striped.rgba.size(); i += 8) striped.rgba[i] = 200;  // every other pixel red
    dir.Write("big.vxd", Funciones::Cifrado(DesignFile::WithPreview(kDesignText, PreviewImage::EncodePng(striped)), "Rupo7K"));
    // The width is twice the slot's (700 / 350) and the height four times (1480 / 370). The larger
    // factor decides, giving 700 / 4 = 175 by 370.
    const auto shown = DesignBrowser::ReadPreview(dir.File("big.vxd"), "Rupo7K", error, 350, 370);
    ASSERT_TRUE(shown) << error;
    EXPECT_EQ(shown->width, 175);
    EXPECT_EQ(shown->height, 370);
    // Each shown pixel covers 4 x 4 source pixels, half of them 200 and half 0, which average to
    // 100. Picking a single source pixel would give 200 or 0.
    EXPECT_EQ(shown->rgba[0], 100);
    EXPECT_EQ(shown->rgba[3], 255);
    // Without a slot size the picture keeps its full size.
    const auto full = DesignBrowser::ReadPreview(dir.File("big.vxd"), "Rupo7K", error);
    ASSERT_TRUE(full);
    EXPECT_EQ(full->width, 700);
}

TEST(DesignBrowserListing, BadFileStopsTheListingAndKeepsEarlierEntries) {
    // Three bars of the four needed: main, cube and two empty pieces.
    const std::string fourPieces = "main;1,1,1;0;0,0,0|cube;0,0,0;1,1,1,255;0,0,0||";
    const std::string hugeClaim = DesignFile::WithPreview(kDesignText, PngClaiming(5000, 5000));
    // The bars add up to four, so the GIF data lands in the fifth piece, where the preview
    // belongs.
    const std::string notImage = "main;1,1,1;0;0,0,0|||" + std::string("|") + Funciones::ToBase64("GIF89a....");
    const std::string notBase64Picture = "main;1,1,1;0;0,0,0||||@@@@";
    struct Case {
        const char* what;
        std::string fileText;
        const char* reason;
        bool stops = true;  // false: only decoding the picture finds the fault, and the listing goes on
    };
    // The faults come to light at different stages: Base64, deciphering, splitting into pieces,
    // the picture's header, its pixels. The truncated PNG keeps 40 bytes; signature and header
    // chunk take 8 + 25 = 33, so its size can still be read and only decoding fails.
    const Case cases[] = {
        {"not Base64", "{not a design file}\n", "not Base64"},
        {"wrong passphrase", DesignFileText(kDesignText, 1, "other"), "passphrase"},
        {"fewer than five pieces", Funciones::Cifrado(fourPieces, "Rupo7K"), "fewer than five"},
        {"huge picture", Funciones::Cifrado(hugeClaim, "Rupo7K"), "5000 x 5000"},
        {"not PNG or JPEG", Funciones::Cifrado(notImage, "Rupo7K"), "not a PNG or JPEG"},
        {"picture not Base64", Funciones::Cifrado(notBase64Picture, "Rupo7K"), "not Base64"},
        {"truncated PNG", Funciones::Cifrado(DesignFile::WithPreview(kDesignText, SolidPng(9, 9, 1, 2, 3).substr(0, 40)),
                                             "Rupo7K"),
         "preview image", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder dir;
        dir.Write("a.vxd", DesignFileText());
        dir.Write("b.vxd", c.fileText);
        dir.Write("c.vxd", DesignFileText());
        const auto listing = DesignBrowser::List(dir.str(), "Rupo7K");
        // Starts as the listing's error and is replaced by ReadPreview's in the case that does not
        // stop, so one check of the reason below serves both.
        std::string error = listing.error;
        if (c.stops) {
            EXPECT_EQ(Names(listing), std::vector<std::string>{"a"});
            // rfind with position 0 matches only at the start: the message must open with the bare
            // file name, without its folder.
            EXPECT_EQ(listing.error.rfind("b.vxd: ", 0), 0u) << listing.error;
        } else {
            EXPECT_EQ(Names(listing), (std::vector<std::string>{"a", "b", "c"}));
            EXPECT_FALSE(DesignBrowser::ReadPreview(dir.File("b.vxd"), "Rupo7K", error));
        }
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_EQ(dir.Read("b.vxd"), c.fileText);  // nothing is changed or removed
    }
}

TEST(DesignBrowserChoice, SingleReplacesAndMultipleToggles) {
    struct Case {
        bool multiple;
        std::vector<int> presses;
        std::vector<int> chosen;
    };
    const Case cases[] = {
        {false, {1}, {1}},
        {false, {1, 2}, {2}},
        {false, {1, 1}, {1}},  // pressing the chosen entry again keeps it
        {true, {1, 2}, {1, 2}},
        {true, {2, 1, 3}, {2, 1, 3}},  // in the order chosen
        {true, {1, 2, 1}, {2}},
        {true, {1, 1}, {}},
    };
    for (const auto& c : cases) {
        std::vector<int> chosen;
        // Select changes the vector in place; what it returns is looked at further down.
        for (int p : c.presses) DesignBrowser::Select(chosen, p, c.multiple);
        EXPECT_EQ(chosen, c.chosen) << (c.multiple ? "multiple" : "single") << " after " << c.presses.size();
    }

    // What changed tells which outlines to take off and put on.
    std::vector<int> single;
    DesignBrowser::Select(single, 1, false);
    auto change = DesignBrowser::Select(single, 1, false);
    // Pressing the chosen entry again reports it on both sides. A caller has to apply unchosen
    // before chosen, or the entry would end up without its outline.
    EXPECT_EQ(change.unchosen, std::vector<int>{1});
    EXPECT_EQ(change.chosen, std::vector<int>{1});
    std::vector<int> multiple;
    DesignBrowser::Select(multiple, 1, true);
    DesignBrowser::Select(multiple, 2, true);
    // With 1 and 2 chosen, pressing 1 only takes 1 off; 2 is not mentioned because nothing changes
    // for it.
    change = DesignBrowser::Select(multiple, 1, true);
    EXPECT_EQ(change.unchosen, std::vector<int>{1});
    EXPECT_TRUE(change.chosen.empty());
}

TEST(DesignBrowserExport, PicturesAndTextsFollowTheEntryNames) {
    TempFolder src, out;
    src.Write("a.b.vxd", DesignFileText(kDesignText, 50));
    const auto listing = DesignBrowser::List(src.str(), "Rupo7K");
    ASSERT_EQ(listing.entries.size(), 1u);
    const auto& e = listing.entries[0];
    const std::vector<ExportItem> items{{e.name, e.ruta, nullptr}};  // the picture is read from the file

    const auto pictures = DesignBrowser::ExportPictures(items, out.str(), "Rupo7K");
    // The extension is added to the whole name: a.b becomes a.b.png, not a.png.
    EXPECT_EQ(pictures.written, std::vector<std::string>{out.File("a.b.png")});
    const auto back = PreviewImage::Decode(out.Read("a.b.png"));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->rgba, SolidPicture(7, 5, 50, 20, 30).rgba);

    const auto texts = DesignBrowser::ExportTexts(items, out.str(), "Rupo7K");
    EXPECT_EQ(texts.written, std::vector<std::string>{out.File("a.b.txt")});
    // The text export is the deciphered text as it stands, preview piece included.
    EXPECT_EQ(out.Read("a.b.txt"), DesignFile::WithPreview(kDesignText, SolidPng(7, 5, 50, 20, 30)));
    EXPECT_TRUE(pictures.errors.empty());
    EXPECT_TRUE(texts.errors.empty());
}

TEST(DesignBrowserExport, NothingChosenWritesNothingAndSameNamesLetTheLaterWin) {
    TempFolder src, out;
    EXPECT_TRUE(DesignBrowser::ExportPictures({}, out.str(), "Rupo7K").written.empty());
    EXPECT_TRUE(DesignBrowser::ExportTexts({}, out.str(), "Rupo7K").written.empty());
    EXPECT_TRUE(std::filesystem::is_empty(out.str()));

    const std::string first = src.Write("one.vxd", DesignFileText(kDesignText, 1));
    // Its design text differs from the first file's, so the exported text tells which item was
    // written last.
    const std::string second = src.Write("two.vxd", DesignFileText("main;1,1,1;0;0,0,0|||", 2));
    const Picture p1 = SolidPicture(2, 2, 1, 1, 1), p2 = SolidPicture(3, 3, 2, 2, 2);
    // The pictures given are 2 x 2 and 3 x 3 while the files' own previews are 7 x 5. A width of 3
    // therefore shows both that the given picture is used and that the later item won.
    const std::vector<ExportItem> items{{"same", first, &p1}, {"same", second, &p2}};
    // Both writes count, even though the second replaces the first and one file is left.
    EXPECT_EQ(DesignBrowser::ExportPictures(items, out.str(), "Rupo7K").written.size(), 2u);
    EXPECT_EQ(PreviewImage::Decode(out.Read("same.png"))->width, 3);
    DesignBrowser::ExportTexts(items, out.str(), "Rupo7K");
    EXPECT_EQ(out.Read("same.txt").rfind("main;1,1,1;0;0,0,0|||", 0), 0u);
}

TEST(DesignBrowserExport, FailuresAreReportedAndKeepWhatWasThere) {
    TempFolder src, out;
    const std::string file = src.Write("d.vxd", DesignFileText());
    const Picture p = SolidPicture(2, 2, 9, 9, 9);
    out.Write("keep.png", "old picture");

    // A write that fails (here: the target is a folder) stops the export; what was written
    // before stays, nothing after is tried.
    std::filesystem::create_directory(out.File("dir.png"));
    // The failing item stands in the middle: first must be written, dir fails, and keep must not
    // be reached, which leaves the old keep.png as it was.
    const std::vector<ExportItem> items{{"first", file, &p}, {"dir", file, &p}, {"keep", file, &p}};
    const auto report = DesignBrowser::ExportPictures(items, out.str(), "Rupo7K");
    EXPECT_TRUE(report.stopped);
    EXPECT_EQ(report.written, std::vector<std::string>{out.File("first.png")});
    ASSERT_EQ(report.errors.size(), 1u);
    EXPECT_NE(report.errors[0].find("cannot write"), std::string::npos);
    EXPECT_EQ(out.Read("keep.png"), "old picture");

    // An unwritable export folder (here: a path through a file) fails the same way.
    const auto nowhere = DesignBrowser::ExportTexts({{"t", file, &p}}, out.File("keep.png"), "Rupo7K");
    EXPECT_TRUE(nowhere.stopped);
    EXPECT_TRUE(nowhere.written.empty());

    // The failed write has not replaced the folder that was in its way.
    EXPECT_TRUE(std::filesystem::is_directory(out.File("dir.png")));

    // Names that would leave the export folder are refused.
    for (const std::string name : {"../escaped", "a/b", ""}) {
        const auto refused = DesignBrowser::ExportTexts({{name, file, &p}}, out.str(), "Rupo7K");
        EXPECT_TRUE(refused.written.empty()) << name;
        // A refused name is reported as an error, one for each item, not dropped silently.
        EXPECT_EQ(refused.errors.size(), 1u) << name;
    }
    // Where "../escaped" would have ended up: beside the export folder, not in it.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(out.str()).parent_path() / "escaped.txt"));

    // Entries without a picture, whose file has gone, or that no longer decipher are skipped.
    const Picture none;
    const std::string bad = src.Write("bad.vxd", "garbage");
    // An empty picture is not the same as a null pointer. Null has the preview read from the file,
    // as in the tests above; an empty one means there is none, even though d.vxd holds a preview.
    const auto skipped = DesignBrowser::ExportPictures({{"none", file, &none}, {"ok", file, &p}}, out.str(), "Rupo7K");
    // Unlike a failed write, an item that cannot be exported does not stop the rest.
    EXPECT_FALSE(skipped.stopped);
    EXPECT_EQ(skipped.written, std::vector<std::string>{out.File("ok.png")});
    const auto texts = DesignBrowser::ExportTexts({{"gone", src.File("gone.vxd"), &p}, {"bad", bad, &p}, {"d", file, &p}},
                                                 out.str(), "Rupo7K");
    EXPECT_EQ(texts.written, std::vector<std::string>{out.File("d.txt")});
    // The errors come in the order of the items. The ASSERT guards the two index accesses below.
    ASSERT_EQ(texts.errors.size(), 2u);
    EXPECT_NE(texts.errors[0].find("gone"), std::string::npos);
    EXPECT_NE(texts.errors[1].find("Base64"), std::string::npos);
    EXPECT_FALSE(out.Exists("gone.txt"));
    EXPECT_FALSE(out.Exists("bad.txt"));
}

TEST(DesignFileMaking, PreviewGoesInTheFifthPiece) {
    const std::string png = SolidPng(2, 2, 1, 2, 3), png2 = SolidPng(3, 3, 1, 2, 3);
    const std::string b64 = Funciones::ToBase64(png), b64b = Funciones::ToBase64(png2);
    struct Case {
        std::string design, expected;
    };
    // A design with fewer than four pieces is filled up with empty ones, so one piece is followed
    // by four bars and then the picture. A fifth piece that is no picture moves back by one place
    // instead of being overwritten.
    const Case cases[] = {
        {"main;1,1,1;0;0,0,0", "main;1,1,1;0;0,0,0||||" + b64},
        {"a|b|c|d", "a|b|c|d|" + b64},
        {"a|b|c|d|e|f", "a|b|c|d|" + b64 + "|e|f"},
        {"a|b|c|d|" + b64b + "|e", "a|b|c|d|" + b64 + "|e"},  // a picture already there is replaced
    };
    for (const auto& c : cases) {
        const std::string made = DesignFile::WithPreview(c.design, png);
        EXPECT_EQ(made, c.expected) << c.design;
        EXPECT_TRUE(DesignFile::HasPreview(made));
        EXPECT_TRUE(DesignFile::PreviewOf(made)) << c.design;
    }
    // This text has six pieces and its fifth is a cube, so having a fifth piece is not enough to
    // count as a preview.
    EXPECT_FALSE(DesignFile::HasPreview(kDesignText));
}

TEST(DesignFileMaking, FrontViewShowsTheCubesInTheirColours) {
    // Red at the left, blue at the right, a small yellow cube in the upper right quarter.
    const Picture view = DesignFile::DrawFrontView(kDesignText, 96);
    ASSERT_EQ(view.width, 96);
    const auto at = [&](int x, int yFromTop) {
        // Rows are stored from the bottom up, so the height is counted back: in a picture 96 high,
        // 22 from the top is row 95 - 22 = 73.
        const uint8_t* p = &view.rgba[(static_cast<size_t>(view.height - 1 - yFromTop) * view.width + x) * 4];
        return Color32(p[0], p[1], p[2], p[3]);
    };
    EXPECT_EQ(at(30, 70), Color32(255, 0, 0, 255));
    EXPECT_EQ(at(66, 70), Color32(0, 0, 255, 255));
    EXPECT_EQ(at(63, 22), Color32(255, 255, 0, 255));
    EXPECT_EQ(at(30, 30), Color32(200, 200, 200, 255));

    // A text that cannot be drawn gives the plain grey background in the requested size, not an
    // empty picture. The last two are a cube with no main grid before it and a grid of size zero.
    for (const char* unreadable : {"", "no design", "cube;0,0,0;1,1,1,255;0,0,0", "main;0,0,0;0;0,0,0|cube;0,0,0;1,1,1,255;0,0,0"}) {
        const Picture plain = DesignFile::DrawFrontView(unreadable, 16);
        EXPECT_EQ(plain.rgba, SolidPicture(16, 16, 200, 200, 200).rgba) << unreadable;
    }
}

}  // namespace
}  // namespace vantor
