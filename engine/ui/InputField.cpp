// InputField: filtered text entry, focus, keyboard editing and end-of-edit events.
#include "engine/ui/InputField.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace engine::ui {
namespace {

// Turns UTF-8 into code points, so that the caret, the character limit and the password mask count
// characters and not bytes.
std::u32string Decode(const std::string& s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        char32_t cp = c;
        size_t n = 1;
        if (c >= 0xF0 && i + 3 < s.size() + 0) {
            n = 4;
            cp = c & 0x07;
        } else if (c >= 0xE0) {
            n = 3;
            cp = c & 0x0F;
        } else if (c >= 0xC0) {
            n = 2;
            cp = c & 0x1F;
        }
        // A sequence cut off by the end of the string becomes one replacement character and ends
        // the decoding.
        if (i + n > s.size()) {
            out.push_back(0xFFFD);
            break;
        }
        // Each following byte adds six bits: C3 A9 starts as 3 and becomes E9.
        for (size_t k = 1; k < n; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        // A continuation byte without a lead byte decodes to the replacement character.
        out.push_back(n == 1 && c >= 0x80 ? char32_t(0xFFFD) : cp);
        i += n;
    }
    return out;
}

// The reverse of Decode, with the length chosen by the size of the code point: U+20AC becomes E2
// 82 AC.
std::string Encode(const std::u32string& s) {
    std::string out;
    for (char32_t cp : s) {
        if (cp < 0x80) {
            out += char(cp);
        } else if (cp < 0x800) {
            out += char(0xC0 | (cp >> 6));
            out += char(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += char(0xE0 | (cp >> 12));
            out += char(0x80 | ((cp >> 6) & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        } else {
            out += char(0xF0 | (cp >> 18));
            out += char(0x80 | ((cp >> 12) & 0x3F));
            out += char(0x80 | ((cp >> 6) & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

bool IsDigit(char32_t c) {
    return c >= '0' && c <= '9';
}
bool IsLetter(char32_t c) {
    // Everything from 0xC0 up counts as a letter, which admits accented and non-Latin letters
    // without a table, but also symbols in that range.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c >= 0xC0;
}

}  // namespace

// Returns the character to insert, possibly changed, or 0 to refuse it. `cur` is the text before
// the insertion and `pos` must lie within 0..cur.size(), because the Name rules read cur[pos - 1].
char32_t InputField::Validate(const std::u32string& cur, int pos, char32_t ch) const {
    switch (contentType) {
        case ContentType::Standard:
        case ContentType::Password:
            return ch;
        case ContentType::IntegerNumber:
        case ContentType::Pin: {
            // A digit may not go in front of a leading minus, so typing at the start of "-5" is
            // refused.
            if (IsDigit(ch)) return (pos == 0 && !cur.empty() && cur[0] == '-') ? 0 : ch;
            bool dash = cur.find(U'-') != std::u32string::npos;
            // A minus is accepted only as the first character and only once; Pin refuses it
            // altogether.
            if (contentType == ContentType::IntegerNumber && ch == '-' && pos == 0 && !dash)
                return ch;
            return 0;
        }
        case ContentType::DecimalNumber: {
            if (IsDigit(ch)) return (pos == 0 && !cur.empty() && cur[0] == '-') ? 0 : ch;
            bool dash = cur.find(U'-') != std::u32string::npos;
            if (ch == '-' && pos == 0 && !dash) return ch;
            // Point and comma share one slot, so "1.5" takes neither again.
            if ((ch == '.' || ch == ',') && cur.find(U'.') == std::u32string::npos &&
                cur.find(U',') == std::u32string::npos)
                return ch;
            return 0;
        }
        case ContentType::Alphanumeric:
            return IsDigit(ch) || IsLetter(ch) ? ch : 0;
        case ContentType::Name:
            if (IsLetter(ch)) {
                bool startOfWord = pos == 0 || cur[size_t(pos - 1)] == ' ';
                // Only a-z is raised to upper case, so "ann lee" becomes "Ann Lee" while an
                // accented first letter stays as it is.
                if (startOfWord && ch >= 'a' && ch <= 'z') return ch - 'a' + 'A';
                return ch;
            }
            // Spaces are refused at the start and right after another space, and only one
            // apostrophe is allowed, not at the start.
            if (ch == ' ' && pos > 0 && cur[size_t(pos - 1)] != ' ') return ch;
            if (ch == '\'' && pos > 0 && cur.find(U'\'') == std::u32string::npos) return ch;
            return 0;
    }
    return ch;
}

void InputField::SetText(const std::string& value) {
    SetTextInternal(value, true);
}
void InputField::SetTextWithoutNotify(const std::string& value) {
    SetTextInternal(value, false);
}

// Rebuilds the text one character at a time, checking each against what was accepted so far. For
// an integer field "12-3" becomes "123", since the minus is not at position 0.
void InputField::SetTextInternal(const std::string& value, bool sendCallback) {
    std::u32string in = Decode(value);
    std::erase(in, U'\0');
    if (lineType == LineType::SingleLine) {
        std::erase(in, U'\n');
        std::erase(in, U'\r');
        std::erase(in, U'\t');
    }
    std::u32string out;
    for (char32_t ch : in) {
        // A limit of 0 means no limit.
        if (characterLimit > 0 && int(out.size()) >= characterLimit) break;
        char32_t c = contentType == ContentType::Standard ? ch : Validate(out, int(out.size()), ch);
        if (c) out.push_back(c);
    }
    std::string next = Encode(out);
    // Unchanged text sends no event, but the label is still refreshed because the content type may
    // have changed how it is shown.
    if (next == text) {
        UpdateLabel();
        return;
    }
    text = next;
    // The new text may be shorter, so the caret is pulled back to its end.
    caret = std::min(caret, int(out.size()));
    UpdateLabel();
    // The callback comes last, when text, caret and label already agree.
    if (sendCallback) onValueChanged.Invoke(text);
}

void InputField::SetCharacterLimit(int limit) {
    characterLimit = std::max(0, limit);
    // The current text is filtered again, so a lower limit cuts it at once and reports the change.
    SetTextInternal(text, true);
}

void InputField::SetContentType(ContentType t) {
    contentType = t;
    // The numeric types force a single line, and switching to another type later does not bring
    // the old line type back.
    if (t == ContentType::IntegerNumber || t == ContentType::DecimalNumber || t == ContentType::Pin)
        lineType = LineType::SingleLine;
    SetTextInternal(text, true);
}

void InputField::SetTextComponent(Text* t) {
    textComponent = t;
    // Rich text is off so that tags typed by the user show as plain characters.
    if (t) t->SetRichText(false);
    UpdateLabel();
}

void InputField::SetPlaceholder(Graphic* g) {
    placeholder = g;
    UpdateLabel();
}

void InputField::SetCaretPosition(int p) {
    caret = std::clamp(p, 0, int(Decode(text).size()));
}

void InputField::UpdateLabel() {
    if (Text* t = textComponent.Get()) {
        t->SetRichText(false);
        // Only the label is masked, with one sign per character; `text` keeps the real value.
        if (contentType == ContentType::Password || contentType == ContentType::Pin)
            t->SetText(std::string(Decode(text).size(), asteriskChar));
        else
            t->SetText(text);
    }
    if (Graphic* p = placeholder.Get()) p->SetEnabled(text.empty());
}

void InputField::ActivateInputField() {
    if (!IsActiveAndEnabled() || !IsInteractable() || readOnly) return;
    // The original text and the caret are set only when focus begins, so a second click during
    // editing neither moves the caret nor replaces the text that Escape restores.
    if (!focused) {
        focused = true;
        originalText = text;
        caret = int(Decode(text).size());
    }
    if (auto* es = EventSystem::Current(); es && es->CurrentSelectedGameObject() != GetGameObject())
        es->SetSelectedGameObject(GetGameObject());
}

void InputField::DeactivateInputField() {
    EndEdit(false);
}

void InputField::EndEdit(bool cancelled) {
    if (!focused) return;
    // Focus is cleared before any callback, so a nested call, such as from OnDeselect, returns
    // above and onEndEdit fires once per edit.
    focused = false;
    if (cancelled) SetTextInternal(originalText, true);
    onEndEdit.Invoke(text);
}

void InputField::ProcessTypedText(const std::string& typed) {
    if (!focused || readOnly) return;
    std::u32string cur = Decode(text);
    caret = std::clamp(caret, 0, int(cur.size()));
    // A string that is exactly one backspace deletes the character before the caret; inside longer
    // input it is dropped as a control character.
    if (typed == "\b") {
        if (caret > 0) {
            cur.erase(size_t(caret - 1), 1);
            --caret;
        }
    } else {
        for (char32_t ch : Decode(typed)) {
            // Line breaks are kept only in MultiLineNewline fields, where a carriage return is
            // stored as a newline.
            if (ch == '\r' || ch == '\n') {
                if (lineType != LineType::MultiLineNewline) continue;
                ch = '\n';
            } else if (ch < 0x20 && ch != '\t') {
                continue;
            }
            if (characterLimit > 0 && int(cur.size()) >= characterLimit) break;
            // Each character is checked against the text including those inserted just before it,
            // and the caret moves on with every accepted one.
            char32_t c = Validate(cur, caret, ch);
            if (!c) continue;
            cur.insert(cur.begin() + caret, c);
            ++caret;
        }
    }
    std::string next = Encode(cur);
    // One event covers the whole batch of typed characters.
    if (next != text) {
        text = next;
        UpdateLabel();
        onValueChanged.Invoke(text);
    }
}

void InputField::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (e.button == PointerEventData::InputButton::Left) ActivateInputField();
}

void InputField::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    ActivateInputField();
}

void InputField::OnUpdateSelected(BaseEventData&) {
    if (!focused) return;
    // Callbacks may destroy this field, so `self` is tested after each step that can invoke them
    // before members are used again.
    Ref<InputField> self(this);
    if (Input::GetKeyDown(KeyCode::Escape)) {
        // Editing ends as cancelled before the selection is cleared; the other way round,
        // OnDeselect would end it first and keep the edited text.
        EndEdit(true);
        if (self)
            if (auto* es = EventSystem::Current()) es->SetSelectedGameObject(nullptr);
        return;
    }
    if ((Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter)) &&
        lineType != LineType::MultiLineNewline) {
        // The text is copied because an onEndEdit handler may change it or destroy the field
        // before onSubmit is sent.
        std::string submitted = text;
        EndEdit(false);
        if (self) onSubmit.Invoke(submitted);
        return;
    }
    if (Input::GetKeyDown(KeyCode::Backspace)) ProcessTypedText("\b");
    if (!self) return;
    if (!Input::InputString().empty()) ProcessTypedText(Input::InputString());
    if (!self) return;
    // The caret stops at 0 on the left, and SetCaretPosition clamps it to the text length on the
    // right.
    if (Input::GetKeyDown(KeyCode::LeftArrow)) caret = std::max(0, caret - 1);
    if (Input::GetKeyDown(KeyCode::RightArrow)) SetCaretPosition(caret + 1);
    if (Input::GetKeyDown(KeyCode::Home)) caret = 0;
    if (Input::GetKeyDown(KeyCode::End)) SetCaretPosition(int(Decode(text).size()));
    // Focus is tested again because a callback from the typing above may have ended the edit.
    if (Input::GetKeyDown(KeyCode::Delete) && focused && !readOnly) {
        std::u32string cur = Decode(text);
        // Delete removes the character after the caret and leaves the caret in place; at the end
        // of the text it does nothing.
        if (caret < int(cur.size())) {
            cur.erase(size_t(caret), 1);
            text = Encode(cur);
            UpdateLabel();
            onValueChanged.Invoke(text);
        }
    }
}

void InputField::OnSubmit(BaseEventData&) {
    // Submitting a field that is selected but not being edited starts editing.
    if (!focused) ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& e) {
    EndEdit(false);
    Selectable::OnDeselect(e);
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    UpdateLabel();
}

void InputField::OnDisable() {
    // Disabling the field during an edit keeps the typed text and still sends onEndEdit.
    EndEdit(false);
    Selectable::OnDisable();
}

}  // namespace engine::ui
