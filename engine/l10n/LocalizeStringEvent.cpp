// The localised-string binding: refreshes on locale change and on reference or argument change.
#include "engine/l10n/LocalizeStringEvent.h"

#include "engine/ui/Text.h"

namespace engine {

// Turns a string reference into text and hands it to the update listeners. The setters go through
// RefreshIfActive, so changes made while disabled wait for OnEnable, which refreshes at once.
// OnEnable also subscribes to locale changes, and OnDisable or the destructor ends that
// subscription; a zero `localeListener` means there is none.
LocalizeStringEvent::LocalizeStringEvent() = default;

LocalizeStringEvent::~LocalizeStringEvent() {
    if (localeListener) LocalizationSettings::RemoveSelectedLocaleChanged(localeListener);
}

void LocalizeStringEvent::SetStringReference(LocalizedString value) {
    stringReference = std::move(value);
    RefreshIfActive();
}

// Refreshes at once with the old entry in the new table. To change both parts with a single
// refresh, use SetStringReference.
void LocalizeStringEvent::SetTable(std::string table) {
    stringReference.tableReference = std::move(table);
    RefreshIfActive();
}

void LocalizeStringEvent::SetEntry(std::string entry) {
    stringReference.tableEntryReference = std::move(entry);
    RefreshIfActive();
}

void LocalizeStringEvent::ClearArguments() {
    stringReference.arguments.clear();
    RefreshIfActive();
}

int LocalizeStringEvent::AddUpdateListener(std::function<void(const std::string&)> listener) {
    return onUpdateString.Add(std::move(listener));
}
void LocalizeStringEvent::RemoveUpdateListener(int id) {
    onUpdateString.Remove(id);
}
void LocalizeStringEvent::RemoveAllUpdateListeners() {
    onUpdateString.Clear();
}

int LocalizeStringEvent::AddTarget(ui::Text* text) {
    // The listener keeps a Ref, not the raw pointer, and checks it on each call, so it does
    // nothing once the text is gone.
    Ref<ui::Text> ref(text);
    return AddUpdateListener([ref](const std::string& s) {
        if (ui::Text* t = ref.Get()) t->SetText(s);
    });
}

void LocalizeStringEvent::RefreshString() {
    // Listeners are not called, so targets keep the text they last received.
    if (stringReference.IsEmpty()) return;  // nothing to show yet
    current = stringReference.GetLocalizedString();
    std::string copy = current;  // a listener may refresh again
    onUpdateString.Raise(copy);
}

void LocalizeStringEvent::RefreshIfActive() {
    if (IsActiveAndEnabled()) RefreshString();
}

void LocalizeStringEvent::OnEnable() {
    if (!localeListener) {
        Ref<LocalizeStringEvent> self(this);
        localeListener = LocalizationSettings::AddSelectedLocaleChanged([self](const Locale&) {
            if (LocalizeStringEvent* e = self.Get()) e->RefreshString();
        });
    }
    RefreshString();
}

void LocalizeStringEvent::OnDisable() {
    if (localeListener) LocalizationSettings::RemoveSelectedLocaleChanged(localeListener);
    // Zero lets the next OnEnable subscribe again and stops the destructor from removing the id
    // twice.
    localeListener = 0;
}

}  // namespace engine
