// Selector lists: row placement with pinned rows, scrolling into view, zebra rows, selection.
#include "menus/widgets/SelectorListBase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTest.h"
#include "menus/widgets/SelectorButtonBase.h"

namespace {

using engine::GameObject;
using engine::ui::DefaultControls;
using engine::ui::RectTransform;

// Drives a selector list inside a live canvas and reads the results back from rect transforms.
// TextRow and TextList are a minimal concrete row and list, and RowOfHeight makes prefabs whose
// heights each test picks, so expected positions can be added up by hand. The fixture hangs a
// TextList on the content of a scroll view; the tests add rows, scroll or select, then compare
// offsets. Row offsets run negative going down, while the content's own offset grows as the list
// scrolls down.
class TextRow : public SelectorButtonBase<std::string> {
protected:
    void OnInitialize() override { UpdateText(BackingData()); }
};
class TextList : public SelectorListBase<TextRow> {};

// With withRow false the prefab is a bare button without the row component, which is the form the
// tests hand to AddPinnedElement.
engine::Prefab RowOfHeight(float height, bool withRow = true) {
    // The captures are by value because the lambda runs after this function has returned, when the
    // list instantiates the prefab.
    return engine::Prefab{"Row", [height, withRow](engine::Transform* parent) {
                              GameObject* go = DefaultControls::CreateButton(parent, "Row", "");
                              // The object stays inactive until its references are filled in at
                              // the end, so nothing that runs on activation meets a half-built
                              // row.
                              go->SetActive(false);
                              auto* r = go->GetTransformAs<RectTransform>();
                              // Both y anchors and the pivot sit on the parent's top edge. The
                              // anchored y is therefore the distance of the row's top from the
                              // content's top, and the size delta's y is the row height itself;
                              // the width follows the parent.
                              r->SetAnchors({0, 1}, {1, 1});
                              r->SetPivot({0.5f, 1});
                              r->SetSizeDelta({0, height});
                              if (withRow) {
                                  auto* row = go->AddComponent<TextRow>();
                                  row->text = go->GetComponentInChildren<engine::ui::Text>(true);
                                  row->imageLightBackground =
                                      DefaultControls::CreateImage(go->GetTransform(), "Light")
                                          ->GetComponent<engine::ui::Image>();
                                  row->imageSelectedBackground =
                                      DefaultControls::CreateImage(go->GetTransform(), "Selected")
                                          ->GetComponent<engine::ui::Image>();
                              }
                              go->SetActive(true);
                              return go;
                          }};
}

class SelectorListTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject* canvas = DefaultControls::CreateCanvas("Canvas");
        // The viewport height is read here once, so a test that assigns the member later does not
        // resize the view.
        GameObject* view =
            DefaultControls::CreateScrollView(canvas->GetTransform(), "View", {300, viewport});
        GameObject* content = engine::ui::UiTest::Find("View/Viewport/Content");
        GameObject* holder = GameObject::Create<RectTransform>("List", canvas->GetTransform());
        // The list is added to an inactive holder so that contentParent is set before the
        // component becomes active.
        holder->SetActive(false);
        list = holder->AddComponent<TextList>();
        list->contentParent = content->GetTransformAs<RectTransform>();
        holder->SetActive(true);
        (void)view;
    }
    float Y(const RectTransform* r) const { return r->AnchoredPosition().y; }
    RectTransform* Content() const { return list->contentParent.Get(); }
    RectTransform* RectOfRow(TextRow* row) const { return row->Rect(); }

    engine::Harness harness;
    float viewport = 100.0f;
    TextList* list = nullptr;
};

// Normal and pinned rows are added alternately to show that placement does not follow the order of
// calls. The normal rows take 40 + 60 = 100, so the pinned ones start at -100 and -150, and the
// content is 100 + 50 + 20 = 170 high.
TEST_F(SelectorListTest, PinnedRowsFollowTheNormalRowsAndMoveUpOnClear) {
    TextRow* a = list->AddElement(RowOfHeight(40));
    GameObject* pinned = list->AddPinnedElement(RowOfHeight(50, false));
    TextRow* b = list->AddElement(RowOfHeight(60));
    GameObject* pinned2 = list->AddPinnedElement(RowOfHeight(20, false));
    auto* p = pinned->GetTransformAs<RectTransform>();
    auto* p2 = pinned2->GetTransformAs<RectTransform>();
    EXPECT_FLOAT_EQ(Y(RectOfRow(a)), 0.0f);
    EXPECT_FLOAT_EQ(Y(RectOfRow(b)), -40.0f);
    EXPECT_FLOAT_EQ(Y(p), -100.0f);
    EXPECT_FLOAT_EQ(Y(p2), -150.0f);
    EXPECT_FLOAT_EQ(Content()->SizeDelta().y, 170.0f);
    // A wheel notch scrolls by the first row's height.
    auto* scroll = Content()->GetGameObject()->GetComponentInParent<engine::ui::ScrollRect>();
    // A fatal check, because the next line goes through the pointer.
    ASSERT_NE(scroll, nullptr);
    EXPECT_FLOAT_EQ(scroll->ScrollSensitivity(), 40.0f);

    // Clearing drops the normal rows only. The pinned objects survive, so p and p2 stay usable,
    // and they close up to 0 and -50 with 70 of content left.
    list->ClearElements();
    EXPECT_FLOAT_EQ(Y(p), 0.0f);
    EXPECT_FLOAT_EQ(Y(p2), -50.0f);
    EXPECT_FLOAT_EQ(Content()->SizeDelta().y, 70.0f);
    EXPECT_EQ(list->GetFirstElement(), nullptr);
}

// Row i spans 40i to 40i + 40, and the viewport shows 100 units from the content's offset. A row
// outside that window is brought in with 20 to spare, half its height, and the result is clamped
// to 0..300.
TEST_F(SelectorListTest, ScrollingBringsARowIntoViewWithHalfARowMargin) {
    std::vector<TextRow*> rows;
    for (int i = 0; i < 10; ++i) rows.push_back(list->AddElement(RowOfHeight(40)));  // 400 high
    struct Case {
        float start;
        int row;
        float expected;
    };
    // The margin is added before the clamp: row 9 asks for 360 + 40 - 100 + 20 = 320 and gets 300,
    // while row 0 asks for 0 - 20 and gets 0.
    const Case cases[] = {
        {0, 0, 0},     // already visible
        {0, 1, 0},     // fully visible: unchanged
        {0, 5, 160},   // below: 200 + 40 - 100 + 20
        {200, 2, 60},  // above: 80 - 20
        {0, 9, 300},   // below, clamped to 400 - 100
        {100, 0, 0},   // above, clamped to 0
    };
    for (const Case& c : cases) {
        // Each case sets its own start offset, so no case depends on where the one before it
        // ended.
        Content()->SetAnchoredPosition({0, c.start});
        list->SetContentVisible(RectOfRow(rows[size_t(c.row)]));
        EXPECT_FLOAT_EQ(Content()->AnchoredPosition().y, c.expected)
            << "from " << c.start << " to row " << c.row;
    }
}

// Content of 40 in a viewport of 100 leaves 40 - 100 = -60 to scroll, so an upper limit taken from
// that difference alone would push the list off its top.
TEST_F(SelectorListTest, ShortListStaysAtTheTop) {
    TextRow* row = list->AddElement(RowOfHeight(40));
    list->SetContentVisible(RectOfRow(row));
    EXPECT_FLOAT_EQ(Content()->AnchoredPosition().y, 0.0f);
}

TEST_F(SelectorListTest, AForeignRowIsLoggedAndScrollsNothing) {
    for (int i = 0; i < 5; ++i) list->AddElement(RowOfHeight(40));
    // Five rows make 200 of content, so 30 is a reachable offset and differs from 0, which a reset
    // would leave behind.
    Content()->SetAnchoredPosition({0, 30});
    std::vector<std::string> errors;
    int id = engine::Log::AddListener([&](engine::LogType type, const std::string& message) {
        if (type == engine::LogType::Error) errors.emplace_back(message);
    });
    // The stranger is created outside the content, so the list has no position for it: it must log
    // one error and leave the offset alone.
    GameObject* stranger = GameObject::Create<RectTransform>("Stranger");
    list->SetContentVisible(stranger->GetTransformAs<RectTransform>());
    // The listener goes before the checks, because a failed ASSERT leaves the test at once and the
    // listener holds a reference to the local vector.
    engine::Log::RemoveListener(id);
    EXPECT_FLOAT_EQ(Content()->AnchoredPosition().y, 30.0f);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "not parent: Content != null");
}

TEST_F(SelectorListTest, RowsAreZebraAndReportTheirItemBeforeShowingSelected) {
    std::vector<std::string> picked;
    std::vector<TextRow*> rows;
    for (int i = 0; i < 3; ++i) {
        TextRow* row = list->AddElement(RowOfHeight(40));
        // The row pointer is captured by value since it is local to the loop body; picked is
        // captured by reference and outlives the handlers' use in this test.
        row->Initialize("item" + std::to_string(i), i, [&picked, row](const std::string& item) {
            EXPECT_FALSE(row->IsSelected());  // the handler runs before the row shows selected
            picked.push_back(item);
        });
        rows.push_back(row);
    }
    // The stripe follows the index given to Initialize: 0 and 2 are plain, 1 shows the light
    // image.
    EXPECT_FALSE(rows[0]->imageLightBackground->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(rows[1]->imageLightBackground->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(rows[2]->imageLightBackground->GetGameObject()->ActiveSelf());
    // The text arrives through TextRow::OnInitialize, which copies the backing item into the
    // label.
    EXPECT_EQ(rows[1]->text->GetText(), "item1");

    rows[1]->Select();
    EXPECT_TRUE(rows[1]->IsSelected());
    EXPECT_TRUE(rows[1]->imageSelectedBackground->GetGameObject()->ActiveSelf());
    EXPECT_EQ(rows[1]->text->GetColor(), rows[1]->selected);
    // Deselecting restores the image and colour but does not call the handler, so picked still
    // holds one entry at the end.
    rows[1]->Deselect();
    EXPECT_FALSE(rows[1]->imageSelectedBackground->GetGameObject()->ActiveSelf());
    EXPECT_EQ(rows[1]->text->GetColor(), rows[1]->notSelected);
    EXPECT_EQ(picked, std::vector<std::string>{"item1"});
}

}  // namespace
