// Locale list, selection, start-up selectors and lazily loaded string tables.
#include "engine/l10n/LocalizationSettings.h"

#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/Frame.h"
#include "engine/core/Log.h"
#include "engine/io/AppPaths.h"
#include "engine/io/Files.h"
#include "engine/platform/AppEvents.h"
#include "engine/platform/Application.h"

namespace engine {
namespace {

// Keeps one shared localisation state and answers text lookups from it. The first query runs
// Initialize, which reads the locale list and asks the start-up selectors until one names a listed
// locale. A text lookup then settles on a locale code, loads that locale's table on first demand,
// tries the default locale's table next and ends with a missing-text message. Tables stay cached
// until Reset, which empties the state so that the next query starts over. Selectors therefore
// have to be added before the first query to have a say.
struct L10nState {
    bool initialized = false;
    // Set once the reset listener is registered. Reset leaves it alone, so the listener is not
    // added a second time.
    bool listening = false;
    std::vector<Locale> locales;
    std::string defaultCode = "en";
    // Index into `locales`, or -1 when nothing is selected. It means nothing once the list is
    // replaced, so both are reset together.
    int selected = -1;
    std::vector<std::shared_ptr<IStartupLocaleSelector>> selectors;
    AppEventList<const Locale&> changed;
    // (locale, table) → table; null when the file is absent or unreadable.
    std::map<std::pair<std::string, std::string>, std::unique_ptr<StringTable>, std::less<>> tables;
    // Missing-text messages already logged; an entry requested every frame would otherwise fill
    // the log.
    std::set<std::string> warned;
};

L10nState& L() {
    static L10nState s;
    if (!s.listening) {
        // Raised before the listener is added, so a nested call to L() would not register again.
        // The lambda calls Reset() with its default argument, which drops the locale change
        // listeners as well.
        s.listening = true;
        Runtime::AddResetListener([] { LocalizationSettings::Reset(); });
    }
    return s;
}

// Table names and locale codes become path parts: one plain component each.
bool PlainName(std::string_view n) {
    // The explicit length 3 is needed because the set of refused characters includes a NUL, where
    // a plain literal would end. "zh-Hans" passes; "a/b", ".." and the empty name do not.
    return !n.empty() && n.size() <= 200 && n != "." && n != ".." &&
           n.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

std::string L10nFolder() {
    return AppPaths::Combine(AppPaths::AssetsPath(), "l10n");
}

void LoadLocales() {
    L10nState& s = L();
    s.locales.clear();
    std::string path = AppPaths::Combine(L10nFolder(), "locales.json");
    if (!Files::Exists(path)) {
        Log::Warning("Localization: no " + path);
        return;
    }
    try {
        auto j = nlohmann::json::parse(Files::ReadAllText(path));
        // Read before the locales, so a bad entry further down does not lose the default code.
        if (j.contains("default") && j["default"].is_string()) s.defaultCode = j["default"];
        if (j.contains("locales") && j["locales"].is_array())
            for (auto& l : j["locales"]) {
                if (!l.is_object() || !l.contains("code") || !l["code"].is_string()) continue;
                // The code doubles as display name when "name" is absent. A "name" that is not a
                // string throws, which ends the loop but keeps the locales already added.
                Locale loc{l["code"], l.value("name", std::string(l["code"]))};
                if (PlainName(loc.code)) s.locales.push_back(std::move(loc));
            }
    } catch (const std::exception& e) {
        Log::Error(std::string("Localization: cannot read locales.json: ") + e.what());
    }
}

const StringTable* LoadTable(std::string_view table, std::string_view code) {
    L10nState& s = L();
    auto key = std::make_pair(std::string(code), std::string(table));
    // A hit may be null: failures are cached too, so an absent or broken file is tried once and
    // not again until Reset.
    if (auto it = s.tables.find(key); it != s.tables.end()) return it->second.get();
    std::unique_ptr<StringTable> result;
    if (PlainName(table) && PlainName(code)) {
        std::string path =
            AppPaths::Combine(L10nFolder(), std::string(code), std::string(table) + ".json");
        if (Files::Exists(path)) {
            try {
                auto j = nlohmann::json::parse(Files::ReadAllText(path));
                std::map<std::string, std::string, std::less<>> entries;
                // Values that are not strings are skipped. A file whose top level is not an object
                // gives an empty table, not null.
                if (j.is_object())
                    for (auto& [k, v] : j.items())
                        if (v.is_string()) entries.emplace(k, v.get<std::string>());
                result = std::make_unique<StringTable>(std::string(table), std::string(code),
                                                       std::move(entries));
            } catch (const std::exception& e) {
                Log::Error("Localization: cannot read " + path + ": " + e.what());
            }
        }
    }
    // Taken before the move below empties `result`. The map owns the table, and its elements stay
    // put when others are added, so the pointer holds until Reset.
    auto* raw = result.get();
    s.tables.emplace(std::move(key), std::move(result));
    return raw;
}

// Exact, case-sensitive match; with duplicate codes the first one listed is found.
int IndexOf(std::string_view code) {
    auto& l = L().locales;
    for (size_t i = 0; i < l.size(); ++i)
        if (l[i].code == code) return int(i);
    return -1;
}

}  // namespace

// ---------------------------------------------------------------- selectors

std::optional<Locale> SystemLocaleSelector::GetStartupLocale(const std::vector<Locale>& available) {
    std::string code = Application::SystemLanguageCode();
    if (code.empty()) return std::nullopt;
    for (auto& l : available)
        if (l.code == code) return l;
    // "pt-BR" becomes "pt"; without a hyphen, find gives npos and substr keeps the whole code.
    std::string lang = code.substr(0, code.find('-'));
    // Both sides are cut to the language part, so a "pt-BR" system accepts "pt" or "pt-PT",
    // whichever is listed first.
    for (auto& l : available)
        if (l.code == lang || l.code.substr(0, l.code.find('-')) == lang) return l;
    return std::nullopt;
}

std::optional<Locale> SpecificLocaleSelector::GetStartupLocale(
    const std::vector<Locale>& available) {
    for (auto& l : available)
        if (l.code == code) return l;
    return std::nullopt;
}

// ---------------------------------------------------------------- settings

void LocalizationSettings::Initialize() {
    L10nState& s = L();
    if (s.initialized) return;
    // Set before the work starts, because a selector may call a query that runs Initialize again;
    // that nested call then returns at once.
    s.initialized = true;
    LoadLocales();
    // Working on a copy keeps the two built-in selectors out of the stored list and the loop valid
    // if a selector adds another.
    std::vector<std::shared_ptr<IStartupLocaleSelector>> chain = s.selectors;
    chain.push_back(std::make_shared<SystemLocaleSelector>());
    // Has to follow LoadLocales, which may have replaced defaultCode.
    chain.push_back(std::make_shared<SpecificLocaleSelector>(s.defaultCode));
    s.selected = -1;
    for (auto& sel : chain) {
        std::optional<Locale> l;
        try {
            l = sel->GetStartupLocale(s.locales);
        } catch (const std::exception& e) {
            Log::Exception(e.what());
        }
        // A selector that threw, gave nothing or named an unlisted locale is passed over, and the
        // next one is asked.
        if (l && IndexOf(l->code) >= 0) {
            s.selected = IndexOf(l->code);
            break;
        }
    }
    // Last resort: the first listed locale. The selection stays -1 only when the list is empty.
    if (s.selected < 0 && !s.locales.empty()) s.selected = 0;
    // Every selector gets this call, including those after the winner, and by now the selection is
    // final. The start-up choice raises no change event.
    for (auto& sel : chain) sel->PostInitialization();
}

bool LocalizationSettings::IsInitialized() {
    return L().initialized;
}

// Locale and table pointers handed out earlier are invalid after this call.
void LocalizationSettings::Reset(bool keepListeners) {
    L10nState& s = L();
    s.initialized = false;
    s.locales.clear();
    s.defaultCode = "en";
    s.selected = -1;
    s.selectors.clear();
    s.tables.clear();
    s.warned.clear();
    if (!keepListeners) s.changed.Clear();
}

void LocalizationSettings::AddStartupSelector(std::shared_ptr<IStartupLocaleSelector> selector) {
    if (selector) L().selectors.push_back(std::move(selector));
}

const std::vector<Locale>& LocalizationSettings::AvailableLocales() {
    Initialize();
    return L().locales;
}

const Locale* LocalizationSettings::SelectedLocale() {
    Initialize();
    int i = L().selected;
    return i >= 0 && i < int(L().locales.size()) ? &L().locales[size_t(i)] : nullptr;
}

int LocalizationSettings::SelectedLocaleIndex() {
    Initialize();
    return L().selected;
}

bool LocalizationSettings::SetSelectedLocale(std::string_view code) {
    Initialize();
    int i = IndexOf(code);
    if (i < 0) {
        Log::Warning("Localization: locale '" + std::string(code) + "' is not available");
        return false;
    }
    if (i == L().selected) return true;
    // Stored before the event is raised, so listeners that query the selection already see the new
    // locale.
    L().selected = i;
    Locale copy = L().locales[size_t(i)];  // listeners may reload the list
    L().changed.Raise(copy);
    return true;
}

const Locale* LocalizationSettings::GetLocale(std::string_view code) {
    Initialize();
    int i = IndexOf(code);
    return i >= 0 ? &L().locales[size_t(i)] : nullptr;
}

const std::string& LocalizationSettings::DefaultLocaleCode() {
    Initialize();
    return L().defaultCode;
}

int LocalizationSettings::AddSelectedLocaleChanged(std::function<void(const Locale&)> listener) {
    return L().changed.Add(std::move(listener));
}

void LocalizationSettings::RemoveSelectedLocaleChanged(int id) {
    L().changed.Remove(id);
}

// Looks in the selected locale only; the fallback to the default locale belongs to
// GetLocalizedStringList.
const StringTable* LocalizationSettings::GetTable(std::string_view table) {
    const Locale* l = SelectedLocale();
    return l ? LoadTable(table, l->code) : nullptr;
}

const StringTable* LocalizationSettings::GetTable(std::string_view table,
                                                  std::string_view localeCode) {
    Initialize();
    // The code is not checked against the locale list, so a table can be read for an unlisted
    // locale.
    return LoadTable(table, localeCode);
}

std::string LocalizationSettings::MissingText(std::string_view table, std::string_view entry) {
    return "No translation found for '" + std::string(entry) + "' in " + std::string(table);
}

std::string LocalizationSettings::GetLocalizedStringList(std::string_view table,
                                                         std::string_view entry,
                                                         std::span<const FormatArg> args,
                                                         std::string_view localeCode) {
    Initialize();
    std::string code(localeCode);
    // An empty code means the selected locale. If there is none either, the code stays empty and
    // the default table below is still tried.
    if (code.empty())
        if (const Locale* l = SelectedLocale()) code = l->code;
    const std::string* text = nullptr;
    if (!code.empty())
        if (const StringTable* t = LoadTable(table, code)) text = t->GetEntry(entry);
    // Skipped when the default locale was the one just searched.
    if (!text && code != L().defaultCode)
        if (const StringTable* t = LoadTable(table, L().defaultCode)) text = t->GetEntry(entry);
    if (!text) {
        std::string missing = MissingText(table, entry);
        // insert reports true only for a message not seen before.
        if (L().warned.insert(missing).second) Log::Warning(missing);
        return missing;
    }
    // Without arguments the entry is shown as written, braces and all.
    if (args.empty()) return *text;
    return FormatList(*text, args);
}

}  // namespace engine
