// vantor-designs encipher / decipher: design texts to design files and back.
#include <cstdio>

#include "app/designs/Commands.h"
#include "app/designs/DesignFileArgs.h"
#include "tools/DesignFile.h"
#include "tools/Funciones.h"
#include "tools/PreviewImage.h"

namespace vantor::designs {
namespace {

// Turns a design text into an enciphered design file, and such a file back into its text. Encipher
// is a chain of checks on the arguments, the text and the preview, and it writes only after the
// last of them, so a refusal there leaves an existing output file alone. Decipher sends its result
// to standard output. Both take the passphrase from PassphraseFor, so a file has to be read with
// the passphrase it was made with.
constexpr const char* kEncipherHelp =
    "Usage: vantor-designs encipher DESIGN.txt -o FILE.vxd [--preview PICTURE] [--passphrase P] [--force]\n"
    "\n"
    "Makes a design file from a design text. The preview picture (PNG or JPEG) goes into the\n"
    "fifth '|'-separated piece of the text; without --preview a picture already there is kept,\n"
    "and a text without one gets a small front view of its cubes drawn as the picture.\n"
    "The passphrase is the game's \"DesignFilePassphrase\" setting unless --passphrase is given.\n"
    "A text that the game's cube builder refuses (as inspect shows) is not enciphered unless\n"
    "--force is given. Design texts of more than 32 MB are refused.\n";

constexpr const char* kDecipherHelp =
    "Usage: vantor-designs decipher FILE.vxd [--passphrase P]\n"
    "\n"
    "Prints the design text of a design file.\n";

int Encipher(const std::vector<std::string>& argv) {
    // --force is declared as a switch, so it does not swallow the next argument: in "--force d.txt
    // -o d.vxd" the text file stays positional.
    const FileArgs args = ReadFileArgs(argv, {"-o", "--preview", "--passphrase"}, {"--force"});
    if (args.help) {
        std::fputs(kEncipherHelp, stdout);
        return 0;
    }
    if (!args.error.empty()) return Fail("encipher", args.error);
    if (args.positional.size() != 1 || !args.Has("-o"))
        return Fail("encipher", "needs one DESIGN.txt and -o FILE.vxd (see --help)");

    const auto design = DesignFile::ReadFile(args.positional[0]);
    if (!design) return Fail("encipher", design.error);
    // An empty string means the text builds; anything else is the reason it does not, shown in the
    // refusal or, with --force, in the warning.
    if (const std::string problem = DesignFile::CheckDesignText(*design.value); !problem.empty()) {
        if (!args.Has("--force"))
            return Fail("encipher", args.positional[0] + " is not a design text the game builds: " + problem +
                                        " (--force writes it anyway)");
        std::fprintf(stderr, "vantor-designs encipher: %s does not build (%s); written anyway\n",
                     args.positional[0].c_str(), problem.c_str());
    }

    std::string text = *design.value;
    // The order of the cases matters: a picture given on the command line replaces one already in
    // the text, an existing one is kept otherwise, and only a text with neither gets a drawn view.
    if (args.Has("--preview")) {
        const auto picture = DesignFile::ReadFile(args.Get("--preview"));
        if (!picture) return Fail("encipher", picture.error);
        std::string error;
        // The decoded picture is thrown away, since decoding only proves that the file is a
        // readable picture. The bytes passed on are those of the file, so a JPEG is not turned
        // into a PNG here.
        if (!PreviewImage::Decode(*picture.value, &error)) return Fail("encipher", args.Get("--preview") + ": " + error);
        text = DesignFile::WithPreview(text, *picture.value);
    } else if (!DesignFile::HasPreview(text)) {
        text = DesignFile::WithPreview(text, PreviewImage::EncodePng(DesignFile::DrawFrontView(text)));
        std::fprintf(stderr, "vantor-designs encipher: no --preview given; a front view of the cubes is the preview\n");
    }
    // Runs on the final text whichever case produced it. For a picture that was already in the
    // text, this is the only check made here that it can be read.
    if (const auto preview = DesignFile::PreviewOf(text); !preview)
        return Fail("encipher", "the preview does not read back: " + preview.error);

    const auto written = DesignFile::WriteFileReplacing(args.Get("-o"), Funciones::Cifrado(text, PassphraseFor(args)));
    if (!written) return Fail("encipher", written.error);
    return 0;
}

int Decipher(const std::vector<std::string>& argv) {
    const FileArgs args = ReadFileArgs(argv, {"--passphrase"});
    if (args.help) {
        std::fputs(kDecipherHelp, stdout);
        return 0;
    }
    if (!args.error.empty()) return Fail("decipher", args.error);
    if (args.positional.size() != 1) return Fail("decipher", "needs one FILE.vxd (see --help)");
    const auto file = DesignFile::ReadFile(args.positional[0]);
    if (!file) return Fail("decipher", file.error);
    const auto design = DesignFile::Decipher(*file.value, PassphraseFor(args));
    if (!design) return Fail("decipher", args.positional[0] + ": " + design.error);
    // The explicit length keeps any zero bytes in the text, and no newline is added.
    std::fwrite(design.value->data(), 1, design.value->size(), stdout);
    // Output is buffered, so a full disk may show only when the buffer is emptied; the flush
    // therefore decides the exit status.
    return std::fflush(stdout) == 0 ? 0 : 1;
}

const DesignCommandRegistrar kEncipher({"encipher", "encipher DESIGN.txt -o FILE.vxd [--preview PIC]",
                                        "make a design file from a design text", Encipher});
const DesignCommandRegistrar kDecipher({"decipher", "decipher FILE.vxd", "print the design text of a design file",
                                        Decipher});

}  // namespace
}  // namespace vantor::designs
