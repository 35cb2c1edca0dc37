// Saved language choice: the "lang.dat" file, start-up selection from it, and the dropdown.
#include "menus/locale/SavedLocaleSelector.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/io/AppPaths.h"
#include "engine/io/Files.h"
#include "engine/l10n/LocalizationSettings.h"
#include "engine/l10n/LocalizeStringEvent.h"
#include "engine/platform/FakeApplication.h"
#include "engine/testing/Harness.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTest.h"
#include "menus/locale/LanguageDropdown.h"
#include "tests/menus/MenuTestAssets.h"

namespace {

namespace fs = std::filesystem;
using engine::GameObject;
using engine::LocalizationSettings;
using engine::ui::DefaultControls;
using engine::ui::RectTransform;

// Menu assets with three locales, one entry translated in each.
class LocaleFixture : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string root = harness.TempRoot() + "/assets";
        // This sets up an English-only folder, so the three-locale list and the Settings tables
        // have to be written after it.
        UseMenuTestAssets(root);
        fs::create_directories(root + "/l10n/ja");
        fs::create_directories(root + "/l10n/de");
        std::ofstream(root + "/l10n/locales.json")
            << R"({"default":"en","locales":[{"code":"en","name":"English"},)"
               R"({"code":"ja","name":"日本語"},{"code":"de","name":"Deutsch"}]})";
        std::ofstream(root + "/l10n/en/Settings.json") << R"({"Title":"Settings"})";
        std::ofstream(root + "/l10n/ja/Settings.json") << R"({"Title":"設定"})";
        std::ofstream(root + "/l10n/de/Settings.json") << R"({"Title":"Einstellungen"})";
        // The system language differs from the default "en" and from the "ja" that the tests save,
        // so the code Restart returns tells which source decided.
        app.SetSystemLanguage("de");
        // UseMenuTestAssets reset the facility before these files existed, so it is reset again to
        // start from them.
        LocalizationSettings::Reset();
    }
    // The localisation state is static and outlives the fixture, whose assets folder is temporary.
    void TearDown() override { LocalizationSettings::Reset(); }

    // A fresh start of the localisation facility with the saved-choice selector first.
    std::string Restart() {
        LocalizationSettings::Reset();
        // The selector has to be registered before Initialize, which makes the start-up choice.
        LocalizationSettings::AddStartupSelector(std::make_shared<SavedLocaleSelector>());
        LocalizationSettings::Initialize();
        const auto* locale = LocalizationSettings::SelectedLocale();
        return locale ? locale->code : "";
    }
    void WriteFile(const std::string& text) {
        // Binary mode keeps the bytes as given, with no newline translation, and opening the
        // stream replaces what the file held.
        std::ofstream(SavedLocaleSelector::LocaleFilePath(), std::ios::binary) << text;
    }
    std::string ReadFile() {
        return engine::Files::ReadAllText(SavedLocaleSelector::LocaleFilePath());
    }

    engine::Harness harness;
    engine::FakeApplication app;
};

using SavedLocaleSelectorTest = LocaleFixture;

TEST_F(SavedLocaleSelectorTest, SaveWritesCompactJsonInThePersistentFolder) {
    EXPECT_EQ(SavedLocaleSelector::LocaleFilePath(),
              engine::AppPaths::PersistentDataPath() + "/lang.dat");
    SavedLocaleSelector::SaveLocale("ja");
    EXPECT_EQ(ReadFile(), R"({"localeName":"ja"})");
    SavedLocaleSelector::SaveLocale("en");  // replaces the earlier choice whole
    EXPECT_EQ(ReadFile(), R"({"localeName":"en"})");
}

// The two restarts differ only in the saved file, so the change from "de" to "ja" must come from
// it.
TEST_F(SavedLocaleSelectorTest, SavedChoiceWinsOverTheSystemLanguageAtTheNextStart) {
    EXPECT_EQ(Restart(), "de");  // no file: the system language decides
    SavedLocaleSelector::SaveLocale("ja");
    EXPECT_EQ(Restart(), "ja");
}

// A well-formed object with a missing, empty or unknown name is passed over in silence. Text that
// does not parse, an array instead of an object and an empty file log an error. In both groups
// start-up goes on to the system language.
TEST_F(SavedLocaleSelectorTest, UnusableFileGivesNoLocaleAndStartUpFallsBack) {
    struct Case {
        const char* text;
        bool logsError;
    };
    const Case cases[] = {
        {R"({"localeName":"fr"})", false},  // not an available locale
        {R"({"localeName":""})", false},   {R"({})", false},    {"not json at all", true},
        {R"({"localeName":)", true},       {R"(["ja"])", true}, {"", true},
    };
    for (const auto& c : cases) {
        WriteFile(c.text);
        // A new capture for each case keeps errors from earlier cases out of the count. The count
        // is read before Restart, which goes through the same file again.
        engine::LogCapture log;
        SavedLocaleSelector selector;
        EXPECT_FALSE(selector.GetStartupLocale(LocalizationSettings::AvailableLocales())) << c.text;
        EXPECT_EQ(log.Count(engine::LogType::Error) > 0, c.logsError) << c.text;
        EXPECT_EQ(Restart(), "de") << c.text;
    }
}

TEST_F(SavedLocaleSelectorTest, MatchesTheAvailableLocaleByCode) {
    WriteFile(R"({"localeName":"ja"})");
    SavedLocaleSelector selector;
    auto locale = selector.GetStartupLocale(LocalizationSettings::AvailableLocales());
    ASSERT_TRUE(locale);
    EXPECT_EQ(locale->code, "ja");
    EXPECT_EQ(locale->name, "日本語");
    EXPECT_FALSE(selector.GetStartupLocale({}));  // nothing available: nothing to pick
}

// Builds the row that the dropdown copies for each locale. The row stays off until its text and
// background are assigned, so it never becomes active with those fields unset.
engine::Prefab DropdownRow() {
    return engine::Prefab{
        "DropdownRow", [](engine::Transform* parent) {
            GameObject* go = DefaultControls::CreateButton(parent, "DropdownRow", "", {300, 40});
            go->SetActive(false);
            auto* row = go->AddComponent<SelectorButtonDropdown>();
            // The argument includes inactive objects in the search, which is needed because the
            // row is still switched off.
            row->text = go->GetComponentInChildren<engine::ui::Text>(true);
            row->imageSelectedBackground =
                DefaultControls::CreateImage(go->GetTransform(), "Selected")
                    ->GetComponent<engine::ui::Image>();
            go->SetActive(true);
            return go;
        }};
}

// Puts a complete language dropdown and a localised title on a canvas, with "ja" already saved and
// selected. The title is bound to the Settings table, so its text shows whether a locale change
// reached the rest of the UI.
class LanguageDropdownTest : public LocaleFixture {
protected:
    void SetUp() override {
        LocaleFixture::SetUp();
        SavedLocaleSelector::SaveLocale("ja");
        // "ja" is at index 1, so a dropdown that merely showed its first row would not pass for
        // one that follows the selected locale.
        ASSERT_EQ(Restart(), "ja");
        GameObject* canvas = DefaultControls::CreateCanvas("Canvas");
        GameObject* root = GameObject::Create<RectTransform>("Language", canvas->GetTransform());
        // The root stays off until the fields of both dropdown components are filled in, because
        // enabling them is what puts them to work.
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
        // The list holder is kept off in the same way until contentParent is set. Switching it on
        // below does not start it yet, as the root above it is still inactive.
        listHolder->SetActive(false);
        auto* list = listHolder->AddComponent<SelectorListDropdown>();
        list->contentParent =
            static_cast<RectTransform*>(open->GetTransform()->Find("Viewport/Content"));
        listHolder->SetActive(true);
        dropdown->listDropdown = list;
        dropdown->rowTemplate = DropdownRow();
        language = root->AddComponent<LanguageDropdown>();
        language->dropdown = dropdown;

        GameObject* title = DefaultControls::CreateText(canvas->GetTransform(), "Title", "");
        auto* binding = title->AddComponent<engine::LocalizeStringEvent>();
        binding->SetStringReference({"Settings", "Title"});
        titleText = title->GetComponent<engine::ui::Text>();
        binding->AddTarget(titleText);
        binding->RefreshString();
        root->SetActive(true);
        // One frame runs before the checks, so tests start from a filled dropdown.
        harness.Step();
    }

    CustomizedDropdown* dropdown = nullptr;
    LanguageDropdown* language = nullptr;
    engine::ui::Text* titleText = nullptr;
};

TEST_F(LanguageDropdownTest, ListsLocalesByDisplayNameAndShowsTheSelectedOne) {
    // Rows follow the order of locales.json: en at 0, ja at 1, de at 2.
    ASSERT_EQ(dropdown->Count(), 3);
    EXPECT_EQ(dropdown->Row(0)->text->GetText(), "English");
    EXPECT_EQ(dropdown->Row(1)->text->GetText(), "日本語");
    EXPECT_EQ(dropdown->Row(2)->text->GetText(), "Deutsch");
    EXPECT_EQ(dropdown->SelectedIndex(), 1);
    EXPECT_EQ(dropdown->CurrentLabel(), "日本語");
    EXPECT_EQ(titleText->GetText(), "設定");
    harness.StepFrames(3);
    EXPECT_EQ(ReadFile(), R"({"localeName":"ja"})");  // showing is not choosing
}

TEST_F(LanguageDropdownTest, PickingARowSwitchesTheLocaleSavesItAndSurvivesARestart) {
    dropdown->Row(2)->Select();  // as a click on the row does
    harness.Step();
    EXPECT_EQ(LocalizationSettings::SelectedLocale()->code, "de");
    EXPECT_EQ(titleText->GetText(), "Einstellungen");
    EXPECT_EQ(ReadFile(), R"({"localeName":"de"})");

    // No frame is stepped after this call, so the label, the title and the file must be up to date
    // when it returns.
    ASSERT_TRUE(language->ChooseLocale(0));
    EXPECT_EQ(dropdown->SelectedIndex(), 0);
    EXPECT_EQ(titleText->GetText(), "Settings");
    EXPECT_EQ(ReadFile(), R"({"localeName":"en"})");
    // The system language is moved to "ja" so that the "en" after the restart cannot have come
    // from it.
    app.SetSystemLanguage("ja");
    EXPECT_EQ(Restart(), "en");
}

TEST_F(LanguageDropdownTest, OutOfRangeChoiceChangesNothing) {
    // With three locales the valid indices are 0 to 2, and these are the nearest values outside on
    // either side. A refused index must leave both the selected locale and the saved file as they
    // were.
    for (int index : {-1, 3}) {
        EXPECT_FALSE(language->ChooseLocale(index)) << index;
        EXPECT_EQ(LocalizationSettings::SelectedLocale()->code, "ja") << index;
        EXPECT_EQ(ReadFile(), R"({"localeName":"ja"})") << index;
    }
}

}  // namespace
