// The special album's controller. First version: the single instance and `CargarProject`, which
// starts a special design; the album screens, cards and galleries come with the album itself.
#pragma once

#include <string>

#include "core/LevelSeams.h"
#include "engine/scene/Component.h"

namespace vantor {

class AlbumSpecialController : public Component, public LevelSpecialAlbum {
    VANTOR_COMPONENT(AlbumSpecialController)
public:
    static AlbumSpecialController* instance;

    void Awake() override;
    void OnDestroy() override;

    // Plays the special design at resource path `root` under the name `proyect_name`: its stored
    // special level, special mode, the design built, and the main screen shown.
    void CargarProject(const std::string& root, const std::string& proyect_name) override;
};

}  // namespace vantor
