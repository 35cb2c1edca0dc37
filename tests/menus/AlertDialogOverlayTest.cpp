// Alerts drawn in-game: the screens' overloads answer through clicks on the
// overlay's buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/AlertDialogPresenter.h"
#include "engine/platform/NativeAlert.h"
#include "engine/render/Screen.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UiTest.h"
#include "menus/AlertHelper.h"
#include "menus/AlertManager.h"

namespace {

using engine::ui::UiTest;

// Opens alerts through the helper overloads and the manager's list form, then answers them by
// clicking the drawn buttons. The presenter is installed before each test so that alerts appear as
// UI objects, and the callback from Record collects the reported indices in calls. Button paths
// are built from the alert on top, so they can be formed only while one is open.
class AlertDialogOverlayTest : public ::testing::Test {
protected:
  void SetUp() override {
    engine::Screen::SetSize(1920, 1080);
    engine::InstallAlertDialogPresenter();
  }
  // The screen size is static and would otherwise carry over into later tests.
  void TearDown() override { engine::Screen::SetSize(1280, 720); }
  static std::string TopButton(int i) {
    return engine::AlertDialogObjectName(engine::NativeAlert::Top()->id) +
           "/Panel/Buttons/Button " + std::to_string(i);
  }
  engine::Harness harness;
  std::vector<int> calls;
  AlertHelper::Callback Record() {
    return [this](int i) { calls.push_back(i); };
  }
};

TEST_F(AlertDialogOverlayTest, EachOverloadAnswersTheClickedIndexOnce) {
  struct Case {
    int buttons;
    int click;
  } cases[] = {{1, 0}, {2, 0}, {2, 1}, {3, 2}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.buttons * 10 + c.click);
    calls.clear();
    if (c.buttons == 1)
      AlertHelper::Alert("T", "M", "OK", Record());
    if (c.buttons == 2)
      AlertHelper::Alert("T", "M", "Yes", "No", Record());
    if (c.buttons == 3)
      AlertHelper::Alert("T", "M", "A", "B", "C", Record());
    EXPECT_FALSE(UiTest::TextOf(TopButton(c.buttons - 1)).empty());
    // The position is taken before the click, because the button is gone once the alert closes.
    // Clicking the same spot again must not report a second answer.
    engine::Vector2 at = UiTest::CenterOf(TopButton(c.click));
    ASSERT_TRUE(UiTest::Click(TopButton(c.click)));
    UiTest::ClickAt(at);
    EXPECT_EQ(calls, std::vector<int>{c.click});
    EXPECT_EQ(engine::NativeAlert::OpenCount(), 0);
  }
}

TEST_F(AlertDialogOverlayTest, TheTwoArgumentFormShowsOkAndOnlyCloses) {
  AlertHelper::Alert("Notice", "Saved.");
  EXPECT_EQ(UiTest::TextOf(TopButton(0)), "OK");
  UiTest::Click(TopButton(0));
  EXPECT_EQ(engine::NativeAlert::OpenCount(), 0);
  // The list form goes past the three buttons of the overloads, so the last index is 3.
  PlatformManagers::AlertManager::Alert("T", "M", Record(),
                                        {"a", "b", "c", "d"});
  UiTest::Click(TopButton(3));
  EXPECT_EQ(calls, std::vector<int>{3});
}

} // namespace
