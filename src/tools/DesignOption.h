// The design named on the command line: a packaged design's name, or the path of a design text
// (one an author or the importer has just written), read and checked before the game opens.
#pragma once

#include <optional>
#include <string>

namespace vantor {

// The packaged design to open for `design`: itself when it is empty or names a packaged design;
// otherwise, when it is the path of a design text that builds, the file's name, under which the
// text is offered to the packaged designs for the rest of the run. Nothing, after one log line,
// when there is no such design or file or the file does not build.
std::optional<std::string> ResolveDesignOption(const std::string& design);

}  // namespace vantor
