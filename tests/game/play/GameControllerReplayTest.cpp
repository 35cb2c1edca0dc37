// A ranked run recorded and watched in the real "Play" scene, headless: the stored replay and
// its name, the result screen's offer, frame-by-frame playback of the HUD and effects, the
// result rebuilt from the recording, and replay files that cannot be played.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/io/Files.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/platform/NativeAlert.h"
#include "engine/replay/ReplayManager.h"
#include "engine/replay/ReplayObject.h"
#include "engine/replay/ReplayTransform.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "game/play/AudioManager.h"
#include "game/play/GameController.h"
#include "game/play/GameUI.h"
#include "game/play/MainCamera.h"
#include "game/play/SoundTable.h"
#include "game/play/Weapon.h"
#include "game/play/WeaponProfileData.h"
#include "game/results/Replays.h"
#include "game/results/ResultHandOver.h"
#include "game/results/ResultManager.h"
#include "game/startup/GameHooks.h"
#include "game/startup/Properties.h"
#include "game/startup/PropertiesFile.h"
#include "game/targets/TargetBase.h"
#include "game/targets/TargetManager.h"
#include "game/tasks/GameList.h"
#include "menus/result/ResultUI.h"
#include "scenes/PlayScene.h"
#include "scenes/result/ResultScene.h"
#include "scenes/targets/TargetTemplates.h"

namespace {

using State = GameController::GameState;

// What the player sees and hears in one frame of a run.
struct Seen {
    // The texts as the HUD shows them, so a comparison covers the formatting and rounding as well
    // as the values.
    std::string score, accuracy;
};

// Totals for one run. The default comparison checks all four at once, which lets a replay be held
// against its live run in a single expectation.
struct Effects {
    int shots = 0, hitMarkers = 0, killSounds = 0, hitSounds = 0;
    bool operator==(const Effects&) const = default;
};

// Fixture for playing a ranked run, recording it and watching it again. Play() drives both kinds
// of run and returns what was seen and heard, so the tests can compare the two. Replay, result and
// scene statics are cleared on both sides of each test.
class GameControllerReplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The null backend needs no sound device, and plays are still counted per clip, which is
        // what Plays() reads.
        engine::Audio::Initialize(engine::AudioBackend::Null);
        GameHooks::ResetForTests();
        ResultHandOver::ResetForTests();
        ResultManager::ClearForTests();
        GameController::ResetStaticsForTests();
        ResultUI::ResetStaticsForTests();
        GameList::Clear();
        GameList::InitializeList(TaskDefinitionCollection::LoadFromAssets());
        Properties::instance = std::make_unique<Properties>(PropertiesFile::LoadDefaults());
        Properties& p = *Properties::instance;
        // No countdown, so the tap on the start overlay leads into the game without a wait.
        p.countDown = 0;
        p.enableReplay = true;
        p.hitEffect = true;
        p.masterVolume = 100;
        // The sound names chosen here are the ones Heard() counts; change them in both places
        // together.
        p.hitSound = "Ding";
        p.fullAutoHitSound = "Ground 1";
        sounds = SoundTable::LoadFromAssets(std::string(AIM_SOURCE_DIR) + "/assets");
        audio = sounds.CreateAudioManager();
        // One gun built from a bare Weapon component, so the runs need no weapon from the assets.
        WeaponProfileData gun;
        gun.weaponName = "Test gun";
        gun.weaponTemplate = {"TestGun", [](engine::Transform* parent) {
                                  engine::GameObject* go =
                                      engine::GameObject::Create("TestGun", parent);
                                  go->AddComponent<Weapon>();
                                  return go;
                              }};
        WeaponProfileData::weapons = {gun};
        scenes::RegisterTargetTemplates();
        scenes::RegisterPlayScenes();
        scenes::RegisterResultScene();
        // A stand-alone "Title" scene that only counts its loads, which is how the tests notice a
        // return to the title.
        engine::SceneManager::RegisterScene("Title", [this] { ++titleLoads; });
        // Whichever ranked task comes first in the catalogue; the tests read its id from the task
        // and never assume one.
        task = GameList::GetRankedTasks().front();
    }
    void TearDown() override {
        WeaponProfileData::weapons.clear();
        ResultUI::ResetStaticsForTests();
        GameController::ResetStaticsForTests();
        GameList::Clear();
        ResultManager::ClearForTests();
        GameHooks::ResetForTests();
        // Closes alerts a failed test may have left open, since the next test counts the open
        // ones. The loop also ends when a press is refused, so it cannot spin for ever.
        while (engine::NativeAlert::OpenCount() > 0 && engine::NativeAlert::Press(0)) {
        }
    }

    // The running total of plays of a sound since its clip was loaded, or -1 if the sound or its
    // clip is missing, which sets that apart from a sound not played yet.
    int Plays(const std::string& sound) const {
        const Sound* s = audio->FindSound(sound);
        return s && s->clip ? engine::Audio::PlayCount(s->clip.get()) : -1;
    }
    // The sound counts are running totals, so Play() takes one reading before and one after and
    // subtracts. The hit markers come from the HUD instead and are passed straight through.
    Effects Heard(int hitMarkers) const {
        return {Plays("PistolShot"), hitMarkers, Plays("Ding"), Plays("Ground 1")};
    }

    // Taps the start overlay, then (live runs) aims at a target and shoots every 15 frames, a
    // quarter of the shots at the floor. Returns the HUD of every frame in state Game and the
    // effects of the run, until "Play" is left.
    std::vector<Seen> Play(bool shoot, Effects& effects) {
        engine::SceneManager::LoadSceneImmediate("Play");
        harness.Step();
        // Read before the tap, so plays from an earlier run in the same test are left out of this
        // run's effects.
        Effects before = Heard(0);
        GameUI::instance->ShootButton(0);
        GameUI::instance->ShootButtonUp(0);
        std::vector<Seen> seen;
        int frame = 0, aimed = 0, hitMarkers = 0;
        // The run is over when the controller disappears with its scene. The guard stops a run
        // that never ends after 10000 frames, about 167 seconds at 60 frames a second.
        for (int guard = 0; guard < 10000 && GameController::instance; ++guard) {
            GameController& gc = *GameController::instance.Get();
            GameUI& ui = *GameUI::instance.Get();
            // Frames are counted only in state Game and only for live runs; every 15th fires,
            // which makes four shots a second.
            if (shoot && gc.CurrentGameState() == State::Game && ++frame % 15 == 0) {
                MainCamera* cam = MainCamera::instance.Get();
                // Almost straight down. The small forward part keeps the direction from being
                // exactly vertical, where a look rotation has no clear heading.
                engine::Vector3 direction{0, -1, 0.05f};
                auto targets = TargetManager::ActiveTargets();
                // The aim counter advances only when there is a target, so every fourth such shot
                // (4, 8, 12 and so on) keeps the floor direction, as does any shot without a
                // target.
                if (!targets.empty() && ++aimed % 4 != 0)
                    direction = targets.front()->GetTransform()->Position() -
                                cam->GetTransform()->Position();
                cam->container->SetRotation(engine::Quaternion::LookRotation(direction));
                ui.ShootButton(0);
                ui.ShootButtonUp(0);
            }
            harness.Step();
            // The step may have replaced the scene, which leaves gc and ui pointing at destroyed
            // objects, so this check must come before either is used again.
            if (!GameController::instance) break;
            // Kept from each frame, because the HUD is gone by the time the loop has ended.
            hitMarkers = ui.HitEffectCount();
            if (gc.CurrentGameState() == State::Game)
                seen.push_back({ui.ScoreText(), ui.AccuracyText()});
        }
        Effects after = Heard(hitMarkers);
        effects = {after.shots - before.shots, hitMarkers, after.killSounds - before.killSounds,
                   after.hitSounds - before.hitSounds};
        return seen;
    }

    // Returns null when there is no result screen or it has no such button. The button object may
    // be inactive, and the callers check that themselves.
    static engine::GameObject* WatchReplayButton() {
        auto screens = engine::GameObject::FindObjectsOfType<ResultUI>();
        if (screens.empty() || !screens[0]->buttonWatchReplay) return nullptr;
        return screens[0]->buttonWatchReplay->GetGameObject();
    }

    engine::Harness harness;
    SoundTable sounds;
    AudioManager* audio = nullptr;
    std::shared_ptr<TaskBase> task;
    int titleLoads = 0;
};

TEST_F(GameControllerReplayTest, ARecordedRunIsStoredOfferedAndPlaysBackFrameByFrame) {
    // Together with the reading after the run this brackets the creation time, which is stored in
    // whole seconds and so cannot be predicted exactly.
    int64_t before = engine::DateTime::UtcNow().ToUnixSeconds();
    GameController::SetGameInfo(task, std::nullopt, false);
    Effects liveEffects;
    std::vector<Seen> live = Play(true, liveEffects);
    int64_t after = engine::DateTime::UtcNow().ToUnixSeconds();

    // One replay under the name of the run; the recording file is gone.
    ASSERT_TRUE(ResultHandOver::replayMetadata.has_value());
    const ReplayMetadata stored = *ResultHandOver::replayMetadata;
    std::vector<ReplayMetadata> list = Replays::GetReplayFilesFromNew();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].ToString(), stored.ToString());
    EXPECT_FALSE(engine::Files::Exists(Replays::ReplayTempFilePath()));
    const Result& result = ResultUI::resultToShow;
    EXPECT_EQ(stored.TaskId(), task->TaskId());
    EXPECT_EQ(stored.Score(), int(result.score));
    // The name holds accuracy in hundredths of a percent as a whole number: 87.5 percent is stored
    // as 8750.
    EXPECT_EQ(stored.accuracy, engine::Mathf::RoundToInt(result.accuracy * 100.0f));
    EXPECT_GE(stored.timeCreated, before);
    EXPECT_LE(stored.timeCreated, after);
    // Time, task, score and accuracy joined by dashes. A run created at 1000 with score 4200 and
    // 87.5 percent ends up as replay-1000, the task's id, then 4200-8750.
    std::string expectedName = "replay-" + std::to_string(stored.timeCreated) + "-" +
                               task->TaskId() + "-" + std::to_string(int(result.score)) + "-" +
                               std::to_string(stored.accuracy);
    EXPECT_EQ(stored.ToString(), expectedName);
    EXPECT_GT(liveEffects.shots, 20);
    // Strictly between the two ends, since the aimer misses on purpose; a run of only hits or only
    // misses would make the later accuracy comparison prove little.
    EXPECT_GT(result.accuracy, 0.0f);
    EXPECT_LT(result.accuracy, 100.0f);

    // The result screen offers the replay once its count-up has ended.
    harness.StepSeconds(1.5f);
    engine::GameObject* watch = WatchReplayButton();
    ASSERT_NE(watch, nullptr);
    EXPECT_TRUE(watch->ActiveInHierarchy());
    // Copied here because result refers to the static that the end of the playback overwrites.
    Result liveResult = result;

    // Watching it: the same HUD at the recorded frames, each effect once, the same result.
    watch->GetComponent<engine::ui::Button>()->OnClick().Invoke();
    harness.Step();
    // The button alone has set up the replay; the test does not call SetGameInfo for it.
    ASSERT_TRUE(GameController::ReplayMode());
    Effects replayEffects;
    // No aiming or shooting this time: apart from the tap on the start overlay, everything seen
    // comes from the recording.
    std::vector<Seen> replay = Play(false, replayEffects);
    ASSERT_GE(replay.size(), live.size() - 2);
    int exact = 0;
    for (size_t k = 0; k < live.size(); ++k) {
        // A frame shows the last recorded frame: this one, or the one before (30 recorded
        // frames a second at 60 frames a second).
        bool same = replay[k].score == live[k].score && replay[k].accuracy == live[k].accuracy;
        bool previous = k > 0 && replay[k].score == live[k - 1].score &&
                        replay[k].accuracy == live[k - 1].accuracy;
        EXPECT_TRUE(same || previous) << "frame " << k << ": " << replay[k].score << " "
                                      << replay[k].accuracy << " live " << live[k].score;
        exact += same;
    }
    // Without this, a playback that lagged one frame behind throughout would pass on the
    // previous-frame rule alone.
    EXPECT_GT(exact, int(live.size()) / 2);
    // A recorded frame can stay on show for two frames, so an effect fired once per shown frame
    // instead of once per recorded event would raise these counts.
    EXPECT_EQ(replayEffects, liveEffects);
    EXPECT_TRUE(ResultUI::isReplay);
    EXPECT_FLOAT_EQ(ResultUI::resultToShow.score, liveResult.score);
    // Score and hit count must match the live run, while accuracy and kill time may differ by up
    // to 0.005.
    EXPECT_NEAR(ResultUI::resultToShow.accuracy, liveResult.accuracy, 0.005f);
    EXPECT_FLOAT_EQ(ResultUI::resultToShow.hitCount, liveResult.hitCount);
    EXPECT_NEAR(ResultUI::resultToShow.killTimeSecond, liveResult.killTimeSecond, 0.005f);
    // Watching stores nothing.
    EXPECT_EQ(Replays::GetReplayFilesFromNew().size(), 1u);
    // The one result is that of the live run; watching has added none.
    EXPECT_EQ(ResultManager::GetResultSet(task->TaskId())->ResultCount(), 1);
}

TEST_F(GameControllerReplayTest, NoRecordingWhenReplaysAreOff) {
    // Set before the run is prepared, overriding the fixture, which turns replays on.
    Properties::instance->enableReplay = false;
    GameController::SetGameInfo(task, std::nullopt, false);
    Effects effects;
    Play(true, effects);
    EXPECT_FALSE(ResultHandOver::replayMetadata.has_value());
    EXPECT_TRUE(Replays::GetReplayFilesFromNew().empty());
    // Waits past the count-up, after which a stored replay would be offered, so a hidden button
    // here is not just one checked too early.
    harness.StepSeconds(1.5f);
    ASSERT_NE(WatchReplayButton(), nullptr);
    // ActiveSelf shows that the button itself is switched off, not merely hidden by an inactive
    // parent.
    EXPECT_FALSE(WatchReplayButton()->ActiveSelf());
}

// A recording of a few frames of some other scene: a well-formed replay file.
std::vector<uint8_t> SmallRecording(engine::Harness& harness) {
    engine::GameObject* go = engine::GameObject::Create("Mover");
    // Both replay components are added before the object is registered with the scene, so the
    // recording covers its transform.
    go->AddComponent<engine::ReplayObject>();
    go->AddComponent<engine::ReplayTransform>();
    auto scene = std::make_shared<engine::ReplayScene>();
    scene->Register(*go);
    auto target = std::make_shared<engine::ReplayMemoryTarget>();
    auto handle = engine::ReplayManager::BeginRecording(scene, target);
    for (int i = 0; i < 40; ++i) {
        // A new position for each frame gives the recording changing data: x runs from 0 to 39.
        go->GetTransform()->SetPosition({float(i), 0, 0});
        harness.Step();
    }
    // The recording is stopped before its object is destroyed and before the bytes are read, so
    // the target holds a finished replay.
    engine::ReplayManager::StopRecording(handle);
    engine::Object::DestroyImmediate(go);
    return target->Bytes();
}

TEST_F(GameControllerReplayTest, AReplayThatCannotBePlayedAlertsAndReturnsToTitle) {
    std::vector<uint8_t> good = SmallRecording(harness);
    // Large enough that the half kept for the truncated case still holds real data.
    ASSERT_GT(good.size(), 40u);
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"truncated", std::vector<uint8_t>(good.begin(), good.begin() + good.size() / 2)},
        {"zero-length", {}},
        {"not a replay", std::vector<uint8_t>{'h', 'e', 'l', 'l', 'o', '\n'}},
    };
    Replays::CreateFolder();
    // A good replay in the same folder, which must come through every failed playback untouched.
    const std::string otherName = "replay-1-Other-5-5";
    engine::Files::WriteAllBytes(Replays::ReplayFolderPath() + "/" + otherName, good);
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own name, with times 100, 101 and 102, so no case reads the file of
        // another.
        ReplayMetadata bad("replay-" + std::to_string(100 + n++) + "-" + task->TaskId() + "-1-1");
        // The name itself parses, so whatever goes wrong below is due to the file's bytes.
        ASSERT_FALSE(bad.IsCorrupted());
        engine::Files::WriteAllBytes(*Replays::GetFileOfReplay(bad), c.bytes);
        int titles = titleLoads;
        GameController::SetGameInfo(task, bad, false);
        Effects effects;
        Play(false, effects);
        // Exactly one load of the title for each case, counted from the value taken just before.
        EXPECT_EQ(titleLoads, titles + 1);
        ASSERT_EQ(engine::NativeAlert::OpenCount(), 1);
        EXPECT_EQ(engine::NativeAlert::Top()->title, "Replay unavailable");
        // Dismissed so that the next case again finds exactly one open alert.
        engine::NativeAlert::Press(0);
        EXPECT_FALSE(engine::ReplayManager::IsReplaying());
        // The unplayable file is left on disk; a failed playback deletes nothing.
        EXPECT_TRUE(engine::Files::Exists(*Replays::GetFileOfReplay(bad)));
        EXPECT_EQ(engine::Files::ReadAllBytes(Replays::ReplayFolderPath() + "/" + otherName), good);
    }
}

}  // namespace
