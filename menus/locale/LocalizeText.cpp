// LocalizeText: capturing the English text and switching by system language.
#include "menus/locale/LocalizeText.h"

#include "engine/platform/Application.h"

// Captures the element's text once as the English version, then on each update writes the text for
// the system language if a different one is showing. Enabling again keeps the first capture, so
// Japanese text on display is not taken for English.
void LocalizeText::OnEnable() {
    if (captured) return;
    captured = true;
    tmp = GetGameObject()->GetComponent<engine::ui::Text>();
    if (tmp) english.text = tmp->GetText();
}

void LocalizeText::Update() {
    if (!tmp) return;
    const bool systemJapanese =
        engine::Application::GetSystemLanguage() == engine::SystemLanguage::Japanese;
    if (!systemJapanese) {
        if (tmp->GetText() != english.text) tmp->SetText(english.text);
    } else if (!japanese.text.empty()) {
        if (tmp->GetText() != japanese.text) tmp->SetText(japanese.text);
    }
}
