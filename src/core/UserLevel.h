// UserLevel: a (gallery, design) position, compared by value; Modulo() is the order key of levels.
#pragma once

namespace vantor {

class UserLevel {
public:
    UserLevel() = default;
    UserLevel(int gallery, int design) : worldId(gallery), levelId(design) {}

    int WorldId() const { return worldId; }
    int LevelId() const { return levelId; }

    // Order key: a gallery holds fewer than 1000 designs.
    int Modulo() const { return levelId + worldId * 1000; }
    bool Equals(const UserLevel& other) const { return worldId == other.worldId && levelId == other.levelId; }

    bool operator==(const UserLevel& other) const { return Equals(other); }

private:
    int worldId = 0;
    int levelId = 0;
};

}  // namespace vantor
