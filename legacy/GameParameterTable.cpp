// GameParameterTable: the names and ranges of every legacy mode's stored values.
#include "legacy/GameParameterTable.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"

// Keeps one literal row per legacy mode and turns a row into a GameParameters descriptor. Rows
// owns the table, Find scans it by class name, and Build joins the row it finds with the current
// values passed in. Floats and vectors are handled separately but alike, and position is the link
// throughout: entry i of a row's list gives the name, the range and the place of default i.
// Reordering or inserting entries therefore changes which value belongs to which name.
const std::vector<GameParameterTable::Row>& GameParameterTable::Rows() {
    // Built on the first call and kept for the rest of the program, so the row pointers that Find
    // returns stay valid. A row reads mode name, float values, vector values, and a pair such as
    // {1, 28} is a minimum and a maximum. The same name can be a float in one mode and a vector in
    // another: Target Distance is a float from 2 to 14 in GridShot, but a vector with that range
    // in JumpShot.
    static const std::vector<Row> rows = {
        {"AimBotz",
         {{"Spawn Field Width", {1, 28}}, {"Bot Count", {1, 30}}},
         {{"Spawn Field Depth", {1, 14}}}},
        {"AimBotzPlus",
         {{"Floor Height", {-30, 0}}, {"Bot Count", {1, 30}}},
         {{"Spawn Field Depth", {2, 28}}}},
        {"CircleShot",
         {{"Target HP", {0, 10}}},
         {{"Target Speed", {10, 90}}, {"Target Distance", {1, 14}}, {"Target Height", {1, 12}}}},
        {"FallingFlick",
         {{"Spawn Field Width", {1, 28}},
          {"Target Distance", {3, 14}},
          {"Target Height", {3, 10}},
          {"Target Count", {1, 10}}},
         {{"Target Size", {1, 20}}}},
        {"GridShot",
         {{"Target Spawn Width", {1, 12}},
          {"Target Spawn Height", {1, 7}},
          {"Target Distance", {2, 14}},
          {"Target Count", {1, 15}}},
         {}},
        {"JumpShot",
         {{"Target Spawn Width", {1, 28}}, {"Target Count", {1, 10}}},
         {{"Target Distance", {2, 14}},
          {"Target Size", {1, 20}},
          {"Target Height", {1, 8}},
          {"Jump Height", {1, 5}},
          {"Target Speed", {1, 15}}}},
        {"JumpShotPlus",
         {{"Target Move Range", {2, 14}},
          {"Target Distance", {1, 14}},
          {"Target Size", {1, 10}},
          {"Floor Height", {1, 10}}},
         {{"Target Bounce Height", {1, 90}}, {"Target Speed", {1, 60}}}},
        {"MicroShot",
         {{"Second Target Range", {1, 28}},
          {"Center Target Height", {2, 10}},
          {"Target Distance", {1, 10}}},
         {{"Target Size", {1, 20}}}},
        {"MultiShot",
         {{"Spawn Field Width", {1, 28}},
          {"Target Distance", {2, 14}},
          {"Target Size", {1, 20}},
          {"Time Until Max Size", {1, 10}},
          {"Max Number of Target", {1, 30}}},
         {{"Target Height", {2, 15}}}},
        {"NarrowStrafe",
         {{"Target Acceleration", {1, 30}},
          {"Target Distance", {1, 14}},
          {"Target Speed", {1, 10}},
          {"Field Width", {1, 15}},
          {"Jump Power", {1, 10}},
          {"Jump Rate", {0, 100}},
          {"Crouch Rate", {0, 100}},
          {"Crouched Height", {0, 10}},
          {"Target Count", {0, 10}},
          {"Headshot Multiplier", {0, 10}}},
         {{"Turn Time", {1, 20}}, {"Crouch Length", {1, 20}}}},
        {"Reflex360",
         {{"Target Count", {0, 20}}},
         {{"Target Size", {1, 20}}, {"Target Distance", {1, 14}}, {"Target Height", {1, 12}}}},
        {"ReflexShot",
         {{"Spawn Field Width", {1, 28}}, {"Target Distance", {2, 14}}},
         {{"Target Size", {1, 20}}, {"Vertical Spawn Range", {2, 10}}}},
        {"Scatter",
         {{"Spawn Field Width", {1, 28}},
          {"Target Distance", {2, 14}},
          {"Scatter Target Count", {2, 10}}},
         {{"Target Size", {1, 20}}, {"Vertical Spawn Range", {2, 10}}, {"Scatter Range", {0, 10}}}},
        {"SixShot",
         {{"Spawn Field Width", {1, 28}},
          {"Target Distance", {2, 14}},
          {"Target Size", {1, 20}},
          {"Max Number of Target", {1, 30}}},
         {{"Target Height", {2, 15}}}},
        {"SpiderShot",
         {{"Spawn Field Width", {1, 28}},
          {"Center Target Height", {2, 10}},
          {"Target Distance", {2, 14}}},
         {{"Spawn Field Height", {2, 15}}, {"Target Size", {1, 20}}}},
        {"Strafe360",
         {{"Target Acceleration", {1, 30}},
          {"Target Distance", {1, 14}},
          {"Target Speed", {0, 10}},
          {"Target Count", {0, 10}}},
         {{"Turn Time", {1, 20}}}},
        {"StrafeShot",
         {{"Spawn Field Width", {1, 28}}, {"Target HP", {1, 10}}},
         {{"Target Distance", {2, 14}},
          {"Target Size", {1, 20}},
          {"Target Height", {2, 10}},
          {"Turn Time", {1, 10}},
          {"Target Speed", {1, 10}}}},
        {"StrafeTrackPlus",
         {{"Spawn Field Width", {1, 28}},
          {"Target Distance", {2, 14}},
          {"Target Height", {2, 10}},
          {"Target Size", {1, 20}},
          {"Target Speed", {1, 10}}},
         {{"Turn Time", {1, 50}}}},
        {"SwitchTrack",
         {{"Spawn Field Width", {1, 28}}, {"Target HP", {1, 120}}, {"Target Count", {1, 15}}},
         {{"Target Distance", {2, 14}},
          {"Target Size", {1, 20}},
          {"Target Height", {2, 10}},
          {"Turn Time", {1, 10}},
          {"Target Speed", {1, 10}}}},
        {"TimedBots",
         {{"Spawn Field Width", {1, 28}},
          {"Visible Time", {3, 20}},
          {"Time Between Spawn", {1, 20}}},
         {{"Target Distance", {2, 14}}}},
        {"TrackBots",
         {{"Spawn Field Width", {1, 28}},
          {"Target HP", {1, 300}},
          {"Target Count", {1, 15}},
          {"Headshot Multiplier", {1, 10}}},
         {{"Target Distance", {2, 14}}, {"Turn Time", {2, 10}}, {"Target Speed", {1, 10}}}},
        {"TrackBotsPlus",
         {{"Target Acceleration", {1, 30}},
          {"Target Distance", {1, 14}},
          {"Target Speed", {1, 10}},
          {"Jump Power", {1, 10}},
          {"Jump Rate", {0, 100}},
          {"Crouch Rate", {0, 100}},
          {"Crouched Height", {0, 10}},
          {"Target Count", {0, 10}},
          {"Headshot Multiplier", {0, 10}}},
         {{"Turn Time", {1, 20}}, {"Crouch Length", {1, 20}}}},
        {"VerticalBots",
         {{"Spawn Field Width", {1, 28}},
          {"Target HP", {1, 300}},
          {"Target Count", {1, 15}},
          {"Headshot Multiplier", {1, 10}},
          {"Bottom Platform", {-10, 10}},
          {"Top Platform", {-10, 10}},
          {"Target Distance", {2, 26}}},
         {{"Turn Time", {2, 10}}, {"Target Speed", {1, 10}}}},
        {"WallBounce",
         {{"Spawn Field Width", {1, 28}},
          {"Target HP", {1, 600}},
          {"Target Count", {1, 20}},
          {"Target Distance", {2, 14}}},
         {{"Target Size", {1, 20}},
          {"Target Height", {2, 12}},
          {"Turn Time", {1, 10}},
          {"Target Speed", {1, 10}}}},
        {"WallShot",
         {{"Wall Distance", {1, 28}}, {"Target Distance", {3, 14}}, {"Target Count", {1, 10}}},
         {{"Target Size", {1, 20}}, {"Target Height", {2, 10}}, {"Target Speed", {1, 10}}}},
    };
    // Must stay a reference: Find hands out addresses inside this vector, and a returned copy
    // would leave them dangling.
    return rows;
}

const GameParameterTable::Row* GameParameterTable::Find(std::string_view mode) {
    // Whole names are compared, case included, so "AimBotz" does not match the AimBotzPlus row and
    // an empty name matches nothing.
    for (const Row& row : Rows())
        if (mode == row.mode) return &row;
    return nullptr;
}

// Copies the names and ranges of the row into parallel arrays and pairs them with the defaults.
// The defaults are taken by value, so they can be resized here without touching the caller's
// lists. They are not checked against the ranges or limited to them.
GameParameters GameParameterTable::Build(std::string_view mode, std::vector<float> floatDefault,
                                         std::vector<engine::Vector2> vectorDefault) {
    const Row* row = Find(mode);
    if (!row) {
        engine::Log::Error("GameParameterTable: no legacy mode " + std::string(mode));
        // An unknown name yields a descriptor with both counts 0 and empty arrays. Apart from the
        // log line it looks like a mode without values, so a caller that must tell the two apart
        // has to ask Find.
        return {};
    }
    // Index i means the same value in the range, name and default arrays. For SpiderShot, float
    // index 1 is Center Target Height with the range (2, 10), and its current value is
    // floatDefault[1].
    std::vector<engine::Vector2> floatRange, vectorRange;
    std::vector<std::string> floatDesc, vectorDesc;
    for (const Value& v : row->floats) {
        floatRange.push_back(v.range);
        // Builds a std::string from the table's character pointer, so the descriptor owns its
        // names.
        floatDesc.emplace_back(v.name);
    }
    // A row may have no vector values, as GridShot does. The loop then adds nothing, and the
    // descriptor gets a vector count of 0 with empty arrays.
    for (const Value& v : row->vectors) {
        vectorRange.push_back(v.range);
        vectorDesc.emplace_back(v.name);
    }
    // One current value per name: a short list is padded so the arrays line up.
    floatDefault.resize(row->floats.size());
    // Resizing also cuts a list that is too long, dropping the surplus at its end. For CircleShot,
    // with three vector values, one given vector is kept and followed by two default ones, while a
    // list of five loses its last two.
    vectorDefault.resize(row->vectors.size());
    // The counts come from the row and not from the local arrays. Arguments are evaluated in no
    // fixed order, so floatRange.size() could be read after floatRange had already been moved
    // from.
    return GameParameters(int(row->floats.size()), std::move(floatRange), std::move(floatDesc),
                          int(row->vectors.size()), std::move(vectorRange), std::move(vectorDesc),
                          std::move(floatDefault), std::move(vectorDefault));
}
