// The engine's key-value store: small int, float and string values by key, kept in one file.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// Each key holds one value of one type; setting it with another type replaces it, and a getter
// of another type then returns its default. Values live in memory until Save, which writes
// "prefs.json" in the persistent data folder atomically, the previous good version kept as
// "prefs.json.bak" (read when the file is missing or damaged). Loaded on first use.
class KeyValueStore {
public:
    static constexpr const char* kFileName = "prefs.json";

    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Writes the file when something changed since the last save. Throws IoError on failure
    // (the values stay in memory and the next Save tries again).
    static void Save();

    // Forgets the in-memory values; the next use reads the file of the current persistent data
    // folder again.
    static void ResetForTests();
};

}  // namespace engine
