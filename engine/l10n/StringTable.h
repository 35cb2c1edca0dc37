// StringTable: one table's entries (key → text) in one locale.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace engine {

class StringTable {
public:
    StringTable(std::string tableName, std::string localeCode,
                std::map<std::string, std::string, std::less<>> entries)
        : tableName(std::move(tableName)),
          localeCode(std::move(localeCode)),
          entries(std::move(entries)) {}

    const std::string& TableName() const { return tableName; }
    const std::string& LocaleCode() const { return localeCode; }
    // Null when the table has no such entry.
    const std::string* GetEntry(std::string_view key) const {
        auto it = entries.find(key);
        return it == entries.end() ? nullptr : &it->second;
    }
    const std::map<std::string, std::string, std::less<>>& Entries() const { return entries; }

private:
    std::string tableName;
    std::string localeCode;
    std::map<std::string, std::string, std::less<>> entries;
};

}  // namespace engine
