// Description keys of task parameters: display-name entries and legacy value names at once.
#pragma once

// Gathers the parameter key texts in one place, so that code naming a parameter shares a single
// spelling. A key is also the name an old custom task stored its value under, so changing a text
// here, even its case or spacing, breaks the match with those records. The constants may be
// renamed freely as long as the text stays. They are plain character pointers, so compare them as
// strings, since == on two pointers compares addresses.
struct Description {
    static constexpr const char* TargetSpawnWidth = "Target Spawn Width";
    static constexpr const char* TargetSpawnHeight = "Target Spawn Height";
    static constexpr const char* TargetDistance = "Target Distance";
    static constexpr const char* TargetCount = "Target Count";
    // A separate key from "Target Spawn Width" and "Field Width"; the three are not
    // interchangeable when a value is looked up by name.
    static constexpr const char* SpawnFieldWidth = "Spawn Field Width";
    static constexpr const char* SpawnFieldHeight = "Spawn Field Height";
    static constexpr const char* SpawnFieldDepth = "Spawn Field Depth";
    static constexpr const char* BotCount = "Bot Count";
    // The text has a capital "HP" although the constant does not, so the key can't be derived from
    // the constant's name.
    static constexpr const char* TargetHp = "Target HP";
    static constexpr const char* TargetSpeed = "Target Speed";
    static constexpr const char* TargetHeight = "Target Height";
    static constexpr const char* TargetMoveRange = "Target Move Range";
    static constexpr const char* TargetSize = "Target Size";
    static constexpr const char* FloorHeight = "Floor Height";
    static constexpr const char* TargetBounceHeight = "Target Bounce Height";
    static constexpr const char* SecondTargetRange = "Second Target Range";
    static constexpr const char* CenterTargetHeight = "Center Target Height";
    // The lower-case "of" and the singular "Target" are part of the key.
    static constexpr const char* MaxNumberOfTarget = "Max Number of Target";
    static constexpr const char* VerticalSpawnRange = "Vertical Spawn Range";
    static constexpr const char* JumpHeight = "Jump Height";
    static constexpr const char* TimeUntilMaxSize = "Time Until Max Size";
    static constexpr const char* ScatterTargetCount = "Scatter Target Count";
    static constexpr const char* ScatterRange = "Scatter Range";
    static constexpr const char* TargetAcceleration = "Target Acceleration";
    static constexpr const char* FieldWidth = "Field Width";
    static constexpr const char* JumpPower = "Jump Power";
    static constexpr const char* CrouchRate = "Crouch Rate";
    static constexpr const char* JumpRate = "Jump Rate";
    static constexpr const char* CrouchedHeight = "Crouched Height";
    static constexpr const char* HeadshotMultiplier = "Headshot Multiplier";
    static constexpr const char* TurnTime = "Turn Time";
    static constexpr const char* CrouchLength = "Crouch Length";
    static constexpr const char* WallDistance = "Wall Distance";
    static constexpr const char* BottomPlatform = "Bottom Platform";
    static constexpr const char* MiddlePlatform = "Middle Platform";
    static constexpr const char* TopPlatform = "Top Platform";
    static constexpr const char* VisibleTime = "Visible Time";
    static constexpr const char* TimeBetweenSpawn = "Time Between Spawn";
    static constexpr const char* TrainingName = "Training Name";
    static constexpr const char* SpaceBetweenTarget = "Space Between Target";
    static constexpr const char* GravityModifier = "Gravity Modifier";
    static constexpr const char* DamageMultiplier = "Damage Multiplier";
};
