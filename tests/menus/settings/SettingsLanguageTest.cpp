// Which language a start opens in: the saved choice ("lang.dat") decides, not the record's
// languageIndex (nothing applies the index at start); the settings window's language selector
// writes both, so they agree after a choice.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "app/GameBoot.h"
#include "engine/core/Frame.h"
#include "engine/io/Files.h"
#include "engine/l10n/LocalizationSettings.h"
#include "engine/platform/FakeApplication.h"
#include "engine/testing/Harness.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/UiTest.h"
#include "engine/ui/widgets/HorizontalSelector.h"
#include "menus/locale/SavedLocaleSelector.h"
#include "menus/widgets/CanvasExtensions.h"
#include "scenes/settings/SettingsWindowBuilder.h"

namespace {

using engine::GameObject;
using engine::LocalizationSettings;

// Plays several process starts against the same files. Start clears what the engine, the
// properties and the localization hold in memory, then boots again, so only the saved locale file
// and the properties record carry over. One test makes the two disagree to see which wins; the
// other changes the language in the settings window and starts again.
class SettingsLanguageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // English is the system language throughout, so a start in German can only come from a
        // saved choice.
        app.SetSystemLanguage("en");
        GameHooks::ResetForTests();
    }
    void TearDown() override {
        LocalizationSettings::Reset();
        GameHooks::ResetForTests();
    }
    // A process start: the saved-choice selector first, the boot objects, the first lookup.
    std::string Start() {
        engine::Runtime::Reset();
        Properties::instance.reset();
        LocalizationSettings::Reset();
        // Added after the reset and before the first lookup, which is when the selectors are
        // asked.
        LocalizationSettings::AddStartupSelector(std::make_shared<SavedLocaleSelector>());
        app::CreateStartupObjects();
        harness.Step();
        const auto* locale = LocalizationSettings::SelectedLocale();
        // No selected locale gives an empty string, which matches none of the expected codes.
        return locale ? locale->code : "";
    }
    // Takes the defaults and changes the index alone, then writes the file directly, without the
    // game's own saving.
    void SaveRecordWithLanguageIndex(int index) {
        Properties record = PropertiesFile::LoadDefaults();
        record.languageIndex = index;
        // The stream is a temporary and closes at the end of the statement, so the file is
        // complete before a start reads it.
        std::ofstream(PropertiesFile::FilePath()) << engine::ToJson(record);
    }

    engine::Harness harness;
    engine::FakeApplication app;
};

TEST_F(SettingsLanguageTest, TheSavedLocaleWinsOverTheRecordsLanguageIndexAtStart) {
    SavedLocaleSelector::SaveLocale("de");
    SaveRecordWithLanguageIndex(0);  // "en" in the record
    EXPECT_EQ(Start(), "de");
    EXPECT_EQ(Properties::instance->languageIndex, 0) << "the index is not applied at start";

    // No saved choice: the system's language, whatever the index says.
    engine::Files::Delete(SavedLocaleSelector::LocaleFilePath());
    // Index 1 stands for German in the selector, so opening in English shows that the index had no
    // say.
    SaveRecordWithLanguageIndex(1);
    EXPECT_EQ(Start(), "en");
}

TEST_F(SettingsLanguageTest, ChoosingInTheSettingsWritesBothAndTheNextStartOpensInIt) {
    EXPECT_EQ(Start(), "en");
    GameObject* canvas = engine::ui::DefaultControls::CreateCanvas("Canvas");
    // The window is activated and its canvas group made visible before the selector is used, as
    // when a player has it open.
    GameObject* window = scenes::BuildSettingsWindow(canvas->GetTransform());
    window->SetActive(true);
    CanvasExtensions::SetVisible(window->GetComponent<engine::ui::CanvasGroup>(), true);
    harness.Step();
    auto* language = engine::ui::UiTest::Find("language")
                         ->GetComponent<engine::ui::HorizontalSelector>();
    ASSERT_EQ(language->Options().size(), 2u);
    EXPECT_EQ(language->Options()[0], "English");
    EXPECT_EQ(language->Options()[1], "Deutsch") << "each language in its own name";
    EXPECT_EQ(language->Value(), 0);
    // Setting the value is the whole choice: the active locale, the index in memory and the locale
    // file have all changed by the next lines, with no frame stepped.
    language->SetValue(1);
    EXPECT_EQ(LocalizationSettings::SelectedLocale()->code, "de");
    EXPECT_EQ(Properties::instance->languageIndex, 1);
    EXPECT_EQ(engine::Files::ReadAllText(SavedLocaleSelector::LocaleFilePath()),
              R"({"localeName":"de"})");
    // The index has so far changed only in memory, and Start discards that, so the record has to
    // be saved for the last check to find 1.
    GlobalController::SaveData();
    // Start resets the engine, so the canvas, window and selector pointers must not be used after
    // this.
    EXPECT_EQ(Start(), "de");
    EXPECT_EQ(Properties::instance->languageIndex, 1);
}

}  // namespace
