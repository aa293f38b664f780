/*
 * Finds the player's language and turns a language code into an English name. An override is tried
 * first, then the locale environment, then SDL's preferred list. The last two pass through one
 * parser, so they yield short lower-case codes, while an override comes back exactly as it was
 * given.
 */
#include "engine/platform/DeviceInfo.h"

#include <SDL2/SDL.h>

#include <cctype>
#include <cstdlib>
#include <utility>

namespace vantor::DeviceInfo {

namespace {

std::string& Override() {
    static std::string code;
    return code;
}

// "es_ES.UTF-8" or "pt-BR" to "es", "pt"; empty for nothing usable.
std::string LanguageOf(const char* locale) {
    if (!locale) return {};
    std::string code;
    // Stops at the first non-letter, so "pt-BR" gives "pt" and "C.UTF-8" gives "c", which the next
    // test maps to English.
    for (const char* p = locale; *p && std::isalpha(static_cast<unsigned char>(*p)); ++p)
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
    if (code == "c" || code == "posix") return "en";
    return code.size() >= 2 && code.size() <= 3 ? code : std::string();
}

}  // namespace

std::string SystemLanguage() {
    if (!Override().empty()) return Override();
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) {
            const std::string code = LanguageOf(value);
            // A variable that is set but unusable, such as "1", doesn't end the search: the next
            // name is tried.
            if (!code.empty()) return code;
        }
    }
    std::string code;
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        if (locales[0].language) code = LanguageOf(locales[0].language);
        // SDL hands over the list, so it is freed here, after the first entry's language has been
        // copied out.
        SDL_free(locales);
    }
    return code.empty() ? "en" : code;
}

std::string SystemLanguageName(const std::string& code) {
    static const std::pair<const char*, const char*> names[] = {
        {"en", "English"}, {"es", "Spanish"}, {"pt", "Portuguese"}, {"fr", "French"}, {"de", "German"},
        {"it", "Italian"}, {"nl", "Dutch"},   {"ca", "Catalan"},    {"ru", "Russian"}, {"ja", "Japanese"},
        {"zh", "Chinese"}, {"ko", "Korean"},  {"pl", "Polish"},     {"tr", "Turkish"}, {"ar", "Arabic"},
    };
    for (const auto& [c, name] : names)
        if (code == c) return name;
    return "Unknown";
}

void OverrideSystemLanguage(const std::string& code) { Override() = code; }

std::string AppVersion() { return VANTOR_VERSION; }

}  // namespace vantor::DeviceInfo
