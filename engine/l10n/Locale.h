// Locale: a language the game's texts are available in, and the start-up locale selectors.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {

struct Locale {
    std::string code;  // a language tag: "en", "ja", "zh-Hans"
    std::string name;  // the display name: "English", "日本語"
    bool operator==(const Locale& o) const { return code == o.code; }
};

// Decides the locale at start-up. Selectors are asked in order; the first locale given wins.
class IStartupLocaleSelector {
public:
    virtual ~IStartupLocaleSelector() = default;
    virtual std::optional<Locale> GetStartupLocale(const std::vector<Locale>& availableLocales) = 0;
    virtual void PostInitialization() {}
};

// The system language's locale, when available: the exact tag first, then its language part.
class SystemLocaleSelector : public IStartupLocaleSelector {
public:
    std::optional<Locale> GetStartupLocale(const std::vector<Locale>& available) override;
};

// A fixed locale (the project's default).
class SpecificLocaleSelector : public IStartupLocaleSelector {
public:
    explicit SpecificLocaleSelector(std::string code) : code(std::move(code)) {}
    std::optional<Locale> GetStartupLocale(const std::vector<Locale>& available) override;

private:
    std::string code;
};

}  // namespace engine
