// The localisation table as the game loads it: any bytes give a grid whose shape follows the
// text, or a refusal with a reason, and lookups through the loaded texts never fail.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/Log.h"
#include "core/SettingsStore.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/MemorySettingsStore.h"
#include "localisation/CSVReader.h"
#include "localisation/ControladorIdioma.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vantor;
    static bool quiet = (Log::SetQuiet(true), true);
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);

    std::string problem;
    const auto grid = CSVReader::SplitCsvGridChecked(text, problem);
    if (!grid) {
        if (problem.empty()) __builtin_trap();
    } else {
        size_t lines = 1;
        for (char c : text) lines += c == '\n';
        if (static_cast<size_t>(grid->rows) != lines + 1) __builtin_trap();
        if (static_cast<size_t>(grid->columns) * static_cast<size_t>(grid->rows) > CSVReader::kMaxCells) __builtin_trap();
        for (int y = 0; y < grid->rows; ++y)
            if (grid->At(grid->columns - 1, y)) __builtin_trap();
        for (int x = 0; x < grid->columns; ++x)
            if (grid->At(x, grid->rows - 1)) __builtin_trap();
        // No field holds a line break, and every cell of a row comes before its first null.
        for (int y = 0; y < grid->rows; ++y) {
            bool ended = false;
            for (int x = 0; x < grid->columns; ++x) {
                const auto& cell = grid->At(x, y);
                if (cell && ended) __builtin_trap();
                if (!cell) ended = true;
                if (cell && cell->find('\n') != std::string::npos) __builtin_trap();
            }
        }
        for (int lang = 0; lang < 3; ++lang) {
            const auto textos = CSVReader::OutputColumnaIdioma(*grid, lang);
            if (textos && textos->size() != static_cast<size_t>(grid->rows) - 2) __builtin_trap();
        }
    }

    // The whole load and a lookup, in Spanish.
    MemorySettingsStore store;
    store.SetInt("Language", 1);
    SetSettings(&store);
    ControladorIdioma::Reset();
    ControladorIdioma::tableSource = [&text](std::string&) { return std::optional<std::string>(text); };
    const std::string shown = ControladorIdioma::ObtenerTexto("TapToStart", "Tap to start");
    if (shown.empty()) __builtin_trap();
    ControladorIdioma::tableSource = nullptr;
    ControladorIdioma::Reset();
    SetSettings(nullptr);
    return 0;
}
