// Alerts: every AlertHelper overload and AlertManager's list form reach the native dialog.
#include "menus/AlertHelper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/NativeAlert.h"
#include "engine/testing/Harness.h"
#include "menus/AlertManager.h"

namespace {

using engine::NativeAlert;
using Buttons = std::vector<std::string>;

// Opens alerts through the helper overloads and the manager, then inspects and answers the one on
// top of NativeAlert's stack directly, with no UI drawn. The callback from Record appends the
// reported index to calls, so a test sees both which button answered and how often. An alert has
// to be pressed or dismissed before the open count returns to 0.
class AlertTest : public ::testing::Test {
protected:
    engine::Harness harness;
    std::vector<int> calls;
    AlertHelper::Callback Record() {
        return [this](int i) { calls.push_back(i); };
    }
    void ExpectShown(const char* title, const char* message, const Buttons& buttons) {
        // The assertion leaves only this helper when no alert is open, which keeps the lines below
        // from reading through null. The calling test carries on.
        ASSERT_NE(NativeAlert::Top(), nullptr);
        EXPECT_EQ(NativeAlert::Top()->title, title);
        EXPECT_EQ(NativeAlert::Top()->message, message);
        EXPECT_EQ(NativeAlert::Top()->buttons, buttons);
    }
};

TEST_F(AlertTest, TwoArgumentFormsShowOkAndCallNothing) {
    AlertHelper::Alert("Title", "Message");
    ExpectShown("Title", "Message", {"OK"});
    EXPECT_TRUE(NativeAlert::Press(0));
    PlatformManagers::AlertManager::Alert("T2", "M2");
    ExpectShown("T2", "M2", {"OK"});
    EXPECT_TRUE(NativeAlert::Press(0));
    EXPECT_EQ(NativeAlert::OpenCount(), 0);
}

TEST_F(AlertTest, OneTwoAndThreeButtonsReportTheZeroBasedIndexOnce) {
    struct Case {
        Buttons buttons;
        int press;
    } cases[] = {{{"OK"}, 0}, {{"Yes", "No"}, 1}, {{"Yes", "No"}, 0}, {{"A", "B", "C"}, 2}};
    for (auto& c : cases) {
        calls.clear();
        if (c.buttons.size() == 1) AlertHelper::Alert("t", "m", c.buttons[0], Record());
        if (c.buttons.size() == 2)
            AlertHelper::Alert("t", "m", c.buttons[0], c.buttons[1], Record());
        if (c.buttons.size() == 3)
            AlertHelper::Alert("t", "m", c.buttons[0], c.buttons[1], c.buttons[2], Record());
        ExpectShown("t", "m", c.buttons);
        EXPECT_TRUE(calls.empty());  // never on the Alert call itself
        EXPECT_TRUE(NativeAlert::Press(c.press));
        // The first press closed the alert, so the second finds nothing to answer and calls must
        // still hold one entry.
        EXPECT_FALSE(NativeAlert::Press(c.press));
        EXPECT_EQ(calls, std::vector<int>{c.press});
    }
}

TEST_F(AlertTest, NoButtonFormPassesAnEmptyListAndCallsBackWhenClosed) {
    AlertHelper::Alert("AccountDeleted", "AccountDeletedMessage", Record());
    ExpectShown("AccountDeleted", "AccountDeletedMessage", {});
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(NativeAlert::Dismiss());
    // Only the number of calls is checked, since no button index belongs to a dismissed alert.
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(AlertTest, AlertManagerListKeepsOrderAndAllowsANullCallback) {
    PlatformManagers::AlertManager::Alert("t", "m", Record(), {"a", "b", "c", "d"});
    ExpectShown("t", "m", {"a", "b", "c", "d"});
    NativeAlert::Press(3);
    EXPECT_EQ(calls, std::vector<int>{3});
    // With no callback to run, the press must still succeed and close the alert.
    PlatformManagers::AlertManager::Alert("t", "m", nullptr, {"x"});
    EXPECT_TRUE(NativeAlert::Press(0));
}

}  // namespace
