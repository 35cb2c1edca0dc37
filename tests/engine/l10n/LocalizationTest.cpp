// Localisation: locales, selection, start-up selectors, lookups with arguments, missing
// entries, bindings that follow locale and argument changes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/io/AppPaths.h"
#include "engine/io/DateTime.h"
#include "engine/l10n/LocalizationSettings.h"
#include "engine/l10n/LocalizeStringEvent.h"
#include "engine/l10n/LocalizedString.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Application.h"
#include "engine/testing/Harness.h"

namespace engine {
namespace {

// Runs the localisation code against the tables in the fixtures folder, with the system language
// fixed to English. Lookups go from table and entry names, through the selected locale, to the
// formatter. The settings are static state shared by the calls in a test: a locale is chosen when
// first asked for, and tests that need another start-up choice call Reset first. Bindings are the
// push side of the same path, calling their listeners again when the locale or the arguments
// change.
class LocalizationTest : public ::testing::Test {
protected:
    // Members are built before the constructor body runs, so the harness already exists when the
    // assets path and the language are set.
    LocalizationTest() {
        AppPaths::SetAssetsPath(std::string(AIM_SOURCE_DIR) + "/tests/engine/l10n/fixtures");
        Application::SetSystemLanguageOverride("en");
    }
    // nullopt removes the override, so the fixed language does not leak into later tests.
    ~LocalizationTest() override { Application::SetSystemLanguageOverride(std::nullopt); }
    Harness harness;
};

TEST_F(LocalizationTest, LocalesAreListedInOrderWithTheirNames) {
    auto& locales = LocalizationSettings::AvailableLocales();
    ASSERT_EQ(locales.size(), 3u);
    EXPECT_EQ(locales[1].code, "ja");
    EXPECT_EQ(locales[1].name, "日本語");
    EXPECT_EQ(LocalizationSettings::SelectedLocale()->code, "en");
}

TEST_F(LocalizationTest, SystemLanguagePicksTheStartupLocale) {
    struct Case {
        const char* system;
        const char* expected;
    } cases[] = {{"ja", "ja"}, {"zh-Hans", "zh-Hans"}, {"de", "en"}, {"", "en"}};
    for (auto& c : cases) {
        // Reset drops the locale chosen for the previous case. The choice is made again inside
        // SelectedLocale, so the override set in between still counts.
        LocalizationSettings::Reset();
        Application::SetSystemLanguageOverride(std::string(c.system));
        // There is no German locale in the list, so "de" ends up at "en".
        EXPECT_EQ(LocalizationSettings::SelectedLocale()->code, c.expected) << c.system;
    }
}

TEST_F(LocalizationTest, AnAddedSelectorWinsOverTheSystemLanguage) {
    struct Saved : IStartupLocaleSelector {
        std::optional<Locale> GetStartupLocale(const std::vector<Locale>& available) override {
            for (auto& l : available)
                if (l.code == "ja") return l;
            // nullopt means no preference and leaves the choice to another selector or to the
            // system language.
            return std::nullopt;
        }
    };
    struct Nothing : IStartupLocaleSelector {
        std::optional<Locale> GetStartupLocale(const std::vector<Locale>&) override {
            return std::nullopt;
        }
    };
    // Without the reset, a locale already selected could stay in force and the new selectors would
    // not be asked.
    LocalizationSettings::Reset();
    LocalizationSettings::AddStartupSelector(std::make_shared<Nothing>());
    LocalizationSettings::AddStartupSelector(std::make_shared<Saved>());
    // The fixture sets the system language to "en", so "ja" can only have come from Saved.
    EXPECT_EQ(LocalizationSettings::SelectedLocale()->code, "ja");
}

TEST_F(LocalizationTest, LookupWithFormatArguments) {
    EXPECT_EQ(LocalizationSettings::GetLocalizedString("UIText_Title", "Greeting", "Ann", 12),
              "Hello, Ann! You have 12 coins.");
    // The same call gives Japanese text after this, because the table is picked by the locale
    // selected at the time of the lookup.
    LocalizationSettings::SetSelectedLocale("ja");
    EXPECT_EQ(LocalizationSettings::GetLocalizedString("UIText_Title", "Greeting", "Ann", 12),
              "こんにちは、Annさん！コインは12枚です。");
    LocalizedString s("UIText_Title", "Start");
    EXPECT_EQ(s.GetLocalizedString(), "スタート");
}

TEST_F(LocalizationTest, FormatsThroughTableEntries) {
    struct Case {
        const char* entry;
        FormatArg arg;
        const char* expected;
    } cases[] = {
        {"Accuracy", 87.456, "Accuracy 87.46%"},
        {"Accuracy", 1.005, "Accuracy 1.00%"},  // 1.005 is stored as 1.00499...
        {"Rank", 7, "Rank 07"},
        {"Rank", 123, "Rank 123"},
        {"Seconds", 2.25f, "2.3 s"},  // formats round halves away from zero
        {"Seconds", -0.04f, "-0.0 s"},
        {"MissionResetTime", TimeSpan::FromSeconds(3 * 3600 + 4 * 60 + 5),
         "Next missions in 03:04:05"},
    };
    for (auto& c : cases) {
        // GetLocalizedStringList takes the arguments as a list, where GetLocalizedString takes
        // them one by one.
        const FormatArg args[] = {c.arg};
        EXPECT_EQ(LocalizationSettings::GetLocalizedStringList("UIText_Title", c.entry, args),
                  c.expected)
            << c.entry;
    }
    // Rounding half to even is the math module's: round first, then format.
    EXPECT_EQ(
        LocalizationSettings::GetLocalizedString("UIText_Title", "Rank", Mathf::RoundToInt(2.5f)),
        "Rank 02");
    // The two values together tell the rounding rules apart: rounding halves up would also give 4
    // for 3.5, but 3 for 2.5.
    EXPECT_EQ(
        LocalizationSettings::GetLocalizedString("UIText_Title", "Rank", Mathf::RoundToInt(3.5f)),
        "Rank 04");
}

TEST_F(LocalizationTest, MissingEntriesShowVisiblyAndFallBackToTheDefaultLocale) {
    LogCapture log;
    LocalizationSettings::SetSelectedLocale("ja");
    // The entry is absent from the Japanese table, so the text comes from the default locale,
    // English.
    EXPECT_EQ(LocalizationSettings::GetLocalizedString("UIText_Title", "OnlyEnglish"),
              "Only in English");
    EXPECT_EQ(LocalizationSettings::GetLocalizedString("UIText_Title", "Nope"),
              "No translation found for 'Nope' in UIText_Title");
    EXPECT_EQ(LocalizationSettings::GetLocalizedString("NoSuchTable", "Start", 1),
              "No translation found for 'Start' in NoSuchTable");
    // A table name with path parts is answered like any unknown table, with the name repeated as
    // given.
    EXPECT_EQ(LocalizationSettings::GetLocalizedString("../l10n/en/UIText_Title", "Start"),
              "No translation found for 'Start' in ../l10n/en/UIText_Title");
    LocalizationSettings::GetLocalizedString("UIText_Title", "Nope");
    // The three are Nope, the unknown table and the name with path parts. The fallback to English
    // adds no warning, and neither does the second lookup of Nope.
    EXPECT_EQ(log.Count(LogType::Warning), 3u);  // once per missing entry
}

// A bad item stands in the result as its own raw text, so the rest of the entry still appears.
// With one argument, {5} has nothing to refer to and stays in both results.
TEST_F(LocalizationTest, BadFormatEntriesNeverCrash) {
    LogCapture log;
    // An unescaped ':' makes a time-span format invalid; a missing argument stays visible.
    EXPECT_EQ(LocalizationSettings::GetLocalizedString("UIText_Title", "Broken",
                                                       TimeSpan::FromSeconds(61)),
              "Broken {0:hh:mm} and {5}");
    // For a number the same letters are literal text.
    EXPECT_EQ(LocalizationSettings::GetLocalizedString("UIText_Title", "Broken", 1),
              "Broken hh:mm and {5}");
    // Without arguments an entry is shown as written.
    EXPECT_EQ(LocalizationSettings::GetLocalizedString("UIText_Title", "Braces"),
              "Keep {0} as written");
    // An unknown locale code is reported through the return value.
    EXPECT_FALSE(LocalizationSettings::SetSelectedLocale("xx"));
}

TEST_F(LocalizationTest, BindingsFollowLocaleAndArgumentChanges) {
    auto* go = GameObject::Create("Label");
    auto* binding = go->AddComponent<LocalizeStringEvent>();
    std::vector<std::string> shown;
    binding->AddUpdateListener([&](const std::string& s) { shown.push_back(s); });
    binding->SetStringReference({"UIText_Title", "Greeting"});
    binding->SetArguments("Bo", 3);
    // One update came from setting the reference and one from setting the arguments. The listener
    // was added before both, so it saw each of them.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown.back(), "Hello, Bo! You have 3 coins.");

    LocalizationSettings::SetSelectedLocale("ja");
    EXPECT_EQ(shown.back(), "こんにちは、Boさん！コインは3枚です。");

    // While disabled it does not follow; enabling catches up.
    binding->SetEnabled(false);
    // The count is compared, not the last text, since an unwanted update is what has to be ruled
    // out.
    size_t before = shown.size();
    LocalizationSettings::SetSelectedLocale("en");
    EXPECT_EQ(shown.size(), before);
    // The locale changed while the binding was off, so enabling has to look the text up again; the
    // last text shown was still Japanese.
    binding->SetEnabled(true);
    EXPECT_EQ(shown.back(), "Hello, Bo! You have 3 coins.");

    // A destroyed binding is no longer called, and a listener may destroy one mid-change.
    auto* other = GameObject::Create("Other")->AddComponent<LocalizeStringEvent>();
    other->SetStringReference({"UIText_Title", "Start"});
    // Added after the reference is set, so that update does not reach it and go lives until the
    // locale change below. Destroying go then removes its binding while the bindings are being
    // notified.
    other->AddUpdateListener([&](const std::string&) { Object::DestroyImmediate(go); });
    LocalizationSettings::SetSelectedLocale("ja");
    // The binding that caused the destruction must still finish its own update.
    EXPECT_EQ(other->Current(), "スタート");
}

}  // namespace
}  // namespace engine
