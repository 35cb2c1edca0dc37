// XPlayerPrefs: the framework's typed preference store, kept in "xplayerprefs.sav" (a
// checksummed JSON container) with a Base64 copy in the engine's key-value store.
//
// The file: "SAVE", "DATA", the CRC-32 of the payload (signed, little-endian), the payload
// length (signed, little-endian), then the payload: the model as compact UTF-8 JSON with the
// pools "strPool", "floatPool", "intPool", "boolPool", "vector2Pool", "vector3Pool" (each an
// object from key to its record) and "IsLoaded". Each save keeps the file's previous whole
// version as "xplayerprefs.sav.bak". The backup is the whole container in Base64 under
// "xplayerprefs.sav_bkdata"; it is read when the file is missing, short, foreign or damaged,
// and the previous version after it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/io/JsonSerializer.h"
#include "engine/math/Vector.h"
#include "framework/collections/SerializableDictionary.h"

namespace com::brisel::rivenmarks {

// The pool records repeat their map key in `Key`.
struct UString {
    std::string Key;
    std::string Value;
    UString() = default;
    UString(std::string key, std::string value) : Key(std::move(key)), Value(std::move(value)) {}
    AIM_FIELDS(UString, Key, Value)
};
struct UFloat {
    std::string Key;
    float Value = 0.0f;
    UFloat() = default;
    UFloat(std::string key, float value) : Key(std::move(key)), Value(value) {}
    AIM_FIELDS(UFloat, Key, Value)
};
struct UInteger {
    std::string Key;
    int Value = 0;
    UInteger() = default;
    UInteger(std::string key, int value) : Key(std::move(key)), Value(value) {}
    AIM_FIELDS(UInteger, Key, Value)
};
struct UBoolean {
    std::string Key;
    bool Value = false;
    UBoolean() = default;
    UBoolean(std::string key, bool value) : Key(std::move(key)), Value(value) {}
    AIM_FIELDS(UBoolean, Key, Value)
};
struct UVector2 {
    std::string Key;
    float ValueX = 0.0f;
    float ValueY = 0.0f;
    UVector2() = default;
    UVector2(std::string key, engine::Vector2 value)
        : Key(std::move(key)), ValueX(value.x), ValueY(value.y) {}
    engine::Vector2 ToVector2() const { return {ValueX, ValueY}; }
    AIM_FIELDS(UVector2, Key, ValueX, ValueY)
};
struct UVector3 {
    std::string Key;
    float ValueX = 0.0f;
    float ValueY = 0.0f;
    float ValueZ = 0.0f;
    UVector3() = default;
    UVector3(std::string key, engine::Vector3 value)
        : Key(std::move(key)), ValueX(value.x), ValueY(value.y), ValueZ(value.z) {}
    engine::Vector3 ToVector3() const { return {ValueX, ValueY, ValueZ}; }
    engine::Vector2 ToVector2() const { return {ValueX, ValueY}; }
    AIM_FIELDS(UVector3, Key, ValueX, ValueY, ValueZ)
};

// One typed pool: keys compare ordinally without letter case, so "Key" and "KEY" are one key,
// which keeps the letter case it was first stored with. Enumerates in insertion order (a key
// added after a removal takes the removed key's place).
template <class TRecord>
class XPlayerPrefsPool : public SerializableDictionary<std::string, TRecord> {
public:
    XPlayerPrefsPool() = default;
    const IEqualityComparer<std::string>& Comparer() const override {
        return OrdinalIgnoreCaseComparer::Instance();
    }
};

class XPlayerPrefsSaveModel {
public:
    static constexpr const char* BK_SUFFIX = "_bkdata";

    XPlayerPrefsSaveModel() = default;

    XPlayerPrefsPool<UString> strPool;
    XPlayerPrefsPool<UFloat> floatPool;
    XPlayerPrefsPool<UInteger> intPool;
    XPlayerPrefsPool<UBoolean> boolPool;
    XPlayerPrefsPool<UVector2> vector2Pool;
    XPlayerPrefsPool<UVector3> vector3Pool;

    // Loading fell back to the backup.
    bool IsLoaded() const { return isLoaded; }

    int GetInt(const std::string& key, int defaultValue) const;
    std::string GetString(const std::string& key, const std::string& defaultValue) const;
    bool GetBool(const std::string& key, bool defaultValue) const;
    float GetFloat(const std::string& key, float defaultValue) const;
    engine::Vector2 GetVector2(const std::string& key, engine::Vector2 defaultValue) const;
    engine::Vector3 GetVector3(const std::string& key, engine::Vector3 defaultValue) const;

    // Setting only changes memory; Save writes.
    void SetInt(const std::string& key, int value);
    void SetString(const std::string& key, const std::string& value);
    void SetBool(const std::string& key, bool value);
    void SetFloat(const std::string& key, float value);
    void SetVector2(const std::string& key, engine::Vector2 value);
    void SetVector3(const std::string& key, engine::Vector3 value);

    // Whether any pool holds the key.
    bool HasKey(const std::string& key) const;
    // From every pool that holds it.
    void RemoveKey(const std::string& key);
    void DeleteAll();

    // Writes the backup, then the file, when something changed since the last save and the
    // content differs from what was last written; `onComplete` runs after a write and when the
    // content was unchanged, not when nothing was marked changed or a save is running.
    // A failed write throws to the caller and is retried by the next Save.
    void Save(const std::string& path, const std::string& fileName,
              const std::function<void()>& onComplete);
    // Reads `path`/`fileName`; a missing, short, foreign or damaged file falls back to the
    // backup, then to the file's previous version.
    void LoadFromData(const std::string& path, const std::string& fileName);
    // True when the copy in the key-value store was whole and was taken.
    bool LoadFromBackup(const std::string& path, const std::string& fileName);

    static std::string EncodeBase64(std::span<const uint8_t> data);
    // Throws engine::CorruptDataError for text that is not Base64.
    static std::vector<uint8_t> DecodeBase64(const std::string& text);

    template <class Self, class Visitor>
    static void AimVisit(Self& self, Visitor& v) {
        v("strPool", self.strPool);
        v("floatPool", self.floatPool);
        v("intPool", self.intPool);
        v("boolPool", self.boolPool);
        v("vector2Pool", self.vector2Pool);
        v("vector3Pool", self.vector3Pool);
        bool loaded = self.isLoaded;  // written for the record; readers ignore it
        v("IsLoaded", loaded);
    }

private:
    // Takes the pools of a container's payload; false when the payload is not a model.
    bool TakePools(std::span<const uint8_t> payload);

    bool isLoaded = false;
    bool isChanged = false;
    std::string savePath;
    std::string saveName;
    int lastCrc = -255;
    bool inFSWrite = false;
    std::vector<uint8_t> chunkdata;
};

// The static facade. Every operation first loads the store once per process.
class XPlayerPrefs {
public:
    static constexpr const char* SaveFileName = "xplayerprefs.sav";

    static void Init();

    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetBool(const std::string& key, bool value);
    static void SetString(const std::string& key, const std::string& value);
    static void SetVector2(const std::string& key, engine::Vector2 value);
    static void SetVector3(const std::string& key, engine::Vector3 value);

    // True when set; a failure is written to the error log and gives false.
    static bool TrySetInt(const std::string& key, int value);
    static bool TrySetFloat(const std::string& key, float value);
    static bool TrySetBool(const std::string& key, bool value);
    static bool TrySetString(const std::string& key, const std::string& value);
    static bool TrySetVector2(const std::string& key, engine::Vector2 value);
    static bool TrySetVector3(const std::string& key, engine::Vector3 value);

    // Each reads the pool of its own type only.
    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static engine::Vector2 GetVector2(const std::string& key,
                                      engine::Vector2 defaultValue = engine::Vector2::zero());
    static engine::Vector3 GetVector3(const std::string& key,
                                      engine::Vector3 defaultValue = engine::Vector3::zero());

    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    // Empties every pool, then saves.
    static void DeleteAll();
    // Logs "XPlayerPref Data saved." after a write or when the content was unchanged.
    static void Save();

    // The app's internal files folder.
    static std::string GetSaveDirectory();
    static std::string GetSavePath();

    // Forgets the loaded store, so the next operation loads it again. For tests.
    static void ResetForTests();

private:
    static void PreCheckSaveData();
    static XPlayerPrefsSaveModel& Model();

    static inline bool isLoaded = false;
    static inline std::unique_ptr<XPlayerPrefsSaveModel> saveModel;
};

}  // namespace com::brisel::rivenmarks

// A pool is stored as a JSON object from key to record, in the pool's order; reading puts each
// member into the pool by key (a later member wins over an earlier one of the same key).
template <class TRecord>
struct engine::JsonTraits<com::brisel::rivenmarks::XPlayerPrefsPool<TRecord>, void> {
    static void Write(engine::JsonWriter& w,
                      const com::brisel::rivenmarks::XPlayerPrefsPool<TRecord>& pool);
    static bool Read(const engine::JsonNode& node,
                     com::brisel::rivenmarks::XPlayerPrefsPool<TRecord>& pool);
};
