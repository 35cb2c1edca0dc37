// The widget pack: selector, notification, slider text, progress bar, range slider, switch.
#include <vector>

#include "UiTestSupport.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiTest.h"
#include "engine/ui/widgets/AnimatedToggle.h"
#include "engine/ui/widgets/HorizontalSelector.h"
#include "engine/ui/widgets/NotificationPopup.h"
#include "engine/ui/widgets/ProgressBar.h"
#include "engine/ui/widgets/RangeSlider.h"
#include "engine/ui/widgets/SliderWithValueText.h"

namespace engine::ui::testing {
namespace {

// Drives each widget through its public setters, simulated clicks and drags, or stepped frames,
// then checks what a player would see: label texts, alpha, anchors and knob position. Widgets are
// built under the fixture's canvas and found again by object path, so the names given to Create
// must match the paths used later. Timed widgets move on only when the harness steps.
class WidgetsTest : public UiFixture {};

TEST_F(WidgetsTest, SelectorArrowsCycleAndReport) {
    GameObject* go = HorizontalSelector::Create(CanvasRect(), "Quality", {"Low", "Mid", "High"});
    auto* sel = go->GetComponent<HorizontalSelector>();
    std::vector<int> events;
    sel->OnValueChanged().AddListener([&](int i) { events.push_back(i); });
    EXPECT_EQ(UiTest::TextOf("Quality/Label"), "Low");
    // Starting at index 0 of three, Previous goes to 2, Next wraps back to 0 and the second Next
    // reaches 1, hence the events 2, 0, 1.
    UiTest::Click("Quality/Previous");  // wraps to the end
    UiTest::Click("Quality/Next");
    UiTest::Click("Quality/Next");
    EXPECT_EQ(events, (std::vector<int>{2, 0, 1}));
    EXPECT_EQ(UiTest::TextOf("Quality/Label"), "Mid");
    sel->SetWrap(false);
    sel->SetValue(2);
    sel->Next();
    EXPECT_EQ(sel->Value(), 2);
    sel->SetValueWithoutNotify(0);
    // The silent set to 0 adds no event, so the last one recorded is still the 2 from SetValue.
    EXPECT_EQ(events.back(), 2);
}

TEST_F(WidgetsTest, NotificationShowsThenHidesAfterItsDelayEvenWhenPaused) {
    GameObject* go = NotificationPopup::Create(CanvasRect(), "Toast");
    auto* popup = go->GetComponent<NotificationPopup>();
    auto* group = go->GetComponent<CanvasGroup>();
    popup->SetTransitionSeconds(0.2f);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
    EXPECT_FALSE(group->BlocksRaycasts());
    Time::SetTimeScale(0.0f);
    popup->Show("Saved", 1.0f);
    harness.StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
    EXPECT_EQ(UiTest::TextOf("Toast/Message"), "Saved");
    harness.StepSeconds(0.8f);
    EXPECT_TRUE(popup->IsShowing());
    // 1.7 s have now been stepped, more than fade-in, delay and fade-out end to end (0.2 + 1.0 +
    // 0.2 = 1.4 s).
    harness.StepSeconds(0.6f);
    EXPECT_FALSE(popup->IsShowing());
    EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
    // The fixture's TearDown resets only the screen size, so the test puts the time scale back
    // itself.
    Time::SetTimeScale(1.0f);
}

TEST_F(WidgetsTest, ValueTextProgressBarAndRangeSliderFollowTheirValues) {
    GameObject* sv = SliderWithValueText::Create(CanvasRect(), "Sensitivity");
    Slider* s = sv->GetComponent<SliderWithValueText>()->GetSlider();
    s->SetMaxValue(10);
    s->SetValue(2.345f);
    // As a float, 2.345 lies just above the halfway point, so two decimals round up.
    EXPECT_EQ(UiTest::TextOf("Sensitivity/Value"), "2.35");
    // Switching to whole numbers must refresh the text by itself, as no SetValue follows.
    s->SetWholeNumbers(true);
    EXPECT_EQ(UiTest::TextOf("Sensitivity/Value"), "2");

    GameObject* pb = ProgressBar::Create(CanvasRect(), "Loading");
    auto* bar = pb->GetComponent<ProgressBar>();
    bar->SetRange(0, 200);
    bar->SetValue(50);
    EXPECT_FLOAT_EQ(UiTest::Find("Loading/Fill")->GetTransformAs<RectTransform>()->AnchorMax().x,
                    0.25f);
    bar->SetValue(1e9f);
    EXPECT_FLOAT_EQ(bar->NormalizedValue(), 1.0f);

    GameObject* rs = RangeSlider::Create(CanvasRect(), "Range", {400, 30});
    auto* range = rs->GetComponent<RangeSlider>();
    std::vector<std::pair<float, float>> events;
    range->OnValueChanged().AddListener([&](float lo, float hi) { events.push_back({lo, hi}); });
    range->SetLimits(0, 100);
    range->SetWholeNumbers(true);
    range->SetValues(80, 20);  // ordered
    EXPECT_FLOAT_EQ(range->LowValue(), 20);
    EXPECT_FLOAT_EQ(range->HighValue(), 80);
    // Dragging near the high handle moves only it, and never below the low one.
    auto* area = UiTest::Find("Range/Handle Slide Area")->GetTransformAs<RectTransform>();
    auto c = area->GetWorldCorners();
    float y = (c[0].y + c[1].y) / 2, w = c[3].x - c[0].x;
    // The press at 70 is 10 away from the high value and 50 from the low one, so it takes the high
    // handle; the release at 10 lies below 20, where the handle stops.
    UiTest::Drag({c[0].x + w * 0.7f, y}, {c[0].x + w * 0.1f, y}, 3);
    EXPECT_FLOAT_EQ(range->LowValue(), 20);
    EXPECT_FLOAT_EQ(range->HighValue(), 20);
    EXPECT_FALSE(events.empty());
}

TEST_F(WidgetsTest, AnimatedToggleSlidesItsKnob) {
    GameObject* go = AnimatedToggle::Create(CanvasRect(), "Vibration");
    auto* t = go->GetComponent<AnimatedToggle>();
    t->SetSlideSeconds(0.1f);
    EXPECT_FLOAT_EQ(t->KnobPosition(), 0.0f);
    UiTest::Click("Vibration");
    EXPECT_TRUE(t->IsOn());
    // Only a start of the slide is checked here; the end position is compared after 0.2 s, twice
    // the slide time.
    EXPECT_GT(t->KnobPosition(), 0.0f);
    harness.StepSeconds(0.2f);
    EXPECT_FLOAT_EQ(t->KnobPosition(), 1.0f);
    EXPECT_EQ(go->GetComponentInChildren<Image>()->GetColor(), t->OnColor());
}

}  // namespace
}  // namespace engine::ui::testing
