// PropertiesFile: saving and loading the save record "player.dat" with its backup "player.bak".
#pragma once

#include <string>

class Properties;

class PropertiesFile {
public:
    static constexpr const char* FileName = "player.dat";
    static constexpr const char* BackupFileName = "player.bak";

    // Writes Properties::instance whole to "player.dat"; a previous non-empty "player.dat" that
    // reads as a record first becomes "player.bak" (one that does not read never replaces a
    // backup). Returns false when the record could not be written (logged); the previous record
    // then still loads, from one of the two files.
    static bool SaveData();

    // Reads "player.dat", else (missing, damaged or not a record) "player.bak", else takes
    // `defaults`; the record then becomes
    // Properties::instance, is upgraded to the current version and its missions resubscribed.
    // Never throws.
    static void LoadData(const Properties& defaults);

    // The editor-set default record shipped with the game (assets/defaults/player.json); a record
    // built in code when that cannot be read.
    static Properties LoadDefaults();

    static std::string FilePath();
    static std::string BackupFilePath();
};
