// Design-file costs on the browser's road: reading one file into its entry (read, Base64,
// Triple-DES, '|' pieces, PNG decode of a 350 x 370 preview) and making one (PNG encode, cipher).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bench/Figures.h"
#include "tools/DesignBrowser.h"
#include "tools/DesignFile.h"
#include "tools/Funciones.h"
#include "tools/PreviewImage.h"

using namespace vantor;
namespace fs = std::filesystem;

namespace {

// A preview with some texture to it, as a rendered design would have.
Picture SamplePreview() {
    Picture p;
    p.width = 350;
    p.height = 370;
    p.rgba.resize(static_cast<size_t>(p.width) * p.height * 4);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            // Rows run from y = 0 with four bytes a pixel, so x = 1, y = 2 starts at byte (2 * 350
            // + 1) * 4 = 2804.
            uint8_t* o = &p.rgba[(static_cast<size_t>(y) * p.width + x) * 4];
            // Squares of 25 pixels, with every third diagonal of them plain grey: at x = 50, y =
            // 25 the sum is 2 + 1 = 3, so grey.
            const bool cube = ((x / 25) + (y / 25)) % 3 != 0;
            // The remainders keep the sums within a byte: at most 40 + 179 = 219 here and 60 + 149
            // = 209 for green.
            o[0] = static_cast<uint8_t>(cube ? 40 + (x * 7) % 180 : 200);
            o[1] = static_cast<uint8_t>(cube ? 60 + (y * 5) % 150 : 200);
            o[2] = static_cast<uint8_t>(cube ? 90 : 200);
            o[3] = 255;
        }
    return p;
}

std::string SampleDesignText() {
    std::string text = "main;16,16,16;0;0,0,0";
    // Each i gets its own cell of the 16-wide grid, the first coordinate running fastest: i = 1499
    // gives 11,13,5.
    for (int i = 0; i < 1500; ++i)
        text += "|cube;0,0,0;" + std::to_string(i % 256) + ",80,120,255;" + std::to_string(i % 16) + "," +
                std::to_string((i / 16) % 16) + "," + std::to_string(i / 256);
    return DesignFile::WithPreview(text, PreviewImage::EncodePng(SamplePreview()));
}

// The sample is enciphered and written once, before the timed loop; the process id in the folder
// name keeps runs at the same time apart.
void BM_ReadDesignFileEntry(benchmark::State& state) {
    const fs::path dir = fs::temp_directory_path() / ("vantor-bench-designs-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string path = (dir / "sample.vxd").string();
    const std::string file = Funciones::Cifrado(SampleDesignText(), "Rupo7K");
    // The temporary stream closes at the end of this statement, so the whole file is written out
    // before the loop reads it.
    std::ofstream(path, std::ios::binary) << file;
    // Google Benchmark may call this function several times while settling the iteration count;
    // the static's initializer reports the figure only once.
    static const bool reported = (vantor::bench::Figure("designfile_sample_bytes", static_cast<double>(file.size())), true);
    (void)reported;
    for (auto _ : state) {
        std::string error;
        auto entry = DesignBrowser::ReadEntry(path, "Rupo7K", error);
        benchmark::DoNotOptimize(entry);
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_ReadDesignFileEntry)->Unit(benchmark::kMillisecond);

void BM_MakeDesignFile(benchmark::State& state) {
    // Drawn outside the loop, so that only the PNG encoding, the joining and the cipher are timed.
    const Picture preview = SamplePreview();
    const std::string design = "main;4,4,4;0;0,0,0|cube;0,0,0;255,0,0,255;0,0,0";
    for (auto _ : state) {
        std::string text = Funciones::Cifrado(DesignFile::WithPreview(design, PreviewImage::EncodePng(preview)), "Rupo7K");
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_MakeDesignFile)->Unit(benchmark::kMillisecond);

}  // namespace
