// ReplayHpBar and ReplayTargetMaterial: a target's HP bar value and material type recorded
// from the real templates and restored on the objects playback recreates.
#include "game/results/ReplayHpBar.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/replay/ReplayManager.h"
#include "engine/testing/Harness.h"
#include "game/results/ReplayTargetMaterial.h"
#include "game/targets/TargetHpBar.h"
#include "game/targets/TargetRenderer.h"
#include "scenes/targets/TargetTemplates.h"

namespace {

using Type = TargetRenderer::TargetType;

// Records a bar and a target over five frames, destroys both, then plays the recording into a
// second scene and compares the values seen with those set. This helper gives both scenes the same
// templates under the same names, so playback can recreate what was recorded. The live bar and
// target are registered with the recording scene alone, which means that those found during
// playback were made by it.
std::shared_ptr<engine::ReplayScene> SceneWithTemplates() {
    auto scene = std::make_shared<engine::ReplayScene>();
    for (const engine::Prefab& p : {scenes::SphereTargetTemplate(), scenes::HpBarTemplate()})
        scene->RegisterPrefab(p.name, p);
    return scene;
}

TEST(ReplayHpBarTest, BarValuesAndMaterialTypesPlayBackOntoRecreatedTargets) {
    engine::Harness harness;
    auto scene = SceneWithTemplates();
    engine::GameObject* anchor = engine::GameObject::Create("Anchor");
    anchor->AddComponent<engine::ReplayObject>();
    scene->Register(*anchor);
    engine::GameObject* target = engine::Instantiate(scenes::SphereTargetTemplate(), {1, 2, 10});
    engine::GameObject* bar = engine::Instantiate(scenes::HpBarTemplate(), {1, 3, 10});
    scene->Register(*target);
    scene->Register(*bar);
    TargetHpBar* hp = bar->GetComponent<TargetHpBar>();
    TargetRenderer* look = target->GetComponentInChildren<TargetRenderer>();
    ASSERT_TRUE(hp && look);
    // The maximum of 4 turns HP into a fraction: 3 left is recorded as 0.75.
    hp->Initialize(nullptr, 4);

    auto memory = std::make_shared<engine::ReplayMemoryTarget>();
    engine::ReplayRecordOptions options;
    options.recordRate = 0;  // every frame
    auto handle = engine::ReplayManager::BeginRecording(scene, memory, options);
    // The second and third frames share the HP and differ in type, so each value has to be
    // recorded on its own.
    const std::vector<std::pair<int, Type>> frames = {
        {4, Type::Normal}, {3, Type::Track}, {3, Type::Normal}, {1, Type::Body}, {0, Type::Track}};
    // Values are set before the step, so each pair lands in its own recorded frame.
    for (auto [hpLeft, type] : frames) {
        hp->SetValue(hpLeft);
        look->SetTargetTextureType(type);
        harness.Step();
    }
    engine::ReplayManager::StopRecording(handle);
    // The originals must be gone before playback, or the searches by type below would find them as
    // well.
    engine::Object::DestroyImmediate(target);
    engine::Object::DestroyImmediate(bar);

    auto watched = SceneWithTemplates();
    watched->Register(*anchor);
    auto playback = engine::ReplayManager::BeginPlayback(memory, watched);
    std::vector<std::pair<float, Type>> seen;
    for (size_t i = 0; i < frames.size(); ++i) {
        harness.Step();
        auto bars = engine::GameObject::FindObjectsOfType<TargetHpBar>();
        auto looks = engine::GameObject::FindObjectsOfType<TargetRenderer>();
        // One object of each kind in every frame shows that playback recreates them once instead
        // of adding more per frame. The assertion also guards the [0] accesses below.
        ASSERT_EQ(bars.size(), 1u);
        ASSERT_EQ(looks.size(), 1u);
        seen.emplace_back(bars[0]->HpValue(), looks[0]->TargetTextureType());
        EXPECT_NEAR(bars[0]->GetTransform()->Position().y, 3.0f, 1e-4f);
    }
    // Five steps use up the five recorded frames, so playback has already ended here.
    EXPECT_FALSE(engine::ReplayManager::IsReplaying(playback));
    std::vector<std::pair<float, Type>> expected;
    // The fractions 1, 0.75, 0.25 and 0 are exact in a float, so the lists can be compared without
    // a tolerance.
    for (auto [hpLeft, type] : frames) expected.emplace_back(float(hpLeft) / 4.0f, type);
    EXPECT_EQ(seen, expected);
}

}  // namespace
