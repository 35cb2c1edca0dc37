// GameProfileData: sensitivity and field-of-view profiles that make the game's settings behave
// like those of other shooters, and the conversion of a sensitivity between two of them.
#pragma once

#include <string>
#include <vector>

#include "engine/io/JsonSerializer.h"
#include "engine/math/Vector.h"
#include "game/startup/MathJson.h"
#include "game/startup/PropertiesTypes.h"

class GameProfileData {
public:
    // The table handed over at start-up; CoD's record first.
    static std::vector<GameProfileData> Data;

    // The records of "profiles/GameProfiles.json" under the assets folder (empty on failure,
    // which is logged).
    static std::vector<GameProfileData> LoadFromAssets(const std::string& assetsFolder = "");

    // The profile of the saved setting.
    static GameProfileData& Current();
    // The first record of that profile, else the first record; a default record when the
    // table is empty, so callers always get one.
    static GameProfileData& GetProfileData(GameProfile profile);

    // Turn per pixel per sensitivity point, before the global scale and the acceleration. The
    // direction is not used.
    float GetSensitivityMultiplier(engine::Vector2 direction = {});
    // The screen-density curve of CoD (cached per record for the last dpi).
    float CodSensitivityMultiplier(int dpi);
    float GetGyroMultiplier() const;
    static float ApexSensitivityMultiplier(bool left) { return left ? 1.0f : 0.91f; }

    // The value of `to`'s sensitivity setting that turns the view as far per pixel as `value`
    // does under `from`: (value - offsetFrom) * mFrom / mTo + offsetTo.
    static float ConvertSensitivity(float value, GameProfile from, GameProfile to);

    // Clears the lookup cache (tests).
    static void ResetCacheForTests();

    GameProfile profile = GameProfile::CoD;
    engine::Vector2 sensitivityMultiplier{1, 1};  // ratio x / y
    engine::Vector2 gyroMultiplier{1, 1};         // ratio x / y
    engine::Vector3 tpsCameraPos{0, 3, -4};       // x, z: offset from the container; y: height
    engine::Vector2 fovRange{60, 120};            // degrees
    engine::Vector2 sensitivityRange{1, 100};
    float preferredFov = 0;
    float tpsPreferredFov = 0;
    int displayMultiplier = 0;
    float sensitivityOffset = 0;
    bool tpsZoom = false;
    bool verticalFov = false;
    bool basedOnAspectRatio = false;

    AIM_FIELDS(GameProfileData, profile, sensitivityMultiplier, gyroMultiplier, tpsCameraPos,
               fovRange, sensitivityRange, preferredFov, tpsPreferredFov, displayMultiplier,
               sensitivityOffset, tpsZoom, verticalFov, basedOnAspectRatio)

private:
    static bool hasLastGameProfile;
    static GameProfile lastGameProfile;
    static int lastGameProfileData;  // index into Data
    bool hasLastDpi = false;
    int lastDpi = 0;
    float lastMultiplier = 0;
};
