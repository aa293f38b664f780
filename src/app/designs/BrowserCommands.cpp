// vantor-designs list / export-png / export-txt: what the on-device design browser lists and
// exports, from the command line.
#include <cstdio>
#include <filesystem>

#include "app/designs/Commands.h"
#include "app/designs/DesignFileArgs.h"
#include "engine/platform/Paths.h"
#include "tools/DesignBrowser.h"

namespace vantor::designs {
namespace {

// Lists the design files of a folder by name, or writes the pictures or texts held in design files
// out as separate files. Both functions read their arguments with ReadFileArgs, answer help first
// and argument errors second, and leave the reading and writing of designs to DesignBrowser. Names
// and written paths go to standard output, problems to standard error through Fail, whose result
// of 1 becomes the exit status. The registrars at the end add the commands to the shared list
// during static initialisation.
constexpr const char* kListHelp =
    "Usage: vantor-designs list [DIR] [--passphrase P]\n"
    "\n"
    "Prints the names of the design files (*.vxd) of DIR (default: the game's data folder),\n"
    "one a line, as the game's design browser lists them: by file name, without the last\n"
    "extension. A file that cannot be read stops the listing, as in the browser. Pictures are\n"
    "checked by their headers only; export-png decodes them.\n";

// Export fills the three %s in this order: the command's suffix, the file extension, and the
// sentence about the contents. A change here needs the same change in that printf call.
constexpr const char* kExportHelp =
    "Usage: vantor-designs export-%s FILE.vxd... [-o DIR] [--passphrase P]\n"
    "\n"
    "Writes, for each design file, NAME.%s into DIR (default: the current folder), NAME being\n"
    "the file name without its last extension; %s\n"
    "A file of the same name is replaced; when two designs share a name the later one wins.\n";

int List(const std::vector<std::string>& argv) {
    const FileArgs args = ReadFileArgs(argv, {"--passphrase"});
    if (args.help) {
        std::fputs(kListHelp, stdout);
        return 0;
    }
    if (!args.error.empty()) return Fail("list", args.error);
    if (args.positional.size() > 1) return Fail("list", "takes at most one folder (see --help)");
    const std::string folder = args.positional.empty() ? Paths::DataFolderPath() : args.positional[0];
    std::error_code ec;
    // The error_code form returns false instead of throwing, so a missing path and a plain file
    // end in the same message.
    if (!std::filesystem::is_directory(folder, ec)) return Fail("list", "no such folder: " + folder);
    const auto listing = DesignBrowser::List(folder, PassphraseFor(args));
    for (const auto& e : listing.entries) std::printf("%s\n", e.name.c_str());
    // Names found before a listing stopped are still printed. The flush puts them ahead of the
    // error line when both streams go to the same place, and the status is still 1.
    std::fflush(stdout);
    if (!listing.error.empty()) return Fail("list", "stopped at " + listing.error);
    return 0;
}

int Export(const std::string& command, const std::vector<std::string>& argv, bool pictures) {
    const FileArgs args = ReadFileArgs(argv, {"-o", "--passphrase"});
    if (args.help) {
        std::printf(kExportHelp, pictures ? "png" : "txt", pictures ? "png" : "txt",
                    pictures ? "the picture is the design's preview, as PNG." : "the text is the design text.");
        return 0;
    }
    if (!args.error.empty()) return Fail(command, args.error);
    if (args.positional.empty()) return Fail(command, "needs at least one FILE.vxd (see --help)");
    const std::string folder = args.Get("-o", ".");
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) return Fail(command, "no such folder: " + folder);
    const std::string passphrase = PassphraseFor(args);

    int status = 0;
    // The pictures are read one at a time as each is written, so many files need no more memory
    // than one.
    std::vector<DesignBrowser::ExportItem> items;
    for (const auto& path : args.positional) {
        std::string error;
        // ReadEntry is called here only for its verdict and its error text. Texts skip this check,
        // and their problems come back in the report instead.
        if (pictures && !DesignBrowser::ReadEntry(path, passphrase, error)) {
            status = Fail(command, path + ": " + error);
            continue;
        }
        items.push_back({DesignFile::EntryName(path), path, nullptr});
    }
    const auto report = pictures ? DesignBrowser::ExportPictures(items, folder, passphrase)
                                 : DesignBrowser::ExportTexts(items, folder, passphrase);
    // Fail returns 1 however often it is called, and an empty report leaves a status set in the
    // loop above as it was.
    for (const auto& line : report.errors) status = Fail(command, line);
    for (const auto& path : report.written) std::printf("%s\n", path.c_str());
    return status;
}

const DesignCommandRegistrar kList({"list", "list [DIR]", "the design files of a folder, as the game lists them", List});
// The lambda fits Export to the one-argument call that DesignCommand stores, fixing the name shown
// in error lines and the picture flag.
const DesignCommandRegistrar kExportPng({"export-png", "export-png FILE.vxd... [-o DIR]",
                                         "write the preview pictures of design files as PNG",
                                         [](const auto& a) { return Export("export-png", a, true); }});
const DesignCommandRegistrar kExportTxt({"export-txt", "export-txt FILE.vxd... [-o DIR]",
                                         "write the design texts of design files",
                                         [](const auto& a) { return Export("export-txt", a, false); }});

}  // namespace
}  // namespace vantor::designs
