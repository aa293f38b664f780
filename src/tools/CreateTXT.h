// The text export of the design browser: the design texts of the entries chosen in its
// SelectorVXD_TXT written as NAME.txt into the data folder (a button's target).
#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace vantor {

class SelectorVXD_TXT;

class CreateTXT : public Component {
    VANTOR_COMPONENT(CreateTXT)
public:
    CreateTXT() = default;
    CreateTXT(const CreateTXT& o) : Component(o), selectorVXD(o.selectorVXD) {}

    Ref<SelectorVXD_TXT> selectorVXD;

    // Entries whose file has gone are skipped; a failed write ends the export with a log line
    // and keeps what was written before it.
    void CreatingTXT();
    static std::string PathTXT(const std::string& nombre);

    void OnCloned(const CloneMap& map) override;
};

}  // namespace vantor
