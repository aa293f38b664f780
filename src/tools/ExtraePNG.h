// The picture export of the design browser: the previews of the entries chosen in its
// SelectorVXD written as NAME.png into the data folder (a button's target).
#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace vantor {

class SelectorVXD;

class ExtraePNG : public Component {
    VANTOR_COMPONENT(ExtraePNG)
public:
    ExtraePNG() = default;
    ExtraePNG(const ExtraePNG& o) : Component(o), selectorVXD(o.selectorVXD) {}

    Ref<SelectorVXD> selectorVXD;

    // Replaces files of the same name; a failed write ends the export with a log line and
    // keeps what was written before it.
    void CreatingPNG();
    static std::string PathPNG(const std::string& nombre);

    void OnCloned(const CloneMap& map) override;
};

}  // namespace vantor
