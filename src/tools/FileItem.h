// One entry of a design-file or picture list: its preview, its name and the file it shows.
// Pressing the entry's button raises SelectItem_EVENT, which the list listens to.
#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/time/Event.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

namespace vantor {

class FileItem : public Component {
    VANTOR_COMPONENT(FileItem)
public:
    FileItem() = default;
    FileItem(const FileItem& o) : Component(o), mini_raw(o.mini_raw), name_txt(o.name_txt), ruta_str(o.ruta_str) {}

    Ref<RawImage> mini_raw;  // the preview picture
    Ref<Text> name_txt;      // the entry's name
    std::string ruta_str;    // the full path of the file shown
    Event<> SelectItem_EVENT;

    // The target of the entry's button.
    void SelectItem();
    // The name shown (empty without a label).
    std::string Name() const;

    // Binds the button on the entry's object, if any, to SelectItem.
    void Awake() override;
    void OnCloned(const CloneMap& map) override;
};

}  // namespace vantor
