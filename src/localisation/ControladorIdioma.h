// The language of the game's texts and the loaded texts of that language.
//
// The language comes from the stored choice ("Language") when there is one, else from the
// system's language (Spanish for a Spanish system, English otherwise), which is then stored.
// On an English system with no stored choice every lookup gives the caller's own (authored
// English) text without loading anything; a stored choice is honoured whatever the system says,
// so a player on an English system who picks Spanish reads Spanish after the next start.
// A choice made in the picker is stored at once and takes effect at the next start.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/SettingsKeys.h"
#include "localisation/CSVReader.h"

namespace vantor {

enum class IdiomaDisponibles { English = 0, Spanish = 1, Portuguese = 2 };

// "English", "Spanish", "Portuguese"; the number for any other value.
std::string IdiomaName(IdiomaDisponibles idioma);

// The texts of one language, in table order, the header row left out.
class ContenedorTextos {
public:
    explicit ContenedorTextos(std::vector<Texto> t) : textos(std::move(t)) {}
    std::vector<Texto> textos;

    // The text of the first entry with this id (which may be null); "" when no entry has it.
    std::optional<std::string> ObtenerTexto(std::string_view textoId) const;
};

class ControladorIdioma {
public:
    static constexpr std::string_view prefLanguageKey = keys::prefLanguage;
    // The system language the screens are authored in.
    static constexpr std::string_view idiomaPorDefecto = "en";

    static IdiomaDisponibles currentLanguage;

    // The loaded texts, or null until a load succeeds.
    static const ContenedorTextos* GetContenedorTextos();
    static void SetContenedorTextos(std::optional<ContenedorTextos> contenedor);

    // The text of `textoId` in the current language, or `textoActual` (the caller's own text)
    // when there is none.
    static std::string ObtenerTexto(std::string_view textoId, std::string_view textoActual);
    // The text of `textoId` in the table's English column ("" when there is none), for texts
    // the screens have no authored English for (design names). Read from the table even on an
    // English system, once; a table that does not read is not tried again.
    static std::string TextoIngles(std::string_view textoId);
    // Settles currentLanguage (stored, else derived from the system and stored) and loads it.
    static void ObtenerIdioma();
    // Loads the table and installs the texts of one language. A missing table leaves the
    // container as it was; a damaged one (not UTF-8, an overlong line, too many cells) or one
    // without the language's column installs nothing. Each says so in one log line, and a
    // failed load is not tried again in the same run. The English column is kept beside it.
    static void LoadCSVFile(IdiomaDisponibles nameLanguage);
    // Stores a new choice and saves the store; the texts already loaded stay.
    static void SetIdioma(IdiomaDisponibles idioma);

    // What the start-up does: the first lookup's work, once (nothing on an English system with
    // no stored choice).
    static void Iniciar();

    // Where the table's text comes from: the packaged resource "BaseIdiomas" unless replaced
    // (vantor-texts --table, tests). Nothing when there is no table, or when it is refused, with
    // the reason in `problem`.
    using TableSource = std::function<std::optional<std::string>(std::string& problem)>;
    static TableSource tableSource;
    // The packaged table; refused when larger than kMaxTableBytes.
    static std::optional<std::string> LoadPackagedTable(std::string& problem);
    // A table file; refused when larger than kMaxTableBytes.
    static std::optional<std::string> LoadTableFile(const std::string& path, std::string& problem);
    static constexpr size_t kMaxTableBytes = 4 * 1024 * 1024;

    // Forgets the language, the texts and a failed load (tests, tools).
    static void Reset();
};

// Replaces "{0}", "{1}", ... in a text with the arguments (for texts with numbers in them).
std::string FormatText(std::string_view pattern, const std::vector<std::string>& args);

}  // namespace vantor
