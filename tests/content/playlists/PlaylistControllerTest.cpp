// Tests for the playlist player: play order, skipped missing tasks, endless and shuffled play.
#include "content/playlists/PlaylistController.h"

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/testing/Harness.h"
#include "game/play/GameController.h"
#include "menus/result/ResultUI.h"
#include "menus/training/TrainingUI.h"
#include "tests/content/playlists/PlaylistTestWorld.h"

namespace {

using namespace playlist_testing;

// Has the form of a custom task's id, but the test world holds no task for it, so it stands for an
// entry whose task is gone.
const std::string kMissing = "loc_" + std::string(64, 'F');

// The controller is reached through a shared Instance, so state could pass from one test to the
// next; the world is therefore reset before and taken down after each.
class PlaylistControllerTest : public ::testing::Test {
protected:
    void SetUp() override { ResetWorld(); }
    void TearDown() override {
        GameController::ResetStaticsForTests();
        TearDownWorld();
    }
    // Builds a playlist in memory without saving or registering it. Each id also serves as the
    // cached name.
    static std::shared_ptr<PlaylistLocal> Make(const std::vector<std::string>& ids) {
        auto p = std::make_shared<PlaylistLocal>("P");
        std::vector<GeneralTaskInfo> infos;
        for (auto& id : ids) infos.emplace_back(id, id);
        p->UpdatePlaylist("P", infos);
        return p;
    }
    // The entry indices played over `steps` tasks.
    static std::vector<int> Played(PlaylistController& c, int steps) {
        std::vector<int> out;
        for (int i = 0; i < steps; ++i) {
            // TaskIndex is a position in the play order, and the value found there is the playlist
            // entry. The two differ once the order is shuffled or starts over.
            out.push_back(c.TaskOrder()[size_t(c.TaskIndex())]);
            // No move follows the last recorded task, so the controller stays on it.
            if (i + 1 < steps) c.MoveToNext();
        }
        return out;
    }
    engine::Harness harness;
};

TEST_F(PlaylistControllerTest, MissingTasksAreSkippedAndTheLastHasNoNext) {
    PlaylistController& c = PlaylistController::Instance();
    // The flags are endless, then shuffled. The online task at entry 1 is not in the world either,
    // so play starts at entry 2.
    c.SetPlaylist(Make({kMissing, kOnline, "Bounce", kMissing, kCustomA, kMissing}), false, false);
    EXPECT_TRUE(c.IsPlaying());
    EXPECT_EQ(c.TaskIndex(), 2) << "starts at the first existing task";
    EXPECT_EQ(c.GetCurrentTask()->TaskId(), "Bounce");
    EXPECT_TRUE(c.HasNext());
    c.MoveToNext();
    EXPECT_EQ(c.GetCurrentTask()->TaskId(), kCustomA);
    EXPECT_FALSE(c.HasNext()) << "only missing tasks follow";
    c.SetTaskToGameController();
    EXPECT_EQ(GameController::Task()->TaskId(), kCustomA);
    EXPECT_FALSE(GameController::Endless());

    c.SetPlaylist(Make({kMissing}), false, false);
    EXPECT_EQ(c.GetCurrentTask(), nullptr) << "no playable task: nothing to hand out";
    EXPECT_FALSE(c.HasNext());
}

TEST_F(PlaylistControllerTest, EndlessReplaysInOrderAndShuffleDrawsAgainAtEachStartOver) {
    PlaylistController& c = PlaylistController::Instance();
    c.SetPlaylist(Make({"Bounce", kCustomA, kMissing, kCustomB}), true, false);
    // Entry 2 is missing, so one round is 0, 1, 3, and nine tasks make three rounds.
    EXPECT_EQ(Played(c, 9), (std::vector<int>{0, 1, 3, 0, 1, 3, 0, 1, 3}));
    EXPECT_TRUE(c.HasNext());

    std::vector<std::string> ids;
    // Eight entries share two existing tasks. None is skipped, so each round is exactly eight
    // long, and the entries are told apart by index and not by task.
    for (int i = 0; i < 8; ++i) ids.push_back(i % 2 ? kCustomA : "Bounce");
    // Seeded before SetPlaylist, which draws the first order; seeding later would leave that draw
    // to chance.
    engine::Random::InitState(7);
    c.SetPlaylist(Make(ids), true, true);
    std::vector<int> played = Played(c, 24);
    std::vector<std::vector<int>> rounds;
    for (int r = 0; r < 3; ++r) {
        // Round r covers steps 8r to 8r + 7, so round 1 is steps 8 to 15.
        std::vector<int> round(played.begin() + r * 8, played.begin() + r * 8 + 8);
        std::vector<int> sorted = round;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7})) << "each round plays all";
        rounds.push_back(round);
    }
    EXPECT_NE(rounds[0], rounds[1]) << "a new order at the start-over";
    EXPECT_NE(rounds[1], rounds[2]);

    engine::Random::InitState(7);
    c.SetPlaylist(Make(ids), true, true);
    EXPECT_EQ(Played(c, 24), played) << "seeded: the same draws";
}

TEST_F(PlaylistControllerTest, SingleTaskStartLeavesPlaylistModeAndHooksFollow) {
    PlaylistController& c = PlaylistController::Instance();
    c.SetPlaylist(Make({"Bounce", kCustomA}), false, false);
    EXPECT_TRUE(GameHooks::PlaylistIsPlaying());
    EXPECT_TRUE(GameHooks::PlaylistHasNext());
    // The result screen's hook both moves on and hands the new task to the GameController.
    ResultUI::advancePlaylist();
    EXPECT_EQ(GameController::Task()->TaskId(), kCustomA);
    EXPECT_FALSE(GameHooks::PlaylistHasNext());
    TrainingUI::onClearPlaylist();
    EXPECT_FALSE(c.IsPlaying());
    EXPECT_FALSE(GameHooks::PlaylistIsPlaying());
    EXPECT_FALSE(GameHooks::PlaylistHasNext());
}

}  // namespace
