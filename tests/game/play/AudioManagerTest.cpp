// AudioManager: the shipped sound table, volumes in dB, master mute, pitch, unknown names, and
// one hit sound per frame of a run.
#include "game/play/AudioManager.h"

#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/testing/Harness.h"
#include "game/play/GameUI.h"
#include "game/play/SoundTable.h"
#include "game/results/ResultHandOver.h"
#include "game/results/ResultManager.h"
#include "game/startup/GameHooks.h"
#include "game/startup/Properties.h"
#include "scenes/PlayScene.h"
#include "tests/game/play/PlayTestSupport.h"

namespace {

const std::string kAssets = std::string(AIM_SOURCE_DIR) + "/assets";

// The harness is a member, so the engine is running before SetUp initialises audio, resets the
// settings and builds the manager from the shipped table. Tests then drive the static AudioManager
// calls and check the result through play counts, the manager's sources and the captured log text.
class AudioManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Plays are still counted with the Null backend. The tests compare absolute counts, so
        // each one relies on starting from zero.
        engine::Audio::Initialize(engine::AudioBackend::Null);
        Properties& p = Properties::ResetForTests();
        p.masterVolume = 100;
        // The two hit sounds differ so that the play counts show which of the two paths ran.
        p.hitSound = "Ding";
        p.fullAutoHitSound = "Ground 1";
        table = SoundTable::LoadFromAssets(kAssets);
        manager = table.CreateAudioManager();
        // The listener captures this fixture, so TearDown has to remove it before the log string
        // is destroyed.
        logId = engine::Log::AddListener(
            [this](engine::LogType, const std::string& m) { log += m + "\n"; });
    }
    void TearDown() override { engine::Log::RemoveListener(logId); }

    // Counts by clip, not by sound name. A missing sound or clip gives -1, so it fails a
    // comparison with 0 as well as one with a real count.
    int Plays(const std::string& soundName) const {
        const Sound* s = manager->FindSound(soundName);
        return s && s->clip ? engine::Audio::PlayCount(s->clip.get()) : -1;
    }

    // Declared first, so it is destroyed last, after the table and its clips are released.
    engine::Harness harness;
    SoundTable table;
    AudioManager* manager = nullptr;
    int logId = 0;
    std::string log;
};

TEST_F(AudioManagerTest, ShippedTableHasEveryNamedSoundWithItsClipAndGroup) {
    for (const char* name : {"PistolShot", "PistolReady", "Ding", "Ground 1"}) {
        const Sound* s = manager->FindSound(name);
        // The fatal ASSERT form is needed here because the lines below dereference the pointer.
        ASSERT_NE(s, nullptr) << name;
        ASSERT_TRUE(s->clip) << name;
        EXPECT_GT(s->clip->Length(), 0.01f) << name;
        EXPECT_LT(s->clip->Length(), 0.5f) << name;  // short effects only
        ASSERT_TRUE(s->source) << name;
        ASSERT_TRUE(s->source->outputAudioMixerGroup) << name;
        EXPECT_EQ(s->source->outputAudioMixerGroup->Name(), EnumName(s->soundType)) << name;
    }
    EXPECT_EQ(manager->FindSound("Ding")->soundType, SoundType::Target);
    EXPECT_EQ(manager->FindSound("PistolShot")->soundType, SoundType::Weapon);
}

TEST_F(AudioManagerTest, VolumeSettingReachesTheMixerInDecibels) {
    struct Case {
        // The mapping is linear in decibels, setting * 0.8 - 80: 75 gives 60 - 80 = -20, and 1
        // gives -79.2.
        float setting, db;
    } cases[] = {{100, 0}, {50, -40}, {0, -80}, {75, -20}, {1, -79.2f}};
    for (const char* group : {"Master", "Music", "Weapon", "Target"}) {
        for (const Case& c : cases) {
            AudioManager::ChangeVolume(group, c.setting);
            // Starts outside the -80 to 0 range, so a read that leaves it untouched cannot match
            // an expected value.
            float db = 1;
            ASSERT_TRUE(manager->audioMixer->GetFloat(group, db)) << group;
            EXPECT_NEAR(db, c.db, 1e-4f) << group << " " << c.setting;
        }
    }
    // The loop left this group at -79.2 dB, so -40 on the group itself can only come from this
    // call.
    AudioManager::ChangeVolume("Target", 50);
    EXPECT_NEAR(manager->audioMixer->FindGroup("Target")->VolumeDb(), -40.0f, 1e-4f);
}

TEST_F(AudioManagerTest, MasterVolumeZeroPlaysNothingWhateverTheGroups) {
    Properties::instance->masterVolume = 0;
    // The group volumes are at full, so the silence can only come from the master setting.
    Properties::instance->weaponVolume = 100;
    Properties::instance->hitSoundVolume = 100;
    AudioManager::Play("PistolShot", AudioManager::WeaponPitchRange);
    AudioManager::Play("PistolReady");
    AudioManager::PlayTargetSound();
    AudioManager::PlayFullAutoTargetSound();
    EXPECT_EQ(engine::Audio::PlayCount(), 0);

    // The mute applies at zero only: a setting of 1 is nearly silent but still starts a play. No
    // ChangeVolume call is needed, as the setting is read when the sound is played.
    Properties::instance->masterVolume = 1;
    AudioManager::Play("PistolShot");
    EXPECT_EQ(engine::Audio::PlayCount(), 1);
}

TEST_F(AudioManagerTest, PlaysOverlapAndWeaponShotsTakeARandomPitchInRange) {
    for (int i = 0; i < 20; ++i) {
        AudioManager::Play("PistolShot", AudioManager::WeaponPitchRange);
        float pitch = manager->FindSound("PistolShot")->source->pitch;
        EXPECT_GE(pitch, 0.95f);
        EXPECT_LE(pitch, 1.05f);
    }
    EXPECT_EQ(Plays("PistolShot"), 20);
    // No frame is stepped between the plays, so a source that restarted its one voice would show 1
    // here.
    EXPECT_GE(engine::Audio::ActiveVoiceCount(), 2);  // one-shots overlap
    // A play without a range puts the pitch back to 1, so the last random pitch does not carry
    // over.
    AudioManager::Play("PistolShot");
    EXPECT_FLOAT_EQ(manager->FindSound("PistolShot")->source->pitch, 1.0f);
}

TEST_F(AudioManagerTest, HitSoundsFollowTheSettingsAndUnknownNamesAreLogged) {
    AudioManager::PlayTargetSound();
    AudioManager::PlayFullAutoTargetSound();
    EXPECT_EQ(Plays("Ding"), 1);
    EXPECT_EQ(Plays("Ground 1"), 1);

    Properties::instance->hitSound = "NoSuchSound";
    AudioManager::PlayTargetSound();
    EXPECT_NE(log.find("sound not found : NoSuchSound"), std::string::npos);
    // Still the two plays from above: the unknown name added none.
    EXPECT_EQ(engine::Audio::PlayCount(), 2);

    // Cleared so that the next search can only find the message from SwapSound, not the one from
    // the play.
    log.clear();
    AudioManager::SwapSound("NoSuchSound", table.clips.begin()->second);
    EXPECT_NE(log.find("sound not found : NoSuchSound"), std::string::npos);
}

TEST_F(AudioManagerTest, SwapSoundChangesTheClipAndAnUnknownClipKeepsTheOldOne) {
    AudioManager::SwapSound("PistolShot", "kill_pop");
    EXPECT_EQ(manager->FindSound("PistolShot")->source->clip, table.clips.at("kill_pop"));
    AudioManager::SwapSound("PistolShot", "no_such_clip");
    EXPECT_EQ(manager->FindSound("PistolShot")->source->clip, table.clips.at("kill_pop"));
    AudioManager::Play("PistolShot");
    // Counted on the new clip directly, which proves that the play used the swapped clip and not
    // the original.
    EXPECT_EQ(engine::Audio::PlayCount(table.clips.at("kill_pop").get()), 1);
}

TEST_F(AudioManagerTest, ASecondManagerDestroysItselfAndTheFirstSurvivesSceneLoads) {
    engine::SceneManager::RegisterScene("Empty", [] {});
    AudioManager* second = table.CreateAudioManager();
    // The Ref turns false once the object is destroyed, whereas the raw pointer would dangle after
    // the step.
    engine::Ref<AudioManager> secondRef = second;
    harness.Step();
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(AudioManager::instance.Get(), manager);
    engine::SceneManager::LoadScene("Empty");
    harness.Step();
    EXPECT_EQ(AudioManager::instance.Get(), manager);
}

TEST_F(AudioManagerTest, WithoutAManagerEveryCallDoesNothing) {
    // From here the fixture's manager pointer dangles, so this test must not use it or Plays(),
    // which reads through it.
    engine::Object::DestroyImmediate(manager->GetGameObject());
    ASSERT_FALSE(AudioManager::instance);
    AudioManager::Play("PistolShot");
    AudioManager::PlayTargetSound();
    AudioManager::ChangeVolume("Master", 10);
    AudioManager::SwapSound("PistolShot", "kill_pop");
    EXPECT_EQ(engine::Audio::PlayCount(), 0);
}

// Several hits in one frame of a run give one hit sound: the kill sound when any of them
// destroyed its target, else the full-auto hit sound.
TEST_F(AudioManagerTest, OneHitSoundPerFrameOfARun) {
    GameHooks::ResetForTests();
    ResultHandOver::ResetForTests();
    ResultManager::ClearForTests();
    GameController::ResetStaticsForTests();
    Properties::instance->countDown = 1;
    scenes::RegisterPlayScenes();
    GameController::SetGameInfo(std::make_shared<ScriptedTask>(), std::nullopt, false);
    engine::SceneManager::LoadSceneImmediate("Play");
    harness.Step();
    GameUI::instance->ShootButton(0);
    // The release is sent too, so the button is not left held when the run begins.
    GameUI::instance->ShootButtonUp(0);
    ASSERT_TRUE(harness.StepUntil([] {
        return GameController::instance->CurrentGameState() == GameController::GameState::Game;
    }));
    EXPECT_EQ(AudioManager::instance.Get(), manager);  // survived the load of "Play"
    GameController& gc = *GameController::instance.Get();

    // Hits are only gathered during the frame; the step then plays one sound for all of them.
    gc.OnTargetHit(false);
    gc.OnTargetHit(false);
    gc.OnTargetHit(false);
    harness.Step();
    EXPECT_EQ(Plays("Ground 1"), 1);
    EXPECT_EQ(Plays("Ding"), 0);

    // Two kills mixed with two plain hits still give one "Ding", and "Ground 1" stays at 1 from
    // the frame before.
    gc.OnTargetHit(false);
    gc.OnTargetHit(true);
    gc.OnTargetHit(false);
    gc.OnTargetHit(true);
    harness.Step();
    EXPECT_EQ(Plays("Ding"), 1);
    EXPECT_EQ(Plays("Ground 1"), 1);

    harness.Step();  // a frame without hits plays nothing
    // One play of each sound so far. A hit left pending after its frame would raise the sum to 3.
    EXPECT_EQ(Plays("Ding") + Plays("Ground 1"), 2);
    // Static state outlives the fixture, so it is reset here to keep this run out of later tests.
    GameController::ResetStaticsForTests();
}

}  // namespace
