// The user-interface controls the level screens use, gathered in one place.
#pragma once

#include <memory>
#include <string>

#include "core/Math.h"
#include "engine/scene/Component.h"

namespace vantor {
namespace levelui {

// A picture to show in an image.
struct Sprite {
    std::string name;
};
using SpritePtr = std::shared_ptr<const Sprite>;

// A user-interface rectangle: anchors in the parent's rectangle and a size delta.
class RectTransform : public Component {
    VANTOR_COMPONENT(RectTransform)
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 sizeDelta{100, 100};
};

// A text label.
class Text : public Component {
    VANTOR_COMPONENT(Text)
public:
    const std::string& text() const { return text_; }
    void SetText(const std::string& t) { text_ = t; }

private:
    std::string text_;
};

// A text label with colour gradients.
class RichText : public Text {
    VANTOR_COMPONENT(RichText)
};

class Image : public Component {
    VANTOR_COMPONENT(Image)
public:
    SpritePtr sprite;
};

class Slider : public Component {
    VANTOR_COMPONENT(Slider)
public:
    float value() const { return value_; }
    void SetValue(float v) { value_ = v < minValue ? minValue : (v > maxValue ? maxValue : v); }
    float minValue = 0, maxValue = 1;

private:
    float value_ = 0;
};

class InputField : public Component {
    VANTOR_COMPONENT(InputField)
public:
    const std::string& text() const { return text_; }
    void SetText(const std::string& t) { text_ = t; }

private:
    std::string text_;
};

}  // namespace levelui
using levelui::Image;
using levelui::InputField;
using levelui::RectTransform;
using levelui::RichText;
using levelui::Slider;
using levelui::SpritePtr;
using levelui::Text;
}  // namespace vantor
