// Key-value store persisted as {"ints":{..},"floats":{..},"strings":{..}}.
#include "engine/io/KeyValueStore.h"

#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <variant>

#include "engine/core/Log.h"
#include "engine/io/AppPaths.h"
#include "engine/io/BackedUpFile.h"
#include "engine/io/BoundedJson.h"
#include "engine/io/Files.h"
#include "engine/io/JsonSerializer.h"

namespace engine {
namespace {

using Value = std::variant<int, float, std::string>;

// The single state behind all the static methods; `mutex` guards the other members. `loaded` stops
// a second read of the file, and `changed` tells Save there is something to write. `std::less<>`
// lets a string_view be looked up without building a string, and the map's sorted order makes the
// serialised text repeatable, which the exactness check in ReadValues relies on.
struct Store {
    std::mutex mutex;
    bool loaded = false;
    bool changed = false;
    std::map<std::string, Value, std::less<>> values;
};

// Built on the first call, so code running during static initialisation can use the store too.
Store& TheStore() {
    static Store store;
    return store;
}

std::string FilePath() {
    return AppPaths::Combine(AppPaths::PersistentDataPath(), KeyValueStore::kFileName);
}

// The file's text: three sections, keys in order.
std::string Serialize(const std::map<std::string, Value, std::less<>>& values) {
    // Each section takes its own pass over the map and picks one variant type, so a key lands in
    // exactly one section. With a=1 and b="x" the text is
    // {"ints":{"a":1},"floats":{},"strings":{"b":"x"}}; empty sections are still written.
    JsonWriter w;
    w.BeginObject();
    w.Key("ints");
    w.BeginObject();
    for (auto& [k, v] : values)
        if (auto* i = std::get_if<int>(&v)) w.Key(k), w.Int(*i);
    w.EndObject();
    w.Key("floats");
    w.BeginObject();
    for (auto& [k, v] : values)
        if (auto* f = std::get_if<float>(&v)) w.Key(k), w.Float(*f);
    w.EndObject();
    w.Key("strings");
    w.BeginObject();
    for (auto& [k, v] : values)
        if (auto* str = std::get_if<std::string>(&v)) w.Key(k), w.String(*str);
    w.EndObject();
    w.EndObject();
    return w.Take();
}

// The values of one version of the file; exact when they write back as the same text (a
// damaged section name drops a whole section).
BackedUpFile::Grade ReadValues(std::span<const uint8_t> bytes,
                               std::map<std::string, Value, std::less<>>& out) {
    nlohmann::json root;
    if (!ParseJsonBounded(
            std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), root) ||
        !root.is_object())
        return BackedUpFile::Grade::Refused;
    // Cleared only after the parse succeeds, so refused bytes leave `out` as it was.
    out.clear();
    // A section that is absent or not an object gives null and is passed over, while the others
    // still load.
    auto section = [&](const char* name) -> const nlohmann::json* {
        auto it = root.find(name);
        return it != root.end() && it->is_object() ? &*it : nullptr;
    };
    if (auto* ints = section("ints"))
        for (auto& [k, v] : ints->items())
            if (v.is_number_integer()) out[k] = v.get<int>();
    // Whole numbers are accepted here as well, whereas the ints section skips 1.5. A key present
    // in several sections ends with the value read last, so strings win over floats and floats
    // over ints.
    if (auto* floats = section("floats"))
        for (auto& [k, v] : floats->items())
            if (v.is_number()) out[k] = v.get<float>();
    if (auto* strings = section("strings"))
        for (auto& [k, v] : strings->items())
            if (v.is_string()) out[k] = v.get<std::string>();
    // Any skipped entry, extra white space or different key order makes the texts differ.
    // {"ints":{"a":1}} loads its value but is only Readable, because writing it back adds the two
    // empty sections.
    return Serialize(out) ==
                   std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())
               ? BackedUpFile::Grade::Exact
               : BackedUpFile::Grade::Readable;
}

// The caller must hold `s.mutex`, which is not recursive, so this must not lock it again.
void LoadLocked(Store& s) {
    if (s.loaded) return;
    s.loaded = true;
    s.values.clear();
    s.changed = false;
    // A damaged or missing file is read from its backup; with neither the store starts empty,
    // and the next save rewrites it whole.
    BackedUpFile(FilePath()).Load([&s](std::span<const uint8_t> bytes) {
        return ReadValues(bytes, s.values);
    });
}

template <class T>
void Set(std::string_view key, T value) {
    auto& s = TheStore();
    std::lock_guard lock(s.mutex);
    LoadLocked(s);
    auto it = s.values.find(key);
    if (it == s.values.end())
        s.values.emplace(std::string(key), Value(std::move(value)));
    else
        it->second = Value(std::move(value));
    // Set even when the new value equals the old one, so the next Save writes.
    s.changed = true;
}

// Returns a copy made under the lock, so no reference into the map escapes. Types are not
// converted: an int 3 read as a float gives the default.
template <class T>
T Get(std::string_view key, T defaultValue) {
    auto& s = TheStore();
    std::lock_guard lock(s.mutex);
    LoadLocked(s);
    auto it = s.values.find(key);
    if (it == s.values.end()) return defaultValue;
    if (auto* v = std::get_if<T>(&it->second)) return *v;
    return defaultValue;
}

}  // namespace

void KeyValueStore::SetInt(std::string_view key, int value) {
    Set(key, value);
}
void KeyValueStore::SetFloat(std::string_view key, float value) {
    Set(key, value);
}
void KeyValueStore::SetString(std::string_view key, std::string_view value) {
    // The copy makes T std::string, the variant's text type; a string_view is not one of its
    // alternatives.
    Set(key, std::string(value));
}
int KeyValueStore::GetInt(std::string_view key, int defaultValue) {
    return Get(key, defaultValue);
}
float KeyValueStore::GetFloat(std::string_view key, float defaultValue) {
    return Get(key, defaultValue);
}
std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) {
    return Get(key, std::string(defaultValue));
}

bool KeyValueStore::HasKey(std::string_view key) {
    auto& s = TheStore();
    std::lock_guard lock(s.mutex);
    LoadLocked(s);
    return s.values.find(key) != s.values.end();
}

void KeyValueStore::DeleteKey(std::string_view key) {
    auto& s = TheStore();
    std::lock_guard lock(s.mutex);
    LoadLocked(s);
    auto it = s.values.find(key);
    // Deleting an absent key leaves `changed` alone and so causes no write.
    if (it == s.values.end()) return;
    s.values.erase(it);
    s.changed = true;
}

void KeyValueStore::DeleteAll() {
    auto& s = TheStore();
    std::lock_guard lock(s.mutex);
    LoadLocked(s);
    if (s.values.empty()) return;
    s.values.clear();
    s.changed = true;
}

void KeyValueStore::Save() {
    auto& s = TheStore();
    std::lock_guard lock(s.mutex);
    LoadLocked(s);
    if (!s.changed) return;
    // A scratch map, so that checking the bytes does not touch the live values.
    std::map<std::string, Value, std::less<>> check;
    BackedUpFile(FilePath()).Save(Serialize(s.values), [&check](std::span<const uint8_t> bytes) {
        return ReadValues(bytes, check) == BackedUpFile::Grade::Exact;
    });
    // Reached only when the write did not throw; after a failure the flag stays set for the next
    // attempt.
    s.changed = false;
}

void KeyValueStore::ResetForTests() {
    auto& s = TheStore();
    std::lock_guard lock(s.mutex);
    // Unsaved changes are dropped, not written.
    s.loaded = false;
    s.changed = false;
    s.values.clear();
}

}  // namespace engine
