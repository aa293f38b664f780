// Building UI from code (the app assembles every screen this way): each call makes a scene
// object with a RectTransform and the components of one ready-to-use control, centred in its
// parent with the given size, which callers then place with the RectTransform.
#pragma once

#include <string>

#include "core/Color.h"
#include "core/Math.h"

namespace vantor {

class Scene;
class SceneObject;
class Button;
class Canvas;
class Image;
class InputField;
class RawImage;
class RectTransform;
class RichText;
class ScrollView;
class Slider;
class Text;

namespace Ui {
// A root canvas filling the screen.
Canvas* CreateCanvas(Scene& scene, const std::string& name, int sortingOrder = 0);
// A scene object with only a RectTransform.
RectTransform* CreateRect(SceneObject* parent, const std::string& name, const Vec2& size = Vec2(100, 100));
// A panel: a plain-colour image stretched over its parent.
Image* CreatePanel(SceneObject* parent, const std::string& name, const Color& color);
Image* CreateImage(SceneObject* parent, const std::string& name, const Vec2& size, const Color& color = Color::white());
RawImage* CreateRawImage(SceneObject* parent, const std::string& name, const Vec2& size);
Text* CreateText(SceneObject* parent, const std::string& name, const std::string& text, int fontSize,
                 const Vec2& size, const Color& color = Color::black());
RichText* CreateRichText(SceneObject* parent, const std::string& name, const std::string& text, int fontSize,
                         const Vec2& size);
// A button: an image with a centred caption child named "Text".
Button* CreateButton(SceneObject* parent, const std::string& name, const std::string& caption, const Vec2& size,
                     const Color& color = Color::white());
// A horizontal slider: "Background", "Fill Area/Fill" and "Handle Slide Area/Handle".
Slider* CreateSlider(SceneObject* parent, const std::string& name, const Vec2& size);
// An input field: a frame image with "Placeholder" and "Text" children.
InputField* CreateInputField(SceneObject* parent, const std::string& name, const Vec2& size,
                             const std::string& placeholder = "");
// A vertical scroll view: "Viewport" (clipping) holding "Content" anchored at its top.
ScrollView* CreateScrollView(SceneObject* parent, const std::string& name, const Vec2& size);
}  // namespace Ui

}  // namespace vantor
