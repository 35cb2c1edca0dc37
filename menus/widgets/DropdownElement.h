// DropdownElement: one entry of a customised dropdown, with a localised or a fixed label.
#pragma once

#include <functional>
#include <string>

#include "engine/io/JsonSerializer.h"

namespace engine {
class GameObject;
class LocalizeStringEvent;
}  // namespace engine

enum class DropdownElementType : int { LocalizedText = 0, StaticText = 1 };

class CustomizedDropdownElement {
public:
    using TextSetter = std::function<void(const std::string&)>;

    CustomizedDropdownElement() = default;
    explicit CustomizedDropdownElement(std::string label)
        : elementType(DropdownElementType::StaticText), staticLabel(std::move(label)) {}
    CustomizedDropdownElement(std::string table, std::string entry)
        : elementType(DropdownElementType::LocalizedText),
          tableReference(std::move(table)),
          tableEntry(std::move(entry)) {}

    DropdownElementType elementType = DropdownElementType::StaticText;
    std::string staticLabel;
    std::string tableReference;
    std::string tableEntry;
    AIM_FIELDS(CustomizedDropdownElement, elementType, staticLabel, tableReference, tableEntry)

    int Index() const { return index; }
    void SetIndex(int i) { index = i; }

    // Static text (or no binding): `updateText` gets the label once. Localised: the binding is
    // pointed at the entry, its listeners are replaced by `updateText`, and it refreshes; the
    // label then follows locale changes.
    void SetText(const TextSetter& updateText, engine::LocalizeStringEvent* localizeEvent) const;
    // Localised: a new binding is added to `textObject` and used.
    void SetText(const TextSetter& updateText, engine::GameObject* textObject) const;

private:
    int index = 0;
};
