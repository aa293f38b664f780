// Packaged resources by path relative to the assets folder. As in the usual engines a path has
// no extension ("Disenos/heart" finds "Disenos/heart.txt"); an exact file name also works.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vantor::Resources {

// The full file path of a resource, or empty when there is none. Folders are read once and then
// again when they change (a file added or gone is always seen; of two files of one stem, the one
// first by name, unless the second came within one tick of the folder's clock after a lookup).
std::string Locate(const std::string& path);
// Makes `text` the resource at `path` for the rest of the run, ahead of any packaged file there
// (a design opened from a path on the command line).
void Provide(const std::string& path, std::string text);
std::optional<std::string> LoadText(const std::string& path);
std::optional<std::vector<uint8_t>> LoadBytes(const std::string& path);
// The whole of a file given by its own path (not a resource), in one read.
std::optional<std::vector<uint8_t>> ReadFile(const std::string& file);
// The files of a resource folder whose extension is one of `extensions` (lower case, with the
// dot), sorted by name; empty extensions lists every file.
std::vector<std::string> ListFolder(const std::string& folder, const std::vector<std::string>& extensions = {});

}  // namespace vantor::Resources
