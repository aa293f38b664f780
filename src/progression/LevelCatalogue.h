// What the progression reads from the catalogue of standard galleries: how many there are, the
// designs of each, the name of a level's design and the level gift's share of a gallery. The
// standard album serves it; the app hands it to the progression.
#pragma once

#include <string>

#include "core/UserLevel.h"

namespace vantor {

class LevelCatalogue {
public:
    virtual ~LevelCatalogue() = default;

    // Loads every standard gallery and refreshes the album's cards.
    virtual void InitAlbum() = 0;
    virtual int GalleryCount() const = 0;
    // Designs of gallery `world`, bonus slots included; 0 for a gallery that does not exist.
    virtual int DesignCount(int world) const = 0;
    // The design name of a level (a bonus slot's name at positions 5 and 11); empty when the
    // level is not in the catalogue.
    virtual std::string DesignName(const UserLevel& level) const = 0;
    virtual float GalleryGiftIncrement(int world) const = 0;
};

}  // namespace vantor
