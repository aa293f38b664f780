/*
 * Runs the interactive controls: the look of a pressed or disabled one, clicks, slider dragging
 * and text editing. Slider and InputField build on Selectable, whose state picks the tint and
 * sprite, and they ignore input while not interactable. Each slider change ends in Set, which
 * limits the value, moves the visuals and then notifies. Text edits pass through Filter into
 * text_, and Show copies the result to the screen; LateUpdate then keeps the text component and
 * the caret in step.
 */
#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"

namespace vantor {

// ---------------------------------------------------------------- Selectable

Graphic* Selectable::target() const {
    // A graphic set explicitly wins; otherwise one on the same object is used, and the result may
    // be null.
    if (Graphic* g = targetGraphic.Get()) return g;
    return GetComponent<Graphic>();
}

void Selectable::SetInteractable(bool v) {
    interactable_ = v;
    // Drops the press, so a control enabled again before the release does not come back looking
    // pressed.
    if (!v) pressed_ = false;
    ApplyLook();
}

bool Selectable::IsInteractable() const { return interactable_ && isActiveAndEnabled(); }

SelectionState Selectable::state() const {
    // Disabled outranks pressed. Only the flag counts here, so an inactive object with the flag
    // set still reports Normal.
    if (!interactable_) return SelectionState::Disabled;
    return pressed_ ? SelectionState::Pressed : SelectionState::Normal;
}

void Selectable::ApplyLook() {
    Graphic* g = target();
    if (!g) return;
    const SelectionState s = state();
    g->SetTint(s == SelectionState::Disabled  ? colors.disabledColor
               : s == SelectionState::Pressed ? colors.pressedColor
                                              : colors.normalColor);
    // A state without a sprite of its own passes null, so the previous state's override does not
    // linger.
    if (auto* img = dynamic_cast<Image*>(g)) {
        if (s == SelectionState::Pressed && pressedSprite)
            img->SetOverrideSprite(pressedSprite);
        else if (s == SelectionState::Disabled && disabledSprite)
            img->SetOverrideSprite(disabledSprite);
        else
            img->SetOverrideSprite(nullptr);
    }
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    ApplyLook();
}

// Has no interactable check, so a release clears the press whatever happened to the control in
// between.
void Selectable::OnPointerUp(PointerEventData&) {
    pressed_ = false;
    ApplyLook();
}

void Selectable::Awake() { ApplyLook(); }
void Selectable::OnEnable() { ApplyLook(); }
void Selectable::OnDisable() {
    // The release may not arrive once the control is disabled, so the press ends here.
    pressed_ = false;
    ApplyLook();
}

void Selectable::OnCloned(const CloneMap& map) { targetGraphic = map.Map(targetGraphic.Get()); }

// ---------------------------------------------------------------- Button

bool Button::Press() {
    if (!IsInteractable()) return false;
    onClick.Invoke();
    return true;
}

void Button::OnPointerClick(PointerEventData&) { Press(); }

// ---------------------------------------------------------------- Slider

void Slider::Awake() {
    Selectable::Awake();
    // Brings the starting value into range and lays out the fill and handle without telling
    // listeners.
    Set(value_, false);
}

// The current value is limited again by the new range, and listeners hear of it if it moved: 2
// becomes 5 when the minimum rises to 5 with a maximum of 10.
void Slider::SetMinValue(float v) {
    minValue_ = v;
    Set(value_, true);
}
void Slider::SetMaxValue(float v) {
    maxValue_ = v;
    Set(value_, true);
}
void Slider::SetWholeNumbers(bool w) {
    wholeNumbers_ = w;
    Set(value_, true);
}
void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

float Slider::normalizedValue() const {
    // An empty range would divide by zero. A range that runs downwards works: from 10 to 0, the
    // value 4 gives -6 / -10 = 0.6.
    if (maxValue_ == minValue_) return 0;
    return std::clamp((value_ - minValue_) / (maxValue_ - minValue_), 0.0f, 1.0f);
}
void Slider::SetNormalizedValue(float t) { SetValue(minValue_ + (maxValue_ - minValue_) * std::clamp(t, 0.0f, 1.0f)); }

void Slider::Set(float v, bool notify) {
    const float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers_) v = std::round(v);
    // Compared after limiting and rounding, so with whole numbers a drag from 3.2 to 3.4 stays at
    // 3 and raises no event. The value and visuals are updated before listeners run, so they see
    // the new state.
    const bool changed = v != value_;
    value_ = v;
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(value_);
}

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    const bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    const int axis = vertical ? 1 : 0;
    if (RectTransform* fill = fillRect.Get()) {
        Vec2 mn = fill->anchorMin(), mx = fill->anchorMax();
        // The fill grows from the starting edge. At t = 0.25 it spans 0 to 0.25, or 0.75 to 1 when
        // reversed, with the handle at 0.25 or 0.75. Anchors on the other axis are kept.
        mn[axis] = reversed ? 1 - t : 0;
        mx[axis] = reversed ? 1 : t;
        if (mn != fill->anchorMin() || mx != fill->anchorMax()) fill->SetAnchors(mn, mx);
    }
    if (RectTransform* handle = handleRect.Get()) {
        Vec2 mn = handle->anchorMin(), mx = handle->anchorMax();
        mn[axis] = mx[axis] = reversed ? 1 - t : t;
        if (mn != handle->anchorMin() || mx != handle->anchorMax()) handle->SetAnchors(mn, mx);
    }
}

void Slider::SetFromPointer(const Vec2& p) {
    // Measured over the handle's slide area when there is one, so the handle follows the pointer.
    RectTransform* area = nullptr;
    if (RectTransform* h = handleRect.Get())
        if (h->gameObject()->parent()) area = h->gameObject()->parent()->GetComponent<RectTransform>();
    if (!area) area = GetComponent<RectTransform>();
    if (!area) return;
    Vec2 local;
    // A pointer that cannot be mapped into the area leaves the value as it was.
    if (!area->ScreenToLocal(p, local)) return;
    const Rect r = area->rect();
    const bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    // With r.x = -100 and a width of 200, local.x = 50 gives 0.75, or 0.25 once reversed. An area
    // without extent counts as 0 instead of dividing by zero.
    float t = vertical ? (r.height > 0 ? (local.y - r.y) / r.height : 0) : (r.width > 0 ? (local.x - r.x) / r.width : 0);
    t = std::clamp(t, 0.0f, 1.0f);
    if (reversed) t = 1 - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& e) {
    if (!IsInteractable()) return;
    Selectable::OnPointerDown(e);
    SetFromPointer(e.position);
}

void Slider::OnDrag(PointerEventData& e) {
    if (!IsInteractable()) return;
    SetFromPointer(e.position);
}

void Slider::OnCloned(const CloneMap& map) {
    Selectable::OnCloned(map);
    fillRect = map.Map(fillRect.Get());
    handleRect = map.Map(handleRect.Get());
}

// ---------------------------------------------------------------- InputField

namespace {
// Caret positions are byte offsets into UTF-8. Bytes of the form 10xxxxxx continue a character, so
// they are stepped over; from the end of a two-byte character this moves back by 2.
size_t PrevBoundary(const std::string& s, size_t i) {
    if (i == 0) return 0;
    --i;
    while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) --i;
    return i;
}
size_t NextBoundary(const std::string& s, size_t i) {
    if (i >= s.size()) return s.size();
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    return i;
}
size_t CountCodepoints(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}
}  // namespace

// Expects text_ to be already without the part being replaced, because the room left, the point
// and the minus sign are judged against it. A limit of 0 or less means none. With a limit of 5 and
// "abc" held, "wxyz" yields "wx".
std::string InputField::Filter(const std::string& in, size_t insertAt) const {
    std::string out;
    size_t room = characterLimit > 0 ? static_cast<size_t>(characterLimit) : SIZE_MAX;
    const size_t have = CountCodepoints(text_);
    room = room > have ? room - have : 0;
    bool hasPoint = text_.find('.') != std::string::npos;
    for (size_t i = 0; i < in.size() && room > 0;) {
        const size_t start = i;
        const uint32_t cp = NextCodepoint(in, i);
        // Line breaks, tabs and other control characters are dropped for every content type, which
        // keeps the field to one line.
        if (cp == '\n' || cp == '\r' || cp < 0x20) continue;
        bool ok = true;
        switch (contentType) {
            case ContentType::IntegerNumber:
                // A minus sign passes only as the very first character and only once, so "1-2"
                // becomes "12".
                ok = (cp >= '0' && cp <= '9') || (cp == '-' && insertAt == 0 && out.empty() && text_.find('-') == std::string::npos);
                break;
            case ContentType::DecimalNumber:
                ok = (cp >= '0' && cp <= '9') || (cp == '.' && !hasPoint) ||
                     (cp == '-' && insertAt == 0 && out.empty() && text_.find('-') == std::string::npos);
                // Remembers a point taken from this same input, so "1.2.3" becomes "1.23".
                if (cp == '.') hasPoint = true;
                break;
            case ContentType::Alphanumeric:
                ok = (cp >= '0' && cp <= '9') || (cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z');
                break;
            case ContentType::Standard: break;
        }
        if (!ok) continue;
        out.append(in, start, i - start);
        --room;
    }
    return out;
}

void InputField::SetTextWithoutNotify(const std::string& t) {
    // Emptied first so that Filter measures the new text against the full limit and not against
    // the old content.
    text_.clear();
    text_ = Filter(t, 0);
    caret_ = anchor_ = std::min(caret_, text_.size());
    Show();
}

void InputField::SetText(const std::string& t) {
    const std::string before = text_;
    SetTextWithoutNotify(t);
    // Compares the filtered result, so input that filters down to the same text raises no event.
    if (text_ != before) onValueChanged.Invoke(text_);
}

// Needs from <= to <= size, both on character boundaries. Erasing comes before filtering so the
// removed part frees its room. Replacing 1 to 3 of "abcd" with "X" gives "aXd" and puts the caret
// at 2.
void InputField::Replace(size_t from, size_t to, const std::string& with) {
    std::string removed = text_.substr(from, to - from);
    text_.erase(from, to - from);
    const std::string ins = Filter(with, from);
    text_.insert(from, ins);
    caret_ = anchor_ = from + ins.size();
    Show();
    if (!removed.empty() || !ins.empty()) onValueChanged.Invoke(text_);
}

void InputField::InsertText(const std::string& utf8) {
    if (!focused_ || !IsInteractable()) return;
    const size_t a = std::min(caret_, anchor_), b = std::max(caret_, anchor_);
    Replace(a, b, utf8);
}

void InputField::KeyDown(Key key, bool ctrl, bool shift) {
    if (!focused_ || !IsInteractable()) return;
    const size_t a = std::min(caret_, anchor_), b = std::max(caret_, anchor_);
    UiSystem* ui = UiSystem::Current();
    // With shift held the anchor stays behind, so the selection stretches from it to the caret.
    auto move = [&](size_t to) {
        caret_ = to;
        if (!shift) anchor_ = to;
    };
    switch (key) {
        case Key::Backspace:
            if (a != b) Replace(a, b, "");
            else if (caret_ > 0) Replace(PrevBoundary(text_, caret_), caret_, "");
            break;
        case Key::Delete:
            if (a != b) Replace(a, b, "");
            else if (caret_ < text_.size()) Replace(caret_, NextBoundary(text_, caret_), "");
            break;
        // Without shift, an existing selection collapses to its near edge instead of moving by one
        // character.
        case Key::Left: move(!shift && a != b ? a : PrevBoundary(text_, caret_)); break;
        case Key::Right: move(!shift && a != b ? b : NextBoundary(text_, caret_)); break;
        case Key::Home: move(0); break;
        case Key::End: move(text_.size()); break;
        case Key::Return:
        // Both keys end the edit and keep the text; Escape does not bring back the earlier
        // content.
        case Key::Escape: DeactivateInputField(); break;
        case Key::A:
            if (ctrl) {
                anchor_ = 0;
                caret_ = text_.size();
            }
            break;
        case Key::C:
        case Key::X:
            // Without a clipboard hook, cutting removes nothing, so the text is not lost.
            if (ctrl && a != b && ui && ui->setClipboard) {
                ui->setClipboard(text_.substr(a, b - a));
                if (key == Key::X) Replace(a, b, "");
            }
            break;
        case Key::V:
            if (ctrl && ui && ui->getClipboard) Replace(a, b, ui->getClipboard());
            break;
    }
}

void InputField::ActivateInputField() {
    if (!IsInteractable() || focused_) return;
    focused_ = true;
    caret_ = anchor_ = text_.size();
    lastEdit_ = Time::unscaledTime();
    if (UiSystem* ui = UiSystem::Current()) ui->SetFocus(this);
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the focus changes, so a nested call returns at once. The focus is released
    // only if this field still holds it, which leaves a newly focused field alone.
    focused_ = false;
    if (UiSystem* ui = UiSystem::Current())
        if (ui->focused() == this) ui->SetFocus(nullptr);
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }

void InputField::OnDisable() {
    // Disabling a field during an edit ends the edit, so onEndEdit still runs.
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::OnCloned(const CloneMap& map) {
    Selectable::OnCloned(map);
    textComponent = map.Map(textComponent.Get());
    placeholder = map.Map(placeholder.Get());
}

void InputField::PlaceCaret() {
    Text* t = textComponent.Get();
    SceneObject* caret = caretObject_.Get();
    if (!focused_ || !t) {
        if (caret && caret->activeSelf()) caret->SetActive(false);
        return;
    }
    // The caret object is made on first use and then reused. It takes no raycasts, so it cannot
    // catch clicks meant for the field.
    if (!caret) {
        caret = scene()->CreateObject("Caret", gameObject());
        auto* rt = caret->AddComponent<RectTransform>();
        rt->SetPivot(Vec2(0));
        auto* img = caret->AddComponent<Image>();
        img->raycastTarget = false;
        caretObject_ = caret;
    }
    // Steady while typing, then blinking twice a second.
    const double now = Time::unscaledTime();
    // Shown in the first half of each second since lastEdit_: 1.2 s leaves 0.2 and shows it, 1.7 s
    // leaves 0.7 and hides it.
    const bool on = now - lastEdit_ < 0.5 || std::fmod(now - lastEdit_, 1.0) < 0.5;
    if (caret->activeSelf() != on) caret->SetActive(on);
    if (!on) return;
    auto* img = caret->GetComponent<Image>();
    img->color = t->color;
    const Rect r = t->CaretScreenRect(caret_);
    auto* rt = caret->GetComponent<RectTransform>();
    const SceneObject* parent = caret->parent();
    const float scale = parent && parent->GetComponent<RectTransform>() ? parent->GetComponent<RectTransform>()->pixelScale() : 1.0f;
    // Turns screen pixels into the parent's units, at least 2 pixels wide: a 1 pixel caret at
    // scale 0.5 becomes 2 / 0.5 = 4 units.
    if (scale > 0) rt->SetSizeDelta(Vec2(std::max(2.0f, r.width), r.height) / scale);
    caret->SetPosition(Vec3(r.x, r.y, 0));
}

void InputField::Show() {
    // Restarts the blink, so the caret stays visible for half a second after each change.
    lastEdit_ = Time::unscaledTime();
    if (Text* t = textComponent.Get()) t->SetText(text_);
    if (Graphic* p = placeholder.Get())
        if (p->gameObject()) p->gameObject()->SetActive(text_.empty());
}

void InputField::LateUpdate() {
    // text_ is the master copy: text written straight to the component is overwritten here. The
    // caret comes afterwards because its place is measured on that component.
    if (Text* t = textComponent.Get())
        if (t->text() != text_) t->SetText(text_);
    PlaceCaret();
}

}  // namespace vantor
