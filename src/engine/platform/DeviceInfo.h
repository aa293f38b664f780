// What the device says about itself: its language and the game's version.
#pragma once

#include <string>

namespace vantor::DeviceInfo {

// The system language as a lower-case ISO 639 code ("en", "es", "pt", ...): from the locale
// environment (LC_ALL, LC_MESSAGES, LANG; "C" and "POSIX" are English), else the platform's
// preferred locales (SDL_GetPreferredLocales), else "en".
std::string SystemLanguage();
// The language's English name ("Spanish"), "Unknown" for a code without one.
std::string SystemLanguageName(const std::string& code);
// Replaces the system language until cleared with an empty code (tests).
void OverrideSystemLanguage(const std::string& code);

// The application's version string.
std::string AppVersion();

}  // namespace vantor::DeviceInfo
