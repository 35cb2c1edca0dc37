// Slider values: clamping, whole numbers, change events from code and from a drag.
#include "engine/ui/Slider.h"

#include <vector>

#include "UiTestSupport.h"
#include "engine/ui/UiTest.h"

namespace engine::ui::testing {
namespace {

class SliderTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        GameObject* go = DefaultControls::CreateSlider(CanvasRect(), "Volume", {420, 40});
        slider = go->GetComponent<Slider>();
        slider->OnValueChanged().AddListener([this](float v) { events.push_back(v); });
    }
    Slider* slider = nullptr;
    std::vector<float> events;
};

TEST_F(SliderTest, CodeSetsFireOnlyWhenTheStoredValueChanges) {
    struct Step {
        float set;
        bool notify;
        float stored;
        bool fires;
    };
    slider->SetMaxValue(10);
    slider->SetWholeNumbers(true);
    events.clear();
    const Step steps[] = {
        {3.0f, true, 3, true},   {3.2f, true, 3, false},  // rounds to the same value
        {2.5f, true, 2, true},   {3.5f, true, 4, true},   // halves to even
        {25.0f, true, 10, true}, {-4.0f, true, 0, true},  // clamped
        {7.0f, false, 7, false},                          // without notify
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.set);
        size_t before = events.size();
        if (s.notify)
            slider->SetValue(s.set);
        else
            slider->SetValueWithoutNotify(s.set);
        EXPECT_FLOAT_EQ(slider->Value(), s.stored);
        EXPECT_EQ(events.size(), before + (s.fires ? 1 : 0));
        if (s.fires) EXPECT_FLOAT_EQ(events.back(), s.stored);
    }
    // Lowering the maximum under the value clamps it, with the event.
    slider->SetMaxValue(5);
    EXPECT_FLOAT_EQ(slider->Value(), 5);
    EXPECT_FLOAT_EQ(events.back(), 5);
    EXPECT_FLOAT_EQ(slider->NormalizedValue(), 1.0f);
    // The handle follows the value.
    slider->SetValue(0);
    EXPECT_FLOAT_EQ(slider->HandleRect()->AnchorMin().x, 0.0f);
    slider->SetValue(2.5f);  // rounds to 2
    EXPECT_FLOAT_EQ(slider->HandleRect()->AnchorMin().x, 0.4f);
    EXPECT_FLOAT_EQ(slider->FillRect()->AnchorMax().x, 0.4f);
}

TEST_F(SliderTest, DraggingAcrossTheTrackSetsTheValue) {
    RectTransform* area = slider->HandleRect()->ParentRect();
    auto c = area->GetWorldCorners();
    float y = (c[0].y + c[1].y) / 2;
    // Press at a quarter (not on the handle, which sits at 0), drag to three quarters.
    Vector2 quarter(c[0].x + (c[3].x - c[0].x) * 0.25f, y);
    Vector2 threeQuarters(c[0].x + (c[3].x - c[0].x) * 0.75f, y);
    UiTest::Drag(quarter, threeQuarters, 4);
    EXPECT_NEAR(slider->Value(), 0.75f, 0.01f);
    ASSERT_GE(events.size(), 2u);
    EXPECT_NEAR(events.front(), 0.25f, 0.01f);
}

}  // namespace
}  // namespace engine::ui::testing
