// SelectorButtonBase: a list row that carries one item and reports its selection.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

// A row never deselects the others: the list's owner does that in its selection handler.
template <class T>
class SelectorButtonBase : public engine::Component {
public:
    // Scene wiring.
    engine::Color selected = engine::Color::white();
    engine::Color notSelected = engine::Color(0.75f, 0.75f, 0.75f, 1.0f);
    engine::Ref<engine::ui::Text> text;                      // rich text; may be absent
    engine::Ref<engine::ui::Text> flexibleText;              // plain text; may be absent
    engine::Ref<engine::ui::Image> imageLightBackground;     // odd rows
    engine::Ref<engine::ui::Image> imageSelectedBackground;  // while selected

    const T& BackingData() const { return backingData; }
    bool IsSelected() const { return isSelected; }

    // Stores the item and handler, makes a click select the row, zebra background by `index`.
    void Initialize(T data, int index, std::function<void(const T&)> handler) {
        backingData = std::move(data);
        onSelected = std::move(handler);
        if (auto* button = GetGameObject()->template GetComponent<engine::ui::Button>()) {
            engine::Ref<SelectorButtonBase> self(this);
            button->OnClick().AddListener([self] {
                if (self) self->Select();
            });
        }
        SetShown(imageLightBackground, index % 2 != 0);
        SetShown(imageSelectedBackground, false);
        OnInitialize();
    }

    // The handler runs first, then the row shows itself selected.
    void Select() {
        if (onSelected) onSelected(backingData);
        SetShown(imageSelectedBackground, true);
        isSelected = true;
        Recolour(selected);
    }

    void Deselect() {
        SetShown(imageSelectedBackground, false);
        isSelected = false;
        Recolour(notSelected);
    }

    engine::ui::RectTransform* Rect() const {
        return GetGameObject()->template GetTransformAs<engine::ui::RectTransform>();
    }

protected:
    virtual void OnInitialize() = 0;

    void UpdateText(const std::string& newText) {
        if (text) text->SetText(newText);
        if (flexibleText) flexibleText->SetText(newText);
    }

    bool WantsUpdates() const override { return false; }

    T backingData{};

private:
    static void SetShown(const engine::Ref<engine::ui::Image>& image, bool shown) {
        if (image) image->GetGameObject()->SetActive(shown);
    }
    void Recolour(engine::Color color) {
        if (text) text->SetColor(color);
        if (flexibleText) flexibleText->SetColor(color);
    }

    std::function<void(const T&)> onSelected;
    bool isSelected = false;
};
