// GlobalController: start-up order, frame rate, settings and the screenshot key.
#include "game/startup/GlobalController.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/io/AppPaths.h"
#include "engine/io/DateTime.h"
#include "engine/io/Files.h"
#include "engine/l10n/LocalizationSettings.h"
#include "engine/platform/Application.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/ScreenCapture.h"
#include "game/play/AudioManager.h"
#include "game/play/BackgroundPause.h"
#include "game/play/MaterialManager.h"
#include "game/results/ResultManager.h"
#include "game/startup/PropertiesFile.h"
#include "game/tasks/GameList.h"

// Brings the game up from one persistent component and applies the save record's settings. Awake
// hands the editor-set tables to their static holders, builds the task catalogue, loads the save
// record and then runs the steps that come after it; Start follows with sound, graphics and
// background pause. Features above the core join in through optional steps at fixed points. The
// static instance marks the surviving component, and a duplicate leaves Awake before it touches
// other shared state.
engine::Ref<GlobalController> GlobalController::instance;

namespace {
void RunStep(const std::function<void()>& step) {
    if (step) step();
}
}  // namespace

void GlobalController::Awake() {
    if (instance && instance.Get() != this) {
        engine::Object::Destroy(GetGameObject());
        return;
    }
    instance = this;
    engine::Object::DontDestroyOnLoad(GetGameObject());
    // Saves that a kill interrupted leave their temporary files; nothing else removes them.
    engine::Files::RemoveInterruptedWrites(engine::AppPaths::PersistentDataPath());
    engine::Files::RemoveInterruptedWrites(engine::AppPaths::InternalFilesPath());

    RunStep(features.initializeAdManager);

    GameProfileData::Data = profileData;
    RankCalculator::rankData = rankData;
    RankCalculator::unranked = unrankedRankData;
    // This pointer refers to a member of the component, so it is valid only while the component
    // lives; OnDestroy clears it.
    TaskTypeManager::instance = &taskTypeManager;
    RunStep(features.handOverMissions);

    GameList::InitializeList(taskDefinitions);
    RunStep(features.initializePlaylistList);
    // After the catalogue and the playlists: upgrading an old record registers both.
    LoadData();

    // Reads the record that LoadData has just put in place, so it cannot move above that call.
    engine::Application::SetTargetFrameRate(TargetFrameRate(*Properties::instance));
    engine::Input::Gyro().enabled = true;

    Materials::SetStatic(materials);
    MaterialManager::Initialize();
    WeaponProfileData::weapons = weaponProfiles;
    WeaponProfileData::fullAutoWeapons = fullAutoWeaponProfiles;
    RunStep(features.handOverCoinProducts);
    RunStep(features.createPlaylistController);
    // The hook captures nothing and calls a static method, so it holds no pointer to this
    // component; the id is kept for removal in OnDestroy.
    unloadHookId =
        engine::SceneManager::AddSceneUnloaded([](const engine::Scene&) { OnUnLoadScene(); });

    // After LoadData: the upgrade writes the result files read here.
    ResultManager::LoadData();
    TargetManager::Initialize(targetDefinition);
    RunStep(features.initializeOnlineCache);
    RunStep(features.setDefaultModLogo);
    engine::Log::SetEnabled(false);
}

void GlobalController::Start() {
    if (instance.Get() != this) return;  // a duplicate waiting for its destruction
    ApplyAudioVolume();
    UpdateGraphicSettings();
    BackgroundPause::Install();
}

void GlobalController::Update() {
    if (!takeScreenShot) return;
    // Cleared before the capture, so one request gives one picture rather than one per frame.
    takeScreenShot = false;
    engine::CivilTime t = engine::DateTime::Now().ToCivilLocal();
    engine::ScreenCapture::CaptureScreenshot(engine::AppPaths::Combine(
        engine::AppPaths::PersistentDataPath(),
        ScreenshotFileName(t.year, t.month, t.day, t.hour, t.minute, t.second)));
}

void GlobalController::OnDestroy() {
    // A duplicate destroyed by Awake ends here, leaving the survivor's reference, hook and task
    // types in place.
    if (instance.Get() != this) return;
    instance.Reset();
    // An id of 0 means that Awake never registered the hook.
    if (unloadHookId) engine::SceneManager::RemoveHook(unloadHookId);
    // The comparison spares a manager that something else has installed in the meantime.
    if (TaskTypeManager::instance == &taskTypeManager) TaskTypeManager::instance = nullptr;
}

void GlobalController::LoadData() {
    // Awake sets the instance before it calls this, so start-up takes the editor-set defaults; the
    // other branch serves callers that run without a live component.
    if (GlobalController* g = instance.Get())
        PropertiesFile::LoadData(g->properties);
    else
        PropertiesFile::LoadData(PropertiesFile::LoadDefaults());
}

bool GlobalController::SaveData() {
    return PropertiesFile::SaveData();
}

int GlobalController::TargetFrameRate(const Properties& p) {
    if (!p.limitFps) return Properties::FRAME_MAX;
    // Saturating: a stored rate that is not a number or out of range gives no bad conversion.
    if (std::isnan(p.preferredFps)) return Properties::FRAME_MAX;
    // In the default rounding mode 59.5 and 60.5 both become 60, while 61.5 becomes 62.
    double rounded = std::nearbyint(double(p.preferredFps));  // ties to even
    // The limits are tested as doubles before the cast, since converting an out-of-range double to
    // int is undefined; infinities end here too.
    if (rounded >= double(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (rounded <= double(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return int(rounded);
}

void GlobalController::UpdateGraphicSettings() {
    if (!Properties::instance) return;
    const Properties& p = *Properties::instance;
    engine::QualitySettings::SetShadows(p.enableShadows ? engine::ShadowQuality::HardOnly
                                                        : engine::ShadowQuality::Disable);
    engine::QualitySettings::SetAntiAliasing(p.antiAliasing);
    engine::QualitySettings::SetPixelLightCount(p.pixelLightCount);
}

void GlobalController::ApplyAudioVolume() {
    if (!Properties::instance) return;
    const Properties& p = *Properties::instance;
    AudioManager::ChangeVolume("Master", p.masterVolume);
    AudioManager::ChangeVolume("Music", p.musicVolume);
    AudioManager::ChangeVolume("Weapon", p.weaponVolume);
    AudioManager::ChangeVolume("Target", p.hitSoundVolume);
}

void GlobalController::ApplyLanguage() {
    if (!Properties::instance) return;
    // A reference, so a corrected index is also written into the live record and goes out with the
    // next save.
    int& index = Properties::instance->languageIndex;
    const auto& locales = engine::LocalizationSettings::AvailableLocales();
    const int count = int(locales.size());
    // With 3 locales, a stored -1 or 3 is replaced by the index of the locale now selected. That
    // answer may itself be out of range, hence the second check, which falls back to 0.
    if (index < 0 || index >= count) index = engine::LocalizationSettings::SelectedLocaleIndex();
    if (index < 0 || index >= count) index = 0;
    engine::Log::Info("switch language to index " + std::to_string(index));
    // With no locales at all the index is 0 and the count is 0, so nothing is selected.
    if (index < count) engine::LocalizationSettings::SetSelectedLocale(locales[size_t(index)].code);
}

void GlobalController::OnUnLoadScene() {
    MaterialManager::UpdateStaticMaterials();
}

void GlobalController::TestSenticasFilter() {
    if (features.testSenticasFilter) features.testSenticasFilter(senticasWordsTester);
}

std::string GlobalController::ScreenshotFileName(int year, int month, int day, int hour, int minute,
                                                 int second) {
    char buf[64];
    // Zero padding makes names sort by time: 5 January 2024, 9:07:03 gives
    // "2024-01-05_09-07-03.png". Two captures within the same second get the same name.
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d_%02d-%02d-%02d.png", year, month, day, hour,
                  minute, second);
    return buf;
}
