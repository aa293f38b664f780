// Base of everything the UI draws (images, raw images, texts): a colour with alpha that fade
// tweens reach through Colorable, a tint that controls apply for their looks, and whether the
// graphic catches pointer events (raycastTarget; an invisible graphic still does).
#pragma once

#include "core/Color.h"
#include "engine/scene/Colorable.h"
#include "engine/scene/Component.h"
#include "engine/ui/DrawList.h"

namespace vantor {

class RectTransform;

class Graphic : public Component, public Colorable {
public:
    Graphic() = default;
    Graphic(const Graphic& o) : Component(o), Colorable(o), color(o.color), raycastTarget(o.raycastTarget) {}

    Color color = Color::white();
    bool raycastTarget = true;

    Color GetColor() const override { return color; }
    void SetColor(const Color& c) override { color = c; }
    float alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }

    // Multiplied with the colour when drawing; buttons and sliders show their state with it.
    Color tint() const { return tint_; }
    void SetTint(const Color& c) { tint_ = c; }

    // The object's rectangle (added with the graphic when missing).
    RectTransform* rectTransform() const;

    // Appends the graphic, moved by `offset` screen pixels; with `replace` every colour becomes
    // it (alpha multiplied by the graphic's own), which is how outlines are drawn.
    virtual void Populate(DrawList& dl, const Vec2& offset, const Color* replace) = 0;
    // Whether a screen point falls on the graphic; its rectangle by default.
    virtual bool HitTest(const Vec2& screenPoint) const;

    void Awake() override;

protected:
    // Colour with tint applied, or the replacement.
    Color32 DrawColor(const Color* replace) const;
    Color DrawColorF(const Color* replace) const;

private:
    Color tint_ = Color::white();
};

}  // namespace vantor
