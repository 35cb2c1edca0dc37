// GlobalController: the start-up sequence, the frame rate, settings applied on start, the
// duplicate rule, the locale fallback and the scene-unloaded material reset.
#include "game/startup/GlobalController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Frame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/l10n/LocalizationSettings.h"
#include "engine/platform/Application.h"
#include "engine/render/QualitySettings.h"
#include "engine/testing/Harness.h"
#include "game/play/AudioManager.h"
#include "game/play/MaterialManager.h"
#include "game/play/SoundTable.h"
#include "game/results/ResultManager.h"
#include "game/startup/GameHooks.h"
#include "game/startup/PropertiesFile.h"
#include "game/tasks/GameList.h"
#include "scenes/targets/TargetTemplates.h"

namespace {

// AIM_SOURCE_DIR is supplied by the build, so the loaders read the asset files of the source tree.
const std::string kAssets = std::string(AIM_SOURCE_DIR) + "/assets";

// Start-up fills many static members, which outlive a test. The fixture empties the ones listed in
// SetUp, and Create then runs the whole start-up on a fresh object, so what a test finds in them
// came from its own controller.
class GlobalControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameHooks::ResetForTests();
        ResultManager::ClearForTests();
        GameList::Clear();
        Properties::instance.reset();
        GameProfileData::Data.clear();
        RankCalculator::rankData.clear();
        WeaponProfileData::weapons.clear();
        TaskTypeManager::instance = nullptr;
        engine::Input::Gyro().enabled = false;
        // A rate of -1 stands for no target; the order test takes a positive rate as proof that
        // the frame rate step has run.
        engine::Application::SetTargetFrameRate(-1);
    }
    void TearDown() override {
        // Start-up switches logging off as its last act, so it has to be switched on again for
        // later tests.
        engine::Log::SetEnabled(true);
        engine::Application::SetTargetFrameRate(-1);
        // This pointer aims at a member of the controller, so it would dangle once the controller
        // is destroyed.
        TaskTypeManager::instance = nullptr;
        GameList::Clear();
        ResultManager::ClearForTests();
    }

    // A start-up object wired as the scene would, its fields set before it wakes.
    GlobalController* Create(const std::function<void(GlobalController&)>& edit = {}) {
        engine::GameObject* o = engine::GameObject::Create("GlobalController");
        // A component on an inactive object does not wake. Without this, start-up would run inside
        // AddComponent, before the fields below are filled.
        o->SetActive(false);
        auto* g = o->AddComponent<GlobalController>();
        g->taskDefinitions = TaskDefinitionCollection::LoadFromAssets(kAssets);
        g->properties = PropertiesFile::LoadDefaults();
        g->profileData = GameProfileData::LoadFromAssets(kAssets);
        g->materials = Materials::LoadFromAssets(kAssets);
        g->rankData = {{"Bronze", 1, 50, "bronze"}, {"Gold", 1, 50, "gold"}};
        g->unrankedRankData = {"Unranked", 0, 0, "unranked"};
        g->taskTypeManager = TaskTypeManager::LoadFromAssets(kAssets);
        g->weaponProfiles = {WeaponProfileData{"Pistol", {}, "shot_click", {}}};
        g->targetDefinition = scenes::BuildTargetTemplateDefinition();
        // The edit comes after the loaded values so that a test can override them, and before
        // activation so that start-up sees the change.
        if (edit) edit(*g);
        // Waking happens inside this call, so the start-up sequence has already run when Create
        // returns.
        o->SetActive(true);
        // A duplicate controller is removed later, so a caller that expects this keeps the result
        // in an engine::Ref instead of a raw pointer.
        return g;
    }

    // As a member, the harness exists before SetUp runs and is destroyed after TearDown, so both
    // can use the engine.
    engine::Harness harness;
};

// Each feature step records what the core steps before it have already done, so the record
// shows the whole order.
TEST_F(GlobalControllerTest, StartUpRunsInOrder) {
    std::vector<std::string> seq;
    // The facts are read from the statics that the core steps fill, not from the controller, so a
    // fact shows up only after its step has taken effect.
    auto note = [&](const std::string& step) {
        std::string facts = step + ":";
        if (!GameProfileData::Data.empty()) facts += " profiles";
        if (!RankCalculator::rankData.empty()) facts += " ranks";
        if (TaskTypeManager::instance) facts += " types";
        if (!GameList::GetRankedTasks().empty()) facts += " catalogue";
        if (Properties::instance) facts += " record";
        if (engine::Application::TargetFrameRate() > 0) facts += " fps";
        if (engine::Input::Gyro().enabled) facts += " gyro";
        if (MaterialManager::WallMaterial && !Materials::stageMaterials.empty())
            facts += " materials";
        if (!WeaponProfileData::weapons.empty()) facts += " weapons";
        if (TargetManager::HasTemplate(TargetShape::Sphere)) facts += " targets";
        if (!engine::Log::IsEnabled()) facts += " log-off";
        seq.push_back(facts);
    };
    // SetUp does not clear the materials and target templates. Left over from an earlier test,
    // they would show up in the first record and hide a wrong order.
    MaterialManager::WallMaterial.reset();
    Materials::SetStatic({});
    TargetManager::Initialize({});
    // Logging must be on at the start, or "log-off" would appear in the records without start-up
    // having done it.
    engine::Log::SetEnabled(true);
    Create([&](GlobalController& g) {
        g.features.initializeAdManager = [&] { note("ads"); };
        g.features.handOverMissions = [&] { note("missions"); };
        g.features.initializePlaylistList = [&] { note("playlists"); };
        g.features.handOverCoinProducts = [&] { note("coins"); };
        g.features.createPlaylistController = [&] { note("player"); };
        g.features.initializeOnlineCache = [&] { note("online"); };
        g.features.setDefaultModLogo = [&] { note("logo"); };
    });
    // Reading down the list gives the order: ads come before any core step, missions come before
    // the catalogue is built, and the target templates appear between the player and the online
    // cache. No entry has "log-off", so logging is still on while the hooks run.
    const std::vector<std::string> want = {
        "ads:",
        "missions: profiles ranks types",
        "playlists: profiles ranks types catalogue",
        "coins: profiles ranks types catalogue record fps gyro materials weapons",
        "player: profiles ranks types catalogue record fps gyro materials weapons",
        "online: profiles ranks types catalogue record fps gyro materials weapons targets",
        "logo: profiles ranks types catalogue record fps gyro materials weapons targets",
    };
    EXPECT_EQ(seq, want);
    EXPECT_FALSE(engine::Log::IsEnabled());  // switched off last
    // The controller's object has moved to the scene that is kept across loads, so later scene
    // changes do not destroy it.
    EXPECT_EQ(GlobalController::instance->GetGameObject()->SceneHandle(),
              engine::Runtime::DontDestroyOnLoadHandle);
}

// Ties go to the even neighbour: 59.5 and 60.5 both give 60, and 61.5 gives 62. Without the limit
// the preferred rate is ignored and 1200 is used. NaN also gives 1200, and 1e20 is held at the
// largest int, since converting either straight to int is undefined in C++.
TEST_F(GlobalControllerTest, FrameRateIsThePreferredRateRoundedHalfToEvenWhenLimited) {
    struct Case {
        bool limit;
        float preferred;
        int want;
    } cases[] = {
        {true, 59.5f, 60},
        {true, 60.5f, 60},
        {true, 61.5f, 62},
        {true, 144.4f, 144},
        {true, 30.0f, 30},
        {false, 59.5f, 1200},
        {false, 30.0f, 1200},
        {true, std::numeric_limits<float>::quiet_NaN(), 1200},
        {true, 1e20f, std::numeric_limits<int>::max()},
    };
    for (const Case& c : cases) {
        Properties p;
        p.limitFps = c.limit;
        p.preferredFps = c.preferred;
        EXPECT_EQ(GlobalController::TargetFrameRate(p), c.want) << c.limit << " " << c.preferred;
    }
}

// The table above calls TargetFrameRate directly; this follows the rate from the loaded record
// through start-up to the engine, where 59.5 arrives as 60.
TEST_F(GlobalControllerTest, StartUpSetsTheFrameRateFromTheLoadedRecord) {
    Create([](GlobalController& g) {
        g.properties.limitFps = true;
        g.properties.preferredFps = 59.5f;
    });
    EXPECT_EQ(engine::Application::TargetFrameRate(), 60);
}

TEST_F(GlobalControllerTest, StartAppliesAudioAndGraphicsSettings) {
    engine::Audio::Initialize(engine::AudioBackend::Null);
    // The mixer has to exist before the step below, because Start writes the volumes into it.
    SoundTable::LoadFromAssets(kAssets).CreateAudioManager();
    Create([](GlobalController& g) {
        g.properties.masterVolume = 100;
        g.properties.musicVolume = 0;
        g.properties.weaponVolume = 50;
        g.properties.hitSoundVolume = 75;
        g.properties.enableShadows = true;
        g.properties.antiAliasing = 4;
        g.properties.pixelLightCount = 3;
    });
    harness.Step();  // Start
    auto mixer = AudioManager::instance->audioMixer;
    float db = 1;
    // Volumes from 0 to 100 map linearly onto -80 to 0 dB, that is volume * 0.8 - 80: 50 gives -40
    // and 75 gives -20.
    struct Case {
        const char* group;
        float db;
    } cases[] = {{"Master", 0}, {"Music", -80}, {"Weapon", -40}, {"Target", -20}};
    for (const Case& c : cases) {
        ASSERT_TRUE(mixer->GetFloat(c.group, db));
        EXPECT_NEAR(db, c.db, 1e-4f) << c.group;
    }
    EXPECT_EQ(engine::QualitySettings::Shadows(), engine::ShadowQuality::HardOnly);
    EXPECT_EQ(engine::QualitySettings::AntiAliasing(), 4);
    EXPECT_EQ(engine::QualitySettings::PixelLightCount(), 3);

    Properties::instance->enableShadows = false;
    // The update reads the record in Properties::instance, so a changed setting takes effect
    // without another start-up.
    GlobalController::UpdateGraphicSettings();
    EXPECT_EQ(engine::QualitySettings::Shadows(), engine::ShadowQuality::Disable);
}

TEST_F(GlobalControllerTest, ASecondStartUpObjectLeavesTheFirstAndTheStaticsUntouched) {
    GlobalController* first = Create();
    harness.Step();
    Properties* record = Properties::instance.get();
    const auto tasks = GameList::GetRankedTasks().size();
    const int fps = engine::Application::TargetFrameRate();
    int secondSteps = 0;
    // The second object differs from the first in its data, so a step it ran by mistake would
    // change one of the statics compared below.
    engine::Ref<GlobalController> second = Create([&](GlobalController& g) {
        g.profileData.clear();
        g.rankData.clear();
        // Flipping the limit makes a second run of the frame rate step visible in
        // TargetFrameRate().
        g.properties.limitFps = !g.properties.limitFps;
        // Ads are the first hook of the sequence, so a count of 0 shows that the duplicate stopped
        // before it.
        g.features.initializeAdManager = [&] { ++secondSteps; };
    });
    harness.Step();
    EXPECT_FALSE(second);
    EXPECT_EQ(GlobalController::instance.Get(), first);
    // The address is compared, so a new record with equal values would fail too.
    EXPECT_EQ(Properties::instance.get(), record);
    EXPECT_FALSE(GameProfileData::Data.empty());
    EXPECT_EQ(RankCalculator::rankData.size(), 2u);
    EXPECT_EQ(GameList::GetRankedTasks().size(), tasks);
    EXPECT_EQ(engine::Application::TargetFrameRate(), fps);
    // If the duplicate had put its own member here, the pointer would dangle after its removal.
    EXPECT_EQ(TaskTypeManager::instance, &first->taskTypeManager);
    EXPECT_EQ(secondSteps, 0);
}

TEST_F(GlobalControllerTest, SceneUnloadBringsBackTheDefaultLooks) {
    engine::SceneManager::RegisterScene("First", [] {});
    // A scene has to be loaded first, or the later load would have nothing to unload.
    engine::SceneManager::LoadSceneImmediate("First");
    Create([](GlobalController& g) { g.properties.targetColor = {0, 0, 1, 1}; });
    // This guards against an empty pass: the start-up colour must have moved the material off its
    // default before the unload can bring the default back.
    ASSERT_NE(MaterialManager::TargetMaterial->color.b, 0.2122642f);
    engine::SceneManager::RegisterScene("Next", [] {});
    engine::SceneManager::LoadScene("Next");
    // LoadScene only requests the change; the step carries it out and with it the unload of
    // "First".
    harness.Step();
    EXPECT_NEAR(MaterialManager::TargetMaterial->color.g, 0.2122642f, 1e-6f);
    EXPECT_NEAR(MaterialManager::TargetMaterial->color.r, 1.0f, 1e-6f);
}

TEST_F(GlobalControllerTest, ApplyLanguageBringsABadIndexBackToTheCurrentLocale) {
    engine::LocalizationSettings::Initialize();
    const auto& locales = engine::LocalizationSettings::AvailableLocales();
    if (locales.size() < 2) GTEST_SKIP() << "needs two locales";
    GlobalController* g = Create();
    // Index 1 is chosen so that falling back to the current locale differs from falling back to
    // the first one.
    engine::LocalizationSettings::SetSelectedLocale(locales[1].code);
    // The bad values are one below the range, the first index past its end and one far outside.
    for (int bad : {-1, int(locales.size()), 99}) {
        Properties::instance->languageIndex = bad;
        g->ApplyLanguage();
        EXPECT_EQ(Properties::instance->languageIndex, 1) << bad;
    }
    // A valid index works the other way round: the record is kept and the locale follows it.
    Properties::instance->languageIndex = 0;
    g->ApplyLanguage();
    EXPECT_EQ(engine::LocalizationSettings::SelectedLocaleIndex(), 0);
}

// The arguments run from year to second, and month, day and time are padded to two digits (3
// becomes 03), so names sorted as text are also in time order.
TEST(GlobalControllerNames, ScreenshotNameIsTheLocalTime) {
    EXPECT_EQ(GlobalController::ScreenshotFileName(2026, 3, 7, 9, 5, 1), "2026-03-07_09-05-01.png");
}

}  // namespace
