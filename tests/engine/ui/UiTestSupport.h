// Shared fixture of the UI tests: a harness, a screen size and a scaled canvas.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui::testing {

class UiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(1920, 1080);
        canvas = DefaultControls::CreateCanvas("Canvas", {1920, 1080});
        UiSystem::UpdateLayout();
    }
    void TearDown() override { Screen::SetSize(1280, 720); }

    RectTransform* CanvasRect() const { return canvas->GetTransformAs<RectTransform>(); }
    static RectTransform* RectOf(GameObject* go) { return go->GetTransformAs<RectTransform>(); }
    // A rect under `parent` with the given anchors, pivot, position and size.
    static RectTransform* MakeRect(Transform* parent, const std::string& name, Vector2 anchorMin,
                                   Vector2 anchorMax, Vector2 pivot, Vector2 pos, Vector2 size) {
        auto* rt = GameObject::Create<RectTransform>(name, parent)->GetTransformAs<RectTransform>();
        rt->SetAnchors(anchorMin, anchorMax);
        rt->SetPivot(pivot);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(pos);
        return rt;
    }

    Harness harness;
    GameObject* canvas = nullptr;
};

}  // namespace engine::ui::testing
