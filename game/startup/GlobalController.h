// GlobalController: the persistent component that starts the game and keeps the editor-set
// tables reachable; it also applies the audio and graphics settings.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/play/GameProfileData.h"
#include "game/play/Materials.h"
#include "game/play/WeaponProfileData.h"
#include "game/results/RankCalculator.h"
#include "game/startup/Properties.h"
#include "game/targets/TargetManager.h"
#include "game/tasks/TaskDefinitionCollection.h"
#include "game/tasks/TaskTypeManager.h"

class GlobalController : public engine::Component {
public:
    // Start-up steps of the features built above the game core (ads, missions, playlists, the
    // coin store, the online cache). Whoever builds the object installs them with the feature's
    // own editor data; an empty step is skipped.
    struct FeatureSteps {
        std::function<void()> initializeAdManager;
        std::function<void()> handOverMissions;
        std::function<void()> initializePlaylistList;
        std::function<void()> handOverCoinProducts;
        std::function<void()> createPlaylistController;
        std::function<void()> initializeOnlineCache;
        std::function<void()> setDefaultModLogo;
        // Diagnostic word-filter check on `senticasWordsTester`.
        std::function<void(const std::string&)> testSenticasFilter;
    };

    static constexpr bool Android = true;

    static engine::Ref<GlobalController> instance;

    // When set, the next frame writes a screenshot to the data folder.
    bool takeScreenShot = false;

    // Editor-set, before the object is activated.
    TaskDefinitionCollection taskDefinitions;
    Properties properties;  // the default save record
    std::vector<GameProfileData> profileData;
    Materials materials;
    std::vector<RankCalculator::RankData> rankData;
    RankCalculator::RankData unrankedRankData;
    TaskTypeManager taskTypeManager;
    std::vector<WeaponProfileData> weaponProfiles;
    std::vector<WeaponProfileData> fullAutoWeaponProfiles;
    TargetTemplateDefinition targetDefinition;
    float adNetworkRate = 0;  // not read
    std::string senticasWordsTester;
    FeatureSteps features;

    // The save record's load (with upgrade) and save. Load uses the live component's default
    // record, or the shipped defaults when there is none.
    static void LoadData();
    static bool SaveData();
    // Shadows, anti-aliasing and pixel light count from the save record.
    static void UpdateGraphicSettings();
    // "Master", "Music", "Weapon" and "Target" volumes from the save record.
    void ApplyAudioVolume();
    // Selects the locale of Properties::languageIndex, first bringing a bad index back to the
    // current locale's (or 0).
    void ApplyLanguage();
    // Scene-unloaded hook: back to the default stage and target looks.
    static void OnUnLoadScene();
    void TestSenticasFilter();
    void OpenLocalFolder() {}

    // The frame rate the save record asks for: the preferred rate rounded half to even when
    // limited, else Properties::FRAME_MAX.
    static int TargetFrameRate(const Properties& p);
    // "yyyy-MM-dd_HH-mm-ss.png" for that local time.
    static std::string ScreenshotFileName(int year, int month, int day, int hour, int minute,
                                          int second);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    int unloadHookId = 0;
};
