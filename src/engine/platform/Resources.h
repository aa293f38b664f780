// Packaged resources by path relative to the assets folder. As in the usual engines a path has
// no extension ("Disenos/heart" finds "Disenos/heart.txt"); an exact file name also works.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vantor::Resources {

// The full file path of a resource, or empty when there is none.
std::string Locate(const std::string& path);
// Makes `text` the resource at `path` for the rest of the run, ahead of any packaged file there
// (a design opened from a path on the command line).
void Provide(const std::string& path, std::string text);
std::optional<std::string> LoadText(const std::string& path);
std::optional<std::vector<uint8_t>> LoadBytes(const std::string& path);
// The files of a resource folder whose extension is one of `extensions` (lower case, with the
// dot), sorted by name; empty extensions lists every file.
std::vector<std::string> ListFolder(const std::string& folder, const std::vector<std::string>& extensions = {});

}  // namespace vantor::Resources
