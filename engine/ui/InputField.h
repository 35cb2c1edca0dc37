// InputField: an editable single- or multi-line text with validation and a character limit.
#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class Text;
class Graphic;

class InputField : public Selectable,
                   public IPointerClickHandler,
                   public IUpdateSelectedHandler,
                   public ISubmitHandler {
public:
    enum class ContentType {
        Standard,
        IntegerNumber,
        DecimalNumber,
        Alphanumeric,
        Name,
        Password,
        Pin
    };
    enum class LineType { SingleLine, MultiLineSubmit, MultiLineNewline };

    const std::string& GetText() const { return text; }
    // Filters the text by the content type and character limit (code points); fires
    // onValueChanged when the stored text changes.
    void SetText(const std::string& value);
    void SetTextWithoutNotify(const std::string& value);
    // 0: no limit.
    int CharacterLimit() const { return characterLimit; }
    void SetCharacterLimit(int limit);
    ContentType GetContentType() const { return contentType; }
    void SetContentType(ContentType t);
    LineType GetLineType() const { return lineType; }
    void SetLineType(LineType t) { lineType = t; }
    bool ReadOnly() const { return readOnly; }
    void SetReadOnly(bool v) { readOnly = v; }
    // Shown for Password and Pin content.
    char AsteriskChar() const { return asteriskChar; }

    // The Text that shows the value; its rich text is turned off (typed text is shown plainly).
    Text* TextComponent() const { return textComponent.Get(); }
    void SetTextComponent(Text* t);
    // Shown while the text is empty.
    Graphic* Placeholder() const { return placeholder.Get(); }
    void SetPlaceholder(Graphic* g);

    UiEvent<const std::string&>& OnValueChanged() { return onValueChanged; }
    // When editing ends (submit, Escape, losing focus), with the final text.
    UiEvent<const std::string&>& OnEndEdit() { return onEndEdit; }
    UiEvent<const std::string&>& OnSubmitEvent() { return onSubmit; }

    bool IsFocused() const { return focused; }
    void ActivateInputField();
    void DeactivateInputField();
    // Code points before the caret.
    int CaretPosition() const { return caret; }
    void SetCaretPosition(int p);

    // Typing while focused: inserts at the caret through the same filters (used by the
    // keyboard step and by tests). "\b" as a whole string deletes before the caret.
    void ProcessTypedText(const std::string& typed);

    void OnPointerClick(PointerEventData& eventData) override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnUpdateSelected(BaseEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetTextInternal(const std::string& value, bool sendCallback);
    // The character to insert, or 0 to refuse it; `pos` is a code point index.
    char32_t Validate(const std::u32string& current, int pos, char32_t ch) const;
    void UpdateLabel();
    void EndEdit(bool cancelled);

    std::string text;
    std::string originalText;  // when editing began, for Escape
    int characterLimit = 0;
    ContentType contentType = ContentType::Standard;
    LineType lineType = LineType::SingleLine;
    bool readOnly = false;
    char asteriskChar = '*';
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;
    UiEvent<const std::string&> onSubmit;
    bool focused = false;
    int caret = 0;
};

}  // namespace engine::ui
