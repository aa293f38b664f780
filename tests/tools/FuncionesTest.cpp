/*
 * These tests pin the text, cipher, path, clipboard and colour helpers of Funciones to exact
 * results. The cipher is checked in three ways: against fixed vectors, by its own round trip, and
 * against the openssl command line where that is installed. Bad input must raise FuncionesError in
 * the parsers and the decipherer, while FromBase64 and the path helpers answer with an empty
 * result instead. The path test points the global data folder at a temporary one and has to put it
 * back before it ends.
 */
#include "tools/Funciones.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "core/Log.h"
#include "engine/platform/Paths.h"
#include "support/RunCommand.h"
#include "tools/TempFolder.h"

namespace vantor {
namespace {

using testing::TempFolder;

// Vectors made with `openssl enc -des-ede-ecb -K <md5 of passphrase> -nosalt -base64 -A`.
struct CipherVector {
    const char* text;
    const char* passphrase;
    const char* base64;
};
// An empty text still gives one full block, because padding is always added. The literals are
// split after "\xB1" because a hex escape takes in every hex digit that follows, so the "a" of
// "and" would otherwise become part of it.
const CipherVector kVectors[] = {
    {"hello", "Rupo7K", "fkAboTskIvY="},
    {"", "Rupo7K", "cxOKrHYinZY="},
    {"AAAAAAAAAAAAAAAA", "Rupo7K", "yer52sEI3pHJ6vnawQjekXMTiqx2Ip2W"},
    {"\xC3\xB1" "and\xC3\xBA 3D", "Rupo7K", "cvWamejbQCRtlUvgCE1PJw=="},
    {"main;1,1,1;0;0,0,0", "\xC3\xB1", "AAmyVZL/dPtUvGYKwkicBZ9KHKQAuClr"},
};

// Exact output can be compared because the mode uses neither a salt nor an initialisation vector:
// the same text and passphrase always give the same Base64.
TEST(FuncionesCipher, MatchesFixedVectorsBothWays) {
    for (const auto& v : kVectors) {
        SCOPED_TRACE(v.text);
        EXPECT_EQ(Funciones::Cifrado(v.text, v.passphrase), v.base64);
        EXPECT_EQ(Funciones::Descifra(v.base64, v.passphrase), v.text);
    }
}

TEST(FuncionesCipher, EqualBlocksGiveEqualCipherBlocks) {
    // The text is three 8-byte blocks, the first and third both "12345678". Each block is
    // enciphered on its own, so bytes 0-7 and 16-23 of the result match, while the middle block
    // differs.
    const auto bytes = Funciones::FromBase64(Funciones::Cifrado("12345678abcdefgh12345678", "Rupo7K"));
    ASSERT_TRUE(bytes);
    ASSERT_EQ(bytes->size(), 32u);  // three blocks and a block of padding
    EXPECT_EQ(bytes->substr(0, 8), bytes->substr(16, 8));
    EXPECT_NE(bytes->substr(0, 8), bytes->substr(8, 8));
}

TEST(FuncionesCipher, BadInputThrowsAClearError) {
    const std::string good = Funciones::Cifrado("main;4,4,4;0;0,0,0|cube;0,0,0;1,2,3,255;0,0,0", "Rupo7K");
    struct Case {
        std::string text, passphrase, message;
    };
    // "QUJD" is valid Base64 but decodes to 3 bytes, not a multiple of 8. Empty input is refused
    // too, since even an empty text enciphers to one block. The last passphrase differs only in
    // case; its text is fixed, so the outcome is the same on every run.
    const Case cases[] = {
        {"not base64 at all!", "Rupo7K", "not Base64"},
        {"QUJD", "Rupo7K", "whole blocks"},  // "ABC": not a cipher length
        {"", "Rupo7K", "whole blocks"},
        {"fkAboTskIvY", "Rupo7K", "not whole Base64 text (cut short"},  // padding cut off
        {good, "rupo7k", "passphrase"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text + " / " + c.passphrase);
        try {
            Funciones::Descifra(c.text, c.passphrase);
            // Reached only if Descifra returns normally. An exception of another type is not
            // caught here and fails the test through the framework.
            ADD_FAILURE() << "no error";
        } catch (const FuncionesError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

// FromBase64 returns an optional: line breaks are skipped, but "=" in the middle or one too many
// at the end gives no value at all, which differs from an empty string.
TEST(FuncionesCipher, Base64ToleratesLineBreaksAndChecksPadding) {
    EXPECT_EQ(Funciones::FromBase64("aGVs\r\nbG8=\n"), "hello");
    EXPECT_EQ(Funciones::FromBase64("aGVsbA=="), "hell");
    EXPECT_FALSE(Funciones::FromBase64("aG=sbG8="));
    EXPECT_FALSE(Funciones::FromBase64("aGVsbG8==="));
    EXPECT_EQ(Funciones::ToBase64("hell"), "aGVsbA==");
}

// The round trip is therefore not byte exact for invalid UTF-8: the two bytes 61 FF come back as
// the four bytes 61 EF BF BD.
TEST(FuncionesCipher, InvalidUtf8ComesBackReplaced) {
    // A cipher of the raw bytes "a\xFF" decodes to "a" and U+FFFD.
    EXPECT_EQ(Funciones::Descifra(Funciones::Cifrado("a\xFF", "k"), "k"), "a\xEF\xBF\xBD");
}

// Runs a shell command and returns its stdout, or nothing when it failed.
std::optional<std::string> Shell(const std::string& command) {
    FILE* p = popen(command.c_str(), "r");
    if (!p) return std::nullopt;
    std::string out;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    // The output is read to its end before the pipe is closed. For a pipeline, the status is that
    // of its last command.
    if (pclose(p) != 0) return std::nullopt;
    return out;
}

TEST(FuncionesCipher, AgreesWithTheOpensslCommandLine) {
    if (std::system("command -v openssl >/dev/null 2>&1") != 0) GTEST_SKIP() << "openssl is not installed";
    TempFolder dir;
    const std::string passphrase = "Clave \xC3\xA9";
    // printf '%s' adds no newline, which would otherwise be hashed with the passphrase. The single
    // quotes keep its space, so the passphrase must not contain a single quote itself.
    const auto key = Shell("printf '%s' '" + passphrase + "' | openssl dgst -md5 -r | cut -d' ' -f1");
    ASSERT_TRUE(key);
    // An MD5 digest is 32 hex digits, the 16 bytes of a two-key triple DES key; the cut also drops
    // the newline left after them.
    const std::string hex = key->substr(0, 32);
    const std::string text = "main;4,4,4;0;0,0,0|cube;0,0,0;255,0,0,255;0,0,0|\xC2\xA1" "Coraz\xC3\xB3n!";

    // Ours enciphers, openssl deciphers.
    dir.Write("ours.b64", Funciones::Cifrado(text, passphrase));
    EXPECT_EQ(Shell("openssl enc -d -des-ede-ecb -K " + hex + " -nosalt -base64 -A -in " + vantor::test::Quote(dir.File("ours.b64"))), text);

    // openssl enciphers, ours deciphers.
    dir.Write("plain.txt", text);
    const auto theirs = Shell("openssl enc -des-ede-ecb -K " + hex + " -nosalt -base64 -A -in " + vantor::test::Quote(dir.File("plain.txt")));
    ASSERT_TRUE(theirs);
    // -A writes the Base64 on one line with no newline at the end, so the two texts can be
    // compared directly.
    EXPECT_EQ(*theirs, Funciones::Cifrado(text, passphrase));
    EXPECT_EQ(Funciones::Descifra(*theirs, passphrase), text);
}

TEST(FuncionesText, ClockAndSizeFormats) {
    struct Time {
        int seconds, opcion;
        const char* text;
    };
    // 3725 is 1 hour, 2 minutes and 5 seconds: options 1 and 7 show hours, option 0 folds them
    // into 62 minutes. Hours do not wrap at 24, and minutes may grow to three digits.
    for (const auto& t : {Time{3725, 1, "01:02:05"}, Time{3725, 0, "62:05"}, Time{59, 0, "00:59"},
                          Time{3600, 1, "01:00:00"}, Time{6000, 0, "100:00"}, Time{0, 0, "00:00"},
                          Time{90061, 7, "25:01:01"}}) {
        EXPECT_EQ(Funciones::TimeForText(t.seconds, t.opcion), t.text) << t.seconds << "/" << t.opcion;
    }
    struct Size {
        int size;
        const char* text;
    };
    // The unit is chosen before rounding, so 1048575 stays in KB and shows as 1024.0. 1280 is
    // exactly 1.25 KB and must round up to 1.3, where printf's usual half-to-even rounding would
    // give 1.2. Megabytes are the largest unit, even for the greatest int.
    for (const auto& s : {Size{500, "500 bytes"}, Size{0, "0 bytes"}, Size{1023, "1023 bytes"}, Size{1024, "1.0 KB"},
                          Size{1536, "1.5 KB"}, Size{1280, "1.3 KB"}, Size{1048575, "1024.0 KB"},
                          Size{1048576, "1.0 MB"}, Size{1572864, "1.5 MB"}, Size{2147483647, "2048.0 MB"}}) {
        EXPECT_EQ(Funciones::MeasureFile(s.size), s.text) << s.size;
    }
}

TEST(FuncionesText, NamesPiecesAndNumbers) {
    // The cut is made at the last dot, and a name without a dot gives an empty string, not the
    // name itself.
    for (const auto& [full, bare] : std::vector<std::pair<std::string, std::string>>{
             {"a.b.vxd", "a.b"}, {"heart.vxd", "heart"}, {".vxd", ""}, {"noextension", ""}, {"a.", "a"}, {"", ""}}) {
        EXPECT_EQ(Funciones::ExcluirExtension(full), bare) << full;
    }
    // Empty pieces are kept, including the one after a trailing separator, so an empty text still
    // splits into one empty piece.
    EXPECT_EQ(Funciones::ConvertStringToStringArray("a||b|", '|'), (std::vector<std::string>{"a", "", "b", ""}));
    EXPECT_EQ(Funciones::ConvertStringToStringArray("", '|'), (std::vector<std::string>{""}));
    EXPECT_EQ(Funciones::ConvertStringArrayToString({"a", "", "b"}, ", "), "a, , b");

    // An absent value counts as 0, whereas an empty string is an error like any other text that is
    // not a whole int.
    EXPECT_EQ(Funciones::convert(std::nullopt), 0);
    EXPECT_EQ(Funciones::convert(" -7 "), -7);
    EXPECT_EQ(Funciones::convert("+12"), 12);
    EXPECT_EQ(Funciones::convertToByte("255"), 255);
    for (const char* bad : {"", "abc", "1.5", "99999999999", "--1"}) EXPECT_THROW(Funciones::convert(bad), FuncionesError) << bad;
    for (const char* bad : {"256", "-1", "x"}) EXPECT_THROW(Funciones::convertToByte(bad), FuncionesError) << bad;
}

TEST(FuncionesText, DatesParseExactly) {
    EXPECT_EQ(Funciones::StringToDate("2024-02-29 23:59:07"), (DateTime{2024, 2, 29, 23, 59, 7}));
    // Fields have a fixed width and must exist in the calendar: 2023 has no 29 February, a
    // one-digit month is refused, and so is a trailing space.
    for (const char* bad : {"2023-02-29 10:00:00", "2024-13-01 10:00:00", "2024-01-01 24:00:00", "2024-01-01 10:60:00",
                            "2024-1-01 10:00:00", "2024-01-01T10:00:00", "2024-01-01 10:00:00 ", "2024-01-01",
                            "0000-01-01 00:00:00", ""}) {
        EXPECT_THROW(Funciones::StringToDate(bad), FuncionesError) << bad;
    }
}

TEST(FuncionesText, VectorsFromText) {
    EXPECT_EQ(Funciones::StringToVector3("1,2.5,-3"), Vec3(1, 2.5f, -3));
    // Spaces, a plus sign and exponents are accepted, and pieces after the third are ignored.
    EXPECT_EQ(Funciones::StringToVector3(" 1 , +2 ,3e1,ignored"), Vec3(1, 2, 30));
    for (const char* bad : {"1,2", "", "1,x,3", "1,,3", "1;2;3"})
        EXPECT_THROW(Funciones::StringToVector3(bad), FuncionesError) << bad;
}

TEST(FuncionesPaths, DataFoldersByKeyword) {
    TempFolder dir;
    Paths::SetDataFolder(dir.str());
    EXPECT_EQ(Funciones::NormalPath("heart.vxd"), dir.str() + "/NORMAL/heart.vxd");
    EXPECT_EQ(Funciones::GeneraPath("NORMAL"), dir.str() + "/NORMAL/");
    EXPECT_EQ(Funciones::GeneraPath("PROPIO"), dir.str() + "/NORMAL/");
    EXPECT_EQ(Funciones::GeneraPath("SHARED"), dir.str() + "/SHARED/");
    EXPECT_EQ(Funciones::GeneraPath("AVATAR"), dir.str() + "/AVATAR/");
    EXPECT_EQ(Funciones::CocreaPath("x"), dir.str() + "/COCREA/x");
    EXPECT_EQ(Funciones::PintarPath("x"), dir.str() + "/PINTAR/x");
    // Keywords are case sensitive, and COCREA and PINTAR are reached only through their own
    // functions here, not through GeneraPath.
    for (const char* other : {"normal", "COCREA", "PINTAR", ""}) EXPECT_EQ(Funciones::GeneraPath(other), "") << other;

    LogCapture cap;
    for (const char* escaping : {"../settings.db", "..", "a/b", "a\\b"}) EXPECT_EQ(Funciones::NormalPath(escaping), "") << escaping;
    EXPECT_TRUE(cap.Contains("Not a valid file name"));
    // The design file of a refused name is refused too, never the bare ".vxd".
    EXPECT_EQ(Funciones::DesignFilePath("heart"), dir.str() + "/NORMAL/heart.vxd");
    for (const char* refused : {"", "..", "../heart", "a/b"}) EXPECT_FALSE(Funciones::DesignFilePath(refused)) << refused;

    EXPECT_FALSE(Funciones::VerificarSiExiste(dir.File("none")));
    EXPECT_TRUE(Funciones::CheckFile(dir.Write("here", "x")));
    // EXPECT failures do not stop the test, so the reset still runs after one; without it, later
    // tests would keep a folder that TempFolder has deleted.
    Paths::SetDataFolder("");
}

TEST(FuncionesPaths, StorageRoots) {
    // The root is the part of the path before "/Android/data"; a path without it throws.
    EXPECT_EQ(Funciones::RootAndroid("/storage/emulated/0/Android/data/com.vantor/files"), "/storage/emulated/0");
    EXPECT_THROW(Funciones::RootAndroid("/home/player/.local/share/vantor"), FuncionesError);
#ifndef __ANDROID__
    EXPECT_EQ(Funciones::GetAndroidInternalFilesDir(), "");
    EXPECT_THROW(Funciones::RootAndroid(), FuncionesError);
#endif
}

TEST(FuncionesDevice, ClipboardWithoutVideoKeepsTheTextInTheGame) {
    LogCapture cap;
    Funciones::CopyTextToClipboard("main;1,1,1;0;0,0,0");
    EXPECT_EQ(Funciones::CopiedText(), "main;1,1,1;0;0,0,0");
    EXPECT_TRUE(cap.Contains("No system clipboard"));
    // Nothing is checked here beyond the call returning without an exception.
    Funciones::Android_RefreshFolder("/tmp");
}

TEST(FuncionesColours, AsBytes) {
    EXPECT_EQ(Color32(Funciones::C_Bloquedo), Color32(187, 187, 187, 255));
    EXPECT_EQ(Color32(Funciones::C_BlueText), Color32(0, 116, 128, 255));
    EXPECT_EQ(Color32(Funciones::C_GrayText), Color32(64, 64, 64, 255));
}

}  // namespace
}  // namespace vantor
