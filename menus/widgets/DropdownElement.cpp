// DropdownElement: label binding.
#include "menus/widgets/DropdownElement.h"

#include "engine/core/GameObject.h"
#include "engine/l10n/LocalizeStringEvent.h"

// Delivers an entry's label through a setter: static text is passed once, while localised text
// goes through a binding that keeps the setter as its listener. The overload taking an object adds
// such a binding when one is needed, then hands over to the other overload.
void CustomizedDropdownElement::SetText(const TextSetter& updateText,
                                        engine::LocalizeStringEvent* localizeEvent) const {
    if (elementType == DropdownElementType::StaticText || !localizeEvent) {
        if (updateText) updateText(staticLabel);
        return;
    }
    localizeEvent->RemoveAllUpdateListeners();
    localizeEvent->SetStringReference(engine::LocalizedString(tableReference, tableEntry));
    localizeEvent->AddUpdateListener(updateText);
    // Comes last so that the new listener is already in place to receive the current text.
    localizeEvent->RefreshString();
}

void CustomizedDropdownElement::SetText(const TextSetter& updateText,
                                        engine::GameObject* textObject) const {
    engine::LocalizeStringEvent* binding = nullptr;
    // A localised entry without a text object leaves the binding null and so falls back to
    // staticLabel.
    if (elementType == DropdownElementType::LocalizedText && textObject)
        binding = textObject->AddComponent<engine::LocalizeStringEvent>();
    SetText(updateText, binding);
}
