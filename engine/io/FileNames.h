// Checks for names that go into paths: plain single components and the id forms from outside.
#pragma once

#include <string_view>

namespace engine {

inline constexpr size_t kMaxFileNameChars = 200;

// One plain path component: not empty, no '/' or '\\', not "." or "..", no NUL, at most 200
// characters (UTF-8 code points). Such a name cannot leave the folder it is combined with.
bool IsPlainFileName(std::string_view name);

// A backend item id: 1 to 128 of [A-Za-z0-9_-].
bool IsBackendId(std::string_view id);
// "loc_" + 64 upper-case hex digits (a local custom task).
bool IsLocalTaskId(std::string_view id);
// "ooc_" + backend id (a downloaded custom task).
bool IsOnlineTaskId(std::string_view id);
// "op_" + backend id (an online playlist).
bool IsOnlinePlaylistId(std::string_view id);
// "lp_" + 32 lower-case hex digits (a local playlist).
bool IsLocalPlaylistId(std::string_view id);

}  // namespace engine
