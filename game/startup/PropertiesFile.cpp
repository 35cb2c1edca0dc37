// PropertiesFile: "player.dat" and "player.bak" in the persistent data folder.
#include "game/startup/PropertiesFile.h"

#include <exception>
#include <span>

#include "engine/core/Log.h"
#include "engine/io/AppPaths.h"
#include "engine/io/BackedUpFile.h"
#include "engine/io/Files.h"
#include "game/startup/Properties.h"
#include "game/startup/PropertiesVersionManager.h"

namespace {

// Moves the save record between Properties::instance and a main file with its backup. Saving and
// loading each build a BackedUpFile on the same two paths, so a load that falls back looks where
// an earlier save put the previous record. Loading sets the instance first and upgrades it in
// place afterwards, because the upgrade may itself save.
constexpr const char* kDefaultsAsset = "defaults/player.json";

engine::BackedUpFile File() {
    return engine::BackedUpFile(PropertiesFile::FilePath(), PropertiesFile::BackupFilePath());
}

}  // namespace

std::string PropertiesFile::FilePath() {
    return engine::AppPaths::Combine(engine::AppPaths::PersistentDataPath(), FileName);
}

std::string PropertiesFile::BackupFilePath() {
    return engine::AppPaths::Combine(engine::AppPaths::PersistentDataPath(), BackupFileName);
}

bool PropertiesFile::SaveData() {
    if (!Properties::instance) return false;
    try {
        // The previous file becomes "player.bak" only when it holds a record (an empty one
        // does not).
        File().Save(engine::ToJson(*Properties::instance), engine::JsonVersionCheck<Properties>());
        return true;
    } catch (const std::exception& e) {
        engine::Log::Exception(e.what());
        return false;
    }
}

void PropertiesFile::LoadData(const Properties& defaults) {
    Properties record;
    bool read =
        File().Load(engine::JsonVersionReader(record)) != engine::BackedUpFile::Source::Nothing;
    // The instance has to be set before the upgrade: the last upgrade step calls SaveData, which
    // writes Properties::instance and gives up at once when there is none.
    Properties::instance = std::make_unique<Properties>(read ? std::move(record) : defaults);
    try {
        // An exception from either call is only logged. The instance stays set, with the
        // fileVersion of the last step that finished.
        PropertiesVersionManager::UpgradeProperties(*Properties::instance);
        Properties::instance->ReSubAllMission();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("save record upgrade stopped: ") + e.what());
    }
}

Properties PropertiesFile::LoadDefaults() {
    std::string path = engine::AppPaths::Combine(engine::AppPaths::AssetsPath(), kDefaultsAsset);
    try {
        return engine::FromJson<Properties>(engine::Files::ReadAllText(path));
    } catch (const std::exception& e) {
        engine::Log::Exception(e.what());
        return Properties();
    }
}
