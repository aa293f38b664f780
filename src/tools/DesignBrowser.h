// The rules of the design browser without any scene: listing the design files of a folder,
// choosing entries (one or several), and exporting the choice as pictures or texts. The
// browser's components and the authors' command line both run on these.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "tools/DesignFile.h"
#include "tools/PreviewImage.h"

namespace vantor::DesignBrowser {

// One listed design file.
struct DesignEntry {
    std::string ruta;  // the file's full path
    std::string name;  // the file name without its last extension
    Picture preview;
};

// Reads one design file into its entry. Nothing, with the reason in `error`, when the file has
// gone, does not decipher, has fewer than five pieces or a bad picture.
std::optional<DesignEntry> ReadEntry(const std::string& path, const std::string& passphrase, std::string& error);

struct Listing {
    std::vector<DesignEntry> entries;
    std::string error;  // "file: reason" of the file the listing stopped at; empty when complete
};
// Every design file of the folder, by name. A bad file stops the listing there: the entries
// read before it stay.
Listing List(const std::string& folder, const std::string& passphrase);

// What one button press changed: entries that lost their outline and those that got one.
template <class T>
struct ChoiceChange {
    std::vector<T> unchosen;
    std::vector<T> chosen;
};

// One press on `entry` applied to the chosen entries (kept in the order chosen). With single
// choice a press replaces the choice, so the chosen entry stays chosen when pressed again; with
// multiple choice a press toggles the entry.
template <class T>
ChoiceChange<T> Select(std::vector<T>& chosen, const T& entry, bool multiple) {
    ChoiceChange<T> change;
    if (!multiple) {
        change.unchosen.swap(chosen);
    } else if (auto it = std::find(chosen.begin(), chosen.end(), entry); it != chosen.end()) {
        chosen.erase(it);
        change.unchosen.push_back(entry);
        return change;
    }
    chosen.push_back(entry);
    change.chosen.push_back(entry);
    return change;
}

// One entry to export: its name, its file and its preview.
struct ExportItem {
    std::string name;
    std::string ruta;
    const Picture* preview = nullptr;
};

struct ExportReport {
    std::vector<std::string> written;  // full paths, in order (a name written twice appears twice)
    std::vector<std::string> errors;   // one line each
    bool stopped = false;              // a write failed; nothing after it was tried
};

// name + ".png" in `folder` for each item, replacing files of that name; items without a
// preview are reported and skipped.
ExportReport ExportPictures(const std::vector<ExportItem>& items, const std::string& folder);
// name + ".txt" in `folder` holding the deciphered text of the item's file; an item whose file
// has gone is skipped, one that no longer deciphers is reported and skipped.
ExportReport ExportTexts(const std::vector<ExportItem>& items, const std::string& folder, const std::string& passphrase);

}  // namespace vantor::DesignBrowser
