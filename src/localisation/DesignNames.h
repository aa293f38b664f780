// The names of designs as a player reads them. A design's text id is "design_" and the name of
// its file without a gallery's "a03_" prefix ("design_manzana" for "a03_manzana"); the table's
// English column holds its English name, read even on an English system (the screens have no
// authored English text for a design). A design without a row, such as an author's own file
// opened with --design, is shown by its file's name.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vantor {

class Text;

namespace DesignNames {

// "manzana" for "a03_manzana", "Disenos/a03_manzana" or "a03_manzana.txt".
std::string FileName(std::string_view design);
// "design_manzana".
std::string TextId(std::string_view design);
// The name in the table's English column, else the file's name.
std::string English(std::string_view design);
// The name in the current language, else the English one, else the file's name.
std::string Shown(std::string_view design);
// Gives `label` the design's text id, with the English name as its authored text, and shows the
// name in the current language.
void Label(Text& label, std::string_view design);
// The text ids of the packaged designs (the galleries' and the special ones), sorted, each once.
std::vector<std::string> PackagedTextIds();

}  // namespace DesignNames
}  // namespace vantor
