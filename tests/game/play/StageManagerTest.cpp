// Stage choice and moving stage objects.
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "game/play/StageManager.h"

namespace {

using engine::GameObject;

// Builds a StageManager in an empty scene, and tests register stages with it through AddStage. The
// order of those calls matters, because ActivateStage returns the last match, or the first
// definition when none matches. The harness is declared before the manager, so it already exists
// when the manager's object is created.
class StageManagerTest : public ::testing::Test {
protected:
    OfficialStageInstance* AddStage(const char* name, OfficialStageType type) {
        auto* stage = GameObject::Create(name)->AddComponent<OfficialStageInstance>();
        manager->stageDefinitions.push_back({type, stage});
        return stage;
    }
    static bool Active(OfficialStageInstance* s) { return s->GetGameObject()->ActiveSelf(); }

    engine::Harness harness;
    StageManager* manager = GameObject::Create("StageManager")->AddComponent<StageManager>();
};

TEST_F(StageManagerTest, ActivatesExactlyTheStagesOfTheType) {
    auto* normal = AddStage("Normal", OfficialStageType::Normal);
    auto* cube = AddStage("Cube", OfficialStageType::Cube);
    auto* cube2 = AddStage("Cube2", OfficialStageType::Cube);
    EXPECT_EQ(StageManager::ActivateStage(OfficialStageType::Cube), cube2) << "the last match";
    EXPECT_FALSE(Active(normal));
    EXPECT_TRUE(Active(cube));
    EXPECT_TRUE(Active(cube2));

    // No stage of that type: all off, and the first definition's stage is returned.
    EXPECT_EQ(StageManager::ActivateStage(OfficialStageType::Fan), normal);
    // The fallback stage is returned but stays inactive, so a non-null result does not mean that a
    // stage is showing.
    EXPECT_FALSE(Active(normal));
    EXPECT_FALSE(Active(cube));
    EXPECT_FALSE(Active(cube2));
}

TEST_F(StageManagerTest, WithoutAManagerNothingIsChosen) {
    // Destroyed at once, without waiting for a frame, so the static call below already finds no
    // manager. The fixture's pointer dangles from here on.
    engine::Object::DestroyImmediate(manager->GetGameObject());
    EXPECT_EQ(StageManager::ActivateStage(OfficialStageType::Normal), nullptr);
}

TEST_F(StageManagerTest, MoveStageObjectClampsTheIndexAndKeepsNaNCoordinates) {
    auto* stage = AddStage("Fan", OfficialStageType::Fan);
    GameObject* floor = GameObject::Create("Floor");
    GameObject* wall = GameObject::Create("Wall");
    floor->GetTransform()->SetPosition({1, 2, 3});
    wall->GetTransform()->SetPosition({4, 5, 6});
    stage->editableStageObjects = {floor, wall};
    // NaN marks a coordinate to leave alone, since any ordinary number could be a real position.
    // It never compares equal, even to itself, so it has to be detected with an isnan-style test.
    constexpr float keep = std::numeric_limits<float>::quiet_NaN();

    // Index -3 clamps to 0, the floor: x becomes 7, y keeps its 2 and z becomes 8. Index 9 below
    // clamps to 1, the wall, where only z changes.
    stage->MoveStageObject(-3, 7, keep, 8);
    EXPECT_EQ(floor->GetTransform()->Position(), (engine::Vector3{7, 2, 8}));
    stage->MoveStageObject(9, keep, keep, 30);
    EXPECT_EQ(wall->GetTransform()->Position(), (engine::Vector3{4, 5, 30}));

    // With an empty list there is no valid index to clamp to.
    OfficialStageInstance* empty = AddStage("Empty", OfficialStageType::Cube);
    empty->MoveStageObject(0, 1, 1, 1);  // nothing to move, no crash
}

}  // namespace
