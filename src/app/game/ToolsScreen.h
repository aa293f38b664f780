// The design browser screen of the settings' tools entry: two design-file lists (pictures and
// texts) with their export buttons, and the list of PNG files of the data folder.
#pragma once

namespace vantor {

class Button;
class CreateTXT;
class ExtraePNG;
class SceneObject;
class SelectorVXD;
class SelectorVXD_TXT;
class ViewerPNG;

struct ToolsScreen {
    SceneObject* root = nullptr;  // activating it lists the folder again, deactivating closes it
    SelectorVXD* pictures = nullptr;
    SelectorVXD_TXT* texts = nullptr;
    ViewerPNG* viewer = nullptr;
    ExtraePNG* exportPng = nullptr;
    CreateTXT* exportTxt = nullptr;
    Button* exportPngButton = nullptr;
    Button* exportTxtButton = nullptr;
    Button* closeButton = nullptr;  // deactivates the root
};

// Builds the screen, inactive, stretched over `parent` (a canvas or a panel under one).
ToolsScreen BuildToolsScreen(SceneObject* parent);

}  // namespace vantor
