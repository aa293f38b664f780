// The design-file commands of vantor-designs, run as a program.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sys/wait.h>

#include "engine/platform/SqliteSettingsStore.h"
#include "tools/DesignFixtures.h"
#include "tools/TempFolder.h"

namespace vantor {
namespace {

using namespace vantor::testing;

// status stays -1 when the program did not end by itself, for example when a signal killed it. A
// test that only expects a status other than 0 would accept that too, so the failure cases also
// check the message.
struct Outcome {
    int status = -1;
    std::string out, err;
};

// Runs the built program through the shell in a folder of the test's own. Files are named relative
// to that folder, and the data folder inside it does not exist until a test makes it.
class DesignsCommand : public ::testing::Test {
protected:
    void SetUp() override {
        // The test environment sets this variable before main unless the caller already has; the
        // current folder is the fallback.
        const char* bin = std::getenv("VANTOR_BIN_DIR");
        program_ = std::string(bin ? bin : ".") + "/vantor-designs";
        // Skipping in SetUp also skips the test body, so a build without the program does not fail
        // here.
        if (!std::filesystem::exists(program_)) GTEST_SKIP() << "no " << program_;
    }

    // Runs the program in the work folder with its data folder inside it.
    Outcome Run(const std::string& arguments) {
        // The arguments go in unquoted, so one string can carry several words, and a test must not
        // use characters the shell treats specially. popen reads only standard output, so the
        // error output is sent to a file.
        const std::string command = "cd '" + dir_.str() + "' && '" + program_ + "' --data-dir '" + dir_.File("data") +
                                    "' " + arguments + " 2>'" + dir_.File(".stderr") + "'";
        Outcome o;
        FILE* p = popen(command.c_str(), "r");
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, p)) > 0) o.out.append(buf, n);
        // pclose waits for the program to end, so the error file is complete when it is read
        // below.
        const int raw = pclose(p);
        o.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        o.err = dir_.Read(".stderr");
        return o;
    }

    TempFolder dir_;
    std::string program_;
};

TEST_F(DesignsCommand, EncipherThenDecipherKeepsTheDesignAndAddsItsPreview) {
    dir_.Write("heart.txt", kDesignText);
    dir_.Write("pic.png", SolidPng(4, 3, 9, 8, 7));

    // With no picture given, the program draws one from the design and says so on its error
    // output; the width of 96 below is that drawing's.
    Outcome o = Run("encipher heart.txt -o drawn.vxd");
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_NE(o.err.find("front view"), std::string::npos);
    o = Run("decipher drawn.vxd");
    EXPECT_EQ(o.status, 0);
    EXPECT_TRUE(DesignFile::HasPreview(o.out));
    EXPECT_EQ(DesignFile::PreviewOf(o.out).value->width, 96);

    o = Run("encipher heart.txt -o given.vxd --preview pic.png --passphrase=clave");
    EXPECT_EQ(o.status, 0) << o.err;
    // The passphrase is given once with an equals sign and once as a separate word, so both forms
    // are covered.
    EXPECT_EQ(Run("decipher given.vxd --passphrase clave").out, DesignFile::WithPreview(kDesignText, SolidPng(4, 3, 9, 8, 7)));
    EXPECT_NE(Run("decipher given.vxd").err.find("passphrase"), std::string::npos);

    // An exported text enciphers back to the same file: its picture is kept.
    dir_.Write("again.txt", Run("decipher drawn.vxd").out);
    EXPECT_EQ(Run("encipher again.txt -o again.vxd").status, 0);
    // Byte for byte the same: enciphering the same text with the same passphrase gives the same
    // file each time, and the preview is not encoded anew.
    EXPECT_EQ(dir_.Read("again.vxd"), dir_.Read("drawn.vxd"));

    // Without --passphrase the game's setting counts.
    std::filesystem::create_directories(dir_.File("data"));
    {
        // The block closes the store before the program opens the same file. The runs above had no
        // data folder and so used the default passphrase.
        SqliteSettingsStore store(dir_.File("data/settings.db"));
        store.SetString("DesignFilePassphrase", "clave");
        ASSERT_TRUE(store.Flush());
    }
    o = Run("decipher given.vxd");
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_TRUE(DesignFile::HasPreview(o.out));
}

TEST_F(DesignsCommand, ListsAndExportsAsTheBrowserDoes) {
    std::filesystem::create_directories(dir_.File("data"));
    std::filesystem::create_directories(dir_.File("out"));
    dir_.Write("data/b.vxd", DesignFileText(kDesignText, 1));
    dir_.Write("data/a.b.vxd", DesignFileText(kDesignText, 2));
    dir_.Write("data/settings.txt", "x");

    Outcome o = Run("list");
    EXPECT_EQ(o.status, 0) << o.err;
    // settings.txt lies in the same folder and must not be listed.
    EXPECT_EQ(o.out, "a.b\nb\n");
    // A folder named on the command line is taken relative to the work folder, so this is the same
    // one.
    EXPECT_EQ(Run("list data").out, "a.b\nb\n");

    o = Run("export-png data/a.b.vxd data/b.vxd -o out");
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(PreviewImage::Decode(dir_.Read("out/a.b.png"))->rgba[0], 2);
    EXPECT_TRUE(dir_.Exists("out/b.png"));
    // Without -o the text goes to the current folder, which is the work folder and not the folder
    // of the source file.
    o = Run("export-txt data/a.b.vxd");
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(dir_.Read("a.b.txt"), DesignFile::WithPreview(kDesignText, SolidPng(7, 5, 2, 20, 30)));

    dir_.Write("data/c.vxd", Funciones::Cifrado("main;1,1,1;0;0,0,0|x", "Rupo7K"));
    o = Run("list");
    EXPECT_EQ(o.status, 1);
    // The entries before the bad file are still printed, although the status is 1.
    EXPECT_EQ(o.out, "a.b\nb\n");
    EXPECT_NE(o.err.find("c.vxd: the design text has 2 pieces, fewer than five"), std::string::npos) << o.err;
    o = Run("export-png data/c.vxd data/b.vxd -o out");
    EXPECT_EQ(o.status, 1);
    EXPECT_NE(o.err.find("fewer than five"), std::string::npos);
    EXPECT_FALSE(dir_.Exists("out/c.png"));
}

TEST_F(DesignsCommand, ExportsOfTheLongestFileNamesAreWritten) {
    // 251 characters and ".vxd" make the longest name a folder entry may have.
    const std::string name(251, 'n');
    // 251 + 4 = 255 characters. The exported .png and .txt names are just as long, so a temporary
    // name made by adding to them would not fit.
    dir_.Write(name + ".vxd", DesignFileText());
    std::filesystem::create_directories(dir_.File("out"));
    for (const char* command : {"export-txt", "export-png"}) {
        const Outcome o = Run(std::string(command) + " " + name + ".vxd -o out");
        EXPECT_EQ(o.status, 0) << command << ": " << o.err;
    }
    EXPECT_TRUE(dir_.Exists("out/" + name + ".txt"));
    EXPECT_TRUE(dir_.Exists("out/" + name + ".png"));
    // One text and one picture; a leftover temporary file would make it three.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.File("out")), {}), 2);  // no temporary left
}

TEST_F(DesignsCommand, CommandsThatOnlyReadLeaveTheDataFolderAsItIs) {
    dir_.Write("heart.vxd", DesignFileText());
    // No data folder: reading the passphrase setting and listing create none.
    EXPECT_EQ(Run("decipher heart.vxd").status, 0);
    // Listing a missing data folder is an error and must not create the folder.
    EXPECT_NE(Run("list").err.find("no such folder"), std::string::npos);
    EXPECT_FALSE(dir_.Exists("data"));

    // A store that the game would set aside as damaged is only read, so it stays where it is.
    std::filesystem::create_directories(dir_.File("data"));
    dir_.Write("data/settings.db", "not a database");
    const Outcome o = Run("decipher heart.vxd");
    // The unreadable store counts as having no setting, so the default passphrase is used and
    // deciphering works.
    EXPECT_EQ(o.status, 0) << o.err;
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir_.File("data"))) names.push_back(e.path().filename());
    // A copy, a renamed store or a journal file beside it would show up here.
    EXPECT_EQ(names, std::vector<std::string>{"settings.db"});
    EXPECT_EQ(dir_.Read("data/settings.db"), "not a database");
}

// A passphrase other than the right one under which the file's padding still checks out: one
// in a few hundred does.
std::string WrongPassphraseWithGoodPadding(const std::string& fileText) {
    // Most wrong passphrases already fail at the padding. This one gets past that check, so the
    // refusal has to come from looking at the text itself. Letters and digits alone let it go into
    // a command line unquoted.
    for (int i = 0;; ++i) {
        const std::string candidate = "wrong" + std::to_string(i);
        if (Funciones::PaddingLength(Funciones::DecipherBlocks(fileText, candidate)) > 0) return candidate;
    }
}

TEST_F(DesignsCommand, BadRequestsFailWithAMessage) {
    dir_.Write("heart.txt", kDesignText);
    dir_.Write("garbage.vxd", "{not a design}");
    dir_.Write("not-a-design.txt", "cube;0,0,0;1,2,3,255;0,0,0");
    dir_.Write("fake.png", "GIF89a");
    // Texts the level's builder refuses, though each record reads on its own.
    dir_.Write("zero-grid.txt", "main;0,0,0;0;0,0,0|cube;0,0,0;1,2,3,255;0,0,0");
    // The grid has 2 cells along each axis, numbered 0 and 1, so a cube at 2 is just outside.
    dir_.Write("outside.txt", "main;2,2,2;0;0,0,0|cube;0,0,0;1,2,3,255;2,0,0");
    dir_.Write("after-end.txt", "main;2,2,2;0;0,0,0|child_end|cube;0,0,0;1,2,3,255;0,0,0");
    std::filesystem::create_directory(dir_.File("folder.vxd"));
    const std::string good = DesignFileText();
    const std::string blocks = *Funciones::FromBase64(good);
    // The cut is made in the enciphered bytes, which are then encoded again. The file is still
    // proper Base64, so the fault shows only in deciphering.
    dir_.Write("cut.vxd", Funciones::ToBase64(blocks.substr(0, blocks.size() - 8)));
    dir_.Write("good.vxd", good);
    // Larger than the budget, without taking the disk space: only its size is looked at.
    dir_.Write("huge.txt", "");
    // 1700 * 2^20 bytes is the 1700 MB the message names. A file extended this way reads as zeros,
    // and on file systems with sparse files it takes up almost no space.
    std::filesystem::resize_file(dir_.File("huge.txt"), 1700u << 20);
    struct Case {
        std::string arguments, message;
    };
    const Case cases[] = {
        {"decipher folder.vxd", "folder.vxd is a folder, not a file"},
        {"decipher /dev/null", "/dev/null is not a regular file"},
        {"decipher cut.vxd", "cut short (the end of its text is missing)"},
        {"decipher good.vxd --passphrase " + WrongPassphraseWithGoodPadding(good), "does not decipher with this passphrase"},
        {"export-txt good.vxd --passphrase " + WrongPassphraseWithGoodPadding(good), "does not decipher with this passphrase"},
        {"encipher huge.txt -o x.vxd", "huge.txt is 1700 MB, more than the 32 MB a design file may have"},
        {"encipher heart.txt -o /nonexistent/x.vxd", "no such folder /nonexistent"},
        {"encipher zero-grid.txt -o x.vxd", "cell outside its grid"},
        {"encipher outside.txt -o x.vxd", "cell outside its grid"},
        {"encipher after-end.txt -o x.vxd", "cube after the main grid was closed"},
        {"decipher garbage.vxd", "not Base64"},
        {"decipher missing.vxd", "no such file"},
        {"decipher", "needs one FILE.vxd"},
        {"encipher heart.txt", "-o FILE.vxd"},
        {"encipher not-a-design.txt -o x.vxd", "cube before the main grid"},
        {"encipher heart.txt -o x.vxd --preview fake.png", "not a PNG or JPEG"},
        {"encipher heart.txt -o x.vxd --preview", "--preview needs a value"},
        {"encipher heart.txt -o missing/x.vxd", "cannot write"},
        {"export-txt garbage.vxd -o nowhere", "no such folder: nowhere"},
        {"export-txt garbage.vxd", "not Base64"},
        {"list nowhere", "no such folder"},
        {"list --bogus", "unknown option --bogus"},
        {"list --data-dir=", "--data-dir needs a folder"},
        {"list --data-dir", "--data-dir needs a value"},
    };
    for (const auto& c : cases) {
        const Outcome o = Run(c.arguments);
        EXPECT_NE(o.status, 0) << c.arguments;
        // The message only has to appear somewhere in the error output, which is printed in full
        // when it does not.
        EXPECT_NE(o.err.find(c.message), std::string::npos) << c.arguments << " -> " << o.err;
    }
    // The refused encipher commands name this file as their output, so none of them may have left
    // it behind. good.txt would come from the export with the wrong passphrase.
    EXPECT_FALSE(dir_.Exists("x.vxd"));
    EXPECT_FALSE(dir_.Exists("good.txt"));
    EXPECT_EQ(dir_.Read("garbage.vxd"), "{not a design}");

    // --force writes what the builder refuses, and says so.
    const Outcome forced = Run("encipher outside.txt -o x.vxd --force");
    EXPECT_EQ(forced.status, 0) << forced.err;
    EXPECT_NE(forced.err.find("written anyway"), std::string::npos) << forced.err;
    // The design is kept as written, with the cube outside the grid. The bar at the end is there
    // because empty pieces follow, up to the preview in the fifth.
    EXPECT_EQ(Run("decipher x.vxd").out.rfind("main;2,2,2;0;0,0,0|cube;0,0,0;1,2,3,255;2,0,0|", 0), 0u);

    // Help that was asked for goes to standard output with status 0, unlike the messages above,
    // which are looked for in the error output.
    for (const char* help : {"encipher --help", "decipher --help", "list --help", "export-png --help", "--help"}) {
        const Outcome o = Run(help);
        EXPECT_EQ(o.status, 0) << help;
        EXPECT_NE(o.out.find("Usage: vantor-designs"), std::string::npos) << help;
    }
    EXPECT_EQ(Run("--version").out.rfind("vantor-designs ", 0), 0u);
}

}  // namespace
}  // namespace vantor
