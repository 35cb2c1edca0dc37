// The native alert dialog: stacking, pressing buttons, closing a dialog without buttons.
#include "engine/platform/NativeAlert.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/testing/Harness.h"

namespace engine {
namespace {

// Tests the stack of open alerts and the way answers travel back. Show puts a dialog on top, Press
// and Dismiss act on the top one, and PressOn reaches a given one by the id Show returned. Most
// answers land in the shared pressed list through the callback made by Record, so its contents
// give both the buttons chosen and their order.
class NativeAlertTest : public ::testing::Test {
protected:
    Harness harness;
    std::vector<int> pressed;
    std::function<void(int)> Record() {
        // The callback holds the fixture itself, so it may only be called while the test is alive.
        return [this](int i) { pressed.push_back(i); };
    }
};

TEST_F(NativeAlertTest, PressingAButtonClosesTheDialogAndAnswersOnce) {
    NativeAlert::Show("T", "M", {"Yes", "No"}, Record());
    EXPECT_TRUE(pressed.empty());  // never on the call itself
    ASSERT_NE(NativeAlert::Top(), nullptr);
    EXPECT_EQ(NativeAlert::Top()->buttons, (std::vector<std::string>{"Yes", "No"}));
    // With two buttons the valid indices are 0 and 1. A refused index leaves the dialog open, or
    // the later Press(1) would fail.
    EXPECT_FALSE(NativeAlert::Press(2));
    EXPECT_FALSE(NativeAlert::Press(-1));
    EXPECT_FALSE(NativeAlert::Dismiss());  // a dialog with buttons needs an answer
    EXPECT_TRUE(NativeAlert::Press(1));
    EXPECT_FALSE(NativeAlert::Press(0));
    EXPECT_EQ(pressed, std::vector<int>{1});
    EXPECT_EQ(NativeAlert::OpenCount(), 0);
}

TEST_F(NativeAlertTest, DialogsStackAndACallbackMayShowTheNext) {
    int first = NativeAlert::Show("A", "", {"1"}, Record());
    NativeAlert::Show("B", "", {"1", "2"}, [&](int i) {
        // Adding 10 marks answers from B: its button 0 is logged as 10, while A and C log plain 0.
        pressed.push_back(10 + i);
        NativeAlert::Show("C", "", {"ok"}, Record());
    });
    EXPECT_EQ(NativeAlert::Top()->title, "B");
    NativeAlert::Press(0);
    EXPECT_EQ(NativeAlert::Top()->title, "C");
    // A lies beneath C here, so Press would not reach it; its id does.
    EXPECT_TRUE(NativeAlert::PressOn(first, 0));
    NativeAlert::Press(0);
    EXPECT_EQ(pressed, (std::vector<int>{10, 0, 0}));
}

TEST_F(NativeAlertTest, ADialogWithoutButtonsClosesByDismissAndNullCallbacksAreFine) {
    NativeAlert::Show("Deleted", "Bye", {}, Record());
    EXPECT_FALSE(NativeAlert::Press(0));
    EXPECT_TRUE(NativeAlert::Dismiss());
    EXPECT_EQ(pressed, std::vector<int>{NativeAlert::kClosedWithoutButton});
    NativeAlert::Show("T", "M", {"OK"}, nullptr);
    EXPECT_TRUE(NativeAlert::Press(0));
}

TEST_F(NativeAlertTest, PresenterIsToldOfOpeningAndClosing) {
    std::vector<std::string> seen;
    // Opened before any presenter is set, yet expected first in the list: setting a presenter also
    // reports dialogs already open.
    NativeAlert::Show("Early", "", {"OK"}, nullptr);
    NativeAlert::SetPresenter({[&](const AlertDialog& d) { seen.push_back("open " + d.title); },
                               [&](int) { seen.push_back("close"); }});
    NativeAlert::Show("Late", "", {"OK"}, nullptr);
    NativeAlert::Press(0);
    EXPECT_EQ(seen, (std::vector<std::string>{"open Early", "open Late", "close"}));
}

}  // namespace
}  // namespace engine
