// Dropdown: opening the list, choosing an option, closing by clicking elsewhere.
#include "engine/ui/Dropdown.h"

#include <vector>

#include "UiTestSupport.h"
#include "engine/ui/UiTest.h"

namespace engine::ui::testing {
namespace {

// Opens a three-option dropdown through simulated clicks and checks the value, the label, the list
// and the events sent. Each test starts on the first option with nothing recorded. Values from the
// change event are collected in order, so a missing or repeated notification shows as a different
// list.
class DropdownTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        GameObject* go = DefaultControls::CreateDropdown(CanvasRect(), "Difficulty",
                                                         {"Easy", "Medium", "Hard"}, {300, 40});
        dropdown = go->GetComponent<Dropdown>();
        dropdown->OnValueChanged().AddListener([this](int v) { events.push_back(v); });
    }
    Dropdown* dropdown = nullptr;
    std::vector<int> events;
};

TEST_F(DropdownTest, OpeningAndClickingAnOptionSelectsIt) {
    EXPECT_EQ(UiTest::TextOf("Difficulty/Label"), "Easy");
    ASSERT_TRUE(UiTest::Click("Difficulty"));
    ASSERT_TRUE(dropdown->IsExpanded());
    // Entries are found by a name made of the zero-based index and the option text.
    ASSERT_NE(UiTest::Find("Item 2: Hard"), nullptr);
    EXPECT_TRUE(UiTest::IsTopMostAtCenter("Item 2: Hard"));
    UiTest::Click("Item 2: Hard");
    EXPECT_EQ(dropdown->Value(), 2);
    EXPECT_EQ(events, std::vector<int>{2});
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(UiTest::TextOf("Difficulty/Label"), "Hard");
    // The dropdown counts as closed right away, but the list object is looked for only after a
    // frame has passed.
    harness.Step();
    EXPECT_EQ(UiTest::Find("Dropdown List"), nullptr);
}

TEST_F(DropdownTest, ClickingOutsideClosesWithoutChoosing) {
    UiTest::Click("Difficulty");
    ASSERT_TRUE(dropdown->IsExpanded());
    UiTest::ClickAt({20, 20});
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(dropdown->Value(), 0);
    EXPECT_TRUE(events.empty());
    // Code sets fire too, clamped to the options; the quiet variant does not.
    dropdown->SetValue(7);
    // 7 is past the end and lands on 2, the last of three options.
    EXPECT_EQ(dropdown->Value(), 2);
    dropdown->SetValueWithoutNotify(1);
    // Still the single event from SetValue: the quiet variant adds none, though the label does
    // follow it.
    EXPECT_EQ(events, std::vector<int>{2});
    EXPECT_EQ(UiTest::TextOf("Difficulty/Label"), "Medium");
}

}  // namespace
}  // namespace engine::ui::testing
