// UI tween shortcuts: a canvas-group fade lands on its alpha and stops with its object.
#include "engine/tween/UiTweens.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

TEST(UiTweensTest, CanvasGroupFadeAndRectMoveLandOnTheirEnds) {
    Harness harness;
    auto* go = GameObject::Create<ui::RectTransform>("Panel");
    auto* group = go->AddComponent<ui::CanvasGroup>();
    auto* rect = go->GetTransformAs<ui::RectTransform>();
    UiTweens::Fade(group, 0.0f, 0.3f);
    UiTweens::AnchorPos(rect, Vector2(40, -20), 0.3f);
    harness.StepFrames(18);
    EXPECT_EQ(group->Alpha(), 0.0f);
    EXPECT_EQ(rect->AnchoredPosition(), Vector2(40, -20));

    Tween t = UiTweens::Fade(group, 1.0f, 1.0f);
    harness.StepFrames(3);
    Object::Destroy(go);
    harness.StepFrames(3);
    EXPECT_FALSE(t.IsActive());
}

}  // namespace
}  // namespace engine
