// The in-game alert overlay: its parts, clicks through the event system, modality, stacking.
#include "engine/platform/AlertDialogPresenter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/InputInjector.h"
#include "engine/input/KeyCode.h"
#include "engine/platform/NativeAlert.h"
#include "engine/render/Screen.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTest.h"

namespace engine {
namespace {

using Labels = std::vector<std::string>;
using ui::UiTest;

// Opens alerts through NativeAlert and checks the overlay that the installed presenter draws for
// them. Each dialog's parts are found by a path built from its id, clicked through UiTest, and the
// callbacks made by Record collect the outcome in answers. Tests check both sides, the model
// through OpenCount and the view by looking up objects, since the two must close together. SetUp
// fixes the screen size before installing the presenter, because the layout checks compare with
// 1920 by 1080.
class AlertDialogPresenterTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(1920, 1080);
        InstallAlertDialogPresenter();
    }
    void TearDown() override { Screen::SetSize(1280, 720); }

    // The tag tells dialogs apart in one list: Record(200) answered with button 1 stores 201. The
    // callback holds a pointer to the fixture, so it must not run after the test has ended.
    std::function<void(int)> Record(int tag = 0) {
        return [this, tag](int i) { answers.push_back(tag + i); };
    }
    static std::string Part(int id, const std::string& part) {
        return AlertDialogObjectName(id) + "/" + part;
    }
    // The number in the name counts from 0 and is the same index the callback receives.
    static std::string ButtonPath(int id, size_t i) {
        return Part(id, "Panel/Buttons/Button " + std::to_string(i));
    }
    // A missing object gives a default Rect, so the test fails on a comparison instead of crashing
    // on a null pointer.
    static Rect WorldRectOf(const std::string& path) {
        GameObject* go = UiTest::Find(path);
        return go ? go->GetTransformAs<ui::RectTransform>()->WorldRect() : Rect();
    }
    // Counts duplicates, which finding a single object would hide. Objects whose destruction has
    // been requested may still be listed, so they are left out.
    static int ObjectsNamed(const std::string& name) {
        int n = 0;
        for (GameObject* go : GameObject::AllObjects())
            if (go->Name() == name && !go->IsDestroyRequested()) ++n;
        return n;
    }
    // A full-screen button on an ordinary canvas, drawn as high as a dropdown list.
    void AddButtonBelow() {
        GameObject* canvas = ui::DefaultControls::CreateCanvas("Menu", {1920, 1080}, 30000);
        GameObject* below = ui::DefaultControls::CreateButton(
            canvas->GetTransformAs<ui::RectTransform>(), "Below", "Play");
        // Filling the canvas means that a click leaking through the overlay at any point would
        // raise belowClicks.
        below->GetTransformAs<ui::RectTransform>()->Stretch();
        below->GetComponent<ui::Button>()->OnClick().AddListener([this] { ++belowClicks; });
    }

    Harness harness;
    std::vector<int> answers;
    int belowClicks = 0;
};

TEST_F(AlertDialogPresenterTest, BuildsTitleMessageAndOneButtonPerLabelInARowOrAColumn) {
    // The counts include none, three as the largest row, and five to force a column.
    const Labels cases[] = {
        {}, {"OK"}, {"Yes", "No"}, {"Save", "Discard", "Cancel"}, {"A", "B", "C", "D", "E"}};
    for (const Labels& labels : cases) {
        SCOPED_TRACE(labels.size());
        int id = NativeAlert::Show("Title " + std::to_string(labels.size()), "The message", labels,
                                   Record());
        // Positions and sizes are measured right after Show with no frame in between, so the
        // layout is run by hand first.
        ui::UiSystem::UpdateLayout();
        ASSERT_NE(UiTest::Find(AlertDialogObjectName(id)), nullptr);
        EXPECT_EQ(UiTest::TextOf(Part(id, "Panel/Title")),
                  "Title " + std::to_string(labels.size()));
        EXPECT_EQ(UiTest::TextOf(Part(id, "Panel/Message")), "The message");

        // The dimmer covers the whole screen; the panel sits inside it.
        Rect screen(0, 0, 1920, 1080);
        EXPECT_EQ(WorldRectOf(Part(id, "Dimmer")), screen);
        Rect panel = WorldRectOf(Part(id, "Panel"));
        EXPECT_GT(panel.height, 0);
        EXPECT_TRUE(screen.Contains(panel.center()));

        GameObject* root = UiTest::Find(AlertDialogObjectName(id));
        EXPECT_EQ(root->GetComponentsInChildren<ui::Button>().size(), labels.size());
        // Names count from 0, so the index equal to the label count is one past the last button
        // and must not exist.
        EXPECT_EQ(UiTest::Find(ButtonPath(id, labels.size())), nullptr);
        // Without labels even the container for the buttons is absent.
        if (labels.empty()) {
            EXPECT_EQ(UiTest::Find(Part(id, "Panel/Buttons")), nullptr);
        }
        bool column = labels.size() > 3;
        for (size_t i = 0; i < labels.size(); ++i) {
            EXPECT_EQ(UiTest::TextOf(ButtonPath(id, i)), labels[i]);
            Rect r = WorldRectOf(ButtonPath(id, i));
            EXPECT_GT(r.width, 0);
            EXPECT_GT(r.height, 0);
            // With both opposite corners inside the panel, the whole button is inside.
            EXPECT_TRUE(panel.Contains(r.min()) && panel.Contains(r.max())) << i;
            EXPECT_TRUE(UiTest::IsTopMostAtCenter(ButtonPath(id, i))) << i;
            if (i == 0) continue;
            Rect prev = WorldRectOf(ButtonPath(id, i - 1));
            if (column) {
                EXPECT_FLOAT_EQ(r.center().x, prev.center().x);
                // y grows upwards, so a later button has smaller values. The 0.01 allows for
                // rounding where two buttons touch.
                EXPECT_LT(r.yMax(), prev.yMin() + 0.01f);  // below the one before
            } else {
                EXPECT_FLOAT_EQ(r.center().y, prev.center().y);
                EXPECT_GT(r.xMin(), prev.xMax() - 0.01f);  // right of the one before
            }
        }
        // Closed through the model rather than a click, the overlay goes too.
        EXPECT_TRUE(labels.empty() ? NativeAlert::Dismiss() : NativeAlert::Press(0));
        EXPECT_EQ(UiTest::Find(AlertDialogObjectName(id)), nullptr);
        // Checked again after a frame, so nothing may bring the overlay back or leave a copy
        // behind.
        harness.Step();
        EXPECT_EQ(ObjectsNamed(AlertDialogObjectName(id)), 0);
    }
}

TEST_F(AlertDialogPresenterTest, ClickingAButtonAnswersItsIndexOnceAndRemovesTheDialog) {
    struct Case {
        Labels labels;
        int press;
    } cases[] = {{{"OK"}, 0},
                 {{"Delete", "Cancel"}, 0},
                 {{"Delete", "Cancel"}, 1},
                 {{"A", "B", "C"}, 2},
                 {{"A", "B", "C", "D", "E"}, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.press);
        answers.clear();
        int id = NativeAlert::Show("Question", "Sure?", c.labels, Record());
        std::string button = ButtonPath(id, size_t(c.press));
        // Taken before the click, because the button is gone afterwards and its centre could no
        // longer be looked up.
        Vector2 at = UiTest::CenterOf(button);
        ASSERT_TRUE(UiTest::Click(button));
        EXPECT_EQ(answers, std::vector<int>{c.press});
        EXPECT_EQ(NativeAlert::OpenCount(), 0);
        EXPECT_EQ(UiTest::Find(AlertDialogObjectName(id)), nullptr);
        UiTest::ClickAt(at);  // where the button was: nothing left to answer
        // The second click must add nothing, so the list still holds a single answer.
        EXPECT_EQ(answers, std::vector<int>{c.press});
        EXPECT_EQ(ObjectsNamed(AlertDialogObjectName(id)), 0);
    }
}

TEST_F(AlertDialogPresenterTest, ClicksNeverReachTheUiBelowTheOverlay) {
    AddButtonBelow();
    ui::UiSystem::UpdateLayout();
    // Shows that the button can be reached before the alert opens. Without this the later checks
    // could pass for the wrong reason.
    ASSERT_TRUE(UiTest::IsTopMostAtCenter("Below"));
    int id = NativeAlert::Show("Leave", "Leave the mission?", {"Leave", "Stay"}, Record());
    EXPECT_FALSE(UiTest::IsTopMostAtCenter("Below"));

    // Near the screen's corner, away from the centred panel.
    UiTest::ClickAt({10, 10});               // on the dimmer
    UiTest::Click(Part(id, "Panel/Title"));  // on the panel's text
    UiTest::Click(Part(id, "Panel/Message"));
    EXPECT_EQ(belowClicks, 0);
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(NativeAlert::OpenCount(), 1);  // a click off the buttons does not answer

    UiTest::Click(ButtonPath(id, 1));
    EXPECT_EQ(answers, std::vector<int>{1});
    EXPECT_EQ(belowClicks, 0);
    // Once the dialog is answered the menu takes clicks again.
    EXPECT_TRUE(UiTest::IsTopMostAtCenter("Below"));
    UiTest::Click("Below");
    // Exactly one click: those made while the dialog was open were dropped, not held back and
    // delivered later.
    EXPECT_EQ(belowClicks, 1);
}

TEST_F(AlertDialogPresenterTest, AFieldBeingTypedIntoBelowLetsGoOfTheKeys) {
    GameObject* canvas = ui::DefaultControls::CreateCanvas("Form");
    GameObject* go = ui::DefaultControls::CreateInputField(
        canvas->GetTransformAs<ui::RectTransform>(), "Name", "Name", {400, 40});
    auto* field = go->GetComponent<ui::InputField>();
    field->SetText("abc");
    UiTest::Click("Name");
    ASSERT_TRUE(field->IsFocused());

    NativeAlert::Show("Name taken", "Choose another name.", {"OK"}, Record());
    // Focus has to be gone by the time Show returns, as no frame has been stepped yet.
    EXPECT_FALSE(field->IsFocused());
    // If the field still took keys, this would shorten its text to "ab".
    InputInjector::KeyDown(KeyCode::Backspace);
    harness.Step();
    // Released again so that the key does not stay held.
    InputInjector::KeyUp(KeyCode::Backspace);
    EXPECT_EQ(field->GetText(), "abc");
}

TEST_F(AlertDialogPresenterTest, ADialogWithoutButtonsIgnoresClicksAndClosesOnlyByDismiss) {
    AddButtonBelow();
    int id = NativeAlert::Show("Account deleted", "Your data is gone.", {}, Record());
    UiTest::ClickAt({10, 10});
    UiTest::Click(Part(id, "Panel"));
    UiTest::Click(Part(id, "Panel/Message"));
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(belowClicks, 0);
    ASSERT_NE(UiTest::Find(AlertDialogObjectName(id)), nullptr);

    // With no button to press, Dismiss is the way out. The callback still runs and receives
    // kClosedWithoutButton, unchanged because the tag is 0.
    EXPECT_TRUE(NativeAlert::Dismiss());
    EXPECT_EQ(answers, std::vector<int>{NativeAlert::kClosedWithoutButton});
    EXPECT_EQ(UiTest::Find(AlertDialogObjectName(id)), nullptr);
    UiTest::Click("Below");
    // The clicks made during the dialog left this at 0, so the one after Dismiss is the first to
    // arrive.
    EXPECT_EQ(belowClicks, 1);
}

TEST_F(AlertDialogPresenterTest, StackedDialogsShowTheNewestOnTopAndCloseInOrder) {
    int first = NativeAlert::Show("First", "Shown first", {"OK"}, Record(100));
    int second = NativeAlert::Show("Second", "Shown second", {"Yes", "No"}, Record(200));
    auto* firstCanvas = UiTest::Find(AlertDialogObjectName(first))->GetComponent<ui::Canvas>();
    auto* secondCanvas = UiTest::Find(AlertDialogObjectName(second))->GetComponent<ui::Canvas>();
    EXPECT_GE(firstCanvas->SortingOrder(), kAlertDialogSortingOrder);
    // Strictly greater, since equal orders would not settle which dialog is on top.
    EXPECT_GT(secondCanvas->SortingOrder(), firstCanvas->SortingOrder());

    // The first dialog's button is covered by the second dialog.
    EXPECT_TRUE(UiTest::IsTopMostAtCenter(ButtonPath(second, 0)));
    EXPECT_FALSE(UiTest::IsTopMostAtCenter(ButtonPath(first, 0)));
    // Looks at what lies over the first dialog's button. The front hit must belong to the second
    // dialog, so the cover comes from there and not from the first dialog's own parts.
    auto hits = ui::EventSystem::RaycastAll(UiTest::CenterOf(ButtonPath(first, 0)));
    ASSERT_FALSE(hits.empty());
    EXPECT_TRUE(hits.front().gameObject->GetTransform()->IsChildOf(
        UiTest::Find(AlertDialogObjectName(second))->GetTransform()));

    UiTest::Click(ButtonPath(second, 1));
    EXPECT_EQ(answers, std::vector<int>{201});
    EXPECT_EQ(UiTest::Find(AlertDialogObjectName(second)), nullptr);
    ASSERT_NE(UiTest::Find(AlertDialogObjectName(first)), nullptr);
    // Closing the upper dialog must uncover the lower one, which stayed open underneath.
    EXPECT_TRUE(UiTest::IsTopMostAtCenter(ButtonPath(first, 0)));

    UiTest::Click(ButtonPath(first, 0));
    // The newest dialog answers first: 200 + 1, then 100 + 0.
    EXPECT_EQ(answers, (std::vector<int>{201, 100}));
    EXPECT_EQ(UiTest::Find(AlertDialogObjectName(first)), nullptr);
}

TEST_F(AlertDialogPresenterTest, AnAnswerThatAsksAgainShowsTheNextDialogOnTop) {
    // Stays 0 until the callback runs, so the assertion after the click shows that a second dialog
    // was opened.
    int next = 0;
    int id = NativeAlert::Show("Delete account", "Are you sure?", {"Delete", "Cancel"}, [&](int i) {
        answers.push_back(i);
        // Runs while the first dialog is being answered. Closing the first must not take this new
        // one with it.
        next = NativeAlert::Show("Deleted", "Done.", {"OK"}, Record(10));
    });
    UiTest::Click(ButtonPath(id, 0));
    ASSERT_NE(next, 0);
    EXPECT_EQ(UiTest::Find(AlertDialogObjectName(id)), nullptr);
    EXPECT_TRUE(UiTest::IsTopMostAtCenter(ButtonPath(next, 0)));
    UiTest::Click(ButtonPath(next, 0));
    // Button 0 of the first dialog stores 0, and button 0 of the second stores 10 + 0.
    EXPECT_EQ(answers, (std::vector<int>{0, 10}));
    EXPECT_EQ(NativeAlert::OpenCount(), 0);
}

TEST_F(AlertDialogPresenterTest, RichTextTagsShowLiterally) {
    const std::string title = "<b>Overwrite</b>";
    const std::string message = "Replace <color=red>all</color> scores?\n<size=60>Really</size>";
    const std::string label = "<i>Yes</i>";
    int id = NativeAlert::Show(title, message, {label}, Record());
    // The tags have to appear as typed, in the title, the message and the button label alike.
    EXPECT_EQ(UiTest::DisplayedTextOf(Part(id, "Panel/Title")), title);
    EXPECT_EQ(UiTest::DisplayedTextOf(Part(id, "Panel/Message")), message);
    EXPECT_EQ(UiTest::DisplayedTextOf(ButtonPath(id, 0)), label);
    // Goes through every Text under the dialog, so a label added to the overlay later is covered
    // as well.
    for (auto* text : UiTest::Find(AlertDialogObjectName(id))->GetComponentsInChildren<ui::Text>())
        EXPECT_FALSE(text->RichText()) << text->GetGameObject()->Name();
}

TEST_F(AlertDialogPresenterTest, InstallingDrawsDialogsAlreadyOpenAndTwiceDrawsThemOnce) {
    // SetUp has already installed the presenter. Removing it lets an alert open in the model with
    // nothing drawn.
    NativeAlert::ClearPresenter();
    int id = NativeAlert::Show("Early", "Before the UI", {"OK"}, Record());
    EXPECT_EQ(UiTest::Find(AlertDialogObjectName(id)), nullptr);
    // Installing must also draw alerts that are already open, not only those shown from now on.
    InstallAlertDialogPresenter();
    EXPECT_EQ(UiTest::TextOf(Part(id, "Panel/Title")), "Early");
    InstallAlertDialogPresenter();
    // A second install must neither draw the dialog again nor lose it, hence a count of exactly 1.
    EXPECT_EQ(ObjectsNamed(AlertDialogObjectName(id)), 1);
    UiTest::Click(ButtonPath(id, 0));
    EXPECT_EQ(answers, std::vector<int>{0});
    EXPECT_EQ(ObjectsNamed(AlertDialogObjectName(id)), 0);
}

TEST_F(AlertDialogPresenterTest, AnOpenDialogOutlivesASceneLoad) {
    // The scene's setup is empty, so whatever is found after the load was carried over from before
    // it.
    SceneManager::RegisterScene("Next", [] {});
    int id = NativeAlert::Show("Error", "Connection lost", {"Retry"}, Record());
    SceneManager::LoadSceneImmediate("Next");
    // A frame is stepped before looking, so an overlay that the load had marked for removal would
    // be gone by then.
    harness.Step();
    ASSERT_NE(UiTest::Find(AlertDialogObjectName(id)), nullptr);
    UiTest::Click(ButtonPath(id, 0));
    // The dialog must still work, not just be visible: its button reaches the callback given
    // before the load.
    EXPECT_EQ(answers, std::vector<int>{0});
}

}  // namespace
}  // namespace engine
