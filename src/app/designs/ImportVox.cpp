// vantor-designs import-vox: turns a model saved by a voxel editor (.vox) into a design text,
// standing upright with the editor's front towards the player (design/VoxModel.h).
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/designs/Commands.h"
#include "app/designs/DesignFileArgs.h"
#include "core/NumberFormat.h"
#include "design/VoxModel.h"

namespace vantor::designs {
namespace {

// Takes one model out of a .vox file and writes it as a design text, to the file named by -o or
// else to standard output. The input is read whole into memory, parsed by vox::Read and converted
// by vox::ToDesign, and each of these steps can end the command with a one-line error before any
// output is opened.
constexpr const char* kUsage = "import-vox MODEL.vox -o DESIGN.txt [--model N]";

int ImportVox(const std::vector<std::string>& raw) {
    const std::string cmd = "import-vox";
    const FileArgs args = ReadFileArgs(raw, {"-o", "--model"});
    if (args.help) {
        std::printf("Usage: vantor-designs %s\n"
                    "Writes the design text of a voxel editor's model.\n"
                    "  -o DESIGN.txt   where to write it (without -o, the text goes to the standard output)\n"
                    "  --model N       the model to take, counted from 0 (default 0)\n"
                    "A design holds at most %zu cubes.\n",
                    kUsage, vox::kMaxDesignCubes);
        return 0;
    }
    if (!args.error.empty()) return Fail(cmd, args.error);
    if (args.positional.size() != 1) return Fail(cmd, std::string("usage: vantor-designs ") + kUsage);
    size_t index = 0;
    if (args.Has("--model")) {
        const std::string v = args.Get("--model");
        const auto n = NumberFormat::ParseInt(v);
        // A negative number has to be refused before the cast, because -1 as a size_t would become
        // a huge index. The upper end is not checked here, as the number of models is known only
        // once the file is read.
        if (!n || *n < 0)
            return Fail(cmd, "--model needs a model number from 0, not " + v);
        index = static_cast<size_t>(*n);
    }
    const std::string& path = args.positional[0];
    std::ifstream in(path, std::ios::binary);
    if (!in) return Fail(cmd, "cannot read " + path);
    std::stringstream bytes;
    bytes << in.rdbuf();

    std::string error;
    const auto file = vox::Read(bytes.str(), &error);
    if (!file) return Fail(cmd, path + ": " + error);
    const auto design = vox::ToDesign(*file, index, &error);
    if (!design) return Fail(cmd, path + ": " + error);

    if (args.Has("-o")) {
        const std::string out = args.Get("-o");
        std::ofstream o(out, std::ios::binary | std::ios::trunc);
        o << design->text;
        // Closing flushes the stream, so the one test after it covers a failed open, a failed
        // write and a failed flush.
        o.close();
        if (!o) return Fail(cmd, "cannot write " + out);
        // The index counts from 0, so the last of three models reads "model 2 of 3".
        std::fprintf(stderr, "%s: model %zu of %zu, %zu cubes on a %dx%dx%d grid%s\n", out.c_str(), index,
                     file->models.size(), design->cubes, design->grid.x, design->grid.y, design->grid.z,
                     file->ownPalette ? "" : ", default palette");
    } else {
        // No summary is printed in this case, and the text can be piped on as it is.
        std::fwrite(design->text.data(), 1, design->text.size(), stdout);
    }
    return 0;
}

const DesignCommandRegistrar kImportVox({"import-vox", kUsage, "write the design text of a voxel editor's .vox model",
                                         ImportVox});

}  // namespace
}  // namespace vantor::designs
