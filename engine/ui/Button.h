// Button: a selectable that invokes onClick when clicked with the left button.
#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    UiEvent<>& OnClick() { return onClick; }

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;

private:
    UiEvent<> onClick;
};

}  // namespace engine::ui
