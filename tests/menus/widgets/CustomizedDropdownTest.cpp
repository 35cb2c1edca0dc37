// Customised dropdown: rows from elements, clamped selection, labels, re-initialising, fading.
#include "menus/widgets/CustomizedDropdown.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/l10n/LocalizationSettings.h"
#include "engine/testing/Harness.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTest.h"

namespace {

using engine::GameObject;
using engine::ui::DefaultControls;
using engine::ui::RectTransform;
using Element = CustomizedDropdown::DropdownElement;

// Assembles a complete dropdown from default controls and checks its rows, label, selection and
// list fade. The row prefab and the dropdown are wired while inactive and activated last, since
// activation is what builds the rows from the elements; setting a field later would be too late
// for that first build. Tests then go through SelectIndex, Initialize and OpenDropdown and compare
// the label with the rows. The selected locale is global state, so the fixture sets it to English
// before and after each test.
engine::Prefab DropdownRow() {
    return engine::Prefab{
        "DropdownRow", [](engine::Transform* parent) {
            GameObject* go = DefaultControls::CreateButton(parent, "DropdownRow", "", {300, 40});
            go->SetActive(false);
            auto* r = go->GetTransformAs<RectTransform>();
            // Anchored along the parent's top edge with the pivot at the row's own top, so a
            // vertical position of 0 means the first place in the list.
            r->SetAnchors({0, 1}, {1, 1});
            r->SetPivot({0.5f, 1});
            auto* row = go->AddComponent<SelectorButtonDropdown>();
            // The row is inactive at this point, so the search has to include inactive objects.
            row->text = go->GetComponentInChildren<engine::ui::Text>(true);
            row->imageSelectedBackground =
                DefaultControls::CreateImage(go->GetTransform(), "Selected")
                    ->GetComponent<engine::ui::Image>();
            go->SetActive(true);
            return go;
        }};
}

class CustomizedDropdownTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::LocalizationSettings::SetSelectedLocale("en");
        GameObject* canvas = DefaultControls::CreateCanvas("Canvas");
        GameObject* root = GameObject::Create<RectTransform>("Sort", canvas->GetTransform());
        // Kept inactive until the references, row template and elements are set, so the component
        // does not start half wired.
        root->SetActive(false);
        dropdown = root->AddComponent<CustomizedDropdown>();
        dropdown->buttonOpenDropdown =
            DefaultControls::CreateButton(root->GetTransform(), "Open", "")
                ->GetComponent<engine::ui::Button>();
        dropdown->textSelected = DefaultControls::CreateText(root->GetTransform(), "Label", "")
                                     ->GetComponent<engine::ui::Text>();
        GameObject* open = DefaultControls::CreateScrollView(root->GetTransform(), "OpenList");
        dropdown->canvasDropdown = open->AddComponent<engine::ui::CanvasGroup>();
        GameObject* listHolder = GameObject::Create<RectTransform>("Rows", root->GetTransform());
        listHolder->SetActive(false);
        auto* list = listHolder->AddComponent<SelectorListDropdown>();
        list->contentParent =
            static_cast<RectTransform*>(open->GetTransform()->Find("Viewport/Content"));
        listHolder->SetActive(true);
        dropdown->listDropdown = list;
        dropdown->rowTemplate = DropdownRow();
        // One argument is a fixed label. Two arguments name a string table and a key, so that
        // entry's text changes with the locale.
        dropdown->elements = {Element("Newest"), Element("GlobalTerms", "Yes"), Element("Oldest")};
        root->SetActive(true);
    }
    void TearDown() override { engine::LocalizationSettings::SetSelectedLocale("en"); }

    engine::Harness harness;
    CustomizedDropdown* dropdown = nullptr;
};

TEST_F(CustomizedDropdownTest, BuildsRowsFromItsElementsAndSelectsTheFirst) {
    ASSERT_EQ(dropdown->Count(), 3);
    EXPECT_EQ(dropdown->SelectedIndex(), 0);
    EXPECT_EQ(dropdown->CurrentLabel(), "Newest");
    EXPECT_EQ(dropdown->Row(0)->text->GetText(), "Newest");
    EXPECT_EQ(dropdown->Row(1)->text->GetText(), "Yes");
    EXPECT_TRUE(dropdown->Row(0)->IsSelected());
}

TEST_F(CustomizedDropdownTest, SelectIndexClampsAndDeselectsThePreviousRow) {
    struct Case {
        int asked, chosen;
    };
    // With three entries, 7 is clamped to 2 and -1 to 0. Each case picks a different row from the
    // one before, so there is a previous row to deselect every time.
    for (Case c : {Case{7, 2}, Case{-1, 0}, Case{1, 1}}) {
        dropdown->SelectIndex(c.asked);
        EXPECT_EQ(dropdown->SelectedIndex(), c.chosen) << c.asked;
        for (int i = 0; i < dropdown->Count(); ++i)
            EXPECT_EQ(dropdown->Row(i)->IsSelected(), i == c.chosen) << c.asked << " row " << i;
    }
}

TEST_F(CustomizedDropdownTest, LocalisedLabelsFollowTheLocale) {
    dropdown->SelectIndex(1);
    EXPECT_EQ(dropdown->CurrentLabel(), "Yes");
    // Stops here if the locale cannot be selected, as the German labels below would then mean
    // nothing.
    ASSERT_TRUE(engine::LocalizationSettings::SetSelectedLocale("de"));
    EXPECT_EQ(dropdown->CurrentLabel(), "Ja");
    // The closed label and the row hold separate texts, and both have to be updated.
    EXPECT_EQ(dropdown->Row(1)->text->GetText(), "Ja");
    // A static entry chosen later keeps its label through a locale change.
    dropdown->SelectIndex(2);
    engine::LocalizationSettings::SetSelectedLocale("en");
    EXPECT_EQ(dropdown->CurrentLabel(), "Oldest");
}

TEST_F(CustomizedDropdownTest, ReinitialisingWithFewerEntriesLeavesNoOldRow) {
    // Index 5 is beyond the single new entry and is clamped to 0.
    dropdown->Initialize({Element("Only")}, 5);
    harness.Step();  // destroys are deferred to the end of the frame
    EXPECT_EQ(dropdown->Count(), 1);
    EXPECT_EQ(dropdown->CurrentLabel(), "Only");
    // Inactive rows are included, so an old row that was merely hidden would be counted too.
    auto rows = engine::GameObject::FindObjectsOfType<SelectorButtonDropdown>(true);
    ASSERT_EQ(rows.size(), 1u);
    // The new row sits at the very top, so the removed rows take up no space in the layout.
    EXPECT_FLOAT_EQ(rows[0]->Rect()->AnchoredPosition().y, 0.0f);
}

TEST_F(CustomizedDropdownTest, OpeningAndChoosingFadeTheList) {
    engine::ui::CanvasGroup* list = dropdown->canvasDropdown.Get();
    harness.StepSeconds(0.3f);
    EXPECT_EQ(list->Alpha(), 0.0f);  // closed by the first choice
    dropdown->OpenDropdown();
    // Input is accepted from the moment of opening, before the fade has advanced.
    EXPECT_TRUE(list->Interactable());
    harness.StepSeconds(0.3f);
    EXPECT_EQ(list->Alpha(), 1.0f);
    dropdown->SelectIndex(2);
    // Choosing an entry also closes the list, and taps stop being caught at once while it is still
    // fading.
    EXPECT_FALSE(list->BlocksRaycasts());
    harness.StepSeconds(0.3f);
    EXPECT_EQ(list->Alpha(), 0.0f);
}

}  // namespace
