// The picture list of the design browser: every PNG file of the data folder (the exported
// previews among them) as an entry with its picture and name, rebuilt whenever it is enabled.
// Its entries cannot be chosen. The entries come at once; their pictures follow one a frame,
// scaled to the size they are shown.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "tools/PreviewQueue.h"

namespace vantor {

class SceneObject;

class ViewerPNG : public Component {
    VANTOR_COMPONENT(ViewerPNG)
public:
    ViewerPNG() = default;
    ViewerPNG(const ViewerPNG& o) : Component(o), PivoteItem(o.PivoteItem), FileItem(o.FileItem) {}

    Ref<SceneObject> PivoteItem;
    Ref<SceneObject> FileItem;

    void Inicializado();
    // A file that is not a readable picture still gets its entry, without a picture, and a
    // log line when its turn to be decoded comes.
    void CreateOBJ_ITEM(const std::string& file);
    size_t PicturesWaiting() const { return pictures_.waiting(); }

    static std::string NormalPath(const std::string& nombre);
    static std::string ExcluirExtension(const std::string& completo);
    static std::string ConvertStringArrayToString(const std::vector<std::string>& array, const std::string& union_);

    void OnEnable() override { Inicializado(); }
    void Update() override { pictures_.Step(); }
    void OnCloned(const CloneMap& map) override;

private:
    PreviewQueue pictures_;
};

}  // namespace vantor
