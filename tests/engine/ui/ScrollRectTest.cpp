// ScrollRect: scrolling rows into view, wheel steps, and masking of rows out of view.
#include "engine/ui/ScrollRect.h"

#include "UiTestSupport.h"
#include "engine/input/InputInjector.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/UiTest.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine::ui::testing {
namespace {

// Builds a 300 by 200 scroll view of twenty button rows and checks where its content lands when
// moved by ScrollIntoView, by normalized position or by an injected mouse wheel. Row bounds are
// converted to viewport space so they can be compared with ViewBounds. Injected wheel input is
// checked only after harness.Step() has run a frame. Each button records its row number in
// clicked, which shows what a click reached.
class ScrollRectTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        GameObject* view = DefaultControls::CreateScrollView(CanvasRect(), "List", {300, 200});
        scroll = view->GetComponent<ScrollRect>();
        // Clamped stops the content at its ends, so the wheel test can expect exactly 0 after
        // scrolling too far.
        scroll->SetMovementType(ScrollRect::MovementType::Clamped);
        RectTransform* content = scroll->Content();
        auto* group = content->GetGameObject()->AddComponent<VerticalLayoutGroup>();
        group->SetChildForceExpandHeight(false);
        group->SetSpacing(10);
        // Makes the content as tall as its rows, which sets how far the list can scroll.
        content->GetGameObject()->AddComponent<ContentSizeFitter>()->SetVerticalFit(
            ContentSizeFitter::FitMode::PreferredSize);
        for (int i = 0; i < 20; ++i) {
            GameObject* row = DefaultControls::CreateButton(content, "Row " + std::to_string(i),
                                                            "Row " + std::to_string(i));
            row->AddComponent<LayoutElement>()->SetPreferredHeight(40);
            // The listener outlives the loop, so it captures its own copy of the row number.
            int index = i;
            row->GetComponent<Button>()->OnClick().AddListener([this, index] { clicked = index; });
        }
        // The tests read rectangles straight away, so sizes and positions must be settled here.
        UiSystem::UpdateLayout();
    }
    // Row bounds in viewport space.
    Rect RowInView(int i) {
        auto* row = UiTest::Find("Row " + std::to_string(i))->GetTransformAs<RectTransform>();
        auto c = row->GetWorldCorners();
        RectTransform* v = scroll->Viewport();
        // Corners 0 and 2 are the bottom left and the top right, enough to span the rectangle.
        Vector3 a = v->InverseTransformPoint(c[0]), b = v->InverseTransformPoint(c[2]);
        return Rect::MinMax(a.x, a.y, b.x, b.y);
    }
    bool FullyVisible(int i) {
        Rect r = RowInView(i), v = scroll->ViewBounds();
        // Only the vertical extent counts; the 0.01 absorbs rounding when a row's edge lies on the
        // view's edge.
        return r.yMin() >= v.yMin() - 0.01f && r.yMax() <= v.yMax() + 0.01f;
    }
    ScrollRect* scroll = nullptr;
    // -1 means no row was clicked, since 0 is a real row.
    int clicked = -1;
};

TEST_F(ScrollRectTest, ScrollsARowIntoViewFromEitherSide) {
    // 20 rows of 40 with 10 between: 990 tall in a 200 tall view.
    EXPECT_NEAR(scroll->Content()->GetRect().height, 990, 0.01f);
    // 1 is the top of the list and 0 the bottom.
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1.0f, 1e-4f);
    EXPECT_TRUE(FullyVisible(0));
    EXPECT_FALSE(FullyVisible(12));

    scroll->ScrollIntoView(UiTest::Find("Row 12")->GetTransformAs<RectTransform>());
    EXPECT_TRUE(FullyVisible(12));
    // The least movement: the row's bottom meets the view's bottom.
    EXPECT_NEAR(RowInView(12).yMin(), scroll->ViewBounds().yMin(), 0.01f);
    // Row 12 ends 12 * 50 + 40 = 640 below the content's top, so the offset is 640 - 200 = 440 out
    // of 790, a position of about 0.44.
    EXPECT_GT(scroll->VerticalNormalizedPosition(), 0.0f);
    EXPECT_LT(scroll->VerticalNormalizedPosition(), 1.0f);

    // A row scrolled out of view is clipped: a click there reaches nothing in the list.
    UiTest::Click("Row 12");
    EXPECT_EQ(clicked, 12);
    EXPECT_FALSE(UiTest::IsTopMostAtCenter("Row 0"));

    scroll->ScrollIntoView(UiTest::Find("Row 1")->GetTransformAs<RectTransform>());
    // Row 1 now lies above the view, so this time the tops meet.
    EXPECT_NEAR(RowInView(1).yMax(), scroll->ViewBounds().yMax(), 0.01f);
    scroll->ScrollIntoView(UiTest::Find("Row 19")->GetTransformAs<RectTransform>());
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.0f, 1e-4f);
}

TEST_F(ScrollRectTest, WheelScrollsAndClampsAtTheEnds) {
    scroll->SetScrollSensitivity(50);
    InputInjector::SetMousePresent(true);
    // The pointer must be over the list for the wheel to reach it.
    InputInjector::MouseMove(UiTest::CenterOf("List"));
    InputInjector::MouseScroll({0, -2});  // wheel down: the content moves up
    harness.Step();
    EXPECT_NEAR(scroll->Content()->AnchoredPosition().y, 100, 0.01f);
    InputInjector::MouseScroll({0, 10});
    harness.Step();
    // Ten steps of 50 up from 100 would give -400, which is clamped to 0.
    EXPECT_NEAR(scroll->Content()->AnchoredPosition().y, 0, 0.01f);
    scroll->SetVerticalNormalizedPosition(0);
    // The furthest offset is the content less the view: 990 - 200.
    EXPECT_NEAR(scroll->Content()->AnchoredPosition().y, 790, 0.01f);
}

TEST_F(ScrollRectTest, ANotchScrollsAboutOneRowAndTheBarShowsTheVisibleShare) {
    EXPECT_NEAR(scroll->ScrollSensitivity(), 56, 0.01f) << "a scroll view's default wheel step";
    harness.Step();
    GameObject* bar = UiTest::Find("List/Scrollbar");
    ASSERT_TRUE(bar);
    RectTransform* handle = scroll->VerticalScrollbarHandle();
    ASSERT_TRUE(handle);
    // 200 of 990 units visible, at the top.
    EXPECT_NEAR(handle->AnchorMax().y, 1.0f, 1e-4f);
    // The handle covers about 0.202 of the track, from 0.798 up to 1.
    EXPECT_NEAR(handle->AnchorMax().y - handle->AnchorMin().y, 200.0f / 990.0f, 1e-3f);

    InputInjector::SetMousePresent(true);
    InputInjector::MouseMove(UiTest::CenterOf("List"));
    InputInjector::MouseScroll({0, -1});
    harness.Step();
    EXPECT_NEAR(scroll->Content()->AnchoredPosition().y, 56, 0.01f);
    EXPECT_LT(handle->AnchorMax().y, 1.0f);
    scroll->SetVerticalNormalizedPosition(0);
    harness.Step();
    EXPECT_NEAR(handle->AnchorMin().y, 0.0f, 1e-4f);

    // A list that fits its view shows no bar.
    for (int i = 3; i < 20; ++i) UiTest::Find("Row " + std::to_string(i))->SetActive(false);
    // Rows 0 to 2 remain, 3 * 40 + 2 * 10 = 140 tall, which is under 200. The content must shrink
    // to that before the next frame decides about the bar.
    UiSystem::UpdateLayout();
    harness.Step();
    EXPECT_FALSE(bar->ActiveSelf());
}

}  // namespace
}  // namespace engine::ui::testing
