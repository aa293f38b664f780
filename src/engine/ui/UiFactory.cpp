/*
 * Assembles UI controls out of scene objects, rectangles and components. Apart from the canvas,
 * which starts a tree of its own, every control begins with CreateRect, and the larger ones nest
 * the smaller: a button is an image with a text child, a slider is panels and an image inside
 * plain rectangles. Composite controls build their children first, then add the controlling
 * component to the root object and point it at those parts. The returned pointer is the component;
 * its object already hangs under the given parent.
 */
#include "engine/ui/UiFactory.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace vantor::Ui {

Canvas* CreateCanvas(Scene& scene, const std::string& name, int sortingOrder) {
    SceneObject* o = scene.CreateObject(name);
    o->AddComponent<RectTransform>();
    auto* c = o->AddComponent<Canvas>();
    c->sortingOrder = sortingOrder;
    return c;
}

// The new object joins its parent's scene, so parent must not be null and must belong to one.
RectTransform* CreateRect(SceneObject* parent, const std::string& name, const Vec2& size) {
    SceneObject* o = parent->scene()->CreateObject(name, parent);
    auto* rt = o->AddComponent<RectTransform>();
    rt->Place(Vec2(0.5f), Vec2(0.5f), Vec2(0), size);
    return rt;
}

Image* CreatePanel(SceneObject* parent, const std::string& name, const Color& color) {
    RectTransform* rt = CreateRect(parent, name);
    // Replaces the default centred size from CreateRect, so the panel follows its parent.
    rt->Stretch();
    auto* img = rt->gameObject()->AddComponent<Image>();
    img->color = color;
    return img;
}

Image* CreateImage(SceneObject* parent, const std::string& name, const Vec2& size, const Color& color) {
    auto* img = CreateRect(parent, name, size)->gameObject()->AddComponent<Image>();
    img->color = color;
    return img;
}

RawImage* CreateRawImage(SceneObject* parent, const std::string& name, const Vec2& size) {
    return CreateRect(parent, name, size)->gameObject()->AddComponent<RawImage>();
}

// Shared by both text kinds; T decides which component is added. Colour is left alone here:
// CreateText sets it afterwards, while a RichText keeps its default.
template <class T>
static T* MakeText(SceneObject* parent, const std::string& name, const std::string& text, int fontSize,
                   const Vec2& size) {
    auto* t = CreateRect(parent, name, size)->gameObject()->AddComponent<T>();
    t->SetText(text);
    t->SetFontSize(fontSize);
    t->SetAlignment(TextAnchor::MiddleCenter);
    return t;
}

Text* CreateText(SceneObject* parent, const std::string& name, const std::string& text, int fontSize,
                 const Vec2& size, const Color& color) {
    Text* t = MakeText<Text>(parent, name, text, fontSize, size);
    t->color = color;
    return t;
}

RichText* CreateRichText(SceneObject* parent, const std::string& name, const std::string& text, int fontSize,
                         const Vec2& size) {
    return MakeText<RichText>(parent, name, text, fontSize, size);
}

Button* CreateButton(SceneObject* parent, const std::string& name, const std::string& caption, const Vec2& size,
                     const Color& color) {
    Image* img = CreateImage(parent, name, size, color);
    auto* b = img->gameObject()->AddComponent<Button>();
    b->targetGraphic = img;
    // The caption's size comes from the button's height: 50 high gives 20. It is fixed here and
    // does not follow later resizing.
    Text* t = CreateText(img->gameObject(), "Text", caption, static_cast<int>(size.y * 0.4f), size);
    t->rectTransform()->Stretch();
    // Takes the caption out of raycasts, so that the image behind it, the button's target graphic,
    // is what gets hit.
    t->raycastTarget = false;
    return b;
}

Slider* CreateSlider(SceneObject* parent, const std::string& name, const Vec2& size) {
    RectTransform* root = CreateRect(parent, name, size);
    SceneObject* o = root->gameObject();
    Image* bg = CreatePanel(o, "Background", Color(0.8f, 0.8f, 0.8f, 1));
    // Anchors the bar to the middle half of the height: 10 units in a slider 20 high.
    bg->rectTransform()->SetAnchors(Vec2(0, 0.25f), Vec2(1, 0.75f));
    RectTransform* fillArea = CreateRect(o, "Fill Area");
    fillArea->SetAnchors(Vec2(0, 0.25f), Vec2(1, 0.75f));
    // Leaves half a handle's width free at each end. In a slider of 200 by 20 the area is 180
    // wide, and the fill's extra 20 brings a full bar back to 200.
    fillArea->SetSizeDelta(Vec2(-size.y, 0));
    Image* fill = CreatePanel(fillArea->gameObject(), "Fill", Color(0.2f, 0.6f, 1, 1));
    fill->rectTransform()->SetSizeDelta(Vec2(size.y, 0));
    RectTransform* slide = CreateRect(o, "Handle Slide Area");
    slide->Stretch();
    // The same inset as the fill area keeps the handle inside the slider at both ends, and the
    // fill's edge in step with it. Change the two together.
    slide->SetSizeDelta(Vec2(-size.y, 0));
    Image* handle = CreateImage(slide->gameObject(), "Handle", Vec2(size.y, 0), Color::white());
    // Both anchors sit at the left edge and span the full height, so the size delta below gives a
    // width of size.y and adds no height.
    handle->rectTransform()->SetAnchors(Vec2(0, 0), Vec2(0, 1));
    handle->rectTransform()->SetSizeDelta(Vec2(size.y, 0));
    auto* s = o->AddComponent<Slider>();
    s->fillRect = fill->rectTransform();
    s->handleRect = handle->rectTransform();
    s->targetGraphic = handle;
    // Applies the starting value again now that the fill and handle are connected, so this has to
    // come after the assignments above.
    s->SetValueWithoutNotify(s->value());
    return s;
}

InputField* CreateInputField(SceneObject* parent, const std::string& name, const Vec2& size,
                             const std::string& placeholder) {
    Image* frame = CreateImage(parent, name, size, Color::white());
    SceneObject* o = frame->gameObject();
    // Half the height: a field 40 high gets size 20. Placeholder and text share it, along with
    // margin, alignment and wrapping, so that typed text appears where the hint stood.
    const int fontSize = static_cast<int>(size.y * 0.5f);
    Text* ph = CreateText(o, "Placeholder", placeholder, fontSize, size, Color(0.5f, 0.5f, 0.5f, 1));
    ph->rectTransform()->Stretch(10);
    ph->SetAlignment(TextAnchor::MiddleLeft);
    ph->SetWrap(false);
    ph->raycastTarget = false;
    Text* t = CreateText(o, "Text", "", fontSize, size, Color::black());
    t->rectTransform()->Stretch(10);
    t->SetAlignment(TextAnchor::MiddleLeft);
    // Without wrapping, long input stays on one line instead of breaking at the frame's width.
    t->SetWrap(false);
    t->raycastTarget = false;
    auto* f = o->AddComponent<InputField>();
    f->textComponent = t;
    f->placeholder = ph;
    f->targetGraphic = frame;
    return f;
}

ScrollView* CreateScrollView(SceneObject* parent, const std::string& name, const Vec2& size) {
    Image* bg = CreateImage(parent, name, size, Color(0, 0, 0, 0.1f));
    SceneObject* o = bg->gameObject();
    RectTransform* viewport = CreateRect(o, "Viewport");
    viewport->Stretch();
    // The mask sits on the viewport, above Content, so whatever is put into Content is clipped to
    // the viewport.
    viewport->gameObject()->AddComponent<RectMask>();
    RectTransform* content = CreateRect(viewport->gameObject(), "Content");
    content->SetAnchors(Vec2(0, 1), Vec2(1, 1));
    // With anchors and pivot at the top edge, a taller content grows downwards and its top stays
    // in place.
    content->SetPivot(Vec2(0.5f, 1));
    // No extra width, so content is as wide as the viewport; its height starts equal to the
    // view's, which leaves nothing to scroll until it is made taller.
    content->SetSizeDelta(Vec2(0, size.y));
    content->SetAnchoredPosition(Vec2(0));
    auto* sv = o->AddComponent<ScrollView>();
    sv->content = content;
    sv->viewport = viewport;
    return sv;
}

}  // namespace vantor::Ui
