// Draw data built without a GPU: geometry in window pixels, masks as clip rectangles.
#include "engine/ui/UiSystem.h"

#include <imgui.h>

#include "UiTestSupport.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"

namespace engine::ui::testing {
namespace {

class UiSystemTest : public UiFixture {};

TEST_F(UiSystemTest, DrawDataIsInWindowPixelsWithMasksAsClipRects) {
    Screen::SetSize(1280, 720);
    RectTransform* mask =
        MakeRect(CanvasRect(), "Mask", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {300, 150});
    mask->GetGameObject()->AddComponent<RectMask2D>();
    RectTransform* child = MakeRect(mask, "Child", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {600, 600});
    child->GetGameObject()->AddComponent<Image>()->SetColor(Color::red());

    ImDrawData* data = UiSystem::BuildDrawData();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->Valid);
    EXPECT_FLOAT_EQ(data->DisplaySize.x, 1280);
    EXPECT_FLOAT_EQ(data->DisplaySize.y, 720);
    ASSERT_EQ(data->CmdListsCount, 1);
    const ImDrawList* list = data->CmdLists[0];
    ASSERT_EQ(list->VtxBuffer.Size, 4);
    // The canvas scale is 2/3: the quad runs 0..400 px wide from the bottom-left, y down.
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const ImDrawVert& v : list->VtxBuffer) {
        minX = std::min(minX, v.pos.x);
        maxX = std::max(maxX, v.pos.x);
        minY = std::min(minY, v.pos.y);
        maxY = std::max(maxY, v.pos.y);
    }
    EXPECT_NEAR(minX, 0, 0.01f);
    EXPECT_NEAR(maxX, 400, 0.01f);
    EXPECT_NEAR(maxY, 720, 0.01f);
    EXPECT_NEAR(minY, 320, 0.01f);
    // Clipped to the mask: 200 x 100 px at the bottom-left.
    const ImDrawCmd& cmd = list->CmdBuffer.back();
    EXPECT_NEAR(cmd.ClipRect.x, 0, 0.01f);
    EXPECT_NEAR(cmd.ClipRect.y, 620, 0.01f);
    EXPECT_NEAR(cmd.ClipRect.z, 200, 0.01f);
    EXPECT_NEAR(cmd.ClipRect.w, 720, 0.01f);
    EXPECT_EQ(list->VtxBuffer[0].col, Color::red().ToAbgr());

    // Text draws glyph quads from the font atlas.
    DefaultControls::CreateText(CanvasRect(), "Label", "Hello", 30, {300, 50});
    UiSystem::BuildDrawData();
    EXPECT_GE(UiSystem::LastVertexCount(), 4 + 5 * 4);
}

}  // namespace
}  // namespace engine::ui::testing
