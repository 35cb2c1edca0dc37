// XPlayerPrefs: the typed pools, the container file and its backup, and the static facade.
#include "framework/XPlayerPrefs.h"

#include <exception>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/io/AppPaths.h"
#include "engine/io/BackedUpFile.h"
#include "engine/io/Base64.h"
#include "engine/io/Files.h"
#include "engine/io/KeyValueStore.h"
#include "engine/io/Utf8.h"
#include "framework/CRC32.h"
#include "framework/XPlayerPrefsAppListener.h"

namespace com::brisel::rivenmarks {
namespace {

// Two 4-byte tags at 0 and 4, the CRC at 8 and the payload length at 12; the payload starts at 16.
constexpr size_t kHeaderSize = 16;
// Base64 of "%7B%7D"; decodes to fewer bytes than a header, so a missing backup is empty.
constexpr const char* kMissingBackup = "JTdCJTdE";

// Shifts on the unsigned value, lowest byte first, so the bytes are the same on any host: -2 is
// stored as FE FF FF FF.
void PutInt32(std::vector<uint8_t>& out, int32_t value) {
    uint32_t u = uint32_t(value);
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(u >> (8 * i)));
}

// Reverses PutInt32. The caller must make sure that four bytes exist from `at` on.
int32_t GetInt32(std::span<const uint8_t> bytes, size_t at) {
    uint32_t u = 0;
    for (int i = 0; i < 4; ++i) u |= uint32_t(bytes[at + i]) << (8 * i);
    return int32_t(u);
}

// The payload of a container whose magics and CRC hold; nullopt otherwise.
std::optional<std::span<const uint8_t>> CheckedPayload(std::span<const uint8_t> container) {
    // Must come first: the reads below use fixed offsets inside the header, and the unsigned
    // subtraction in the length check would wrap for a shorter container.
    if (container.size() < kHeaderSize) return std::nullopt;
    auto text = [&](size_t at) {
        return std::string_view(reinterpret_cast<const char*>(container.data()) + at, 4);
    };
    if (text(0) != "SAVE" || text(4) != "DATA") return std::nullopt;
    int32_t crc = GetInt32(container, 8);
    int32_t length = GetInt32(container, 12);
    // The sign is tested before the cast, since a negative length would turn into a huge size_t.
    // In a 20-byte container a length of 4 passes and 5 is refused; with 3, the last byte is
    // ignored.
    if (length < 0 || size_t(length) > container.size() - kHeaderSize) return std::nullopt;
    auto payload = container.subspan(kHeaderSize, size_t(length));
    if (CRC32::GetCrc32(payload) != crc) return std::nullopt;
    // The span points into the container and owns nothing, so the container must outlive it.
    return payload;
}

// U+FEFF at either end of the text, possibly repeated.
std::string_view TrimByteOrderMarks(std::string_view text) {
    constexpr std::string_view bom = "\xEF\xBB\xBF";
    while (text.starts_with(bom)) text.remove_prefix(bom.size());
    while (text.ends_with(bom)) text.remove_suffix(bom.size());
    // Still a view of the caller's buffer.
    return text;
}

// Shared by the typed setters. With "Volume" stored, setting "VOLUME" replaces the value, while
// the record's Key stays "Volume" and so keeps matching the map key, which the pool compares
// without letter case.
template <class TRecord>
void SetRecord(XPlayerPrefsPool<TRecord>& pool, const std::string& key, TRecord record) {
    TRecord existing;
    if (pool.TryGetValue(key, existing)) record.Key = existing.Key;  // first letter case stays
    pool.SetItem(key, std::move(record));
}

}  // namespace

// ---- model: values ----

int XPlayerPrefsSaveModel::GetInt(const std::string& key, int defaultValue) const {
    // Filled only on a hit. Just this one pool is asked, so a key stored as a float gives the
    // default here; the other getters work the same way with their own pools.
    UInteger r;
    return intPool.TryGetValue(key, r) ? r.Value : defaultValue;
}
std::string XPlayerPrefsSaveModel::GetString(const std::string& key,
                                             const std::string& defaultValue) const {
    UString r;
    return strPool.TryGetValue(key, r) ? r.Value : defaultValue;
}
bool XPlayerPrefsSaveModel::GetBool(const std::string& key, bool defaultValue) const {
    UBoolean r;
    return boolPool.TryGetValue(key, r) ? r.Value : defaultValue;
}
float XPlayerPrefsSaveModel::GetFloat(const std::string& key, float defaultValue) const {
    UFloat r;
    return floatPool.TryGetValue(key, r) ? r.Value : defaultValue;
}
engine::Vector2 XPlayerPrefsSaveModel::GetVector2(const std::string& key,
                                                  engine::Vector2 defaultValue) const {
    UVector2 r;
    return vector2Pool.TryGetValue(key, r) ? r.ToVector2() : defaultValue;
}
engine::Vector3 XPlayerPrefsSaveModel::GetVector3(const std::string& key,
                                                  engine::Vector3 defaultValue) const {
    UVector3 r;
    return vector3Pool.TryGetValue(key, r) ? r.ToVector3() : defaultValue;
}

void XPlayerPrefsSaveModel::SetInt(const std::string& key, int value) {
    // Set even when the value is the same as before. Save sorts that out by comparing checksums,
    // so the setters needn't compare values.
    isChanged = true;
    SetRecord(intPool, key, UInteger(key, value));
}
void XPlayerPrefsSaveModel::SetString(const std::string& key, const std::string& value) {
    isChanged = true;
    SetRecord(strPool, key, UString(key, value));
}
void XPlayerPrefsSaveModel::SetBool(const std::string& key, bool value) {
    isChanged = true;
    SetRecord(boolPool, key, UBoolean(key, value));
}
void XPlayerPrefsSaveModel::SetFloat(const std::string& key, float value) {
    isChanged = true;
    SetRecord(floatPool, key, UFloat(key, value));
}
void XPlayerPrefsSaveModel::SetVector2(const std::string& key, engine::Vector2 value) {
    isChanged = true;
    SetRecord(vector2Pool, key, UVector2(key, value));
}
void XPlayerPrefsSaveModel::SetVector3(const std::string& key, engine::Vector3 value) {
    isChanged = true;
    SetRecord(vector3Pool, key, UVector3(key, value));
}

// Setters don't remove a key from the other pools, so one key can hold an int and a string at
// once; a hit in any pool is enough.
bool XPlayerPrefsSaveModel::HasKey(const std::string& key) const {
    return strPool.ContainsKey(key) || floatPool.ContainsKey(key) || intPool.ContainsKey(key) ||
           boolPool.ContainsKey(key) || vector2Pool.ContainsKey(key) ||
           vector3Pool.ContainsKey(key);
}

// Clears the key from each pool, as otherwise HasKey could still find it under another type. The
// model is marked changed even if the key was absent.
void XPlayerPrefsSaveModel::RemoveKey(const std::string& key) {
    isChanged = true;
    strPool.Remove(key);
    floatPool.Remove(key);
    intPool.Remove(key);
    boolPool.Remove(key);
    vector2Pool.Remove(key);
    vector3Pool.Remove(key);
}

void XPlayerPrefsSaveModel::DeleteAll() {
    isChanged = true;
    strPool.Clear();
    floatPool.Clear();
    intPool.Clear();
    boolPool.Clear();
    vector2Pool.Clear();
    vector3Pool.Clear();
}

// ---- model: file and backup ----

void XPlayerPrefsSaveModel::Save(const std::string& path, const std::string& fileName,
                                 const std::function<void()>& onComplete) {
    // Neither early exit calls onComplete. A call made while a write is running leaves isChanged
    // as it is, so later changes are still picked up by a following Save.
    if (!isChanged || inFSWrite) return;
    isChanged = false;
    savePath = path;
    saveName = fileName;
    inFSWrite = true;

    std::string payload = engine::ToJson(*this);
    auto payloadBytes = std::span(reinterpret_cast<const uint8_t*>(payload.data()), payload.size());
    int crc = CRC32::GetCrc32(payloadBytes);
    // Equal checksums are taken as equal content, so a value changed and then set back causes no
    // write. Loading doesn't set lastCrc, so this compares only with what this model itself has
    // written.
    if (crc == lastCrc) {
        inFSWrite = false;
        if (onComplete) onComplete();
        return;
    }
    // Kept for the catch block: if lastCrc stayed at the new value after a failed write, the retry
    // would match it and skip the write.
    int previousCrc = lastCrc;
    lastCrc = crc;
    // The buffer is reused between saves. A 100-byte payload makes a container of 116 bytes, in
    // the layout that CheckedPayload reads.
    chunkdata.clear();
    chunkdata.reserve(kHeaderSize + payload.size());
    chunkdata.insert(chunkdata.end(), {'S', 'A', 'V', 'E', 'D', 'A', 'T', 'A'});
    PutInt32(chunkdata, crc);
    PutInt32(chunkdata, int32_t(payload.size()));
    chunkdata.insert(chunkdata.end(), payloadBytes.begin(), payloadBytes.end());

    try {
        if (!engine::Files::DirectoryExists(path)) engine::Files::CreateDirectories(path);
        // The backup is complete before the file is replaced, so an interrupted save always
        // leaves one good copy.
        engine::KeyValueStore::SetString(fileName + BK_SUFFIX, EncodeBase64(chunkdata));
        // Stores the copy before the file is touched; this order must stay.
        engine::KeyValueStore::Save();
        // The predicate tells BackedUpFile which bytes count as a whole container, by the same
        // test that loading applies.
        engine::BackedUpFile(engine::AppPaths::Combine(path, fileName))
            .Save(chunkdata,
                  [](std::span<const uint8_t> bytes) { return CheckedPayload(bytes).has_value(); });
    } catch (...) {
        // Not written: the next Save tries the same content again.
        isChanged = true;
        lastCrc = previousCrc;
        // Needed on this path as well, or each later Save would return at the guard. The exception
        // then goes on to the caller.
        inFSWrite = false;
        throw;
    }
    // Cleared before the callback, so onComplete may itself call Save.
    inFSWrite = false;
    if (onComplete) onComplete();
}

// Tries the file, then the key-value copy, then the file's previous version, and stops at the
// first that yields pools. isLoaded records that the file itself did not serve; a good file leaves
// it untouched.
void XPlayerPrefsSaveModel::LoadFromData(const std::string& path, const std::string& fileName) {
    // Lets the first Save after a load pass the guard. As lastCrc still has its starting value
    // then, that Save normally writes both copies again, replacing one that was found damaged.
    isChanged = true;
    // A payload that passes the checksum but is not a model counts as damaged too.
    auto read = [this](std::span<const uint8_t> bytes) {
        auto payload = CheckedPayload(bytes);
        // TakePools changes the pools only on success, so a rejected candidate leaves nothing
        // behind for the next one.
        return payload && TakePools(*payload);
    };
    engine::BackedUpFile file(engine::AppPaths::Combine(path, fileName));
    if (file.LoadFile(read)) return;
    // The copy in the key-value store holds what the file last held; the file's previous
    // version comes after it. A missing file with a whole copy loads from the copy (a fresh
    // install has neither and starts empty).
    const bool fileExists = engine::Files::Exists(file.Path());
    if (LoadFromBackup(path, fileName)) {
        isLoaded = true;
        return;
    }
    if (file.LoadBackup(read)) {
        isLoaded = true;
        engine::Log::Warning("xplayerprefs: restored from " + file.BackupPath());
    } else if (fileExists) {
        // The pools stay empty, but the flag tells this case from a fresh install.
        isLoaded = true;
        engine::Log::Error("xplayerprefs: '" + file.Path() +
                           "' and its backups do not read; starting empty");
    } else {
        // Has to be reset here: LoadFromBackup has already set it to true, because the default
        // text for a missing copy decodes but is shorter than a header.
        isLoaded = false;  // a fresh install
    }
}

// Text that is empty or not Base64 fails without touching isLoaded; text that decodes but holds no
// usable container fails with isLoaded set. On success the flag is left to the caller.
bool XPlayerPrefsSaveModel::LoadFromBackup(const std::string& /*path*/,
                                           const std::string& fileName) {
    isChanged = true;
    std::string text = engine::KeyValueStore::GetString(fileName + BK_SUFFIX, kMissingBackup);
    if (text.empty()) return false;
    auto bytes = engine::Base64::TryDecode(text);
    if (!bytes) return false;
    // A view into `bytes`, which must stay alive until TakePools has parsed it.
    auto payload = CheckedPayload(*bytes);
    if (bytes->size() < kHeaderSize || !payload || !TakePools(*payload)) {
        isLoaded = true;
        return false;
    }
    return true;
}

bool XPlayerPrefsSaveModel::TakePools(std::span<const uint8_t> payload) {
    std::string text = engine::Utf8::Sanitize(
        std::string_view(reinterpret_cast<const char*>(payload.data()), payload.size()));
    // Parsing goes into a separate model, so a failure halfway through leaves the current pools as
    // they were.
    XPlayerPrefsSaveModel read;
    try {
        engine::FromJson(TrimByteOrderMarks(text), read);
    } catch (const engine::JsonError&) {
        // Only a JSON error means "not a model"; other exceptions pass through to the caller.
        return false;
    }
    // Only the pools are taken; the flags and lastCrc of this model stay. A new pool type must be
    // added here and in AimVisit, HasKey, RemoveKey, DeleteAll and the instantiations at the end.
    strPool = read.strPool;
    floatPool = read.floatPool;
    intPool = read.intPool;
    boolPool = read.boolPool;
    vector2Pool = read.vector2Pool;
    vector3Pool = read.vector3Pool;
    return true;
}

std::string XPlayerPrefsSaveModel::EncodeBase64(std::span<const uint8_t> data) {
    return engine::Base64::Encode(data);
}

std::vector<uint8_t> XPlayerPrefsSaveModel::DecodeBase64(const std::string& text) {
    return engine::Base64::Decode(text);
}

// ---- facade ----

void XPlayerPrefs::PreCheckSaveData() {
    // The facade's own flag, meaning that loading has run; the model's isLoaded means that a
    // fallback was needed.
    if (isLoaded) return;
    // Called for its effect alone. The flag is still false here, so a facade call made from inside
    // Instance would enter this function again.
    XPlayerPrefsAppListener::Instance();
    // Loaded in a local first: if loading throws, saveModel and isLoaded stay unchanged and the
    // next operation tries again.
    auto model = std::make_unique<XPlayerPrefsSaveModel>();
    model->LoadFromData(GetSaveDirectory(), SaveFileName);
    saveModel = std::move(model);
    isLoaded = true;
}

// The reference holds until ResetForTests drops the model.
XPlayerPrefsSaveModel& XPlayerPrefs::Model() {
    PreCheckSaveData();
    return *saveModel;
}

void XPlayerPrefs::Init() {
    PreCheckSaveData();
}

namespace {
// Turns a std::exception from the setter into a log line and false. Anything else thrown goes
// through.
template <class F>
bool TrySet(F&& set) {
    try {
        set();
        return true;
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());
        return false;
    }
}
}  // namespace

bool XPlayerPrefs::TrySetInt(const std::string& key, int value) {
    // Fetched outside TrySet, so an exception from loading the store reaches the caller instead of
    // becoming false; the other TrySet methods do the same.
    auto& m = Model();
    return TrySet([&] { m.SetInt(key, value); });
}
bool XPlayerPrefs::TrySetFloat(const std::string& key, float value) {
    auto& m = Model();
    return TrySet([&] { m.SetFloat(key, value); });
}
bool XPlayerPrefs::TrySetBool(const std::string& key, bool value) {
    auto& m = Model();
    return TrySet([&] { m.SetBool(key, value); });
}
bool XPlayerPrefs::TrySetString(const std::string& key, const std::string& value) {
    auto& m = Model();
    return TrySet([&] { m.SetString(key, value); });
}
bool XPlayerPrefs::TrySetVector2(const std::string& key, engine::Vector2 value) {
    auto& m = Model();
    return TrySet([&] { m.SetVector2(key, value); });
}
bool XPlayerPrefs::TrySetVector3(const std::string& key, engine::Vector3 value) {
    auto& m = Model();
    return TrySet([&] { m.SetVector3(key, value); });
}

// Drops the result, so a failed set shows only in the error log. Callers that must know use the
// Try form.
void XPlayerPrefs::SetInt(const std::string& key, int value) {
    TrySetInt(key, value);
}
void XPlayerPrefs::SetFloat(const std::string& key, float value) {
    TrySetFloat(key, value);
}
void XPlayerPrefs::SetBool(const std::string& key, bool value) {
    TrySetBool(key, value);
}
void XPlayerPrefs::SetString(const std::string& key, const std::string& value) {
    TrySetString(key, value);
}
void XPlayerPrefs::SetVector2(const std::string& key, engine::Vector2 value) {
    TrySetVector2(key, value);
}
void XPlayerPrefs::SetVector3(const std::string& key, engine::Vector3 value) {
    TrySetVector3(key, value);
}

// Getters have no catch: an exception while loading or reading reaches the caller.
int XPlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    return Model().GetInt(key, defaultValue);
}
float XPlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    return Model().GetFloat(key, defaultValue);
}
std::string XPlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    return Model().GetString(key, defaultValue);
}
engine::Vector2 XPlayerPrefs::GetVector2(const std::string& key, engine::Vector2 defaultValue) {
    return Model().GetVector2(key, defaultValue);
}
engine::Vector3 XPlayerPrefs::GetVector3(const std::string& key, engine::Vector3 defaultValue) {
    return Model().GetVector3(key, defaultValue);
}

bool XPlayerPrefs::HasKey(const std::string& key) {
    return Model().HasKey(key);
}
// Changes memory only; the key is still on disk until the next Save.
void XPlayerPrefs::DeleteKey(const std::string& key) {
    Model().RemoveKey(key);
}

void XPlayerPrefs::DeleteAll() {
    Model().DeleteAll();
    // Writes at once, unlike DeleteKey. If the write throws, the pools are already empty in memory
    // and the next Save tries again.
    Save();
}

void XPlayerPrefs::Save() {
    // Model() loads first, so even a Save made as the very first call can't overwrite stored
    // values with empty pools.
    Model().Save(GetSaveDirectory(), SaveFileName,
                 [] { engine::Log::Info("XPlayerPref Data saved."); });
}

std::string XPlayerPrefs::GetSaveDirectory() {
    return engine::AppPaths::InternalFilesPath();
}

std::string XPlayerPrefs::GetSavePath() {
    return engine::AppPaths::Combine(GetSaveDirectory(), SaveFileName);
}

// Unsaved changes are dropped with the model, and so is its lastCrc.
void XPlayerPrefs::ResetForTests() {
    isLoaded = false;
    saveModel.reset();
}

}  // namespace com::brisel::rivenmarks

// ---- pool JSON form ----

template <class TRecord>
void engine::JsonTraits<com::brisel::rivenmarks::XPlayerPrefsPool<TRecord>, void>::Write(
    engine::JsonWriter& w, const com::brisel::rivenmarks::XPlayerPrefsPool<TRecord>& pool) {
    w.BeginObject();
    // The key is written twice, as the member name and inside the record:
    // {"Volume":{"Key":"Volume","Value":5}}.
    for (const auto& pair : pool) {
        w.Key(pair.key);
        engine::JsonWrite(w, pair.value);
    }
    w.EndObject();
}

// Adds to the pool without clearing it, so the caller passes an empty one, as TakePools does with
// its new model.
template <class TRecord>
bool engine::JsonTraits<com::brisel::rivenmarks::XPlayerPrefsPool<TRecord>, void>::Read(
    const engine::JsonNode& node, com::brisel::rivenmarks::XPlayerPrefsPool<TRecord>& pool) {
    if (!node.IsObject()) return false;
    for (const auto& [key, value] : node.Raw().items()) {
        TRecord record;
        // A member that doesn't read as a record is skipped and the rest are kept; only a node
        // that is no object at all gives false.
        if (engine::JsonRead(engine::JsonNode(&value), record)) pool.SetItem(key, record);
    }
    return true;
}

// The header only declares Write and Read, so each record type needs its instantiation here; a
// pool of a new type would otherwise fail to link.
template struct engine::JsonTraits<
    com::brisel::rivenmarks::XPlayerPrefsPool<com::brisel::rivenmarks::UString>, void>;
template struct engine::JsonTraits<
    com::brisel::rivenmarks::XPlayerPrefsPool<com::brisel::rivenmarks::UFloat>, void>;
template struct engine::JsonTraits<
    com::brisel::rivenmarks::XPlayerPrefsPool<com::brisel::rivenmarks::UInteger>, void>;
template struct engine::JsonTraits<
    com::brisel::rivenmarks::XPlayerPrefsPool<com::brisel::rivenmarks::UBoolean>, void>;
template struct engine::JsonTraits<
    com::brisel::rivenmarks::XPlayerPrefsPool<com::brisel::rivenmarks::UVector2>, void>;
template struct engine::JsonTraits<
    com::brisel::rivenmarks::XPlayerPrefsPool<com::brisel::rivenmarks::UVector3>, void>;
