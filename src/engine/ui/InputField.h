// A one-line text input: a tap focuses it, then typed text, the editing keys and the clipboard
// (copy, cut, paste, select all) edit it; a blinking caret shows where. onValueChanged runs on every edit, onEndEdit when
// editing ends (Return, or focus lost). The field keeps text; callers parse it.
#pragma once

#include <string>

#include "engine/scene/Object.h"
#include "engine/time/Event.h"
#include "engine/ui/Selectable.h"

namespace vantor {

class Text;

enum class Key { Backspace, Delete, Left, Right, Home, End, Return, Escape, A, C, V, X };

class InputField : public Selectable, public IPointerClickHandler {
    VANTOR_COMPONENT(InputField)
public:
    enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric };

    InputField() = default;
    InputField(const InputField& o)
        : Selectable(o), IPointerClickHandler(o), textComponent(o.textComponent), placeholder(o.placeholder),
          characterLimit(o.characterLimit), contentType(o.contentType), text_(o.text_) {}

    Ref<Text> textComponent;  // shows the text
    Ref<Graphic> placeholder; // shown while the text is empty
    int characterLimit = 0;   // code points; 0 = none
    ContentType contentType = ContentType::Standard;
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    // Replaces the text (cut to the limit and the content type); onValueChanged runs on a change.
    void SetText(const std::string& t);
    void SetTextWithoutNotify(const std::string& t);

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    // Ends editing: onEndEdit runs.
    void DeactivateInputField();

    // Editing, sent by the UI system to the focused field.
    void InsertText(const std::string& utf8);
    void KeyDown(Key key, bool ctrl, bool shift);
    size_t caretPosition() const { return caret_; }   // byte offset into text()
    size_t selectionAnchor() const { return anchor_; }

    void OnPointerClick(PointerEventData& e) override;
    void OnDisable() override;
    void OnCloned(const CloneMap& map) override;
    void LateUpdate() override;

private:
    std::string Filter(const std::string& in, size_t insertAt) const;
    void Replace(size_t from, size_t to, const std::string& with);
    void Show();
    void PlaceCaret();

    std::string text_;
    bool focused_ = false;
    size_t caret_ = 0, anchor_ = 0;
    Ref<SceneObject> caretObject_;  // a thin image made at first focus
    double lastEdit_ = 0;
};

}  // namespace vantor
