// Where the game keeps its data (settings store, log, analytics, design files) and where its
// packaged resources are.
#pragma once

#include <string>
#include <vector>

namespace vantor::Paths {

// The data folder: --data-dir, else $VANTOR_DATA_DIR, else $XDG_DATA_HOME/vantor, else
// ~/.local/share/vantor. Created on first use.
std::string DataFolder();
// The same folder without creating it, for what only reads there.
std::string DataFolderPath();
void SetDataFolder(const std::string& dir);  // from --data-dir; empty resets
// The packaged resources: $VANTOR_ASSETS, else "assets" next to the executable, else the
// installed share folder, else the source tree's assets.
std::string AssetsFolder();
void SetAssetsFolder(const std::string& dir);
std::string ExecutableDir();

// Takes --data-dir DIR (or --data-dir=DIR) out of argv-style arguments and applies it; false,
// with a one-line reason, when the value is missing or empty.
bool ApplyCommandLine(std::vector<std::string>& args, std::string& error);

bool EnsureDirectory(const std::string& dir);

}  // namespace vantor::Paths
