// Enumerations of the settings kept in the save record (stored as integers).
#pragma once

#include <optional>
#include <string_view>

enum class GameProfile : int {
    CoD = 0,
    Pubg = 1,
    CriticalOps = 2,
    ModernCombat = 3,
    Fortnite = 4,
    Standoff = 5,
    KnivesOut = 6,
};

enum class StageTexture : int {
    GrayTile = 0,
    LightTile = 1,
    DarkTile = 2,
    LightGrid = 3,
    DarkGrid = 4,
    SolidColor = 5,
    Brick = 6,
    Concrete = 7,
    WhiteMarble = 8,
    BlackMarble = 9,
};

enum class TargetTexture : int {
    SolidColor = 0,
    ForceField = 1,
    Plasma = 2,
};

enum class AccelerationType : int {
    None = 0,
    SpeedAcceleration = 1,
    DistanceAcceleration = 2,
};

// Indexes of the on-screen buttons in the record's button arrays.
enum class ButtonType : int {
    ShootLeft = 0,
    ShootRight = 1,
    Ads = 2,
    Settings = 3,
};
inline constexpr int ButtonTypeLength = 4;

// Enum names as the store's item records spell them.
const char* EnumName(StageTexture texture);
const char* EnumName(TargetTexture texture);
// The value of that name; nothing for a name no value has.
std::optional<StageTexture> ParseStageTexture(std::string_view name);
std::optional<TargetTexture> ParseTargetTexture(std::string_view name);
