// vantor-icon DIR SIZE...: draws the game's icon at each size and writes DIR/NxN/apps/vantor.png,
// the layout of a desktop icon theme. The build runs it; the icons are installed with the game.
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/desktop/IconArt.h"
#include "core/NumberFormat.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: vantor-icon DIR SIZE...\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    for (int i = 2; i < argc; ++i) {
        const auto parsed = vantor::NumberFormat::ParseInteger(argv[i], 8, 1024);
        if (!parsed) {
            std::fprintf(stderr, "vantor-icon: size %s is not from 8 to 1024\n", argv[i]);
            return 2;
        }
        const int n = static_cast<int>(*parsed);
        const std::string size = std::to_string(n) + "x" + std::to_string(n);
        std::error_code ec;
        std::filesystem::create_directories(dir / size / "apps", ec);
        const std::string path = (dir / size / "apps" / "vantor.png").string();
        if (!vantor::DrawGameIcon(n)->SavePNG(path)) {
            std::fprintf(stderr, "vantor-icon: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
