// PlaylistProfile: the startup bench's "--playlists N" option: a profile holding N local
// playlists of 20 entries, and the time from opening the playlist panel to its first frame.
#pragma once

#include <string>
#include <vector>

namespace playlist_bench {

constexpr int EntriesPerPlaylist = 20;

// Parent: takes "--playlists N" at argv[i] (advancing i); false when argv[i] is another flag.
bool ParseOption(int& i, int argc, char** argv);
bool Enabled();
// Parent: writes the playlists into "<dataRoot>/data" as the game writes them.
bool WriteProfile(const std::string& dataRoot);
// Child: opens the playlist panel on the title screen, draws one frame and prints
// "playlist_panel <ms>" (opening to the end of that frame's Render phase).
bool MeasurePanel();
// Parent: reads a child's line; true when it was this option's.
bool ReadChildLine(const std::string& line);
// Parent: the median over the runs, as "playlist_panel_ms=<m>".
void PrintResult();

}  // namespace playlist_bench
