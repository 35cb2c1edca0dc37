// Missions: progress by type, one payment per mission, record write-back, drawing and the row.
#include "menus/missions/Mission.h"

#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/l10n/LocalizationSettings.h"
#include "engine/testing/Harness.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/startup/GameHooks.h"
#include "game/startup/Properties.h"
#include "menus/missions/CurrentMissions.h"
#include "menus/missions/MissionListElement.h"

namespace {

// Leaves completed untouched, so a test that needs a ticked mission sets that flag itself. The
// mission does not listen to events until it goes through CurrentMissions or SubscribeEvent.
Mission Make(MissionType type, int goal, int reward, int progress = 0,
             const std::string& key = "PlayTask") {
    Mission m;
    m.missionDescription = key;
    m.progressCount = goal;
    m.reward = reward;
    m.progressType = type;
    m.currentProgress = progress;
    return m;
}

// The missions, the hooks and the record are static and outlive a test, so the fixture resets them
// around each one. Tests drive missions through GameHooks, as the end of a run does, and read the
// outcome from CurrentMissions or Properties.
class MissionTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameHooks::ResetForTests();
        CurrentMissions::ResetForTests();
        Properties::ResetForTests();
        // Comes after the resets, so that it sets up on fresh hooks and a fresh record.
        CurrentMissions::Install();
    }
    // Properties is not reset here; the next SetUp does that before a test reads it.
    void TearDown() override {
        CurrentMissions::ResetForTests();
        GameHooks::ResetForTests();
    }
    // What the end of a run does: fire the run's events, then pay what completed.
    int FinishRun(std::initializer_list<MissionType> events) {
        // All events go first, so a mission that reaches its goal in this run is paid by the check
        // that follows. The result is the sum of coins paid: 0 when nothing was completed.
        for (MissionType type : events) GameHooks::TriggerMissionProgress(type);
        return GameHooks::CheckAllMission();
    }
    // As a member it is built before SetUp and destroyed after TearDown, so both can rely on it.
    engine::Harness harness;
};

// The first mission starts one step short of its goal, so a single run completes it while the
// other two stay open.
TEST_F(MissionTest, ReachingTheGoalPaysOnceAndStaysTicked) {
    CurrentMissions::SetMissions({Make(MissionType::PlayFlicking, 3, 40, 2),
                                  Make(MissionType::PlayTracking, 5, 30),
                                  Make(MissionType::PlayTask, 10, 50)});
    int before = Properties::instance->totalMissionsCleared;

    // PlayFlicking goes from 2 to 3 of 3 and pays 40. PlayTask goes from 0 to 1 of 10 and adds
    // nothing; PlayTracking gets no event.
    EXPECT_EQ(FinishRun({MissionType::PlayTask, MissionType::PlayFlicking}), 40);
    Mission* flick = CurrentMissions::Get()[0];
    EXPECT_EQ(flick->currentProgress, 3);
    EXPECT_TRUE(flick->completed);
    // A completed mission stops listening, so later events of its type cannot move it past the
    // goal.
    EXPECT_FALSE(flick->Subbed());
    EXPECT_EQ(Properties::instance->totalMissionsCleared, before + 1);

    // Three more runs bring PlayTask only to 4 of 10, so a payment here could come only from the
    // finished mission being paid again.
    for (int run = 0; run < 3; ++run)
        EXPECT_EQ(FinishRun({MissionType::PlayTask, MissionType::PlayFlicking}), 0);
    EXPECT_EQ(CurrentMissions::Get()[0]->currentProgress, 3);
    EXPECT_EQ(Properties::instance->totalMissionsCleared, before + 1);
    // The PlayTask and PlayTracking missions are still open.
    EXPECT_EQ(CurrentMissions::CountNotCompleted(), 2);
}

// Two missions share a type to show that one event advances both, not just the first that matches.
TEST_F(MissionTest, EventsAdvanceOnlyMissionsOfTheirType) {
    CurrentMissions::SetMissions({Make(MissionType::PlayCustom, 5, 10),
                                  Make(MissionType::PlayCustom, 5, 10),
                                  Make(MissionType::PlayPrecision, 5, 10)});
    // An unranked custom run fires PlayTask and PlayCustom, no type-specific event.
    FinishRun({MissionType::PlayTask, MissionType::PlayCustom});
    std::vector<Mission*> live = CurrentMissions::Get();
    EXPECT_EQ(live[0]->currentProgress, 1);
    EXPECT_EQ(live[1]->currentProgress, 1);
    EXPECT_EQ(live[2]->currentProgress, 0);
}

// Progress must reach the stored JSON with the event itself, before CheckAllMission runs; a record
// saved in between would otherwise lose it.
TEST_F(MissionTest, ProgressIsInTheRecordBeforeItIsSaved) {
    CurrentMissions::SetMissions({Make(MissionType::PlayTask, 5, 10),
                                  Make(MissionType::PlayTask, 2, 10),
                                  Make(MissionType::PlayTracking, 5, 10)});
    GameHooks::TriggerMissionProgress(MissionType::PlayTask);
    // Stops the test here on a short list, since index 1 is read next.
    ASSERT_EQ(Properties::instance->currentMissions.size(), 3u);
    Mission stored;
    // Index 1 is the mission with goal 2, so one event leaves it at 1 of 2 and a second one
    // completes it.
    engine::FromJson(Properties::instance->currentMissions[1].text, stored);
    EXPECT_EQ(stored.currentProgress, 1);
    EXPECT_FALSE(stored.completed);
    GameHooks::TriggerMissionProgress(MissionType::PlayTask);
    GameHooks::CheckAllMission();
    engine::FromJson(Properties::instance->currentMissions[1].text, stored);
    EXPECT_TRUE(stored.completed);
}

// The live missions mirror the record. When the record is replaced, ReSubAllMission has to drop
// the old mirror and attach the new missions.
TEST_F(MissionTest, AReloadedRecordIsMirroredAndAttachedAgain) {
    CurrentMissions::SetMissions({Make(MissionType::PlayTask, 5, 10)});
    std::vector<StoredJson> saved = Properties::instance->currentMissions;
    // A new record (as after loading "player.dat") with one mission at 4 of 5.
    Properties::ResetForTests();
    Mission loaded = Make(MissionType::PlayTask, 5, 25, 4);
    // Writes the record directly instead of using SetMissions, so the mission becomes live only
    // through ReSubAllMission.
    Properties::instance->currentMissions = {StoredJson{engine::ToJson(loaded)}};
    GameHooks::ReSubAllMission();
    // The mission from the old record has the same type, so if it were still attached the count
    // would be 2.
    EXPECT_EQ(Mission::SubscriberCount(MissionType::PlayTask), 1u);
    // The loaded mission goes from 4 to 5 of 5 and pays 25. The earlier one would only stand at 1
    // of 5, with a reward of 10.
    EXPECT_EQ(FinishRun({MissionType::PlayTask}), 25);
}

// The inner scope ends the mission's life while it is subscribed, to show that its destructor
// detaches it.
TEST_F(MissionTest, SubscribingIsIdempotentAndAGoneMissionIsDetached) {
    {
        Mission m = Make(MissionType::PlayTracking, 3, 1);
        m.SubscribeEvent();
        // If the second call added another entry, the single event below would count twice and
        // progress would be 2.
        m.SubscribeEvent();
        EXPECT_EQ(Mission::SubscriberCount(MissionType::PlayTracking), 1u);
        Mission::TriggerMissionProgress(MissionType::PlayTracking);
        EXPECT_EQ(m.currentProgress, 1);
        Mission copy = m;  // copies never listen
        EXPECT_FALSE(copy.Subbed());
        EXPECT_FALSE(m.Clone().Subbed());
        m.UnsubscribeEvent();
        // Unsubscribing when already detached changes nothing; the count stays at 0.
        m.UnsubscribeEvent();
        EXPECT_EQ(Mission::SubscriberCount(MissionType::PlayTracking), 0u);
        // Attached again on purpose, so that the end of the scope has a subscription to remove.
        m.SubscribeEvent();
    }
    EXPECT_EQ(Mission::SubscriberCount(MissionType::PlayTracking), 0u);
    Mission::TriggerMissionProgress(MissionType::PlayTracking);  // must not touch the dead one
}

// Five steps on a goal of 2 stop at 2, so the rate is 2 / 2 = 1 and a bar drawn from it cannot
// overshoot. With a goal of 0 the rate is 0 instead of a division by zero.
TEST_F(MissionTest, ProgressClampsAtTheGoalAndRateGuardsAZeroGoal) {
    Mission m = Make(MissionType::PlayTask, 2, 1);
    for (int i = 0; i < 5; ++i) m.AddProgress();
    EXPECT_EQ(m.currentProgress, 2);
    EXPECT_FLOAT_EQ(m.ProgressRate(), 1.0f);
    Mission broken = Make(MissionType::PlayTask, 0, 1);
    EXPECT_FLOAT_EQ(broken.ProgressRate(), 0.0f);
}

TEST_F(MissionTest, DrawingTakesThreeDistinctTemplatesFromTheAssets) {
    ASSERT_TRUE(Mission::LoadTemplates());
    // Three different templates can be drawn only if at least three were loaded.
    ASSERT_GE(Mission::missions.size(), 3u);
    // Repeated, so that a duplicate which turns up only in some draws has more chance to show.
    for (int round = 0; round < 10; ++round) {
        Properties::instance->NewMission();
        std::vector<Mission*> live = CurrentMissions::Get();
        ASSERT_EQ(live.size(), 3u);
        std::set<std::string> drawn;
        for (Mission* m : live) {
            EXPECT_TRUE(m->Subbed());
            EXPECT_EQ(m->currentProgress, 0);
            // The set drops equal texts. Progress is 0 in each mission, so two draws of one
            // template would give the same JSON and leave fewer than three entries.
            drawn.insert(engine::ToJson(*m));
        }
        EXPECT_EQ(drawn.size(), 3u);
    }
}

// "[1,2]" parses as JSON but is an array, not a mission object. The entry is removed from the live
// list and from the record too, so the two keep the same length.
TEST_F(MissionTest, UnreadableStoredMissionIsDroppedSoTheRecordRenews) {
    Properties::instance->currentMissions = {
        StoredJson{engine::ToJson(Make(MissionType::PlayTask, 2, 1))}, StoredJson{"[1,2]"},
        StoredJson{engine::ToJson(Make(MissionType::PlayTask, 2, 1))}};
    EXPECT_EQ(CurrentMissions::Get().size(), 2u);
    EXPECT_EQ(Properties::instance->currentMissions.size(), 2u);
}

// Builds the row by hand with the widgets MissionListElement fills in, on top of the mission reset
// of the base fixture.
class MissionRowTest : public MissionTest {
protected:
    void SetUp() override {
        MissionTest::SetUp();
        engine::LocalizationSettings::SetSelectedLocale("en");
        root = engine::GameObject::Create<engine::ui::RectTransform>("Row");
        // Kept inactive until every widget pointer is set, so the component never becomes active
        // with empty fields.
        root->SetActive(false);
        row = root->AddComponent<MissionListElement>();
        auto text = [&](const char* name) {
            return engine::ui::DefaultControls::CreateText(root->GetTransform(), name, "")
                ->GetComponent<engine::ui::Text>();
        };
        row->textDescription = text("Description");
        row->textProgress = text("Progress");
        row->textCoin = text("Coin");
        row->imageCheck = engine::ui::DefaultControls::CreateImage(root->GetTransform(), "Check")
                              ->GetComponent<engine::ui::Image>();
        row->imageProgressSlider =
            engine::ui::DefaultControls::CreateImage(root->GetTransform(), "Bar")
                ->GetComponent<engine::ui::Image>();
        root->SetActive(true);
    }
    engine::GameObject* root = nullptr;
    MissionListElement* row = nullptr;
};

TEST_F(MissionRowTest, ShowsProgressRewardAndAnEmptyBar) {
    row->SetMission(Make(MissionType::PlayTracking, 5, 40, 0, "PlayTracking"));
    EXPECT_EQ(row->textProgress->GetText(), "0 / 5");
    EXPECT_EQ(row->textCoin->GetText(), "40");
    EXPECT_EQ(row->textDescription->GetText(), "Play 5 tracking tasks");
    EXPECT_FLOAT_EQ(row->imageProgressSlider->GetTransform()->LocalScale().x, 0.0f);
    EXPECT_FALSE(row->imageCheck->GetGameObject()->ActiveSelf());

    // The tick follows the completed flag, which Make does not set even at 5 of 5.
    Mission done = Make(MissionType::PlayTracking, 5, 40, 5, "PlayTracking");
    done.completed = true;
    row->SetMission(done);
    EXPECT_EQ(row->textProgress->GetText(), "5 / 5");
    EXPECT_FLOAT_EQ(row->imageProgressSlider->GetTransform()->LocalScale().x, 1.0f);
    EXPECT_TRUE(row->imageCheck->GetGameObject()->ActiveSelf());
}

// The row must rewrite its description when the locale changes, without another SetMission call.
TEST_F(MissionRowTest, DescriptionFollowsTheLocale) {
    row->SetMission(Make(MissionType::PlayTask, 10, 50, 3, "PlayTask"));
    EXPECT_EQ(row->textDescription->GetText(), "Play 10 tasks");
    ASSERT_TRUE(engine::LocalizationSettings::SetSelectedLocale("de"));
    EXPECT_EQ(row->textDescription->GetText(), "Spiele 10 Aufgaben");
    // The selected locale is static, so it is put back for whatever runs next.
    engine::LocalizationSettings::SetSelectedLocale("en");
}

}  // namespace
