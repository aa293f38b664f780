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

// The size of the slot a preview is shown in; larger pictures are scaled down to fit it.
inline constexpr int kShownWidth = 350;
inline constexpr int kShownHeight = 370;

// One listed design file.
struct DesignEntry {
    std::string ruta;         // the file's full path
    std::string name;         // the file name without its last extension
    PictureSize previewSize;  // as the picture's header claims it
};

// Reads and checks one design file into its entry without decoding its picture. Nothing, with
// the reason in `error`, when the file has gone, is over the budget, does not decipher, has
// fewer than five pieces or a picture that is not a PNG or JPEG within budget.
std::optional<DesignEntry> ReadEntry(const std::string& path, const std::string& passphrase, std::string& error);
// The preview picture of a design file, decoded; scaled down to fit within fitWidth x
// fitHeight when they are given. Nothing, with the reason in `error`, when it cannot be had.
std::optional<Picture> ReadPreview(const std::string& path, const std::string& passphrase, std::string& error,
                                   int fitWidth = 0, int fitHeight = 0);

struct Listing {
    std::vector<DesignEntry> entries;
    std::string error;  // "file: reason" of the file the listing stopped at; empty when complete
};
// Every design file of the folder, by name, read with ReadEntry: no picture is decoded. A bad
// file stops the listing there: the entries read before it stay.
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

// One entry to export: its name, its file and its preview (null: read from the file when it is
// exported, one picture at a time).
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

// name + ".png" in `folder` for each item, replacing files of that name; items whose preview is
// empty or cannot be read are reported and skipped.
ExportReport ExportPictures(const std::vector<ExportItem>& items, const std::string& folder,
                            const std::string& passphrase);
// name + ".txt" in `folder` holding the deciphered text of the item's file; an item whose file
// has gone is skipped, one that no longer deciphers is reported and skipped.
ExportReport ExportTexts(const std::vector<ExportItem>& items, const std::string& folder, const std::string& passphrase);

}  // namespace vantor::DesignBrowser
