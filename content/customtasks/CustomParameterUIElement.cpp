// CustomParameterUIElement: the rows' controls set from a parameter and written back.
#include "content/customtasks/CustomParameterUIElement.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/l10n/Format.h"
#include "engine/l10n/LocalizationSettings.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/RangeSlider.h"
#include "game/tasks/CustomParameter.h"

namespace {

using engine::Mathf;

// The handles of a range are kept apart by this much when the two ends are equal.
constexpr float kFloatRangeSpread = 0.01f;
// Small enough to vanish in rounding: with both ends at 5 the high handle is given 5.001, which
// RoundToInt turns back into 5.
constexpr float kIntRangeSpread = 0.001f;

// Builds the format string for engine::Format: 2 decimals give "{0:F2}".
std::string FixedFormat(int decimals) {
    return "{0:F" + std::to_string(decimals) + "}";
}
std::string GroupedFormat(int decimals) {
    return "{0:N" + std::to_string(decimals) + "}";
}

void SetText(const engine::Ref<engine::ui::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

}  // namespace

// An object without a RectTransform counts as 0 high, so the next row is placed at the same
// height.
float CustomParameterUIElement::RectHeight() const {
    auto* rect = GetGameObject()->GetTransformAs<engine::ui::RectTransform>();
    return rect ? rect->GetRect().height : 0.0f;
}

int CustomParameterUIElement::DecimalPlaces(float roundBase) {
    // Written as a negated comparison so that NaN is caught along with zero and negative bases. A
    // base of 1 has to leave here because its logarithm is 0 and would be the divisor below.
    if (!(roundBase > 0.0f) || roundBase == 1.0f || !std::isfinite(roundBase)) return 0;
    double d = std::log(0.1) / std::log(double(roundBase));
    // Bases above 1 give a negative quotient, such as -1 for 10, and end at 0 decimals. Bases just
    // below 1 give large ones, which stop at 6.
    return std::clamp(int(Mathf::RoundHalfEven(d)), 0, 6);
}

void CustomParameterUIElement::InitializeBase(const CustomParameter& parameter) {
    if (textParameterName)
        textParameterName->SetText(engine::LocalizationSettings::GetLocalizedString(
            "Custom_Description", parameter.DescriptionKey()));
}

// ---- float ----

void CustomParameterFloatUIElement::Initialize(CustomFloatParameter* p) {
    // Not owned: the parameter belongs to the dataset the row was built from and must outlive the
    // row's use of it.
    parameter = p;
    InitializeBase(*p);
    decimalPlace = DecimalPlaces(p->RoundBase());
    engine::ui::Slider* s = slider.Get();
    if (!s) return;
    // The listener captures a Ref instead of the bare pointer, so a slider event that arrives
    // after the row is gone can be recognised and ignored.
    engine::Ref<CustomParameterFloatUIElement> self(this);
    s->OnValueChanged().AddListener([self](float v) {
        if (self) SetText(self->textValue, engine::Format(FixedFormat(self->decimalPlace), v));
    });
    s->SetWholeNumbers(false);
    // The limits are set before the value, so that the value is judged against this parameter's
    // range and not the one the template came with.
    s->SetMinValue(p->Range().x);
    s->SetMaxValue(p->Range().y);
    s->SetValue(p->Value());
    // Written directly as well, so the label is right even if setting the value raised no change
    // event.
    SetText(textValue, engine::Format(FixedFormat(decimalPlace), s->Value()));
}

void CustomParameterFloatUIElement::SetValue() {
    if (!parameter || !slider) return;
    // Rounds to the decimals the label shows, so what is saved matches what was read: with one
    // decimal, 0.46 becomes 4.6, then 5, then 0.5.
    const float scale = std::pow(10.0f, float(decimalPlace));
    parameter->SetValue(Mathf::Round(slider->Value() * scale) / scale);
}

// ---- int ----

void CustomParameterIntUIElement::Initialize(CustomIntParameter* p) {
    parameter = p;
    InitializeBase(*p);
    engine::ui::Slider* s = slider.Get();
    if (!s) return;
    engine::Ref<CustomParameterIntUIElement> self(this);
    s->OnValueChanged().AddListener([self](float v) {
        if (self) SetText(self->textValue, engine::Format("{0}", Mathf::RoundToInt(v)));
    });
    // The slider works in floats even here, so the label and SetValue both go through RoundToInt.
    s->SetWholeNumbers(true);
    s->SetMinValue(float(p->Range().x));
    s->SetMaxValue(float(p->Range().y));
    s->SetValue(float(p->Value()));
    SetText(textValue, engine::Format("{0}", Mathf::RoundToInt(s->Value())));
}

void CustomParameterIntUIElement::SetValue() {
    if (parameter && slider) parameter->SetValue(Mathf::RoundToInt(slider->Value()));
}

// ---- float range ----

void CustomParameterRangeUIElement::Initialize(CustomRangeParameter* p) {
    parameter = p;
    InitializeBase(*p);
    decimalPlace = DecimalPlaces(p->RoundBase());
    engine::ui::RangeSlider* s = slider.Get();
    if (!s) return;
    engine::Ref<CustomParameterRangeUIElement> self(this);
    // One function serves as the listener and for the first fill below.
    auto show = [self](float low, float high) {
        if (!self) return;
        SetText(self->textLow, engine::Format(GroupedFormat(self->decimalPlace), low));
        SetText(self->textHigh, engine::Format(GroupedFormat(self->decimalPlace), high));
    };
    s->OnValueChanged().AddListener(show);
    s->SetWholeNumbers(false);
    s->SetLimits(p->Range().x, p->Range().y);
    engine::Vector2 v = p->Value();
    // Ends of 2.5 and 2.5 put the high handle at 2.51. Approximately also treats ends that differ
    // only by float error as equal.
    float high = Mathf::Approximately(v.x, v.y) ? v.y + kFloatRangeSpread : v.y;
    s->SetValuesWithoutNotify(v.x, high);
    // The values were set without notifying, so the labels have to be filled by hand.
    show(s->LowValue(), s->HighValue());
}

void CustomParameterRangeUIElement::SetValue() {
    if (!parameter || !slider) return;
    // Unlike the float row, this one snaps to multiples of the round base: with 0.25, a low end of
    // 1.3 becomes 5.2 steps, then 5, then 1.25. A high end of 2.51 goes back to 2.5, which removes
    // the spread added in Initialize. A base that is not positive falls back to 1, which avoids a
    // division by zero.
    float step = parameter->RoundBase() > 0.0f ? parameter->RoundBase() : 1.0f;
    engine::Vector2 value{Mathf::Round(slider->LowValue() / step) * step,
                          Mathf::Round(slider->HighValue() / step) * step};
    parameter->SetValue(value);
    engine::Log::Info(
        engine::Format("{0}: {1}, {2}", parameter->DescriptionKey(), value.x, value.y));
}

// ---- int range ----

void CustomParameterIntRangeUIElement::Initialize(CustomIntRangeParameter* p) {
    parameter = p;
    InitializeBase(*p);
    engine::ui::RangeSlider* s = slider.Get();
    if (!s) return;
    engine::Ref<CustomParameterIntRangeUIElement> self(this);
    auto show = [self](float low, float high) {
        if (!self) return;
        SetText(self->textLow, engine::Format("{0}", Mathf::RoundToInt(low)));
        SetText(self->textHigh, engine::Format("{0}", Mathf::RoundToInt(high)));
    };
    s->OnValueChanged().AddListener(show);
    s->SetWholeNumbers(true);
    s->SetLimits(float(p->Range().x), float(p->Range().y));
    engine::Vector2Int v = p->Value();
    // The ends are integers, so an exact comparison is enough here.
    float high = v.x == v.y ? float(v.y) + kIntRangeSpread : float(v.y);
    s->SetValuesWithoutNotify(float(v.x), high);
    show(s->LowValue(), s->HighValue());
}

// Both ends go to the parameter in one call, so it never holds a new low end beside an old high
// one. Without a parameter or slider the stored pair stays as it is.
void CustomParameterIntRangeUIElement::SetValue() {
    if (parameter && slider)
        parameter->SetValue(
            {Mathf::RoundToInt(slider->LowValue()), Mathf::RoundToInt(slider->HighValue())});
}
