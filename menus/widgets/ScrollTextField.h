// ScrollTextField: a plain text element inside a scroll view.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

// Passes text straight to and from the wired text element and keeps no copy, so without an element
// reading gives an empty string and writing is dropped.
class ScrollTextField : public engine::Component {
public:
    engine::Ref<engine::ui::Text> textObject;

    std::string Text() const { return textObject ? textObject->GetText() : std::string(); }
    void SetText(std::string text) {
        if (textObject) textObject->SetText(std::move(text));
    }

protected:
    bool WantsUpdates() const override { return false; }
};
