// The user-interface controls the level screens use, gathered in one place.
#pragma once

#include <memory>
#include <string>

#include "core/Color.h"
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
    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    void SetAnchors(const Vec2& min, const Vec2& max) {
        anchorMin_ = min;
        anchorMax_ = max;
    }
    void SetSizeDelta(const Vec2& s) { sizeDelta_ = s; }

private:
    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 sizeDelta_{100, 100};
};

// A text label.
class Text : public Component {
    VANTOR_COMPONENT(Text)
public:
    const std::string& text() const { return text_; }
    void SetText(const std::string& t) { text_ = t; }
    Color color = Color::white();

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
    float fillAmount = 1;  // 0..1, for filled images
};

class Slider : public Component {
    VANTOR_COMPONENT(Slider)
public:
    float value() const { return value_; }
    void SetValue(float v) { value_ = v < minValue_ ? minValue_ : (v > maxValue_ ? maxValue_ : v); }
    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    void SetMinValue(float v) { minValue_ = v; }
    void SetMaxValue(float v) { maxValue_ = v; }

private:
    float minValue_ = 0, maxValue_ = 1;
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
using levelui::Sprite;
using levelui::SpritePtr;
using levelui::Text;
}  // namespace vantor
