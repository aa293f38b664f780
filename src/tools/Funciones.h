// Small static utilities of the design-file tools: the design-file cipher, clock and file-size
// texts, file-name and date functions, the folders of the game's own data, device storage roots,
// the clipboard and the device's media rescan.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/Color.h"
#include "core/Math.h"
#include "tools/PreviewImage.h"

namespace vantor {

// Raised by the operations whose bad input is the caller's to handle (cipher, dates, vectors,
// numbers, storage roots). The message is one plain line.
class FuncionesError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A timestamp as written in "yyyy-MM-dd HH:mm:ss".
struct DateTime {
    int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    bool operator==(const DateTime&) const = default;
};

class Funciones {
public:
    static inline const Color C_Bloquedo{0.7333333f, 0.7333333f, 0.7333333f, 1.0f};
    static inline const Color C_BlueText{0.0f, 0.454902f, 0.5019608f, 1.0f};
    static inline const Color C_GrayText{0.2509804f, 0.2509804f, 0.2509804f, 1.0f};

    // Two-key Triple-DES (key = MD5 of the UTF-8 passphrase), ECB, PKCS#7, standard Base64.
    static std::string Cifrado(std::string_view archivo_texto, std::string_view sLlave);
    // The inverse; throws FuncionesError on text that is not Base64 or not enciphered with this
    // passphrase. Bytes that are not UTF-8 come back as U+FFFD.
    static std::string Descifra(std::string_view texto_cifrado, std::string_view sLlave);
    // The Base64 text deciphered block by block with its padding still on, for callers that judge
    // the result themselves; throws FuncionesError on text that is not Base64 or not whole blocks.
    static std::string DecipherBlocks(std::string_view texto_cifrado, std::string_view sLlave);
    // The length of the PKCS#7 padding at the end of deciphered blocks; 0 when it does not check out.
    static size_t PaddingLength(std::string_view blocks);
    static bool IsValidUtf8(std::string_view text);

    // Standard Base64, of any length. Decoding ignores blanks and line breaks and returns nothing
    // on any other character, a bad length or misplaced padding; the second form says which.
    static std::string ToBase64(std::string_view bytes);
    static std::optional<std::string> FromBase64(std::string_view text);
    static bool FromBase64(std::string_view text, std::string& out, std::string& why);

    // `texto` split at every `union_`, empty pieces kept.
    static std::vector<std::string> ConvertStringToStringArray(std::string_view texto, char union_);
    static std::string ConvertStringArrayToString(const std::vector<std::string>& array, std::string_view union_);

    // Decimal text to number; an absent text gives 0, anything else that is not a number of the
    // type's range throws FuncionesError.
    static int convert(const std::optional<std::string>& nro);
    static unsigned char convertToByte(const std::optional<std::string>& nro);

    // "HH:MM:SS" when opcion != 0, else "MM:SS" with minutes not limited to 59.
    static std::string TimeForText(int seconds, int opcion);
    // "500 bytes", "1.5 KB", "1.0 MB": one decimal, halves rounded away from zero.
    static std::string MeasureFile(int size);
    // The name without its last extension ("a.b.vxd" -> "a.b"; no dot -> "").
    static std::string ExcluirExtension(std::string_view completo);
    // Exactly "yyyy-MM-dd HH:mm:ss" naming a real date; anything else throws FuncionesError.
    static DateTime StringToDate(std::string_view StringDB);
    // A picture from the Base64 text of a PNG or JPEG file. The picture takes the image's own
    // size (dimX x dimY is the nominal size of the slot it fills). Nothing, with the reason in
    // `error`, when the text or the image is bad.
    static std::optional<Picture> StringToTexture2D(std::string_view data, int dimX, int dimY,
                                                    std::string* error = nullptr);

    // "PROPIO" and "NORMAL" -> NormalPath(""), "SHARED" -> SharedPath(""), "AVATAR" ->
    // AvatarPath(""); any other keyword (case matters) -> "".
    static std::string GeneraPath(std::string_view CHOOSE);
    // Data folder + "/NORMAL/" (etc.) + nombre. A name that would leave its folder (a path
    // separator, "." or "..") is refused with a log line and gives "".
    static std::string NormalPath(std::string_view nombre);
    // NormalPath(nombre + ".vxd"), the design file the level catalogue opens; nothing (with a log
    // line) for an empty or refused name.
    static std::optional<std::string> DesignFilePath(std::string_view nombre);
    static std::string SharedPath(std::string_view nombre);
    static std::string AvatarPath(std::string_view nombre);
    static std::string CocreaPath(std::string_view nombre);
    static std::string PintarPath(std::string_view nombre);

    static bool VerificarSiExiste(const std::string& path);
    static bool CheckFile(const std::string& root);

    // On Android the first existing storage root of the usual candidates; "" elsewhere.
    static std::string GetAndroidInternalFilesDir();
    // The data folder's path up to the first "/Android" (the device's storage root); throws
    // FuncionesError when there is none, as on a desktop.
    static std::string RootAndroid();
    static std::string RootAndroid(std::string_view dataFolder);

    // The first three ","-separated pieces as x, y, z; throws FuncionesError when there are
    // fewer or one is not a number.
    static Vec3 StringToVector3(std::string_view texto);

    // Keeps the text in the game's own copy buffer and hands it to the system clipboard when a
    // video subsystem runs (otherwise a log line says it stayed in the game).
    static void CopyTextToClipboard(const std::string& texto_copiado);
    static const std::string& CopiedText();

    // Asks the device to rescan a path so new files show in its galleries. A desktop has no
    // media index, so there it does nothing.
    static void Android_RefreshFolder(const std::string& ruta);
};

}  // namespace vantor
