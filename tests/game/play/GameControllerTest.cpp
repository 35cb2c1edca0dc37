// Tests of one run in the "Play" scene: the start tap, the countdown, the run's end and what it
// pays and saves, endless runs, hit effects, and shot resolution.
#include "game/play/GameController.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Frame.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/io/AppPaths.h"
#include "engine/io/Files.h"
#include "engine/io/IoError.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/testing/Harness.h"
#include "game/play/GameUI.h"
#include "game/play/MissMarker.h"
#include "game/results/ResultHandOver.h"
#include "game/results/ResultManager.h"
#include "game/startup/GameHooks.h"
#include "game/startup/Properties.h"
#include "game/startup/PropertiesFile.h"
#include "game/targets/TargetHitbox.h"
#include "scenes/PlayScene.h"
#include "tests/game/play/PlayTestSupport.h"

namespace {

using State = GameController::GameState;

// Runs the real "Play" scene frame by frame with a scripted task and checks the controller's path
// from Wait through CountDown and Game to End, with what a run pays, saves and reports. A test
// installs its hooks, calls StartRun, then PlayUntilGame if it needs a live game, and from there
// drives the scripted controller or shoots directly. Properties, hooks, hand-over values and
// stored results are static and outlive a scene, so SetUp resets them, and they can still be read
// once the controller is gone. ShotResolutionTest builds on this fixture and aims rays at spheres
// it places itself.
class GameControllerTest : public ::testing::Test {
protected:
    // Properties::ResetForTests hands back the instance that the next lines fill in, so settings
    // written before that call would not count. "Title" is an empty scene, which lets a test leave
    // "Play" without starting anything else.
    void SetUp() override {
        GameHooks::ResetForTests();
        ResultHandOver::ResetForTests();
        ResultManager::ClearForTests();
        GameController::ResetStaticsForTests();
        Properties& p = Properties::ResetForTests();
        p.countDown = 3;
        p.hitEffect = true;
        p.showMissMarkers = true;
        scenes::RegisterPlayScenes();
        engine::SceneManager::RegisterScene("Title", [] {});
        task = std::make_shared<ScriptedTask>();
    }
    // The write-fault hook is global, so it is removed here whichever test ran; left in place, it
    // could make saves fail in later tests.
    void TearDown() override {
        engine::Files::SetWriteFaultHookForTests(nullptr);
        GameController::ResetStaticsForTests();
        GameHooks::ResetForTests();
        ResultManager::ClearForTests();
    }

    // SetGameInfo comes before the load so that the new controller finds its task and mode when
    // the scene comes up. The run is then in Wait, with no tap given yet.
    void StartRun(bool endless = false) {
        GameController::SetGameInfo(task, std::nullopt, endless);
        engine::SceneManager::LoadSceneImmediate("Play");
        harness.Step();  // Start of every component
    }
    GameController& Gc() { return *GameController::instance.Get(); }
    GameUI& Ui() { return *GameUI::instance.Get(); }
    // One press and release of a shoot button, as one frame's input.
    void Tap() {
        Ui().ShootButton(0);
        Ui().ShootButtonUp(0);
    }
    // ASSERT_TRUE returns only from this helper, so after a failure the calling test goes on with
    // a run that is not in Game. On success it stops right after the frame that entered Game, with
    // no further step.
    void PlayUntilGame() {
        Tap();
        ASSERT_TRUE(harness.StepUntil([&] { return Gc().CurrentGameState() == State::Game; }));
    }
    // Counts markers even while showMissMarkers is off, because that setting hides only a child of
    // the marker object.
    static size_t MissMarkers() {
        return engine::GameObject::FindObjectsOfType<MissMarker>().size();
    }

    engine::Harness harness;
    std::shared_ptr<ScriptedTask> task;
};

TEST_F(GameControllerTest, OnlyTheFirstTapStartsTheCountdown) {
    StartRun();
    EXPECT_EQ(Gc().CurrentGameState(), State::Wait);
    harness.StepFrames(30);
    EXPECT_EQ(Gc().CurrentGameState(), State::Wait);  // waits for the tap however long
    EXPECT_EQ(CurrentController()->initializes, 1);
    EXPECT_EQ(CurrentController()->starts, 0);

    Tap();
    EXPECT_EQ(Gc().CurrentGameState(), State::CountDown);
    harness.StepFrames(60);
    // One second of the 3 has gone, so about 2 are left. A restart would put the value back to 3
    // and fail the comparison below.
    float left = Gc().CountDownLeft();
    Tap();                  // the overlay is gone and the countdown is shown: nothing happens
    Gc().StartCountDown();  // and a second start does not restart it either
    EXPECT_FLOAT_EQ(Gc().CountDownLeft(), left);
    EXPECT_EQ(Gc().CurrentGameState(), State::CountDown);
}

TEST_F(GameControllerTest, CountdownShowsEachWholeSecondThenStartsTheTask) {
    Properties::instance->countDown = 5;
    StartRun();
    Tap();
    EXPECT_EQ(Ui().CountDownValue(), 5);
    EXPECT_EQ(Ui().CountDownShows(), 1);
    harness.Step();
    EXPECT_EQ(Ui().CountDownValue(), 5);  // shown again: the animation restarts
    EXPECT_EQ(Ui().CountDownShows(), 2);

    std::vector<int> shown;
    while (Gc().CurrentGameState() == State::CountDown) {
        // The counter is compared rather than the number, so a number shown twice would be
        // recorded twice and break the expected 4, 3, 2, 1.
        int shows = Ui().CountDownShows();
        harness.Step();
        if (Ui().CountDownShows() != shows) shown.push_back(Ui().CountDownValue());
    }
    EXPECT_EQ(shown, (std::vector<int>{4, 3, 2, 1}));
    EXPECT_FALSE(Ui().CountDownShown());
    EXPECT_EQ(CurrentController()->starts, 1);
    EXPECT_LE(Gc().CountDownLeft(), 0.0f);
}

TEST_F(GameControllerTest, ZeroCountdownStartsOnTheNextFrameWithNoNumber) {
    Properties::instance->countDown = 0;
    StartRun();
    Tap();
    EXPECT_EQ(Gc().CurrentGameState(), State::CountDown);
    EXPECT_FALSE(Ui().CountDownShown());
    harness.Step();
    EXPECT_EQ(Gc().CurrentGameState(), State::Game);
    EXPECT_FALSE(Ui().CountDownShown());
    // A count of 0 also rules out a number that was shown and hidden again within one frame, which
    // CountDownShown alone would miss.
    EXPECT_EQ(Ui().CountDownShows(), 0);
}

TEST_F(GameControllerTest, ShotsOutsideTheGameCountNothing) {
    StartRun();
    const engine::Vector3 eye{0, 3, 0}, ahead{0, 0, 1};
    Gc().ShootWeapon(eye, ahead);  // Wait
    Tap();
    Gc().ShootWeapon(eye, ahead);  // CountDown
    EXPECT_EQ(Gc().ScoreManager().WeaponFireCount(), 0);
    EXPECT_EQ(MissMarkers(), 0u);
    ASSERT_TRUE(harness.StepUntil([&] { return Gc().CurrentGameState() == State::Game; }));
    harness.Step();  // the start overlay's tap is spent: the next press reaches the player
    Tap();
    EXPECT_EQ(Gc().ScoreManager().WeaponFireCount(), 1);
    EXPECT_EQ(MissMarkers(), 1u);  // the front wall

    // In End the controller lives only until the end of that frame: shoot from inside it.
    int shotsAtEnd = -1;
    // shotsAtEnd stays -1 if the hook never sees End, so a final 1 proves both that End was
    // reached and that the shot fired there added nothing to the 1 from before. The hook holds
    // references to locals, so it must not run once this body has returned.
    engine::Frame::AddHook(engine::FramePhase::LateUpdate, [&] {
        GameController* gc = GameController::instance.Get();
        if (!gc || gc->CurrentGameState() != State::End) return;
        gc->ShootWeapon(eye, ahead);
        shotsAtEnd = gc->ScoreManager().WeaponFireCount();
    });
    // 0.001 s is less than one frame of 1/60 s, so the next step is the one that ends the run.
    Gc().SetTimeLeft(0.001f);
    harness.Step();
    EXPECT_EQ(shotsAtEnd, 1);
}

TEST_F(GameControllerTest, SixtySecondsAfterTheCountdownTheRunEndsAndIsPaidAndSaved) {
    std::vector<MissionType> missions;
    std::vector<std::pair<std::string, int>> events;
    int resultsShown = 0;
    GameHooks::Get().triggerMissionProgress = [&](MissionType t) { missions.push_back(t); };
    // Only the value of the first entry is kept, which gives the pair {"Training Count", 1}
    // expected further down.
    GameHooks::Get().customEvent = [&](const std::string& name, const auto& entries) {
        events.push_back({name, entries.at(0).second});
        EXPECT_EQ(entries.at(0).first, "trainingCount");
    };
    GameHooks::Get().setTaskResult = [&](const std::shared_ptr<TaskBase>& t, const Result& r,
                                         bool replay) {
        ++resultsShown;
        EXPECT_EQ(t.get(), task.get());
        EXPECT_FALSE(replay);
        EXPECT_EQ(r.killTimeSecond, 60.0f);  // no target destroyed
    };

    StartRun();
    PlayUntilGame();
    ScriptedController* controller = CurrentController();
    // Two shots and one hit of 250 give the stored result checked at the end: score 250, 1 hit,
    // accuracy 1 / 2 = 50 percent. They are reported straight to the controller, with no ray
    // involved.
    controller->OnWeaponFired();
    controller->OnWeaponFired();
    controller->OnTargetHit(250);

    // The run ends inside a frame and "Result" replaces "Play" at that frame's end: watch the
    // state from inside the frames.
    int gameFrames = 0;
    bool sawEnd = false;
    float timeLeftAtEnd = -1;
    engine::Frame::AddHook(engine::FramePhase::LateUpdate, [&] {
        GameController* gc = GameController::instance.Get();
        if (!gc) return;
        if (gc->CurrentGameState() == State::Game) ++gameFrames;
        if (gc->CurrentGameState() == State::End) {
            sawEnd = true;
            timeLeftAtEnd = gc->TimeLeft();
        }
    });
    // The limit of 70 * 60 = 4200 frames leaves room for a run of about 3600. If the controller is
    // still there after that, the assertion fails.
    ASSERT_TRUE(harness.StepUntil([] { return !GameController::instance; }, 70 * 60));
    EXPECT_TRUE(sawEnd);
    // Exactly 0 is required, so an overshoot in the last frame must not show as a negative time.
    EXPECT_EQ(timeLeftAtEnd, 0.0f);
    // The tolerance is one and a half frames: 3599 to 3601 frames in Game pass.
    EXPECT_NEAR(gameFrames / 60.0, 60.0, 1.5 / 60);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "Result");

    const Properties& p = *Properties::instance;
    EXPECT_EQ(p.trainingCount, 1);
    EXPECT_EQ(p.coinCount, 10);
    EXPECT_EQ(p.totalCoinsEarned, 10);
    // 0.05 s is three frames at 60 per second.
    EXPECT_NEAR(p.playTime, 60.0f, 0.05f);
    EXPECT_EQ(task->statistics, 1);
    EXPECT_EQ(task->lastScore, 250);
    EXPECT_EQ(missions, (std::vector<MissionType>{MissionType::PlayTask}));
    EXPECT_EQ(events, (std::vector<std::pair<std::string, int>>{{"Training Count", 1}}));
    EXPECT_EQ(resultsShown, 1);
    EXPECT_EQ(ResultHandOver::playCoin, 10);
    EXPECT_EQ(ResultHandOver::missionCoin, 0);

    // Reading the file back shows that the save came after the payment; a save made before it
    // would hold 0 coins.
    auto saved =
        engine::FromJson<Properties>(engine::Files::ReadAllText(PropertiesFile::FilePath()));
    EXPECT_EQ(saved.coinCount, 10);
    const ResultSet* set = ResultManager::GetResultSet("Scripted");
    ASSERT_NE(set, nullptr);
    ASSERT_EQ(set->ResultCount(), 1);
    EXPECT_EQ(set->results[0].score, 250.0f);
    EXPECT_EQ(set->results[0].accuracy, 50.0f);
    EXPECT_EQ(set->results[0].hitCount, 1.0f);
}

TEST_F(GameControllerTest, TheLastPlaylistTaskAlsoCompletesThePlaylist) {
    std::vector<MissionType> missions;
    GameHooks::Get().triggerMissionProgress = [&](MissionType t) { missions.push_back(t); };
    // A playlist that is playing but has no next task makes this run its last. The missions are
    // compared in order, so PlayTask must be reported before CompletePlaylist.
    GameHooks::Get().playlistIsPlaying = [] { return true; };
    GameHooks::Get().playlistHasNext = [] { return false; };
    StartRun();
    PlayUntilGame();
    Gc().SetTimeLeft(0.001f);
    harness.Step();
    EXPECT_EQ(missions,
              (std::vector<MissionType>{MissionType::PlayTask, MissionType::CompletePlaylist}));
}

TEST_F(GameControllerTest, AnEndlessRunNeverEndsAndLeavingItRecordsOnlyTheTime) {
    StartRun(/*endless=*/true);
    PlayUntilGame();
    // 75 s is longer than a timed run's 60 s, so a timer that still ran would have ended it. The
    // update check leaves one second of slack: about 4500 frames are stepped and more than 4440
    // updates are required.
    harness.StepSeconds(75);
    EXPECT_EQ(Gc().CurrentGameState(), State::Game);
    EXPECT_EQ(Gc().TimeLeft(), 60.0f);
    EXPECT_GT(CurrentController()->updates, 60 * 74);

    // Read before leaving, because the controller goes with the scene. The step that carries out
    // the load must not add to the time after ForceQuit: one more frame of 1/60 s would fail the
    // comparison.
    float played = Gc().TimePlayed();
    Gc().ForceQuit();
    engine::SceneManager::LoadScene("Title");
    harness.Step();
    const Properties& p = *Properties::instance;
    EXPECT_FLOAT_EQ(p.playTime, played);
    EXPECT_EQ(p.trainingCount, 0);
    EXPECT_EQ(p.coinCount, 0);
    EXPECT_EQ(task->statistics, 0);
    EXPECT_EQ(ResultManager::GetResultSet("Scripted"), nullptr);
    EXPECT_FALSE(engine::Files::Exists(PropertiesFile::FilePath()));
}

TEST_F(GameControllerTest, MissionRewardsArePaidAndSavedWhenPlayIsLeft) {
    int checks = 0;
    // Only the first call pays, so the counter tells how often the hook ran, separately from the
    // coins that were paid.
    GameHooks::Get().checkAllMission = [&] { return ++checks == 1 ? 50 : 0; };
    StartRun();
    PlayUntilGame();
    Gc().ForceQuit();  // left from the pause panel: the run pays nothing for itself
    engine::SceneManager::LoadScene("Title");
    harness.Step();
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(ResultHandOver::missionCoin, 50);
    EXPECT_EQ(Properties::instance->coinCount, 50);
    EXPECT_EQ(Properties::instance->totalCoinsEarned, 50);
    auto saved =
        engine::FromJson<Properties>(engine::Files::ReadAllText(PropertiesFile::FilePath()));
    EXPECT_EQ(saved.coinCount, 50);

    engine::SceneManager::LoadScene("Title");  // the hook ran once and is gone
    harness.Step();
    EXPECT_EQ(checks, 1);
}

TEST_F(GameControllerTest, AResultFileThatCannotBeWrittenDoesNotCostTheRun) {
    engine::Files::SetWriteFaultHookForTests([](const std::string& temp) {
        // The fault is chosen by the temporary file's name: paths containing "result" fail while
        // the properties file can still be written. That split is what lets the test show that
        // coins and statistics survive.
        if (temp.find("result") != std::string::npos) throw engine::IoError("disk full");
    });
    // The capture has to begin before the run so that the error logged at its end is caught.
    engine::LogCapture log;
    StartRun();
    PlayUntilGame();
    Gc().SetTimeLeft(0.001f);
    harness.Step();
    EXPECT_EQ(Properties::instance->coinCount, 10);
    EXPECT_EQ(task->statistics, 1);
    EXPECT_TRUE(engine::Files::Exists(PropertiesFile::FilePath()));
    EXPECT_TRUE(log.Contains("disk full"));
}

TEST_F(GameControllerTest, HitsGiveOneEffectPerFrameAndKillsAloneGiveNone) {
    StartRun();
    PlayUntilGame();
    ScriptedController* controller = CurrentController();
    controller->OnTargetHit(100);
    controller->OnTargetHit(100);
    // Here false marks a kill rather than an expiry. It falls in the same frame as the two hits,
    // and the three reports together still give one effect.
    controller->OnTargetDestroyed(false, 0.4f);
    harness.Step();
    EXPECT_EQ(Ui().HitEffectCount(), 1);
    controller->OnTargetDestroyed(true, 2.0f);  // an expiry: no hit, no effect
    harness.Step();
    EXPECT_EQ(Ui().HitEffectCount(), 1);
    // Changed in the middle of a run: the count staying at 1 shows that the setting is not just
    // read once at the start.
    Properties::instance->hitEffect = false;
    controller->OnTargetHit(100);
    harness.Step();
    EXPECT_EQ(Ui().HitEffectCount(), 1);
}

// Shot resolution. Engine physics never meets the collider of an inactive object, so the
// "inactive" case is given to the resolver as a hit built by hand, as a query that raced a
// deactivation would report it; the other cases go through real raycasts.
class ShotResolutionTest : public GameControllerTest {
protected:
    // Shots count only in Game, so the run is brought there before the test body. A fatal failure
    // in here makes googletest skip the body.
    void SetUp() override {
        GameControllerTest::SetUp();
        StartRun();
        PlayUntilGame();
    }
    // A "Target"-tagged sphere on the shootable layer, optionally with a hitbox that counts hits.
    engine::GameObject* MakeTarget(engine::Vector3 at, bool withHitbox) {
        engine::GameObject* go = engine::GameObject::Create("Body");
        go->SetTag("Target");
        go->SetLayer(scenes::ShootableLayer);
        go->GetTransform()->SetPosition(at);
        go->AddComponent<engine::SphereCollider>();
        // The callback ignores the value it is given and counts calls, so hitboxHits is a number
        // of hits and not a sum.
        if (withHitbox) go->AddComponent<TargetHitbox>()->Initialize([this](int) { ++hitboxHits; });
        return go;
    }
    int Shots() { return Gc().ScoreManager().WeaponFireCount(); }
    int hitboxHits = 0;
};

TEST_F(ShotResolutionTest, ARayThatMeetsNothingCountsAShotAndLeavesNoMarker) {
    Gc().ShootWeapon({0, 100, 0}, {0, 1, 0});  // above the room, upwards
    EXPECT_EQ(Shots(), 1);
    EXPECT_EQ(MissMarkers(), 0u);
}

TEST_F(ShotResolutionTest, TheStageLeavesAMarkerAtTheHitPoint) {
    Gc().ShootWeapon({0, 3, 0}, {0, 0, 1});
    auto markers = engine::GameObject::FindObjectsOfType<MissMarker>();
    ASSERT_EQ(markers.size(), 1u);
    engine::Vector3 at = markers[0]->GetTransform()->Position();
    // The ray starts at z = 0 and runs along z, so 30 is where it meets the wall, and y stays at
    // 3.
    EXPECT_NEAR(at.z, 30.0f, 1e-3);
    EXPECT_NEAR(at.y, 3.0f, 1e-3);
}

TEST_F(ShotResolutionTest, ATargetTaggedColliderWithoutHitboxIsAMiss) {
    MakeTarget({0, 3, 10}, /*withHitbox=*/false);
    Gc().ShootWeapon({0, 3, 0}, {0, 0, 1});
    EXPECT_EQ(Shots(), 1);
    auto markers = engine::GameObject::FindObjectsOfType<MissMarker>();
    ASSERT_EQ(markers.size(), 1u);
    // The sphere's centre is at z = 10 and its near side at 9.5. A marker there, and not on the
    // wall at 30, shows that the ray stopped at the tagged collider.
    EXPECT_NEAR(markers[0]->GetTransform()->Position().z, 9.5f, 1e-3);
}

TEST_F(ShotResolutionTest, AHitboxTakesTheHitAndLeavesNoMarker) {
    MakeTarget({0, 3, 10}, /*withHitbox=*/true);
    Gc().ShootWeapon({0, 3, 0}, {0, 0, 1});
    EXPECT_EQ(hitboxHits, 1);
    EXPECT_EQ(MissMarkers(), 0u);
    // The shot mask is layer 6 alone: a target on another layer is not seen.
    engine::GameObject* other = MakeTarget({5, 3, 10}, true);
    // MakeTarget puts the sphere on the shootable layer, so the layer is changed afterwards. At x
    // = 5 the ray is well clear of the first target at x = 0.
    other->SetLayer(0);
    Gc().ShootWeapon({5, 3, 0}, {0, 0, 1});
    EXPECT_EQ(hitboxHits, 1);
    EXPECT_EQ(MissMarkers(), 1u);  // the wall behind it
}

TEST_F(ShotResolutionTest, ATargetOfAnInactiveObjectIsAMiss) {
    engine::GameObject* target = MakeTarget({0, 3, 10}, /*withHitbox=*/true);
    engine::RaycastHit hit;
    // The mask 64 is 1 << 6, the shootable layer. The hit is taken while the object is active and
    // kept, so that it can be judged again after the object is switched off.
    ASSERT_TRUE(engine::Physics::Raycast({0, 3, 0}, {0, 0, 1}, hit, 1000, 64));
    ASSERT_EQ(hit.collider->GetGameObject(), target);
    EXPECT_TRUE(GameController::IsTargetHit(hit));
    target->SetActive(false);
    EXPECT_FALSE(GameController::IsTargetHit(hit));
    Gc().ResolveHit(hit);
    EXPECT_EQ(hitboxHits, 0);
    EXPECT_EQ(MissMarkers(), 1u);
}

TEST_F(ShotResolutionTest, MarkersLastOneSecondAndFollowTheSetting) {
    Properties::instance->showMissMarkers = false;
    Gc().ShootWeapon({0, 3, 0}, {0, 0, 1});
    harness.Step();
    auto markers = engine::GameObject::FindObjectsOfType<MissMarker>();
    ASSERT_EQ(markers.size(), 1u);
    // The setting switches this child and not the marker object, which is why the marker can be
    // found while hidden. The pointer dies with the marker, so it must not be used after the long
    // step below.
    engine::GameObject* mark = markers[0]->GetTransform()->GetChild(0)->GetGameObject();
    EXPECT_FALSE(mark->ActiveSelf());  // made, but invisible
    Properties::instance->showMissMarkers = true;
    harness.Step();
    EXPECT_TRUE(mark->ActiveSelf());
    harness.StepSeconds(1.05f);
    EXPECT_EQ(MissMarkers(), 0u);
}

}  // namespace
