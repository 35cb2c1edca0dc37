// LocalizeText: an older two-language switch (Japanese or English) for one text element.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

// The text element draws with the toolkit's single font family, so a pair holds text only.
struct LocalizeTextData {
    std::string text;
};

// Follows the device's system language, not the selected locale: Japanese shows `japanese`
// (unless it is empty, which leaves the element as it is); any other language shows `english`.
class LocalizeText : public engine::Component {
public:
    LocalizeTextData japanese;
    LocalizeTextData english;  // taken from the element when first enabled
    engine::Ref<engine::ui::Text> tmp;

protected:
    void OnEnable() override;
    void Update() override;

private:
    bool captured = false;
};

// A marker component: no fields and no behaviour.
class LocalizationInterface : public engine::Component {
protected:
    bool WantsUpdates() const override { return false; }
};
