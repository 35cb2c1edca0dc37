// SliderController: one step up or down.
#include "menus/widgets/SliderController.h"

void SliderController::Plus() {
    if (slider) slider->SetValue(slider->Value() + Step());
}

void SliderController::Minus() {
    if (slider) slider->SetValue(slider->Value() - Step());
}
