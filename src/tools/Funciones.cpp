/*
 * Turns design texts into enciphered Base64 and back, and holds the conversions, data-folder paths
 * and clipboard calls used with them. Enciphering runs KeyOf, RunCipher and ToBase64 in turn;
 * deciphering runs FromBase64, then RunCipher with the padding left on, then PaddingLength and
 * SanitiseUtf8. The data paths join Paths::DataFolder() and a fixed subfolder once IsSafeName
 * accepts the name. Bad input ends in a thrown FuncionesError or in an empty or false result,
 * depending on the function. The one thing kept between calls is g_copyBuffer, which has no lock.
 */
#include "tools/Funciones.h"

#include <SDL.h>
#include <openssl/evp.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <memory>
#include <system_error>

#include "core/Log.h"
#include "core/NumberFormat.h"
#include "engine/platform/Paths.h"

namespace fs = std::filesystem;

namespace vantor {
namespace {

// Empty until the first copy. CopiedText hands out a reference to this string, so a later copy
// changes what earlier callers see.
std::string g_copyBuffer;

// Frees the context on every way out of RunCipher, throws and early returns included.
struct CipherCtxDeleter {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, CipherCtxDeleter>;

// Triple-DES key: the 16-byte MD5 digest of the passphrase (keys 1 and 3 equal).
std::string KeyOf(std::string_view passphrase) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // RunCipher gives OpenSSL only the key's pointer, and two-key Triple-DES reads 16 bytes from
    // it, so a digest of another length must stop here.
    if (!EVP_Digest(passphrase.data(), passphrase.size(), digest, &length, EVP_md5(), nullptr) || length != 16)
        throw FuncionesError("MD5 is not available");
    return std::string(reinterpret_cast<const char*>(digest), length);
}

// OpenSSL counts bytes in int: longer inputs go through in pieces of this size (a multiple of the
// cipher block and of Base64's 3- and 4-byte groups).
constexpr size_t kPiece = size_t{3} << 28;

// One Triple-DES ECB operation over the whole buffer; false when the padding does not check out.
// Without `padding` the blocks are deciphered as they stand and the padding is left on.
bool RunCipher(bool encrypt, std::string_view key, std::string_view in, std::string& out, bool padding = true) {
    CipherCtx ctx(EVP_CIPHER_CTX_new());
    if (!ctx) throw FuncionesError("the cipher is not available");
    const auto* k = reinterpret_cast<const unsigned char*>(key.data());
    if (!EVP_CipherInit_ex(ctx.get(), EVP_des_ede_ecb(), nullptr, k, nullptr, encrypt ? 1 : 0))
        throw FuncionesError("Triple-DES is not available");
    if (!padding) EVP_CIPHER_CTX_set_padding(ctx.get(), 0);
    // Enciphering adds 1 to 8 bytes of padding, which the 16 spare bytes cover; the last resize
    // trims the rest. Empty input skips the loop and is enciphered as one 8-byte block of padding.
    out.assign(in.size() + 16, '\0');
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    size_t written = 0;
    // All pieces go through one context, so the result is the same as from a single pass. The
    // cipher may hold back bytes until a later call, so the write position advances by `got`, not
    // by `n`.
    for (size_t at = 0; at < in.size(); at += kPiece) {
        const size_t n = std::min(kPiece, in.size() - at);
        int got = 0;
        if (!EVP_CipherUpdate(ctx.get(), o + written, &got, reinterpret_cast<const unsigned char*>(in.data() + at),
                              static_cast<int>(n)))
            return false;
        written += static_cast<size_t>(got);
    }
    int last = 0;
    // Writes the padded last block when enciphering. When deciphering it checks and removes the
    // padding, or, with padding off, fails if the input was not whole blocks.
    if (!EVP_CipherFinal_ex(ctx.get(), o + written, &last)) return false;
    out.resize(written + static_cast<size_t>(last));
    return true;
}

// The UTF-8 sequence that starts at byte i: its length when it is well formed (`complete`),
// otherwise how many of its bytes to pass over, at least one (a decoder's replacement unit).
struct Utf8Sequence {
    size_t length;
    bool complete;
};

// Needs i < n. Counts the bytes from i that fit the form the lead byte announces. E2 82 41
// announces three, but 41 is no continuation byte, so the result is length 2, incomplete, and the
// caller resumes at 41.
Utf8Sequence ReadUtf8Sequence(const unsigned char* s, size_t n, size_t i) {
    const unsigned char c = s[i];
    size_t len = 0;
    // These limits hold for the second byte only; later ones may be 80 to BF. The tighter limits
    // after E0 and F0 shut out overlong forms, after ED the surrogates, and after F4 values above
    // U+10FFFF.
    unsigned char lo = 0x80, hi = 0xBF;
    if (c < 0x80) len = 1;
    else if (c >= 0xC2 && c <= 0xDF) len = 2;
    else if (c >= 0xE0 && c <= 0xEF) { len = 3; if (c == 0xE0) lo = 0xA0; if (c == 0xED) hi = 0x9F; }
    else if (c >= 0xF0 && c <= 0xF4) { len = 4; if (c == 0xF0) lo = 0x90; if (c == 0xF4) hi = 0x8F; }
    size_t good = len ? 1 : 0;
    while (good && good < len && i + good < n) {
        const unsigned char b = s[i + good];
        if (b < (good == 1 ? lo : 0x80) || b > (good == 1 ? hi : 0xBF)) break;
        ++good;
    }
    if (len && good == len) return {len, true};
    // No good byte means that the lead byte cannot start a sequence (80 to C1, F5 to FF). Passing
    // over one byte even then keeps the callers' loops moving.
    return {good ? good : 1, false};
}

// Invalid UTF-8 sequences become U+FFFD, as a UTF-8 decoder of the platform would give them.
std::string SanitiseUtf8(std::string_view in) {
    std::string out;
    // Only a starting size: a single bad byte becomes the three bytes of U+FFFD, so the output can
    // outgrow the input.
    out.reserve(in.size());
    const auto* s = reinterpret_cast<const unsigned char*>(in.data());
    for (size_t i = 0; i < in.size();) {
        const Utf8Sequence seq = ReadUtf8Sequence(s, in.size(), i);
        if (seq.complete) out.append(in.substr(i, seq.length));
        else out += "\xEF\xBF\xBD";
        i += seq.length;
    }
    return out;
}

// Widens to long long before negating, because the negative of the lowest int does not fit an int.
// The sign is not counted in the two digits: -5 gives "-05".
std::string TwoDigits(int v) {
    char buf[24];
    std::snprintf(buf, sizeof buf, v < 0 ? "-%02lld" : "%02lld", v < 0 ? -static_cast<long long>(v) : static_cast<long long>(v));
    return buf;
}

// "0.0": the float's shortest 7-digit decimal form rounded to one decimal, halves away from zero.
std::string OneDecimal(float x) {
    // Needs a finite x of zero or more, since the first character is taken as a digit. MeasureFile
    // passes values of at least 1.
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.6e", static_cast<double>(x));
    // buf is d.dddddde[+-]XX
    long long digits = buf[0] - '0';
    for (int i = 2; i < 8; ++i) digits = digits * 10 + (buf[i] - '0');
    const int exponent = std::atoi(buf + 9);
    // value * 10 = digits * 10^(exponent - 5)
    long long tenths = digits;
    // For 1.5 the buffer holds 1.500000e+00, so digits is 1500000 and shift is -5. Adding half of
    // 100000 and dividing by 100000 gives 15 tenths, written "1.5".
    const int shift = exponent - 5;
    if (shift >= 0) {
        for (int i = 0; i < shift; ++i) tenths *= 10;
    } else if (shift < -7) {
        // From shift -8 down, seven digits come to less than 0.1 of a tenth, which rounds to 0.
        // Stopping here also keeps the divisor below from overflowing.
        tenths = 0;
    } else {
        long long div = 1;
        for (int i = 0; i < -shift; ++i) div *= 10;
        tenths = (digits + div / 2) / div;
    }
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

bool IsSafeName(std::string_view nombre) {
    if (nombre == "." || nombre == "..") return false;
    // The length 3 is given explicitly so that the NUL belongs to the refused characters; without
    // it the set would end before the NUL. An empty name passes, which GeneraPath relies on to get
    // the bare folder.
    return nombre.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

std::string DataSubfolder(std::string_view folder, std::string_view nombre) {
    if (!IsSafeName(nombre)) {
        Log::Error("Not a valid file name: " + std::string(nombre));
        return "";
    }
    return Paths::DataFolder() + "/" + std::string(folder) + "/" + std::string(nombre);
}

}  // namespace

std::string Funciones::ToBase64(std::string_view bytes) {
    std::string out;
    out.reserve(4 * ((bytes.size() + 2) / 3) + 1);
    std::string piece;
    for (size_t at = 0; at < bytes.size(); at += kPiece) {
        const size_t n = std::min(kPiece, bytes.size() - at);
        // The extra byte is for the NUL that EVP_EncodeBlock writes and `got` leaves out: 4 bytes
        // give 8 characters in a 9-byte piece. Since kPiece is a multiple of 3, '=' can appear
        // only at the end of the last piece.
        piece.resize(4 * ((n + 2) / 3) + 1);
        const int got = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(piece.data()),
                                        reinterpret_cast<const unsigned char*>(bytes.data() + at), static_cast<int>(n));
        out.append(piece, 0, static_cast<size_t>(got));
    }
    return out;
}

std::optional<std::string> Funciones::FromBase64(std::string_view text) {
    std::string out, why;
    if (!FromBase64(text, out, why)) return std::nullopt;
    return out;
}

// On failure `why` holds the reason and `out` must not be used, as it may be untouched or partly
// filled. Empty or all-blank text succeeds with empty output.
bool Funciones::FromBase64(std::string_view text, std::string& out, std::string& why) {
    std::string clean;
    clean.reserve(text.size());
    for (const char c : text) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
        const bool alphabet = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                              c == '+' || c == '/' || c == '=';
        if (!alphabet) {
            why = "not Base64 text";
            return false;
        }
        clean += c;
    }
    size_t padding = 0;
    while (padding < clean.size() && clean[clean.size() - 1 - padding] == '=') ++padding;
    // The last test refuses a '=' ahead of the trailing run, as in "QQ=A". Without any '=' the
    // search gives npos, the largest size_t, and the test lets the text pass.
    if (clean.size() % 4 != 0 || padding > 2 || clean.find('=') < clean.size() - padding) {
        why = "not whole Base64 text (cut short or damaged)";
        return false;
    }
    out.assign(clean.size() / 4 * 3, '\0');
    for (size_t at = 0; at < clean.size(); at += kPiece / 3 * 4) {
        const size_t n = std::min(kPiece / 3 * 4, clean.size() - at);
        const int got = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data() + at / 4 * 3),
                                        reinterpret_cast<const unsigned char*>(clean.data() + at), static_cast<int>(n));
        if (got < 0) {
            why = "not Base64 text";
            return false;
        }
    }
    // EVP_DecodeBlock turns each '=' into a zero byte that was never in the data. "QUI=" fills
    // three bytes, and dropping one leaves "AB".
    out.resize(out.size() - padding);
    return true;
}

// A text of whole blocks still gains a full block of padding: 16 bytes become 24, then 32 Base64
// characters.
std::string Funciones::Cifrado(std::string_view archivo_texto, std::string_view sLlave) {
    std::string cipher;
    if (!RunCipher(true, KeyOf(sLlave), archivo_texto, cipher)) throw FuncionesError("the text could not be enciphered");
    return ToBase64(cipher);
}

std::string Funciones::DecipherBlocks(std::string_view texto_cifrado, std::string_view sLlave) {
    std::string bytes, why;
    if (!FromBase64(texto_cifrado, bytes, why)) throw FuncionesError("the design file is " + why);
    if (bytes.empty() || bytes.size() % 8 != 0)
        throw FuncionesError("the design file is cut short or damaged (its length is not whole blocks)");
    std::string plain;
    // With padding off the result is as long as the input, and a wrong passphrase gives
    // meaningless bytes instead of an error, so the caller has to judge them.
    if (!RunCipher(false, KeyOf(sLlave), bytes, plain, false)) throw FuncionesError("the text could not be deciphered");
    return plain;
}

// Five bytes of text fill their block with 03 03 03, which gives 3. Valid padding is at least 1
// long, which leaves 0 free to mean refusal.
size_t Funciones::PaddingLength(std::string_view blocks) {
    if (blocks.empty() || blocks.size() % 8 != 0) return 0;
    const auto n = static_cast<unsigned char>(blocks.back());
    if (n < 1 || n > 8) return 0;
    for (size_t i = blocks.size() - n; i < blocks.size(); ++i)
        if (static_cast<unsigned char>(blocks[i]) != n) return 0;
    return n;
}

std::string Funciones::Descifra(std::string_view texto_cifrado, std::string_view sLlave) {
    const std::string plain = DecipherBlocks(texto_cifrado, sLlave);
    const size_t padding = PaddingLength(plain);
    if (padding == 0) throw FuncionesError("the design file does not decipher with this passphrase");
    return SanitiseUtf8(std::string_view(plain).substr(0, plain.size() - padding));
}

// Uses the same reader as SanitiseUtf8, so a text passes here exactly when SanitiseUtf8 would
// leave it unchanged. Empty text passes.
bool Funciones::IsValidUtf8(std::string_view text) {
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    for (size_t i = 0; i < text.size();) {
        const Utf8Sequence seq = ReadUtf8Sequence(s, text.size(), i);
        if (!seq.complete) return false;
        i += seq.length;
    }
    return true;
}

// Gives at least one piece: an empty text is one empty piece, and "a||" split at '|' is "a", ""
// and "".
std::vector<std::string> Funciones::ConvertStringToStringArray(std::string_view texto, char union_) {
    std::vector<std::string> pieces;
    size_t start = 0;
    for (;;) {
        const size_t at = texto.find(union_, start);
        if (at == std::string_view::npos) {
            pieces.emplace_back(texto.substr(start));
            return pieces;
        }
        pieces.emplace_back(texto.substr(start, at - start));
        start = at + 1;
    }
}

// Undoes the split when given the same separator. An empty list and a list of one empty string
// both give "".
std::string Funciones::ConvertStringArrayToString(const std::vector<std::string>& array, std::string_view union_) {
    std::string out;
    for (size_t i = 0; i < array.size(); ++i) {
        if (i) out += union_;
        out += array[i];
    }
    return out;
}

int Funciones::convert(const std::optional<std::string>& nro) {
    if (!nro) return 0;
    const auto v = NumberFormat::ParseInt(*nro);
    if (!v) throw FuncionesError("not a whole number: \"" + *nro + "\"");
    return *v;
}

unsigned char Funciones::convertToByte(const std::optional<std::string>& nro) {
    if (!nro) return 0;
    // The cast below relies on these bounds to lose nothing.
    const auto v = NumberFormat::ParseInteger(*nro, 0, 255);
    if (!v) throw FuncionesError("not a byte (0 to 255): \"" + *nro + "\"");
    return static_cast<unsigned char>(*v);
}

// 3725 seconds give "01:02:05" with hours and "62:05" without.
std::string Funciones::TimeForText(int seconds, int opcion) {
    if (opcion != 0) {
        const int hours = seconds / 3600;
        const int minutes = seconds / 60 - hours * 60;
        return TwoDigits(hours) + ":" + TwoDigits(minutes) + ":" + TwoDigits(seconds % 60);
    }
    return TwoDigits(seconds / 60) + ":" + TwoDigits(seconds % 60);
}

// The unit is chosen before rounding: 1536 gives "1.5 KB", while 1048575, one byte short of a
// megabyte, gives "1024.0 KB".
std::string Funciones::MeasureFile(int size) {
    const float x = static_cast<float>(size);
    if (x / 1048576.0f >= 1.0f) return OneDecimal(x / 1048576.0f) + " MB";
    if (x / 1024.0f >= 1.0f) return OneDecimal(x / 1024.0f) + " KB";
    return std::to_string(size) + " bytes";
}

std::string Funciones::ExcluirExtension(std::string_view completo) {
    const size_t dot = completo.rfind('.');
    return dot == std::string_view::npos ? std::string() : std::string(completo.substr(0, dot));
}

DateTime Funciones::StringToDate(std::string_view s) {
    static constexpr std::string_view kPattern = "dddd-dd-dd dd:dd:dd";
    const auto fail = [&] {
        return FuncionesError("not a date of the form yyyy-MM-dd HH:mm:ss: \"" + std::string(s) + "\"");
    };
    if (s.size() != kPattern.size()) throw fail();
    for (size_t i = 0; i < s.size(); ++i) {
        const bool digit = s[i] >= '0' && s[i] <= '9';
        // Each 'd' in the pattern stands for one digit and other characters must match exactly.
        // This has to pass before `num` runs, as `num` subtracts '0' without looking.
        if (kPattern[i] == 'd' ? !digit : s[i] != kPattern[i]) throw fail();
    }
    const auto num = [&](size_t at, size_t n) {
        int v = 0;
        for (size_t i = at; i < at + n; ++i) v = v * 10 + (s[i] - '0');
        return v;
    };
    DateTime d{num(0, 4), num(5, 2), num(8, 2), num(11, 2), num(14, 2), num(17, 2)};
    const std::chrono::year_month_day ymd{std::chrono::year(d.year), std::chrono::month(static_cast<unsigned>(d.month)),
                                          std::chrono::day(static_cast<unsigned>(d.day))};
    // The calendar check knows month lengths and leap years, so 29 February passes only in a leap
    // year. Second 60 is refused.
    if (d.year < 1 || !ymd.ok() || d.hour > 23 || d.minute > 59 || d.second > 59) throw fail();
    return d;
}

std::optional<Picture> Funciones::StringToTexture2D(std::string_view data, int /*dimX*/, int /*dimY*/,
                                                    std::string* error) {
    // This form of FromBase64 drops the detailed reason, so one general message stands for every
    // text failure; `error` may be null.
    const auto bytes = FromBase64(data);
    if (!bytes) {
        if (error) *error = "the preview is not Base64 text";
        return std::nullopt;
    }
    return PreviewImage::Decode(*bytes, error);
}

std::string Funciones::GeneraPath(std::string_view CHOOSE) {
    if (CHOOSE == "PROPIO" || CHOOSE == "NORMAL") return NormalPath("");
    if (CHOOSE == "SHARED") return SharedPath("");
    if (CHOOSE == "AVATAR") return AvatarPath("");
    return "";
}

std::string Funciones::NormalPath(std::string_view nombre) { return DataSubfolder("NORMAL", nombre); }

std::optional<std::string> Funciones::DesignFilePath(std::string_view nombre) {
    // The name is checked alone: a refused one must not leave ".vxd", a path of its own.
    if (nombre.empty() || !IsSafeName(nombre)) {
        Log::Error("Nombre de diseno no valido: \"" + std::string(nombre) + "\"");
        return std::nullopt;
    }
    // An accepted name with the extension added is still accepted, so NormalPath does not return
    // its empty refusal here.
    return NormalPath(std::string(nombre) + ".vxd");
}
std::string Funciones::SharedPath(std::string_view nombre) { return DataSubfolder("SHARED", nombre); }
std::string Funciones::AvatarPath(std::string_view nombre) { return DataSubfolder("AVATAR", nombre); }
std::string Funciones::CocreaPath(std::string_view nombre) { return DataSubfolder("COCREA", nombre); }
std::string Funciones::PintarPath(std::string_view nombre) { return DataSubfolder("PINTAR", nombre); }

// The error_code form makes a failed lookup count as absent instead of throwing. A folder counts
// as existing too.
bool Funciones::VerificarSiExiste(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::exists(path, ec);
}

bool Funciones::CheckFile(const std::string& root) { return VerificarSiExiste(root); }

std::string Funciones::GetAndroidInternalFilesDir() {
#ifdef __ANDROID__
    for (const char* root : {"/storage", "/sdcard", "/storage/emulated/0", "/mnt/sdcard", "/storage/sdcard0",
                             "/storage/sdcard1"}) {
        std::error_code ec;
        if (fs::is_directory(root, ec)) return root;
    }
#endif
    return "";
}

std::string Funciones::RootAndroid() { return RootAndroid(Paths::DataFolder()); }

// "/storage/emulated/0/Android/data" gives "/storage/emulated/0".
std::string Funciones::RootAndroid(std::string_view dataFolder) {
    const size_t at = dataFolder.find("/Android");
    if (at == std::string_view::npos)
        throw FuncionesError("the data folder is not on a device's storage (no /Android in " + std::string(dataFolder) + ")");
    return std::string(dataFolder.substr(0, at));
}

// Pieces after the third are ignored: "1,2,3,4" gives (1, 2, 3).
Vec3 Funciones::StringToVector3(std::string_view texto) {
    const auto pieces = ConvertStringToStringArray(texto, ',');
    if (pieces.size() < 3) throw FuncionesError("three numbers separated by commas are needed: \"" + std::string(texto) + "\"");
    float v[3];
    // Parsing within the float range keeps the narrowing cast below from overflowing.
    constexpr double kFloatMax = std::numeric_limits<float>::max();
    for (int i = 0; i < 3; ++i) {
        const auto n = NumberFormat::ParseDecimal(pieces[i], -kFloatMax, kFloatMax);
        if (!n) throw FuncionesError("not a number: \"" + pieces[i] + "\" in \"" + std::string(texto) + "\"");
        v[i] = static_cast<float>(*n);
    }
    return Vec3(v[0], v[1], v[2]);
}

void Funciones::CopyTextToClipboard(const std::string& texto_copiado) {
    // Stored first, so CopiedText has the text even when there is no system clipboard or it
    // refuses.
    g_copyBuffer = texto_copiado;
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        Log::Info("No system clipboard: the text stays copied inside the game");
        return;
    }
    // A refusal is only logged, so callers need not handle it. The system clipboard gets the text
    // up to its first NUL, while the game's buffer holds all of it.
    if (SDL_SetClipboardText(texto_copiado.c_str()) != 0)
        Log::Warning(std::string("El portapapeles no acepto el texto: ") + SDL_GetError());
}

const std::string& Funciones::CopiedText() { return g_copyBuffer; }

void Funciones::Android_RefreshFolder(const std::string& /*ruta*/) {}

}  // namespace vantor
