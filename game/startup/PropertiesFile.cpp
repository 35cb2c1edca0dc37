// PropertiesFile: "player.dat" and "player.bak" in the persistent data folder.
#include "game/startup/PropertiesFile.h"

#include <exception>
#include <optional>

#include "engine/core/Log.h"
#include "engine/io/AppPaths.h"
#include "engine/io/Files.h"
#include "game/startup/Properties.h"
#include "game/startup/PropertiesVersionManager.h"

namespace {

constexpr const char* kDefaultsAsset = "defaults/player.json";

// The record held by `text`; nothing when the text is not a record.
std::optional<Properties> ParseRecord(const std::string& text) {
    try {
        return engine::FromJson<Properties>(text);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// The record in the file; nothing when it is missing, empty or does not read as a record.
std::optional<Properties> ReadRecord(const std::string& path) {
    try {
        if (!engine::Files::Exists(path)) return std::nullopt;
        std::string text = engine::Files::ReadAllText(path);
        if (text.empty()) return std::nullopt;
        std::optional<Properties> record = ParseRecord(text);
        if (!record) engine::Log::Error("save record does not read: " + path);
        return record;
    } catch (const std::exception& e) {
        engine::Log::Exception(e.what());
        return std::nullopt;
    }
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
    std::string text = engine::ToJson(*Properties::instance);
    const std::string path = FilePath();
    try {
        // The previous file becomes the backup only when it holds a record: a damaged main file
        // must never replace a good backup. Copied rather than renamed, so that a crash between
        // the two writes still leaves a "player.dat".
        if (engine::Files::Exists(path)) {
            std::string previous = engine::Files::ReadAllText(path);
            if (!previous.empty() && ParseRecord(previous))
                engine::Files::WriteAllText(BackupFilePath(), previous);
        }
    } catch (const std::exception& e) {
        engine::Log::Info(std::string("player.bak not updated: ") + e.what());
    }
    try {
        engine::Files::WriteAllText(path, text);
        return true;
    } catch (const std::exception& e) {
        engine::Log::Exception(e.what());
        return false;
    }
}

void PropertiesFile::LoadData(const Properties& defaults) {
    std::optional<Properties> record = ReadRecord(FilePath());
    if (!record) record = ReadRecord(BackupFilePath());
    Properties::instance = std::make_unique<Properties>(record ? std::move(*record) : defaults);
    try {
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
