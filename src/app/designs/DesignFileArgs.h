// Argument reading shared by the design-file commands of vantor-designs: positional arguments,
// options that take a value (-o DIR, --passphrase P, --preview FILE, also as --name=value), and
// the passphrase to use.
#pragma once

#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/SettingsStore.h"
#include "engine/platform/Paths.h"
#include "engine/platform/SqliteSettingsStore.h"
#include "tools/DesignFile.h"

namespace vantor::designs {

struct FileArgs {
    std::vector<std::string> positional;
    std::map<std::string, std::string> options;
    bool help = false;
    std::string error;  // one line; empty when the arguments read well

    bool Has(const std::string& name) const { return options.count(name) != 0; }
    std::string Get(const std::string& name, const std::string& fallback = "") const {
        const auto it = options.find(name);
        return it == options.end() ? fallback : it->second;
    }
};

// `valued` options take a value, `switches` none.
inline FileArgs ReadFileArgs(const std::vector<std::string>& args, const std::set<std::string>& valued,
                             const std::set<std::string>& switches = {}) {
    FileArgs out;
    bool optionsDone = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (optionsDone || a.empty() || a[0] != '-' || a == "-") {
            out.positional.push_back(a);
        } else if (a == "--") {
            optionsDone = true;
        } else if (a == "--help" || a == "-h") {
            out.help = true;
        } else if (switches.count(a)) {
            out.options[a] = "";
        } else if (const size_t eq = a.find('='); eq != std::string::npos && valued.count(a.substr(0, eq))) {
            out.options[a.substr(0, eq)] = a.substr(eq + 1);
        } else if (valued.count(a)) {
            if (i + 1 >= args.size()) {
                out.error = a + " needs a value";
                return out;
            }
            out.options[a] = args[++i];
        } else {
            out.error = "unknown option " + a;
            return out;
        }
    }
    return out;
}

// --passphrase, else the game's setting when its settings store exists, else the default. The
// store is only read: nothing is created, moved or written, even when the game is running.
inline std::string PassphraseFor(const FileArgs& args) {
    if (args.Has("--passphrase")) return args.Get("--passphrase");
    std::error_code ec;
    const std::string store = Paths::DataFolderPath() + "/settings.db";
    if (!std::filesystem::exists(store, ec)) return DesignFile::Passphrase();
    const SqliteSettingsStore settings(store, SqliteSettingsStore::Access::ReadOnly);
    return settings.GetString(std::string(DesignFile::kPassphraseKey), std::string(DesignFile::kDefaultPassphrase));
}

inline int Fail(const std::string& command, const std::string& message) {
    std::fprintf(stderr, "vantor-designs %s: %s\n", command.c_str(), message.c_str());
    return 1;
}

}  // namespace vantor::designs
