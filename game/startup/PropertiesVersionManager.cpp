// PropertiesVersionManager: the upgrade steps of the save record, version 0 to 11.
#include "game/startup/PropertiesVersionManager.h"

#include <algorithm>
#include <set>

#include "engine/io/DateTime.h"
#include "game/results/Replays.h"
#include "game/results/ResultManager.h"
#include "game/startup/GameHooks.h"
#include "game/startup/Properties.h"
#include "game/startup/PropertiesFile.h"
#include "game/tasks/GameList.h"
#include "game/tasks/TaskType.h"

namespace {

// Brings an old save record up to date by running a table of steps, one for each version, over the
// same Properties object. The loop in UpgradeProperties starts at the record's own version and
// raises the number only after a step returns, so a step that throws does not count as done. The
// early steps fill fields with fixed values, a later one works out totals from old results and
// purchases, and the last hands old data to other features and saves. A record already up to date
// goes through the moving functions only when old items are waiting.
void Step0To1(Properties& p) {
    p.hitEffect = true;
    p.tppFov = 80;
    p.preferredFps = 60;
    p.gyroSensitivity = 100;
    p.gyroAdsSensitivity = 80;
    p.playerTransparency = 50;
}

void Step1To2(Properties& p) {
    // The stage and target material defaults.
    p.stageColor = engine::Color(1, 1, 1, 1);
    p.targetColor = engine::Color(1, 0.2122642f, 0.2122642f, 1);
    p.targetTrackColor = engine::Color(0, 0.6745098f, 0, 1);
    p.targetBodyColor = engine::Color(0.2039216f, 0.5960785f, 0.8588236f, 1);
    p.stageTexture = StageTexture::GrayTile;
    p.targetTexture = TargetTexture::SolidColor;
    p.targetTrackTexture = TargetTexture::SolidColor;
    p.targetBodyTexture = TargetTexture::SolidColor;
    p.stageTiling = 1;
    p.targetIntensity = 5;
    p.targetTrackIntensity = 5;
    p.targetBodyIntensity = 5;
    p.countDown = 5;
}

void Step2To3(Properties& p) {
    p.aimWhileHoldingButton = true;
    p.useVerticalSensitivity = false;
    p.verticalSensitivity = 100;
    p.verticalAdsSensitivity = 100;
}

void Step3To4(Properties& p) {
    p.showRankOnTitle = true;
    p.rankValues.clear();
}

void Step4To5(Properties& p) {
    p.selectedWeapon.clear();
    // A record that starts at version 4 never runs Step3To4, so the flag is set here as well.
    p.showRankOnTitle = true;
    p.lastMissionReset = engine::DateTime().ToBinary();  // the minimum date
    p.coinCount = 0;
    p.NewMission();
}

void Step5To6(Properties& p) {
    p.showTime = true;
}

void Step6To7(Properties& p) {
    p.selectedWeapon.clear();
    p.accelerationType = AccelerationType::SpeedAcceleration;
    p.limitFps = true;
    p.fullAutoHitSound = "Ground 1";
}

void Step7To8(Properties& p) {
    p.blurTitle = true;
    p.enableReplay = true;
    // The totals start again from zero, so running this step a second time gives the same counts
    // instead of adding to them.
    p.totalFlickingPlayed = 0;
    p.totalTrackingPlayed = 0;
    p.totalPrecisionPlayed = 0;
    p.totalCustomPlayed = 0;
    for (const ResultSet& set : p.results) {
        // A result set is tied to a ranked task by its name, and a set without one is skipped. For
        // example, a set of 12 results whose task ranks as Tracking adds 12 to totalTrackingPlayed
        // and nothing to the other totals.
        auto task = GameList::GetRankedTask(set.name);
        if (!task) continue;
        int count = set.ResultCount();
        switch (task->RankType()) {
            case TaskType::Flicking:
                p.totalFlickingPlayed += count;
                break;
            case TaskType::Tracking:
                p.totalTrackingPlayed += count;
                break;
            case TaskType::Precision:
                p.totalPrecisionPlayed += count;
                break;
            default:
                break;
        }
    }
    // Old custom tasks kept their results inside their own records; those are counted when
    // custom tasks can be read (until then each old custom task adds nothing).
    if (auto& count = GameHooks::Get().oldCustomTaskResultCount)
        for (const StoredJson& task : p.customTasks) p.totalCustomPlayed += count(task);
    // Every store item bought counts once, whatever the purchase list repeats.
    int earned = p.coinCount;
    // Coins earned are rebuilt as the coins still held plus the price of each different item
    // bought. With 50 coins held and purchases a, a, b priced 100 and 30, the result is 50 + 100 +
    // 30 = 180. An item without a price adds nothing.
    std::set<std::string> bought(p.purchasedCoinProduct.begin(), p.purchasedCoinProduct.end());
    for (const std::string& id : bought)
        if (auto price = GameHooks::CoinProductPrice(id)) earned += *price;
    p.totalCoinsEarned = earned;
}

void Step8To9(Properties& p) {
    p.badgeFileName.clear();
    p.badgeName.clear();
}

void Step9To10(Properties& p) {
    p.NewMission();
    p.languageIndex = -1;
}

void Step10To11(Properties& p) {
    ResultManager::ConvertFromOldResults();
    PropertiesVersionManager::MoveOldCustomTasks(p);
    // The floor starts as a copy of the stage's look. A record that began below version 2 gets
    // GrayTile, white and tiling 1 here, as Step1To2 set them.
    p.stageFloorTexture = p.stageTexture;
    p.stageFloorColor = p.stageColor;
    p.stageFloorTiling = p.stageTiling;
    PropertiesVersionManager::MoveOldPlaylists(p);
    Replays::DisableAllReplays();
    // The number is set here, ahead of the loop, because SaveData writes the record straight away.
    // Without this line the file would still say version 10 and the next start would repeat the
    // step.
    p.fileVersion = 11;
    PropertiesFile::SaveData();
}

using Step = void (*)(Properties&);
// The index is the version a record is upgraded from, so the order matters. A new step goes at the
// end, and CurrentFileVersion must rise with it to match the number of entries.
constexpr Step kSteps[] = {Step0To1, Step1To2, Step2To3, Step3To4,  Step4To5,  Step5To6,
                           Step6To7, Step7To8, Step8To9, Step9To10, Step10To11};

}  // namespace

void PropertiesVersionManager::UpgradeProperties(Properties& record) {
    if (record.fileVersion >= Properties::CurrentFileVersion) {
        // Old items that an earlier start could not move yet, now that their feature exists.
        bool pending = (!record.customTasks.empty() && GameHooks::Get().convertOldCustomTask) ||
                       (!record.playlists.empty() && GameHooks::Get().convertOldPlaylist);
        // Both moves can be called even if only one feature is ready, since each returns early
        // without its own hook. Saving afterwards keeps the moved items from being converted again
        // at the next start.
        if (pending) {
            MoveOldCustomTasks(record);
            MoveOldPlaylists(record);
            PropertiesFile::SaveData();
        }
        return;
    }
    // Version 0 or less starts at the first step.
    int from = std::max(record.fileVersion, 0);
    // A record at version 8 runs Step8To9, Step9To10 and Step10To11 and ends at 11.
    for (int v = from; v < Properties::CurrentFileVersion; ++v) {
        kSteps[v](record);
        record.fileVersion = v + 1;
    }
}

void PropertiesVersionManager::MoveOldCustomTasks(Properties& record) {
    auto& convert = GameHooks::Get().convertOldCustomTask;
    if (!convert) return;  // kept for the start at which custom tasks can take them
    for (const StoredJson& task : record.customTasks) convert(task);
    // Cleared only after every item was handed over. If the hook throws midway the whole list
    // stays, so the hook must accept an item it has already taken.
    record.customTasks.clear();
}

void PropertiesVersionManager::MoveOldPlaylists(Properties& record) {
    auto& convert = GameHooks::Get().convertOldPlaylist;
    if (!convert) return;
    for (const StoredJson& playlist : record.playlists) convert(playlist);
    record.playlists.clear();
}
