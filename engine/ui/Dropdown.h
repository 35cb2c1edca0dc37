// Dropdown: a button showing the chosen option that opens a list of options to choose from.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class Text;
class Image;
class RectTransform;
class Toggle;

// Shown opens a list under the dropdown (on a canvas sorted above everything, with a
// full-screen "Blocker" behind it that closes the list when clicked). Each option is an
// object named "Item <index>: <text>" holding a Toggle, with a "Item Label" Text.
class Dropdown : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    struct OptionData {
        std::string text;
        SpritePtr image;
    };
    // Look of the list that Show builds.
    struct ListStyle {
        float itemHeight = 40.0f;
        int fontSize = 24;
        float maxListHeight = 300.0f;
        Color listColor{1, 1, 1, 1};
        Color itemColor{1, 1, 1, 1};
        Color checkColor{0.2f, 0.2f, 0.2f, 1};
        Color textColor{0.196f, 0.196f, 0.196f, 1};
    };

    const std::vector<OptionData>& Options() const { return options; }
    void SetOptions(std::vector<OptionData> opts);
    void AddOptions(const std::vector<std::string>& texts);
    void AddOptions(std::vector<OptionData> opts);
    void ClearOptions();

    int Value() const { return value; }
    // Clamped to the options; fires onValueChanged when it changes (also when code sets it).
    void SetValue(int v);
    void SetValueWithoutNotify(int v);
    UiEvent<int>& OnValueChanged() { return onValueChanged; }
    // Updates the caption from the chosen option.
    void RefreshShownValue();

    Text* CaptionText() const { return captionText.Get(); }
    void SetCaptionText(Text* t);
    Image* CaptionImage() const { return captionImage.Get(); }
    void SetCaptionImage(Image* i);
    ListStyle& Style() { return style; }

    void Show();
    void Hide();
    bool IsExpanded() const { return bool(list); }
    // The open list's root (null when closed).
    GameObject* ListObject() const { return list.Get(); }

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Set(int v, bool sendCallback);
    void OnSelectItem(int index);

    std::vector<OptionData> options;
    int value = 0;
    UiEvent<int> onValueChanged;
    Ref<Text> captionText;
    Ref<Image> captionImage;
    ListStyle style;
    Ref<GameObject> list;
    Ref<GameObject> blocker;
};

}  // namespace engine::ui
