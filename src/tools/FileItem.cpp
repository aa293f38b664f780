/*
 * Links a list entry's button to its selection event, so a press reaches the list through
 * SelectItem.
 */
#include "tools/FileItem.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"

namespace vantor {

void FileItem::SelectItem() { SelectItem_EVENT.Invoke(); }

std::string FileItem::Name() const { return name_txt ? name_txt->text() : std::string(); }

void FileItem::Awake() {
    if (auto* button = GetComponent<Button>()) {
        Ref<FileItem> self(this);
        button->onClick.AddListener([self] {
            if (self) self->SelectItem();
        });
    }
}

void FileItem::OnCloned(const CloneMap& map) {
    // The copy constructor copied the source's references; these lines point them at the clone's
    // own parts.
    mini_raw = map.Map(mini_raw.Get());
    name_txt = map.Map(name_txt.Get());
}

}  // namespace vantor
