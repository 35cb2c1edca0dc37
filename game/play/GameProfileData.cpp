// GameProfileData: profile lookup, the sensitivity ratios and the CoD density curve.
#include "game/play/GameProfileData.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/Log.h"
#include "engine/io/AppPaths.h"
#include "engine/io/Files.h"
#include "engine/math/Mathf.h"
#include "engine/render/Screen.h"
#include "game/startup/Properties.h"

// Finds the record of a shooter profile and turns it into a view-turn multiplier, which also
// serves to convert a setting between two profiles. GetProfileData searches Data behind a
// one-entry cache, GetSensitivityMultiplier combines the record's ratio with the screen, and
// ConvertSensitivity applies both steps to each side. Lookups return references into Data, so they
// hold only until the table is replaced or resized. Each record also caches its last density
// result, which is why computing a multiplier modifies the record.
std::vector<GameProfileData> GameProfileData::Data;
bool GameProfileData::hasLastGameProfile = false;
GameProfile GameProfileData::lastGameProfile = GameProfile::CoD;
int GameProfileData::lastGameProfileData = 0;

namespace {

struct ProfileFile {
    std::vector<GameProfileData> profiles;
    AIM_FIELDS(ProfileFile, profiles)
};

// A ratio x / y that a zero denominator cannot turn into inf or NaN.
float Ratio(engine::Vector2 v) {
    return v.y != 0 ? v.x / v.y : 0.0f;
}

}  // namespace

// Returns the records without touching Data; storing them there is up to the caller.
std::vector<GameProfileData> GameProfileData::LoadFromAssets(const std::string& assetsFolder) {
    std::string root = assetsFolder.empty() ? engine::AppPaths::AssetsPath() : assetsFolder;
    ProfileFile file;
    try {
        engine::FromJson(engine::Files::ReadAllText(
                             engine::AppPaths::Combine(root, "profiles/GameProfiles.json")),
                         file);
    } catch (const std::exception& e) {
        engine::Log::Exception(e.what());
    }
    return file.profiles;
}

GameProfileData& GameProfileData::Current() {
    GameProfile p = Properties::instance ? Properties::instance->gameProfile : GameProfile::CoD;
    return GetProfileData(p);
}

GameProfileData& GameProfileData::GetProfileData(GameProfile profile) {
    if (Data.empty()) {
        // One shared record for all callers: anything written to it is seen by later lookups while
        // the table is empty.
        static GameProfileData fallback;
        return fallback;
    }
    // The index and the record's profile are checked again because Data is public and may have
    // changed since. A profile without a record is cached with index 0, fails this check unless
    // record 0 matches, and is searched for again each time.
    if (hasLastGameProfile && lastGameProfile == profile &&
        lastGameProfileData < int(Data.size()) && Data[lastGameProfileData].profile == profile)
        return Data[lastGameProfileData];
    int found = 0;
    for (int i = 0; i < int(Data.size()); ++i)
        if (Data[i].profile == profile) {
            found = i;
            break;
        }
    hasLastGameProfile = true;
    lastGameProfile = profile;
    lastGameProfileData = found;
    return Data[found];
}

void GameProfileData::ResetCacheForTests() {
    hasLastGameProfile = false;
    lastGameProfileData = 0;
}

float GameProfileData::GetSensitivityMultiplier(engine::Vector2) {
    float m = Ratio(sensitivityMultiplier);
    if (basedOnAspectRatio) {
        // The ratio is scaled inversely to the screen height, with 1668 as the neutral point: a
        // height of 834 doubles it. A height of 0 leaves it unscaled.
        int h = engine::Screen::Height();
        m = h > 0 ? m / float(h) * 1668.0f : m;
    }
    if (profile != GameProfile::CoD) return m;
    return m * CodSensitivityMultiplier(int(engine::Mathf::RoundToInt(engine::Screen::Dpi())));
}

float GameProfileData::CodSensitivityMultiplier(int dpi) {
    if (hasLastDpi && dpi == lastDpi) return lastMultiplier;
    struct Band {
        float below, b, c, d, e;
    };
    // Each band starts at value b and falls by c over a width of d; e is minus the band's lower
    // edge. The bands join up: 1.66 - 0.1555 gives 1.5045, the next b. Changing one row therefore
    // means adjusting its neighbours. The last limit is infinite, so a band is always found.
    static constexpr Band kBands[] = {
        {415, 1.66f, 0.15549994f, 40, -375},          {450, 1.5045f, 0.12250006f, 35, -415},
        {540, 1.382f, 0.22649992f, 90, -450},         {600, 1.1555f, 0.11383009f, 60, -540},
        {INFINITY, 1.04167f, 0.063899994f, 40, -600},
    };
    const float width = float(engine::Screen::Width());
    const float height = float(engine::Screen::Height());
    const float a = std::max(height * 375.0f / 1080.0f, float(dpi));
    const Band* band = &kBands[4];
    for (const Band& candidate : kBands)
        if (a < candidate.below) {
            band = &candidate;
            break;
        }
    // On a 2280 x 1080 screen at 400 dpi, a = max(375, 400) = 400 picks the first band, t = 25 /
    // 40 = 0.625 and v = 1.66 - 0.625 * 0.1555 = 1.5628; the result is about 1.089. Below 375 v
    // stays at 1.66, and from 640 on it stays at the last band's end.
    const float t = (a + band->e) / band->d;
    const float v = t < 0 ? band->b : band->b - std::min(t, 1.0f) * band->c;
    lastMultiplier = (width / 2280.0f) * (height / 1080.0f) * v * 1.048f / 1.5045f;
    lastDpi = dpi;
    hasLastDpi = true;
    return lastMultiplier;
}

float GameProfileData::GetGyroMultiplier() const {
    return Ratio(gyroMultiplier);
}

float GameProfileData::ConvertSensitivity(float value, GameProfile from, GameProfile to) {
    GameProfileData& a = GetProfileData(from);
    const float offsetFrom = a.sensitivityOffset;
    const float mFrom = a.GetSensitivityMultiplier();
    GameProfileData& b = GetProfileData(to);
    const float mTo = b.GetSensitivityMultiplier();
    // Avoids a division by zero, which a zero in the target's ratio would cause. Otherwise, with
    // value 50, offsets 0 and 10 and multipliers 2 and 4, the result is 50 * 2 / 4 + 10 = 35.
    if (mTo == 0) return b.sensitivityOffset;
    return (value - offsetFrom) * mFrom / mTo + b.sensitivityOffset;
}
