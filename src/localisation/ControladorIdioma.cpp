/*
 * Settles the game's language and answers text lookups from one column of the localisation table,
 * read on first need. ObtenerTexto calls ObtenerIdioma, which takes the stored language or else
 * the system's, and LoadCSVFile puts that column in a shared container. The English column is kept
 * beside it for TextoIngles. When a read fails, lookups hand back the caller's text, or an empty
 * one from TextoIngles.
 */
#include "localisation/ControladorIdioma.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/Log.h"
#include "core/SettingsStore.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/Resources.h"

namespace vantor {

namespace {
// A static inside a function is built on first use, so it is ready even for a caller that runs
// while globals are being initialised.
std::optional<ContenedorTextos>& Contenedor() {
    static std::optional<ContenedorTextos> c;
    return c;
}
// The table's English column, read with any language's column or on its own.
std::optional<ContenedorTextos>& English() {
    static std::optional<ContenedorTextos> c;
    return c;
}
// Shared by both containers: after a failed read for one, lookups do not try the table for the
// other either, until Reset.
bool g_loadFailed = false;
const std::string kLanguageKey(keys::prefLanguage);
}  // namespace

IdiomaDisponibles ControladorIdioma::currentLanguage = IdiomaDisponibles::English;
ControladorIdioma::TableSource ControladorIdioma::tableSource;

std::string IdiomaName(IdiomaDisponibles idioma) {
    switch (idioma) {
        case IdiomaDisponibles::English: return "English";
        case IdiomaDisponibles::Spanish: return "Spanish";
        case IdiomaDisponibles::Portuguese: return "Portuguese";
    }
    return std::to_string(static_cast<int>(idioma));
}

// The first entry with the id wins, and entries with a null id are passed over. A known id with a
// null cell gives nothing, while an unknown id gives an empty string.
std::optional<std::string> ContenedorTextos::ObtenerTexto(std::string_view textoId) const {
    for (const Texto& t : textos)
        if (t.id && *t.id == textoId) return t.contenido;
    return std::string();
}

const ContenedorTextos* ControladorIdioma::GetContenedorTextos() {
    return Contenedor() ? &*Contenedor() : nullptr;
}

void ControladorIdioma::SetContenedorTextos(std::optional<ContenedorTextos> contenedor) {
    Contenedor() = std::move(contenedor);
}

std::optional<std::string> ControladorIdioma::LoadTableFile(const std::string& path, std::string& problem) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    // Leaves `problem` empty, which ReadColumn reports as a table not found; the later exits fill
    // it, which reads as a table refused.
    if (ec) return std::nullopt;
    if (size > kMaxTableBytes) {
        problem = path + " is larger than " + std::to_string(kMaxTableBytes) + " bytes";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        problem = "cannot read " + path;
        return std::nullopt;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Left in, the mark would join the first cell and hide a quote that opens it.
    if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);  // byte-order mark
    return text;
}

std::optional<std::string> ControladorIdioma::LoadPackagedTable(std::string& problem) {
    const std::string file = Resources::Locate("BaseIdiomas");
    if (file.empty()) return std::nullopt;
    return LoadTableFile(file, problem);
}

namespace {

// The column of `language` (English beside it in `english`), or nothing with one log line.
std::optional<std::vector<Texto>> ReadColumn(IdiomaDisponibles language, std::optional<ContenedorTextos>& english) {
    std::string problem;
    std::optional<std::string> text =
        ControladorIdioma::tableSource ? ControladorIdioma::tableSource(problem) : ControladorIdioma::LoadPackagedTable(problem);
    if (!text && problem.empty()) {
        Log::Warning("No se ha encontrado el fichero " + IdiomaName(language));
        return std::nullopt;
    }
    std::optional<CsvGrid> grid;
    if (text) grid = CSVReader::SplitCsvGridChecked(*text, problem);
    // Covers both a source that named a problem and a text the splitter refused; each has put its
    // reason in `problem`.
    if (!grid) {
        Log::Warning("Localisation table refused (" + problem + "); the screens keep their English texts");
        return std::nullopt;
    }
    std::optional<std::vector<Texto>> textos = CSVReader::OutputColumnaIdioma(*grid, static_cast<int>(language));
    if (!textos) {
        Log::Warning("Localisation table has no column for " + IdiomaName(language) +
                     "; the screens keep their English texts");
        return std::nullopt;
    }
    int missing = 0;
    std::string first;
    // The increment stands last in the condition, so it runs only for an id without text, and
    // `first` keeps the first of them.
    for (const Texto& t : *textos)
        if (t.id && !t.id->empty() && (!t.contenido || t.contenido->empty()) && missing++ == 0) first = *t.id;
    if (missing)
        Log::Warning("Localisation table: " + std::to_string(missing) + " ids have no " + IdiomaName(language) +
                     " text (the first is " + first + "); they keep their English texts");
    // English is taken from the same grid, so that TextoIngles need not read the table again.
    if (language == IdiomaDisponibles::English)
        english.emplace(*textos);
    else if (auto column = CSVReader::OutputColumnaIdioma(*grid, static_cast<int>(IdiomaDisponibles::English)))
        english.emplace(std::move(*column));
    return textos;
}

}  // namespace

void ControladorIdioma::LoadCSVFile(IdiomaDisponibles nameLanguage) {
    std::optional<std::vector<Texto>> textos = ReadColumn(nameLanguage, English());
    // Texts held from an earlier load stay in place when this one fails.
    if (!textos) {
        g_loadFailed = true;
        return;
    }
    Contenedor().emplace(std::move(*textos));
}

std::string ControladorIdioma::TextoIngles(std::string_view textoId) {
    // Fills the English container alone. It is needed when ObtenerTexto has returned early and
    // nothing has been loaded yet.
    if (!English() && !g_loadFailed && !ReadColumn(IdiomaDisponibles::English, English())) g_loadFailed = true;
    if (!English()) return std::string();
    return English()->ObtenerTexto(textoId).value_or(std::string());
}

void ControladorIdioma::ObtenerIdioma() {
    SettingsStore& store = Settings();
    if (store.HasKey(kLanguageKey)) {
        const int stored = store.GetInt(kLanguageKey, -1);
        // Guards the cast: a stored 3 goes on to the system's language and is overwritten.
        if (stored >= 0 && stored <= 2) {
            currentLanguage = static_cast<IdiomaDisponibles>(stored);
            Log::Info("Idioma detectado: " + IdiomaName(currentLanguage));
            LoadCSVFile(currentLanguage);
            return;
        }
        Log::Warning("Stored Language " + store.GetString(kLanguageKey, std::to_string(stored)) +
                     " is no language of the game; the system's language is used and stored instead");
    }
    const std::string system = DeviceInfo::SystemLanguage();
    Log::Info("Idioma detectado: " + DeviceInfo::SystemLanguageName(system));
    // Portuguese is not picked from the system: "pt" gives English here.
    currentLanguage = system == "es" ? IdiomaDisponibles::Spanish : IdiomaDisponibles::English;
    // Once the key exists, ObtenerTexto no longer takes its early return.
    store.SetInt(kLanguageKey, static_cast<int>(currentLanguage));
    store.Flush();
    LoadCSVFile(currentLanguage);
}

std::string ControladorIdioma::ObtenerTexto(std::string_view textoId, std::string_view textoActual) {
    // With the default system language and no stored choice, no table is read. A stored choice
    // goes through the table, even for that same language.
    if (DeviceInfo::SystemLanguage() == idiomaPorDefecto && !Settings().HasKey(kLanguageKey))
        return std::string(textoActual);
    if (!Contenedor() && !g_loadFailed) ObtenerIdioma();
    std::optional<std::string> result;
    if (Contenedor()) result = Contenedor()->ObtenerTexto(textoId);
    // No container, an unknown id, a null cell and an empty text all end in the caller's text.
    if (!result || result->empty()) return std::string(textoActual);
    return *result;
}

// Does not reload: lookups keep using the column already held until LoadCSVFile or
// SetContenedorTextos replaces it, or Reset drops it.
void ControladorIdioma::SetIdioma(IdiomaDisponibles idioma) {
    Settings().SetInt(kLanguageKey, static_cast<int>(idioma));
    currentLanguage = idioma;
    Settings().Flush();
}

// The result is dropped; the call is made for the load a first lookup brings, and skips it where
// ObtenerTexto returns early.
void ControladorIdioma::Iniciar() { ObtenerTexto("", ""); }

// The stored choice and the table source stay, so the next lookup can settle the language and read
// the table afresh.
void ControladorIdioma::Reset() {
    currentLanguage = IdiomaDisponibles::English;
    Contenedor().reset();
    English().reset();
    g_loadFailed = false;
}

// Puts args[n] in place of {n}. With the single argument 5, "{0} of {1}" becomes "5 of {1}", as a
// placeholder without an argument is copied unchanged.
std::string FormatText(std::string_view pattern, const std::vector<std::string>& args) {
    std::string out;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '{') {
            const size_t close = pattern.find('}', i);
            // Rules out {} and allows two characters at most between the braces, so an index made
            // of digits stays below 100.
            if (close != std::string_view::npos && close > i + 1 && close - i <= 3) {
                bool digits = true;
                size_t n = 0;
                for (size_t k = i + 1; k < close; ++k) {
                    digits = digits && pattern[k] >= '0' && pattern[k] <= '9';
                    // A character below '0' wraps round here, which does no harm: the type is
                    // unsigned and `digits` is already false.
                    n = n * 10 + static_cast<size_t>(pattern[k] - '0');
                }
                if (digits && n < args.size()) {
                    out += args[n];
                    // The loop then steps past the brace, and braces inside the inserted argument
                    // are not expanded.
                    i = close;
                    continue;
                }
            }
        }
        out += pattern[i];
    }
    return out;
}

}  // namespace vantor
