// LocalizeStringEvent: keeps a text up to date with a localised string and its arguments.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/l10n/LocalizedString.h"
#include "engine/platform/AppEvents.h"

namespace engine {
namespace ui {
class Text;
}

// While enabled, every locale change and every change of its reference or arguments calls
// the update listeners with the new string. Enabling refreshes at once.
class LocalizeStringEvent : public Component {
public:
    LocalizeStringEvent();
    ~LocalizeStringEvent() override;

    const LocalizedString& StringReference() const { return stringReference; }
    void SetStringReference(LocalizedString value);
    void SetTable(std::string table);
    void SetEntry(std::string entry);
    template <class... Args>
    void SetArguments(const Args&... args) {
        stringReference.arguments = {FormatArg(args)...};
        RefreshIfActive();
    }
    void ClearArguments();

    // The update event: listeners get each produced string.
    int AddUpdateListener(std::function<void(const std::string&)> listener);
    void RemoveUpdateListener(int id);
    void RemoveAllUpdateListeners();
    // Writes each produced string into `text` (while it lives).
    int AddTarget(ui::Text* text);

    // Produces the string now and calls the listeners, enabled or not.
    void RefreshString();
    // The string last produced.
    const std::string& Current() const { return current; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool WantsUpdates() const override { return false; }

private:
    void RefreshIfActive();
    LocalizedString stringReference;
    AppEventList<const std::string&> onUpdateString;
    std::string current;
    int localeListener = 0;
};

}  // namespace engine
