// PropertiesVersionManager: brings an old save record up to the current file version.
#pragma once

class Properties;

class PropertiesVersionManager {
public:
    // Runs every step from the record's fileVersion up to 11 in one pass; each step sets
    // fileVersion to its target, so a step that throws leaves the record at the last step
    // reached and the next start continues there. Every step can be run again without
    // duplicating anything. A record of version 11 or more is left alone, except that old custom
    // tasks or playlists still held in it are moved once their feature can take them.
    static void UpgradeProperties(Properties& record);

    // The moves of the last step, each re-runnable: old results and rank values into their
    // files, old custom tasks and playlists to their features (kept in the record while no
    // feature takes them).
    static void MoveOldCustomTasks(Properties& record);
    static void MoveOldPlaylists(Properties& record);
};
