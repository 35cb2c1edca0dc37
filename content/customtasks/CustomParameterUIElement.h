// CustomParameterUIElement: one row of the custom-task editor per parameter kind.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine::ui {
class RangeSlider;
class Slider;
class Text;
}  // namespace engine::ui
class CustomParameter;
class CustomFloatParameter;
class CustomIntParameter;
class CustomRangeParameter;
class CustomIntRangeParameter;

class CustomParameterUIElement : public engine::Component {
public:
    // Editor-set.
    engine::Ref<engine::ui::Text> textParameterName;

    // Writes the control's value back into the parameter.
    virtual void SetValue() = 0;
    // The row's height in canvas units.
    float RectHeight() const;
    // The number of decimals a round base shows: nearest integer to ln 0.1 / ln roundBase.
    static int DecimalPlaces(float roundBase);

protected:
    // The label: the parameter's entry in "Custom_Description".
    void InitializeBase(const CustomParameter& parameter);
    bool WantsUpdates() const override { return false; }
};

class CustomParameterFloatUIElement : public CustomParameterUIElement {
public:
    engine::Ref<engine::ui::Slider> slider;
    engine::Ref<engine::ui::Text> textValue;

    void Initialize(CustomFloatParameter* parameter);
    // The slider value rounded to the shown decimals, in single precision.
    void SetValue() override;

private:
    CustomFloatParameter* parameter = nullptr;
    int decimalPlace = 1;
};

class CustomParameterIntUIElement : public CustomParameterUIElement {
public:
    engine::Ref<engine::ui::Slider> slider;
    // Not in the phone's row: the value beside the slider.
    engine::Ref<engine::ui::Text> textValue;

    void Initialize(CustomIntParameter* parameter);
    void SetValue() override;

private:
    CustomIntParameter* parameter = nullptr;
};

class CustomParameterRangeUIElement : public CustomParameterUIElement {
public:
    engine::Ref<engine::ui::RangeSlider> slider;
    // The two handles' numbers.
    engine::Ref<engine::ui::Text> textLow;
    engine::Ref<engine::ui::Text> textHigh;

    void Initialize(CustomRangeParameter* parameter);
    // Each end rounded to the parameter's round base.
    void SetValue() override;

private:
    CustomRangeParameter* parameter = nullptr;
    int decimalPlace = 1;
};

class CustomParameterIntRangeUIElement : public CustomParameterUIElement {
public:
    engine::Ref<engine::ui::RangeSlider> slider;
    engine::Ref<engine::ui::Text> textLow;
    engine::Ref<engine::ui::Text> textHigh;

    void Initialize(CustomIntRangeParameter* parameter);
    void SetValue() override;

private:
    CustomIntRangeParameter* parameter = nullptr;
};
