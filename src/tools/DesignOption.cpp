/*
 * Settles the design option before the game opens: a packaged name or empty option passes through,
 * while a file's text is checked, provided as a packaged design and referred to by name.
 */
#include "tools/DesignOption.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/Log.h"
#include "engine/platform/Resources.h"
#include "tools/DesignFile.h"

namespace fs = std::filesystem;

namespace vantor {

std::optional<std::string> ResolveDesignOption(const std::string& design) {
    if (design.empty() || !Resources::Locate("Disenos/" + design).empty()) return design;
    std::error_code ec;
    if (!fs::is_regular_file(design, ec)) {
        Log::Error("No design named " + design + " in Disenos/ and no design file at " + design);
        return std::nullopt;
    }
    std::ifstream in(design, std::ios::binary);
    std::string text(std::istreambuf_iterator<char>(in), {});
    if (!in.good() && !in.eof()) {
        Log::Error("Cannot read the design file " + design);
        return std::nullopt;
    }
    // A UTF-8 byte order mark would otherwise sit in front of the first record when the text is
    // checked.
    if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
    if (const std::string why = DesignFile::CheckDesignText(text); !why.empty()) {
        Log::Error("The design file " + design + " does not build: " + why);
        return std::nullopt;
    }
    // The stem drops folder and last extension: "out/casa.txt" becomes "casa".
    std::string name = fs::path(design).stem().string();
    if (name.empty()) name = "design";
    // Must come before the return, because the caller looks the text up by this name.
    Resources::Provide("Disenos/" + name, std::move(text));
    return name;
}

}  // namespace vantor
