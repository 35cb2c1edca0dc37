// The files that hold a player's history, as bad luck and an attacker damage them: a damage
// table over every file, SIGKILLs at random moments of a saving loop, and deep or flooded JSON.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "CountingAllocator.h"
#include "content/customtasks/CustomTaskRecords.h"
#include "content/online/LoginManager.h"
#include "content/online/OnlineCacheManager.h"
#include "content/online/TaskMetaDataOnlineOfficialCustom.h"
#include "content/playlists/PlaylistLocal.h"
#include "content/playlists/PlaylistOnlinePlayable.h"
#include "engine/core/Log.h"
#include "engine/io/AppPaths.h"
#include "engine/io/BackedUpFile.h"
#include "engine/io/Base64.h"
#include "engine/io/BoundedJson.h"
#include "engine/io/Files.h"
#include "engine/io/KeyValueStore.h"
#include "engine/testing/Harness.h"
#include "framework/CRC32.h"
#include "framework/XPlayerPrefs.h"
#include "framework/storage/CompressedSerializer.h"
#include "game/results/ResultManager.h"
#include "game/startup/GameHooks.h"
#include "game/startup/Properties.h"
#include "game/startup/PropertiesFile.h"
#include "game/tasks/TaskMetaDataOfficialCustom.h"
#include "menus/locale/SavedLocaleSelector.h"

namespace {

namespace fs = std::filesystem;
using com::brisel::rivenmarks::XPlayerPrefs;

// Checks that numbers saved through the game's own writers come back after the files on disk are
// damaged, a saving process is killed, or a file is replaced by hostile JSON. Stores() gives every
// file the same small interface, so one loop can save a number, restart and compare. The usual
// course is to save 1 and then 2, change the bytes on disk, forget the known file versions as a
// new process would, and restart. The loaded data lives in statics of the game's classes, so
// FreshProfile has to empty both the folders and that memory between rounds.
constexpr const char* kTask = "ranked_fuzz";
// One fixed id makes every save rewrite the same .lpl file, as an edit of one playlist does.
constexpr const char* kPlaylistId = "lp_0123456789abcdef0123456789abcdef";

// One history file, driven through the game's own writer and loader. A store holds one number:
// the last one saved.
struct Store {
    // The tests compare this text to pick their special cases (player.dat, xplayerprefs.sav,
    // result file), so a changed name must be changed there too.
    const char* name;
    // A function and not a string, because the folder is known only once FreshProfile has set the
    // paths.
    std::function<std::string()> path;
    std::function<void(int)> save;
    // Forgets what is in memory and loads as a start does; nothing when it holds the defaults.
    std::function<std::optional<int>()> restart;
    // For a compressed record: true when the bytes still read as one. Others hold JSON text.
    std::function<bool(std::span<const uint8_t>)> compressedReads = nullptr;
};

// The number a record's name holds, as a store shows it.
std::optional<int> Number(const std::string& name) {
    if (name.empty()) return std::nullopt;
    // A flipped bit can leave a name that is no number or one too large for an int; both throw and
    // count as nothing. stoi stops at the first character that is no digit, so "12x" still reads
    // as 12.
    try {
        return std::stoi(name);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

engine::backend::CatalogItem Item(const std::string& id, int n) {
    engine::backend::CatalogItem item;
    item.Id = id;
    item.Type = "ugc";
    // The title carries the number: the online records show it as their name, and Number reads it
    // back from there.
    item.Title["NEUTRAL"] = std::to_string(n);
    return item;
}

// A custom task of the device, named by its number: files of the same id, as edits rewrite.
TaskMetaDataOfficialCustom CustomTask(int n) {
    // Only the name depends on n, so CustomTask(0) serves to ask for the path and id of a task
    // saved with any number.
    return TaskMetaDataOfficialCustom(std::to_string(n), "", "Reflex",
                                      "loc_" + std::string(64, 'C'), "AAAAAA==");
}

template <class Playlist>
std::shared_ptr<Playlist> Find(const std::vector<std::shared_ptr<Playlist>>& all,
                               const std::string& id) {
    for (const auto& p : all)
        if (p->PlaylistId() == id) return p;
    return nullptr;
}

Properties Defaults() {
    Properties p;
    p.fileVersion = Properties::CurrentFileVersion;
    // Saved numbers start at 1, so a negative count can only mean that the defaults were loaded.
    p.coinCount = -1;
    return p;
}

// Names "l0", "l1", ...: enough for every save of the kill loop, which on a fast machine makes
// thousands (a saved name missing from this list would read as no choice at all).
const std::vector<engine::Locale>& Locales() {
    // Built at the first call and kept, since every restart of the lang.dat store asks for the
    // list.
    static const std::vector<engine::Locale> all = [] {
        std::vector<engine::Locale> v;
        for (int i = 0; i < 200000; ++i) v.push_back({"l" + std::to_string(i), "L"});
        return v;
    }();
    return all;
}

// Builds the table anew at each call. The lambdas capture nothing and work on the game's statics,
// so a store from one call can restart what a store from another saved. Numbers must be 1 or more,
// because several restarts read zero or a negative value as nothing saved.
std::vector<Store> Stores() {
    return {
        {"player.dat", [] { return PropertiesFile::FilePath(); },
         [](int n) {
             // Needs an instance, which an earlier restart has loaded; FreshProfile runs one for
             // every store.
             Properties::instance->coinCount = n;
             ASSERT_TRUE(PropertiesFile::SaveData());
         },
         []() -> std::optional<int> {
             Properties::instance.reset();
             PropertiesFile::LoadData(Defaults());
             int coins = Properties::instance->coinCount;
             return coins < 0 ? std::nullopt : std::optional(coins);
         }},
        {"xplayerprefs.sav", [] { return XPlayerPrefs::GetSavePath(); },
         [](int n) {
             XPlayerPrefs::SetInt("n", n);
             XPlayerPrefs::Save();
         },
         []() -> std::optional<int> {
             // The key-value store is dropped too, because the preferences keep a second copy of
             // their data in it; left in memory, it would hide what a start reads from disk.
             engine::KeyValueStore::ResetForTests();
             XPlayerPrefs::ResetForTests();
             int n = XPlayerPrefs::GetInt("n", -1);
             return n < 0 ? std::nullopt : std::optional(n);
         }},
        {"result file",
         [] {
             return ResultManager::ResultFolderPath() + "/" + ResultManager::ResultHeader + kTask +
                    ResultManager::ResultExtension;
         },
         [](int n) {
             Result r;
             r.score = float(n);
             // Adds to the history instead of replacing it, so after saves of 1 and 2 the file
             // holds both. A float holds whole numbers up to 16777216 exactly, far above what the
             // tests count to.
             ResultManager::AddResults(kTask, std::span(&r, 1));
         },
         []() -> std::optional<int> {
             ResultManager::ClearForTests();
             ResultManager::LoadAllResults();
             const ResultSet* set = ResultManager::GetResultSet(kTask);
             if (!set || set->results.empty()) return std::nullopt;
             // The last entry is the newest save.
             return int(set->results.back().score);
         }},
        {"rank file",
         [] { return ResultManager::ResultFolderPath() + "/" + ResultManager::RankValuesFileName; },
         [](int n) { ResultManager::AddRankValue(TaskType::Tracking, float(n)); },
         []() -> std::optional<int> {
             ResultManager::ClearForTests();
             ResultManager::LoadRankValues();
             const auto& values = ResultManager::GetRankValues(TaskType::Tracking);
             if (values.empty()) return std::nullopt;
             // Here the number saved last is expected at the front, while the result file has it
             // at the back.
             return int(values.front());
         }},
        {"online.dat", [] { return OnlineCacheManager::FilePath(); },
         [](int n) { OnlineCacheManager::OnSubmitRating("item", n); },
         []() -> std::optional<int> {
             OnlineCacheManager::ResetForTests();
             OnlineCacheManager::Initialize();
             int n = OnlineCacheManager::GetSubmittedRating("item");
             return n <= 0 ? std::nullopt : std::optional(n);
         }},
        {"prefs.json",
         [] {
             return engine::AppPaths::PersistentDataPath() + "/" + engine::KeyValueStore::kFileName;
         },
         [](int n) {
             engine::KeyValueStore::SetInt("n", n);
             engine::KeyValueStore::Save();
         },
         []() -> std::optional<int> {
             engine::KeyValueStore::ResetForTests();
             int n = engine::KeyValueStore::GetInt("n", -1);
             return n < 0 ? std::nullopt : std::optional(n);
         }},
        {"lang.dat", [] { return SavedLocaleSelector::LocaleFilePath(); },
         [](int n) { SavedLocaleSelector::SaveLocale("l" + std::to_string(n)); },
         []() -> std::optional<int> {
             // The saved name is looked up among the names offered. The number follows the letter:
             // "l17" gives 17.
             auto locale = SavedLocaleSelector().GetStartupLocale(Locales());
             if (!locale) return std::nullopt;
             return std::stoi(locale->code.substr(1));
         }},
        {"custom task (.oct)", [] { return CustomTaskRecords::FilePath(CustomTask(0)); },
         [](int n) { CustomTaskRecords::SaveAsFile(CustomTask(n)); },
         []() -> std::optional<int> {
             for (const auto& record : CustomTaskRecords::LoadAllFromFile())
                 if (record->TaskId() == CustomTask(0).TaskId()) return Number(record->TaskName());
             return std::nullopt;
         },
         [](std::span<const uint8_t> b) { return CustomTaskRecords::Deserialize(b) != nullptr; }},
        {"playlist (.lpl)",
         [] {
             return PlaylistLocal::ConvertFromOldPlaylist(PlaylistLocal(), kPlaylistId)->FilePath();
         },
         [](int n) {
             PlaylistLocal::ConvertFromOldPlaylist(PlaylistLocal(std::to_string(n)), kPlaylistId)
                 ->SaveAsFile();
         },
         []() -> std::optional<int> {
             auto p = Find(PlaylistLocal::LoadAllFromFile(), kPlaylistId);
             return p ? Number(p->Name()) : std::nullopt;
         },
         [](std::span<const uint8_t> b) { return PlaylistLocal::Deserialize(b) != nullptr; }},
        {"online playlist (.opl)",
         [] {
             PlaylistOnlinePlayable p;
             p.UpdateCatalogProfile(Item("item-7", 0));
             return p.FilePath();
         },
         [](int n) {
             PlaylistOnlinePlayable p;
             p.UpdateCatalogProfile(Item("item-7", n));
             p.SaveAsFile();
         },
         []() -> std::optional<int> {
             // The record's id is the catalog id with a prefix: item-7 is found as op_item-7, and
             // abc in the store below as ooc_abc.
             auto p = Find(PlaylistOnlinePlayable::LoadAllFromFile(), "op_item-7");
             return p ? Number(p->Name()) : std::nullopt;
         },
         [](std::span<const uint8_t> b) {
             return PlaylistOnlinePlayable::DeserializeCached(b) != nullptr;
         }},
        {"task cache (.ooc)",
         [] { return TaskMetaDataOnlineOfficialCustom(Item("abc", 0), CustomTask(0)).FilePath(); },
         [](int n) {
             // The task inside stays CustomTask(0) for every save; the number travels in the
             // catalog item's title, which the loaded record returns as its name.
             TaskMetaDataOnlineOfficialCustom(Item("abc", n), CustomTask(0)).SaveAsFile();
         },
         []() -> std::optional<int> {
             for (const auto& record : TaskMetaDataOnlineOfficialCustom::LoadAllFromFile())
                 if (record->TaskId() == "ooc_abc") return Number(record->TaskName());
             return std::nullopt;
         },
         [](std::span<const uint8_t> b) {
             return TaskMetaDataOnlineOfficialCustom::FromFileBytes(b) != nullptr;
         }},
    };
}

class HistoryFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameHooks::ResetForTests();
        ResultManager::ClearForTests();
        Properties::ResetForTests();
        OnlineCacheManager::ResetForTests();
        XPlayerPrefs::ResetForTests();
        engine::BackedUpFile::ForgetKnownVersionsForTests();
    }
    void TearDown() override {
        GameHooks::ResetForTests();
        ResultManager::ClearForTests();
        OnlineCacheManager::ResetForTests();
        XPlayerPrefs::ResetForTests();
        engine::KeyValueStore::ResetForTests();
        engine::BackedUpFile::ForgetKnownVersionsForTests();
    }

    // Empties the profile: every store starts from nothing.
    void FreshProfile() {
        // The folders are made again at once, so the restarts below find empty ones and not
        // missing ones.
        for (const char* dir : {"data", "internal"}) {
            fs::remove_all(harness.TempRoot() + "/" + dir);
            fs::create_directories(harness.TempRoot() + "/" + dir);
        }
        engine::AppPaths::SetPersistentDataPath(harness.TempRoot() + "/data");
        engine::AppPaths::SetInternalFilesPath(harness.TempRoot() + "/internal");
        // Runs after the paths are set: each store lets go of the previous round's data and loads
        // from the empty folders. The numbers returned are of no interest here.
        for (const Store& s : Stores()) s.restart();
        // The restarts may have noted file versions again, so these are forgotten last.
        engine::BackedUpFile::ForgetKnownVersionsForTests();
    }

    static std::vector<uint8_t> Bytes(const std::string& path) {
        return engine::Files::ReadAllBytes(path);
    }
    static void Put(const std::string& path, const std::vector<uint8_t>& bytes) {
        // Writes straight to the path, past the game's own writer, so that no backup is made of
        // the damaged bytes.
        std::ofstream(path, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }

    // Temporary files of interrupted writes anywhere in the profile.
    std::vector<std::string> Temporaries() {
        std::vector<std::string> found;
        for (auto& e : fs::recursive_directory_iterator(harness.TempRoot()))
            if (e.is_regular_file() && engine::Files::IsTemporaryName(e.path().filename().string()))
                found.push_back(e.path().string());
        return found;
    }

    // A member is built before SetUp and destroyed after TearDown, so the temporary folder exists
    // during both.
    engine::Harness harness;
};

// One way to spoil a file. The change is made to a copy of its bytes in memory, and the test then
// writes them back or deletes the file.
struct Damage {
    std::string name;
    std::function<void(std::vector<uint8_t>&)> apply;  // empty result with `remove` deletes
    bool remove = false;
};

// `length` is the size of a sound file and only spreads the flips. The changes need at least one
// byte to work on: cutting the last byte and the flips have no meaning for an empty file.
std::vector<Damage> DamageTable(size_t length) {
    std::vector<Damage> table = {
        {"truncated to half", [](auto& b) { b.resize(b.size() / 2); }},
        {"truncated to nothing", [](auto& b) { b.clear(); }},
        {"zeroed", [](auto& b) { std::fill(b.begin(), b.end(), uint8_t(0)); }},
        {"last byte cut", [](auto& b) { b.pop_back(); }},
        {"deleted", [](auto&) {}, true},
    };
    // 30 single-bit flips spread over the whole file, each bit of a byte in turn.
    for (int i = 0; i < 30; ++i) {
        // For a file of 300 bytes, i = 1 gives 2400 / 30 + 1 = bit 81, which is bit 1 of byte 10,
        // and i = 29 gives 2320 + 5 = bit 2325, which is bit 5 of byte 290.
        size_t bit = (size_t(i) * length * 8) / 30 + size_t(i % 8);
        table.push_back({"bit " + std::to_string(bit) + " flipped",
                         [bit](auto& b) { b[bit / 8 % b.size()] ^= uint8_t(1u << (bit % 8)); }});
    }
    return table;
}

TEST_F(HistoryFilesTest, EveryDamageOfAFileFallsBackToItsLastGoodSaveAndTheNextSaveKeepsIt) {
    for (size_t index = 0; index < Stores().size(); ++index) {
        const Store store = Stores()[index];
        FreshProfile();
        store.save(1);
        // This first save only supplies the length from which the table places its flips; every
        // damage then starts from a fresh profile.
        const std::vector<uint8_t> good = Bytes(store.path());
        for (const Damage& damage : DamageTable(good.size())) {
            SCOPED_TRACE(std::string(store.name) + ", " + damage.name);
            FreshProfile();
            store.save(1);
            // The second save moves the first into the backup: the file now holds 2 and its backup
            // 1.
            store.save(2);
            std::vector<uint8_t> bytes = Bytes(store.path());
            damage.apply(bytes);
            if (damage.remove)
                fs::remove(store.path());
            else
                Put(store.path(), bytes);
            engine::BackedUpFile::ForgetKnownVersionsForTests();  // a new process
            const std::optional<int> shown = store.restart();
            // A file that no longer parses is read from its backup: the save before (the
            // preference store's own copy holds the damaged save itself). A flip can leave a file
            // that still parses (a changed digit, id or name): what it holds is then shown.
            const bool isContainer = std::string(store.name) == "xplayerprefs.sav";
            // The container begins with 8 letters, a checksum of 4 bytes and a length of 4 bytes,
            // so its JSON starts at byte 16. The minimum keeps the subtraction below from wrapping
            // when the file was cut shorter than that.
            const size_t skip = isContainer ? std::min<size_t>(16, bytes.size()) : 0;
            // Decided from the damaged bytes alone, apart from what the store showed: a compressed
            // record is put through its own reader, and other files must parse to a JSON object.
            const bool stillParses =
                !damage.remove &&
                (store.compressedReads
                     ? store.compressedReads(bytes)
                     : engine::ParseJsonBounded<nlohmann::json>(
                           std::string_view(reinterpret_cast<const char*>(bytes.data()) + skip,
                                            bytes.size() - skip))
                           .is_object());
            // With 1 and 2 saved, a broken file shows 1 from its backup, and the preferences show
            // 2 from their own copy. That copy answers for any damage, so the preferences are
            // checked even when the JSON still parses. For the other files that still parse, the
            // number is left open.
            if (!stillParses || isContainer) EXPECT_EQ(shown, isContainer ? 2 : 1);
            // The next save writes from what was shown, and a start after it reads that save.
            store.save(3);
            engine::BackedUpFile::ForgetKnownVersionsForTests();
            EXPECT_EQ(store.restart(), 3);
            if (std::string(store.name) == "result file") {
                // Nothing of the recovered history was lost: the save added to it.
                const ResultSet* set = ResultManager::GetResultSet(kTask);
                ASSERT_NE(set, nullptr);
                // The recovered 1 and the new 3 make two results; a file that was still readable
                // may hold more.
                EXPECT_GE(set->results.size(), 2u);
            }
        }
    }
}

TEST_F(HistoryFilesTest, AFileAndItsBackupBothDamagedGiveTheDefaultsAndALogLine) {
    for (const Store& store : Stores()) {
        SCOPED_TRACE(store.name);
        FreshProfile();
        store.save(1);
        // Two saves make sure that a backup exists, which is then overwritten as well.
        store.save(2);
        const std::string path = store.path();
        // Neither forty opening braces nor the seven zero bytes below form a JSON document.
        Put(path, std::vector<uint8_t>(40, '{'));
        // player.dat names its own backup path; the other stores add .bak to the file's path.
        const std::string backup = std::string(store.name) == "player.dat"
                                       ? PropertiesFile::BackupFilePath()
                                       : path + ".bak";
        Put(backup, std::vector<uint8_t>(7, 0));
        if (std::string(store.name) == "xplayerprefs.sav") {
            // Its own copy in the key-value store is damaged too.
            engine::KeyValueStore::SetString(std::string(XPlayerPrefs::SaveFileName) + "_bkdata",
                                             "!!not base64!!");
            // Written to disk, because the restart drops the key-value store from memory and would
            // otherwise read the sound copy again.
            engine::KeyValueStore::Save();
        }
        engine::BackedUpFile::ForgetKnownVersionsForTests();
        // Starts just before the restart, so the errors counted come from loading and not from the
        // preparation above.
        engine::LogCapture log;
        EXPECT_EQ(store.restart(), std::nullopt);
        EXPECT_GE(log.Count(engine::LogType::Error), 1u);
        store.save(3);
        // Losing both copies must not block the store: the next save is kept as usual.
        EXPECT_EQ(store.restart(), 3);
    }
}

// The device's id is written once, at the first start: its backup is written with it, so that
// every damage of the file still finds the same account, and the file is repaired.
TEST_F(HistoryFilesTest, TheDeviceIdOutlivesEveryDamageOfItsFile) {
    FreshProfile();
    LoginManager::ResetForTests();
    // Asking for the id is what creates it and writes the file, whose length is then measured.
    LoginManager::UniqueId();
    const std::vector<uint8_t> good = Bytes(LoginManager::FilePath());
    for (const Damage& damage : DamageTable(good.size())) {
        SCOPED_TRACE(damage.name);
        FreshProfile();
        // Drops the id from memory after the folders are emptied, so each round makes and stores a
        // new one.
        LoginManager::ResetForTests();
        const std::string id = LoginManager::UniqueId();
        const std::string path = LoginManager::FilePath();
        // Owner read and write only (0600): the backup holds the same identity as the file, so
        // group and others get no access to it either.
        EXPECT_EQ(fs::status(path + ".bak").permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write);
        std::vector<uint8_t> bytes = Bytes(path);
        damage.apply(bytes);
        if (damage.remove)
            fs::remove(path);
        else
            Put(path, bytes);
        // Tells which damages must lead to the backup. A flip can leave a readable record with
        // another id, and then no particular id is expected.
        const auto stillReads = CompressedSerializer::Deserialize<LoginManager::LoginIdentity>(
            std::span<const uint8_t>(bytes));
        engine::BackedUpFile::ForgetKnownVersionsForTests();
        LoginManager::ResetForTests();
        // An id of nothing but white space counts as unreadable. The order of the tests matters:
        // the record is looked into only once it is known to exist.
        if (damage.remove || !stillReads ||
            stillReads->uniqueId.find_first_not_of(" \t\r\n") == std::string::npos) {
            // This call loads the id and repairs the file, so it has to come before the two files
            // are compared.
            EXPECT_EQ(LoginManager::UniqueId(), id);
            EXPECT_EQ(Bytes(path), Bytes(path + ".bak")) << "repaired from the backup";
        }
    }
    LoginManager::Logout();
    EXPECT_FALSE(fs::exists(LoginManager::FilePath()));
    // A backup left after logging out would bring the old id back at the next start.
    EXPECT_FALSE(fs::exists(LoginManager::FilePath() + ".bak"));
    LoginManager::ResetForTests();
}

// The saving loop of a child process, killed at random moments: after each restart every store
// holds at least the last number the child reported durable, and a clean start leaves no
// temporary file.
TEST_F(HistoryFilesTest, FiftyKillsWhileSavingLoseNothingReportedDurable) {
    FreshProfile();
    // A fixed seed repeats the same sequence of draws, though the delays still scale with the
    // speed measured below.
    std::mt19937 random(20261227);
    int durable = 0;
    int next = 1;
    const std::vector<Store> stores = Stores();
    size_t temporariesSeen = 0;
    // Kills land anywhere in a few rounds of saving, however fast this machine saves.
    auto roundStart = std::chrono::steady_clock::now();
    // The timed round is also the first real save: every store now holds 1, so `durable` becomes 1
    // and `next` 2.
    for (const Store& s : stores) s.save(next);
    const int roundUs = int(std::chrono::duration_cast<std::chrono::microseconds>(
                                std::chrono::steady_clock::now() - roundStart)
                                .count());
    durable = next++;
    for (int kill = 0; kill < 50; ++kill) {
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        // The child starts with a copy of this process's memory, so its stores go on from what the
        // last restart loaded here.
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child must not leave this block, or it would run the rest of the test a second time.
        // It ends by the kill, or by _exit when the pipe fails.
        if (child == 0) {
            ::close(pipeFds[0]);
            engine::Log::SetEnabled(false);
            // Starts above every number held so far and has no end of its own.
            for (int n = next;; ++n) {
                for (const Store& s : stores) s.save(n);
                // Every store has returned from saving n: it is durable now.
                if (::write(pipeFds[1], &n, sizeof n) != sizeof n) ::_exit(3);
            }
        }
        ::close(pipeFds[1]);
        // If a round takes 20000 microseconds, the kill falls between 0 and 81000 microseconds
        // after the fork: before the first save, inside a file's write, or several rounds later.
        std::this_thread::sleep_for(std::chrono::microseconds(
            std::uniform_int_distribution<int>(0, 4 * roundUs + 1000)(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        // A child that left through _exit(3) has ended normally and fails here, since its round
        // would not have tested a kill.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving loop ended by itself";
        int reported = 0;
        // What the child wrote stays in the pipe after its death. With both write ends closed, the
        // reading ends once the pipe is empty; had the parent kept its own end open, it would wait
        // forever.
        while (::read(pipeFds[0], &reported, sizeof reported) == sizeof reported)
            durable = std::max(durable, reported);
        ::close(pipeFds[0]);

        // Counted before the cleaning removes them. The sum is only recorded, because whether a
        // kill leaves such a file depends on where it lands.
        temporariesSeen += Temporaries().size();
        // A clean start: the interrupted writes' leftovers go first, then every store loads.
        engine::Files::RemoveInterruptedWrites(engine::AppPaths::PersistentDataPath());
        engine::Files::RemoveInterruptedWrites(engine::AppPaths::InternalFilesPath());
        EXPECT_TRUE(Temporaries().empty()) << "after kill " << kill;
        // The child changed the files without this process knowing, so the versions noted here no
        // longer match the disk.
        engine::BackedUpFile::ForgetKnownVersionsForTests();
        for (const Store& s : stores) {
            std::optional<int> held = s.restart();
            if (durable > 0) {
                ASSERT_TRUE(held.has_value()) << s.name << " after kill " << kill;
                // More than `durable` is allowed: after a report of 7 the child may have saved 8
                // in some stores and been killed before it could report 8.
                EXPECT_GE(*held, durable) << s.name << " after kill " << kill;
            }
            // Moves past the highest number found in any store. If one holds 8 and another 7, the
            // next child starts at 9, so numbers only grow and a later check cannot be met by an
            // old save.
            if (held) next = std::max(next, *held + 1);
        }
    }
    // The timed round alone gives 1, so a larger number proves that some child finished and
    // reported a whole round.
    EXPECT_GT(durable, 1);  // the loop did save between the kills
    RecordProperty("temporaries_left_by_kills", int(temporariesSeen));
}

// ---- deep and flooded JSON ----

double ThreadSeconds() {
    timespec t{};
    // Counts the processor time of the calling thread only; the value has meaning just as a
    // difference between two calls.
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Nested(3) is "[[[]]]". The text stays small, 200000 characters for 100000 levels, so it tries a
// reader's depth and not its size.
std::string Nested(size_t levels) {
    return std::string(levels, '[') + std::string(levels, ']');
}

std::string Flood(const std::string& element, size_t bytes) {
    std::string text = "[";
    text.reserve(bytes + element.size() + 2);
    // Stops while the closing bracket still fits, so the text does not exceed `bytes`. Flood("[]",
    // 10) adds three elements and gives "[[],[],[]]", exactly 10 characters.
    while (text.size() + element.size() + 1 < bytes) {
        // A length of 1 means that only the opening bracket is there, so the first element gets no
        // comma.
        if (text.size() > 1) text += ',';
        text += element;
    }
    return text + "]";
}

// `value` placed where each file's reader meets it first: the whole file, and inside a field.
std::vector<std::string> Hostile(const std::string& value) {
    // The second text holds the value three times, so a flood of 16 MiB becomes about 48 MiB
    // there.
    return {value,
            R"({"results":)" + value + R"(,"rankData":)" + value + R"(,"strings":)" + value + "}"};
}

// The preference container wrapped around a payload, its checksum valid.
std::vector<uint8_t> Container(const std::string& payload) {
    std::vector<uint8_t> out = {'S', 'A', 'V', 'E', 'D', 'A', 'T', 'A'};
    auto put = [&](int32_t v) {
        // Lowest byte first: a length of 300 is written as 44, 1, 0, 0. The cast to unsigned lets
        // a negative checksum be shifted as plain bits.
        for (int i = 0; i < 4; ++i) out.push_back(uint8_t(uint32_t(v) >> (8 * i)));
    };
    auto bytes = std::span(reinterpret_cast<const uint8_t*>(payload.data()), payload.size());
    // The checksum covers the payload alone. It has to be right, or the container could be refused
    // before its JSON is looked at.
    put(com::brisel::rivenmarks::CRC32::GetCrc32(bytes));
    put(int32_t(payload.size()));
    out.insert(out.end(), bytes.begin(), bytes.end());
    return out;
}

TEST_F(HistoryFilesTest, DeepAndFloodedJsonInEveryFileIsRefusedWithinBoundedMemoryAndTime) {
    std::vector<std::pair<std::string, std::string>> documents = {
        {"nested 100000", Nested(100000)}};
    for (const char* element : {"[]", "{}", "\"\"", "0"})
        documents.push_back({std::string("16 MiB of ") + element, Flood(element, 16u << 20)});
    engine::Log::SetEnabled(false);
    for (const auto& [what, document] : documents) {
        for (const std::string& text : Hostile(document)) {
            // Compressed once for every store that holds a compressed record.
            const std::vector<uint8_t> compressed = CompressedSerializer::Compress(text);
            for (const Store& store : Stores()) {
                SCOPED_TRACE(std::string(store.name) + ", " + what);
                FreshProfile();
                store.save(1);
                store.save(2);
                const bool container = std::string(store.name) == "xplayerprefs.sav";
                // Each store gets the text in the wrapping its reader expects: the container with
                // a valid checksum, a compressed record, or the plain bytes. It thus reaches the
                // JSON reader and is not turned away for its outer form.
                Put(store.path(), container ? Container(text)
                                  : store.compressedReads
                                      ? compressed
                                      : std::vector<uint8_t>(text.begin(), text.end()));
                // Without its .bak, the preference file has only the copy in the key-value store
                // to fall back on.
                if (container) fs::remove(store.path() + ".bak");
                engine::BackedUpFile::ForgetKnownVersionsForTests();
                testing_memory::ResetPeak();
                // The texts and compressed bytes made above are still held and are part of this
                // figure, so the difference taken below is what the restart alone adds.
                const size_t before = testing_memory::Current();
                // Processor time of this thread: other programs on a busy machine do not count.
                const double start = ThreadSeconds();
                std::optional<int> shown = store.restart();
                const double seconds = ThreadSeconds() - start;
                const size_t peak = testing_memory::Peak() - before;
                // The limit is 64 MiB. The plain text of the second form is already near 48 MiB,
                // so a reader has little room beyond one copy of it.
                EXPECT_LT(peak, size_t(64) << 20) << peak;
#if defined(NDEBUG) && !defined(__SANITIZE_ADDRESS__)
                // Checked only in builds without asserts and without the address sanitizer, as
                // both slow the loading down.
                EXPECT_LT(seconds, 0.5);
#endif
                RecordProperty(std::string(store.name) + " " + what + " peak MiB", int(peak >> 20));
                (void)seconds;
                // Refused: the previous save is shown.
                EXPECT_TRUE(shown == 1 || shown == 2) << (shown ? *shown : -1);
            }
        }
    }
}

TEST_F(HistoryFilesTest, AShareCodeThatInflatesToTheCapIsRefusedWithinBoundedMemory) {
    engine::Log::SetEnabled(false);
    for (const char* element : {"[]", "{}", "\"\"", "0"}) {
        SCOPED_TRACE(element);
        // The fields around the flood take 30 characters and 64 are set aside for them, so the
        // whole text stays just under 16 MiB.
        const std::string json =
            R"({"taskName":"x","parameters":)" + Flood(element, (16u << 20) - 64) + "}";
        // The same prefix is handed to Deserialize, which expects it in front of the Base64 text.
        const std::string code =
            "H#" + CompressedSerializer::EncodeBase64(CompressedSerializer::Compress(json));
        // The repeated element compresses so well that 16 MiB fit in fewer than 65536 characters,
        // so the length of a code says little about the memory it asks for.
        EXPECT_LT(code.size(), 64u << 10);  // a few dozen KB of text
        testing_memory::ResetPeak();
        const size_t before = testing_memory::Current();
        auto record = CompressedSerializer::Deserialize<TaskMetaDataOfficialCustom>(code, "H#");
        // A refusal is an empty result, not an exception, so a caller has to test for it.
        EXPECT_FALSE(record.has_value());
        EXPECT_LT(testing_memory::Peak() - before, size_t(64) << 20);
    }
    // The same path with depth in place of size: 100000 nested arrays have to be refused without
    // exhausting the stack.
    const std::string deep =
        "H#" + CompressedSerializer::EncodeBase64(CompressedSerializer::Compress(Nested(100000)));
    EXPECT_FALSE(CompressedSerializer::Deserialize<TaskMetaDataOfficialCustom>(deep, "H#"));
}

}  // namespace
