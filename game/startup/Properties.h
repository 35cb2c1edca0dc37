// Properties: the player's save record (settings, coins, missions, counters, file version).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/io/JsonSerializer.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "game/results/ResultSet.h"
#include "game/startup/MathJson.h"
#include "game/startup/PropertiesTypes.h"
#include "game/startup/RankScoreSet.h"
#include "game/startup/StoredJson.h"

class Properties {
public:
    static constexpr int FRAME_MAX = 1200;
    static constexpr int REPLAY_MAX = 50;
    static constexpr int CurrentFileVersion = 11;

    // The live record for the whole process (set by loading, or by tests).
    static std::unique_ptr<Properties> instance;
    // Tests: a fresh record built in code becomes the instance.
    static Properties& ResetForTests();

    // A record built in code: four-entry arrays, empty lists, missions last reset now, time
    // panel shown, frame rate limited, no acceleration, full-auto hit sound "Ground 1"; every
    // other field zero or false.
    Properties();

    // Crosshair colour: red, green and blue are stored; opacity is `crosshairAlpha`.
    void SetCrosshairColor(engine::Color color);
    engine::Color GetOriginalColor() const;
    engine::Color GetCrosshairColor() const;
    engine::Color GetOutlineColor() const;

    bool IsCoinProductPurchased(const std::string& itemId) const;
    // False when no store item has the id or the coins are too few. An item already owned is
    // neither bought nor charged again (true). The caller saves.
    bool PurchaseCoinProduct(const std::string& itemId);

    // Texture 0 is free; any other is owned when the store item selling it was bought.
    bool IsStageTexturePurchased(StageTexture texture) const;
    bool IsTargetTexturePurchased(TargetTexture texture) const;

    // The old custom task with that task id in `customTasks`, or nullptr.
    const StoredJson* GetCustomTask(const std::string& taskId) const;
    std::vector<StoredJson>& GetPlaylistList() { return playlists; }

    // Missions live with their feature; these go through it and do nothing without it.
    void ReSubAllMission();
    int CheckAllMission();
    // Missions last drawn now, then three new ones drawn.
    void NewMission();

    // ---- stored fields, in file order ----
    float crosshairDistance = 0;
    float crosshairWidth = 0;
    float crosshairAlpha = 0;  // percent
    float crosshairLength = 0;
    float outlineWidth = 0;
    float crosshairCenterSize = 0;
    engine::Vector3 crosshairColor;  // r, g, b in 0..1
    GameProfile gameProfile = GameProfile::CoD;
    float sensitivity = 0;
    float aimAcceleration = 0;
    float adsSensitivity = 0;
    float adsZoom = 0;
    float fov = 0;     // degrees
    float tppFov = 0;  // degrees
    float preferredFps = 0;
    float gyroSensitivity = 0;
    float gyroAdsSensitivity = 0;
    float playerTransparency = 0;  // percent
    bool showWeapon = false;
    bool showMissMarkers = false;
    bool showAccuracy = false;
    bool showScore = false;
    bool showFps = false;
    bool weaponRecoil = false;
    bool holdToAds = false;
    bool useGyro = false;
    bool gyroInvertX = false;
    bool gyroInvertY = false;
    bool tps = false;
    bool hitEffect = false;
    float masterVolume = 0;  // 0..100
    float musicVolume = 0;
    float weaponVolume = 0;
    float hitSoundVolume = 0;
    std::string hitSound;
    int fileVersion = 0;
    int playCount = 0;
    std::array<engine::Vector2, ButtonTypeLength> buttonPosition{};
    std::array<float, ButtonTypeLength> buttonSize{};
    std::array<bool, ButtonTypeLength> buttonVisible{};
    std::vector<StoredJson> customTasks;  // old records only
    std::vector<ResultSet> results;       // old records only
    StageTexture stageTexture = StageTexture::GrayTile;
    TargetTexture targetTexture = TargetTexture::SolidColor;
    TargetTexture targetTrackTexture = TargetTexture::SolidColor;
    TargetTexture targetBodyTexture = TargetTexture::SolidColor;
    engine::Color stageColor = engine::Color::clear();
    engine::Color targetColor = engine::Color::clear();
    engine::Color targetTrackColor = engine::Color::clear();
    engine::Color targetBodyColor = engine::Color::clear();
    float stageTiling = 0;
    float targetIntensity = 0;
    float targetTrackIntensity = 0;
    float targetBodyIntensity = 0;
    bool enableVsync = false;
    int countDown = 0;  // seconds
    bool aimWhileHoldingButton = false;
    bool useVerticalSensitivity = false;
    float verticalSensitivity = 0;
    float verticalAdsSensitivity = 0;
    bool showRankOnTitle = false;
    std::vector<RankScoreSet> rankValues;  // old records only
    float playTime = 0;                    // seconds
    int trainingCount = 0;
    std::vector<std::string> purchasedCoinProduct;
    std::vector<StoredJson> playlists;  // old records only
    std::string selectedWeapon;
    int coinCount = 0;
    std::vector<StoredJson> currentMissions;
    int64_t lastMissionReset = 0;  // engine::DateTime binary form
    bool showTime = true;
    std::string selectedFullAutoWeapon;
    AccelerationType accelerationType = AccelerationType::None;
    bool limitFps = true;
    int badgeCountStage = 0;
    int badgeCountTarget = 0;
    int badgeCountWeapon = 0;
    std::string fullAutoHitSound = "Ground 1";
    std::vector<float> playFrequency;
    int totalCoins = 0;
    int totalFlickingPlayed = 0;
    int totalTrackingPlayed = 0;
    int totalPrecisionPlayed = 0;
    int totalCustomPlayed = 0;
    int totalCoinsEarned = 0;
    int totalMissionsCleared = 0;
    bool enableShadows = false;
    bool blurTitle = false;
    bool enableReplay = false;
    int antiAliasing = 0;
    int pixelLightCount = 0;
    bool crosshairCenterRound = false;
    std::vector<std::string> badgeFileName;
    std::vector<std::string> badgeName;
    int shownNewsIndex = 0;
    bool showNewsOnStartup = false;
    int languageIndex = 0;  // -1: not chosen
    StageTexture stageFloorTexture = StageTexture::GrayTile;
    engine::Color stageFloorColor = engine::Color::clear();
    float stageFloorTiling = 0;
    std::string uniqueLoginId;

    AIM_FIELDS(Properties, crosshairDistance, crosshairWidth, crosshairAlpha, crosshairLength,
               outlineWidth, crosshairCenterSize, crosshairColor, gameProfile, sensitivity,
               aimAcceleration, adsSensitivity, adsZoom, fov, tppFov, preferredFps, gyroSensitivity,
               gyroAdsSensitivity, playerTransparency, showWeapon, showMissMarkers, showAccuracy,
               showScore, showFps, weaponRecoil, holdToAds, useGyro, gyroInvertX, gyroInvertY, tps,
               hitEffect, masterVolume, musicVolume, weaponVolume, hitSoundVolume, hitSound,
               fileVersion, playCount, buttonPosition, buttonSize, buttonVisible, customTasks,
               results, stageTexture, targetTexture, targetTrackTexture, targetBodyTexture,
               stageColor, targetColor, targetTrackColor, targetBodyColor, stageTiling,
               targetIntensity, targetTrackIntensity, targetBodyIntensity, enableVsync, countDown,
               aimWhileHoldingButton, useVerticalSensitivity, verticalSensitivity,
               verticalAdsSensitivity, showRankOnTitle, rankValues, playTime, trainingCount,
               purchasedCoinProduct, playlists, selectedWeapon, coinCount, currentMissions,
               lastMissionReset, showTime, selectedFullAutoWeapon, accelerationType, limitFps,
               badgeCountStage, badgeCountTarget, badgeCountWeapon, fullAutoHitSound, playFrequency,
               totalCoins, totalFlickingPlayed, totalTrackingPlayed, totalPrecisionPlayed,
               totalCustomPlayed, totalCoinsEarned, totalMissionsCleared, enableShadows, blurTitle,
               enableReplay, antiAliasing, pixelLightCount, crosshairCenterRound, badgeFileName,
               badgeName, shownNewsIndex, showNewsOnStartup, languageIndex, stageFloorTexture,
               stageFloorColor, stageFloorTiling, uniqueLoginId)
};
