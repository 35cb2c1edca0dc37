// Draw data built without a GPU: geometry in window pixels, masks as clip rectangles.
#include "engine/ui/UiSystem.h"

#include <imgui.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "UiTestSupport.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "engine/ui/internal/UiInternal.h"

namespace engine::ui::testing {
namespace {

class UiSystemTest : public UiFixture {};

// A stretched panel stacking rows: two sized rows, a wrapping label, an empty spacer (a rect
// and nothing else), a sprite image and a row of two cells; what menus build.
struct LayoutScene {
    RectTransform* panel = nullptr;
    VerticalLayoutGroup* column = nullptr;
    RectTransform* rowA = nullptr;
    RectTransform* rowB = nullptr;
    Text* label = nullptr;
    RectTransform* spacer = nullptr;
    Image* picture = nullptr;
    RectTransform* cells = nullptr;
    RectTransform* cell = nullptr;

    explicit LayoutScene(RectTransform* canvas) {
        GameObject* p = GameObject::Create<RectTransform>("Panel", canvas);
        panel = p->GetTransformAs<RectTransform>();
        panel->Stretch();
        panel->SetSizeDelta({-200, -100});
        column = p->AddComponent<VerticalLayoutGroup>();
        column->SetSpacing(4);
        column->SetChildForceExpandHeight(false);
        rowA = Row("RowA", 30);
        label = DefaultControls::CreateText(panel, "Label", "Short", 20, {100, 20})
                    ->GetComponent<Text>();
        spacer =
            GameObject::Create<RectTransform>("Spacer", panel)->GetTransformAs<RectTransform>();
        picture = DefaultControls::CreateImage(panel, "Picture", {10, 10})->GetComponent<Image>();
        picture->SetSprite(Sprite::Create("Dot", 0, {64, 64}, Rect(0, 0, 40, 24)));
        rowB = Row("RowB", 50);
        cells = Row("Cells", 40);
        cells->GetGameObject()->AddComponent<HorizontalLayoutGroup>()->SetSpacing(10);
        cell = GameObject::Create<RectTransform>("Cell", cells)->GetTransformAs<RectTransform>();
        GameObject::Create<RectTransform>("Cell2", cells);
    }
    RectTransform* Row(const std::string& name, float height) const {
        GameObject* go = GameObject::Create<RectTransform>(name, panel);
        go->AddComponent<LayoutElement>()->SetPreferredHeight(height);
        return go->GetTransformAs<RectTransform>();
    }
    std::map<std::string, Rect> Rects() const;
};

// Every rect of the tree in window pixels, by path.
std::map<std::string, Rect> RectsUnder(Transform* root) {
    std::map<std::string, Rect> out;
    std::function<void(Transform*, const std::string&)> walk = [&](Transform* t,
                                                                   const std::string& path) {
        if (auto* rt = dynamic_cast<RectTransform*>(t)) out[path] = rt->WorldRect();
        for (Transform* c : t->Children()) walk(c, path + "/" + c->GetGameObject()->Name());
    };
    walk(root, root->GetGameObject()->Name());
    return out;
}

std::map<std::string, Rect> LayoutScene::Rects() const {
    return RectsUnder(panel);
}

void ExpectSameRects(const std::map<std::string, Rect>& a, const std::map<std::string, Rect>& b) {
    ASSERT_EQ(a.size(), b.size());
    for (const auto& [path, r] : a) {
        SCOPED_TRACE(path);
        ASSERT_TRUE(b.count(path));
        const Rect& o = b.at(path);
        EXPECT_NEAR(r.x, o.x, 0.01f);
        EXPECT_NEAR(r.y, o.y, 0.01f);
        EXPECT_NEAR(r.width, o.width, 0.01f);
        EXPECT_NEAR(r.height, o.height, 0.01f);
    }
}

bool AnyRectMoved(const std::map<std::string, Rect>& a, const std::map<std::string, Rect>& b) {
    if (a.size() != b.size()) return true;
    for (const auto& [path, r] : a) {
        auto it = b.find(path);
        if (it == b.end() || std::fabs(r.x - it->second.x) > 0.01f ||
            std::fabs(r.y - it->second.y) > 0.01f ||
            std::fabs(r.width - it->second.width) > 0.01f ||
            std::fabs(r.height - it->second.height) > 0.01f)
            return true;
    }
    return false;
}

// Layout is skipped while nothing it reads changed; each kind of change between two frames (or
// between a frame's input step and its drawing) lays the tree out again, to the rects a full
// rebuild gives.
TEST_F(UiSystemTest, EveryKindOfChangeLaysTheTreeOutAgain) {
    auto* scaler = canvas->GetComponent<CanvasScaler>();
    struct Case {
        const char* what;
        std::function<void(LayoutScene&)> change;
    };
    const Case cases[] = {
        {"panel size",
         [](LayoutScene& s) {
             s.panel->SetSizeDelta({-400, -100});
         }},
        {"panel anchors",
         [](LayoutScene& s) {
             s.panel->SetAnchors({0, 0}, {0.5f, 1});
         }},
        {"panel pivot",
         [](LayoutScene& s) {
             s.panel->SetPivot({0, 0});
         }},
        {"text",
         [](LayoutScene& s) {
             std::string words;
             for (int i = 0; i < 60; ++i) words += "wrapping words ";
             s.label->SetText(words);  // a few lines: the rows below move down
         }},
        {"font size", [](LayoutScene& s) { s.label->SetFontSize(40); }},
        {"font style",
         [](LayoutScene& s) {
             s.label->SetFontStyle(FontStyle::Bold);
             s.label->SetText(std::string(120, 'w') + " w");
         }},
        {"row deactivated", [](LayoutScene& s) { s.rowA->GetGameObject()->SetActive(false); }},
        {"bare spacer deactivated",
         [](LayoutScene& s) { s.spacer->GetGameObject()->SetActive(false); }},
        {"layout element disabled",
         [](LayoutScene& s) {
             s.rowA->GetGameObject()->GetComponent<LayoutElement>()->SetEnabled(false);
         }},
        {"layout element size",
         [](LayoutScene& s) {
             s.rowA->GetGameObject()->GetComponent<LayoutElement>()->SetPreferredHeight(80);
         }},
        {"ignore layout",
         [](LayoutScene& s) {
             s.rowA->GetGameObject()->GetComponent<LayoutElement>()->SetIgnoreLayout(true);
         }},
        {"group spacing", [](LayoutScene& s) { s.column->SetSpacing(20); }},
        {"group padding",
         [](LayoutScene& s) {
             s.column->SetPadding({10, 0, 30, 0});
         }},
        {"group reversed", [](LayoutScene& s) { s.column->SetReverseArrangement(true); }},
        {"group disabled then row resized",
         [](LayoutScene& s) {
             s.column->SetEnabled(false);
             s.rowA->SetSizeDelta({33, 44});
         }},
        {"child added", [](LayoutScene& s) { s.Row("RowC", 60)->SetAsFirstSibling(); }},
        {"child destroyed",
         [](LayoutScene& s) { Object::DestroyImmediate(s.rowA->GetGameObject()); }},
        {"sibling order", [](LayoutScene& s) { s.rowB->SetAsFirstSibling(); }},
        {"child moved to another group", [](LayoutScene& s) { s.cell->SetParent(s.panel, false); }},
        {"nested child's size",
         [](LayoutScene& s) {
             s.cell->GetGameObject()->AddComponent<LayoutElement>()->SetPreferredWidth(300);
         }},
        {"child scale",
         [](LayoutScene& s) {
             s.column->SetChildScaleHeight(true);
             s.rowB->SetLocalScale({1, 2, 1});
         }},
        {"image sprite",
         [](LayoutScene& s) {
             s.picture->SetSprite(Sprite::Create("Tall", 0, {64, 64}, Rect(0, 0, 40, 64)));
         }},
        {"canvas size", [](LayoutScene&) { Screen::SetSize(1280, 1024); }},
        {"canvas scale",
         [scaler](LayoutScene&) {
             scaler->SetReferenceResolution({1280, 720});
         }},
    };
    for (bool changeBeforeDrawing : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << c.what << (changeBeforeDrawing ? ", drawn" : ""));
            Screen::SetSize(1920, 1080);
            scaler->SetReferenceResolution({1920, 1080});
            LayoutScene scene(CanvasRect());
            harness.Step();
            const auto before = scene.Rects();
            const long passes = UiSystem::LayoutPassCount();
            harness.Step();  // nothing changed: nothing is laid out
            EXPECT_EQ(UiSystem::LayoutPassCount(), passes);

            c.change(scene);
            if (changeBeforeDrawing)
                UiSystem::BuildDrawData();  // as a change in Update, after the input step
            else
                harness.Step();
            const auto after = scene.Rects();
            EXPECT_TRUE(AnyRectMoved(before, after)) << "the change moves nothing";
            LayoutRebuilder::ForceRebuildLayoutImmediate(CanvasRect());
            ExpectSameRects(after, scene.Rects());
            Object::DestroyImmediate(scene.panel->GetGameObject());
        }
    }
}

// A frame whose UI did not change between its input step and its drawing is laid out once.
TEST_F(UiSystemTest, AnUnchangedTreeIsLaidOutOncePerChange) {
    LayoutScene scene(CanvasRect());
    harness.Step();
    const long passes = UiSystem::LayoutPassCount();
    UiSystem::UpdateLayout();
    UiSystem::BuildDrawData();
    EXPECT_EQ(UiSystem::LayoutPassCount(), passes);
    // Values set again as they are (screens set their texts every frame) change nothing.
    scene.label->SetText("Short");
    scene.column->SetSpacing(4);
    scene.rowA->GetGameObject()->SetActive(true);
    scene.panel->SetSizeDelta(scene.panel->SizeDelta());
    UiSystem::BuildDrawData();
    EXPECT_EQ(UiSystem::LayoutPassCount(), passes);
    scene.label->SetText("Longer");
    UiSystem::UpdateLayout();
    UiSystem::BuildDrawData();
    EXPECT_EQ(UiSystem::LayoutPassCount(), passes + 1);
}

// A rect's own place is not laid out unless a layout group sets it; a rect's size is laid out
// only where a group or a fitter reads it. What is skipped ends where a full rebuild puts it.
TEST_F(UiSystemTest, MovesAndSizesNobodyLaysOutAreNotLaidOut) {
    LayoutScene scene(CanvasRect());
    RectTransform* free = MakeRect(CanvasRect(), "Free", {0, 0}, {0, 0}, {0, 0}, {10, 10}, {200, 100});
    RectTransform* fill = MakeRect(free, "Fill", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // A wrapper without a group whose stretched child stacks a row with its own group.
    RectTransform* wrapper = MakeRect(CanvasRect(), "Wrapper", {1, 1}, {1, 1}, {1, 1}, {0, 0}, {300, 200});
    RectTransform* stack = MakeRect(wrapper, "Stack", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    stack->GetGameObject()->AddComponent<VerticalLayoutGroup>();
    GameObject* item = GameObject::Create<RectTransform>("Item", stack);
    item->AddComponent<LayoutElement>()->SetPreferredHeight(40);
    harness.Step();
    const auto expectLikeARebuild = [&] {
        const auto a = RectsUnder(CanvasRect());
        LayoutRebuilder::ForceRebuildLayoutImmediate(CanvasRect());
        ExpectSameRects(a, RectsUnder(CanvasRect()));
    };
    long passes = UiSystem::LayoutPassCount();

    free->SetAnchoredPosition({50, 60});
    free->SetSizeDelta({400, 120});
    harness.Step();
    EXPECT_EQ(UiSystem::LayoutPassCount(), passes);
    EXPECT_NEAR(fill->WorldRect().width, free->WorldRect().width, 0.01f);
    expectLikeARebuild();

    // A row of a column, moved by hand, is put back by the column.
    const auto rows = scene.Rects();
    scene.rowA->SetAnchoredPosition(scene.rowA->AnchoredPosition() + Vector2(0, -300));
    harness.Step();
    EXPECT_EQ(UiSystem::LayoutPassCount(), passes + 1);
    ExpectSameRects(rows, scene.Rects());

    // The wrapper's new size reaches the stack, whose group lays its row out again.
    passes = UiSystem::LayoutPassCount();
    wrapper->SetSizeDelta({500, 260});
    harness.Step();
    EXPECT_EQ(UiSystem::LayoutPassCount(), passes + 1);
    EXPECT_NEAR(item->GetTransformAs<RectTransform>()->WorldRect().width,
                stack->WorldRect().width, 0.01f);
    expectLikeARebuild();
}

// An object turned on where no group places it is laid out on its own, in the same frame; one
// turned on in a group lays its siblings out again.
TEST_F(UiSystemTest, AnObjectTurnedOnIsLaidOutBeforeItIsDrawn) {
    LayoutScene scene(CanvasRect());
    RectTransform* card = MakeRect(CanvasRect(), "Card", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {400, 50});
    card->GetGameObject()->AddComponent<HorizontalLayoutGroup>()->SetChildForceExpandWidth(false);
    auto* first = GameObject::Create<RectTransform>("First", card)->AddComponent<LayoutElement>();
    first->SetPreferredWidth(100);
    GameObject::Create<RectTransform>("Second", card)->AddComponent<LayoutElement>()->SetPreferredWidth(50);
    card->GetGameObject()->SetActive(false);
    harness.Step();
    first->SetPreferredWidth(250);  // while the card is off: its cells stay where they were
    harness.Step();

    const long passes = UiSystem::LayoutPassCount();
    card->GetGameObject()->SetActive(true);
    UiSystem::BuildDrawData();
    EXPECT_EQ(UiSystem::LayoutPassCount(), passes);
    const auto drawn = RectsUnder(card);
    EXPECT_NEAR(drawn.at("Card/Second").x - drawn.at("Card/First").x, 250, 0.01f);
    LayoutRebuilder::ForceRebuildLayoutImmediate(CanvasRect());
    ExpectSameRects(drawn, RectsUnder(card));

    const auto rows = scene.Rects();
    scene.rowA->GetGameObject()->SetActive(false);
    harness.Step();
    EXPECT_TRUE(AnyRectMoved(rows, scene.Rects()));
    scene.rowA->GetGameObject()->SetActive(true);
    harness.Step();
    EXPECT_EQ(UiSystem::LayoutPassCount(), passes + 2);
    ExpectSameRects(rows, scene.Rects());
}

// What a walk of the tree collects: active objects' enabled graphics, depth first.
void Walk(Transform* t, std::vector<const Graphic*>& out) {
    if (!t->GetGameObject()->ActiveInHierarchy()) return;
    for (auto& c : t->GetGameObject()->Components())
        if (auto* g = dynamic_cast<const Graphic*>(c.get()); g && g->IsEnabled()) out.push_back(g);
    for (Transform* child : t->Children()) Walk(child, out);
}

// A scroll view's rows are collected as they were found while they stay the same; every change
// to what they hold is collected as a fresh walk finds it.
TEST_F(UiSystemTest, AScrollViewsRowsAreCollectedAsTheyAreAfterEveryChange) {
    GameObject* view = DefaultControls::CreateScrollView(CanvasRect(), "View", {400, 300});
    Transform* content = view->GetTransform()->Find("Viewport/Content");
    ASSERT_TRUE(content);
    std::vector<GameObject*> rows;
    for (int i = 0; i < 4; ++i) {
        GameObject* row = DefaultControls::CreateImage(content, "Row" + std::to_string(i));
        DefaultControls::CreateImage(row->GetTransform(), "Back");
        DefaultControls::CreateText(row->GetTransform(), "Name", "row", 20, {200, 40});
        rows.push_back(row);
    }
    auto collected = [] {
        std::vector<const Graphic*> out;
        for (const internal::DrawItem& item : internal::CollectDrawItems()) out.push_back(item.graphic);
        return out;
    };
    auto expected = [&] {
        std::vector<const Graphic*> out;
        Walk(CanvasRect(), out);
        return out;
    };
    Transform* back1 = rows[1]->GetTransform()->Find("Back");
    struct Step {
        const char* what;
        std::function<void()> change;
    };
    const std::vector<Step> steps = {
        {"nothing", [] {}},
        {"a row's child off", [&] { back1->GetGameObject()->SetActive(false); }},
        {"and on", [&] { back1->GetGameObject()->SetActive(true); }},
        {"a graphic disabled",
         [&] { rows[2]->GetComponent<Image>()->SetEnabled(false); }},
        {"and enabled", [&] { rows[2]->GetComponent<Image>()->SetEnabled(true); }},
        {"a graphic added",
         [&] { back1->GetGameObject()->AddComponent<Text>(); }},
        {"a graphic destroyed",
         [&] { Object::DestroyImmediate(back1->GetGameObject()->GetComponent<Text>()); }},
        {"a child added", [&] { DefaultControls::CreateImage(rows[0]->GetTransform(), "New"); }},
        {"children reordered", [&] { back1->SetAsLastSibling(); }},
        {"a child moved to another row", [&] { back1->SetParent(rows[3]->GetTransform()); }},
        {"a row turned off", [&] { rows[0]->SetActive(false); }},
        {"a row destroyed", [&] { Object::DestroyImmediate(rows[3]); }},
        {"a new row", [&] { DefaultControls::CreateImage(content, "Row4"); }},
        {"a row turned on again", [&] { rows[0]->SetActive(true); }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        EXPECT_EQ(collected(), expected());
        UiSystem::BuildDrawData();
        EXPECT_EQ(collected(), expected());
    }
}

// Neighbours under one mask share its clip rectangle; what follows outside it, or under
// another mask, is cut to its own.
TEST_F(UiSystemTest, EachGraphicIsCutToTheMasksAboveItAlone) {
    Screen::SetSize(1280, 720);
    auto masked = [&](const std::string& name, Vector2 pos, int images) {
        RectTransform* mask = MakeRect(CanvasRect(), name, {0, 0}, {0, 0}, {0, 0}, pos, {300, 150});
        mask->GetGameObject()->AddComponent<RectMask2D>();
        for (int i = 0; i < images; ++i)
            MakeRect(mask, name + std::to_string(i), {0, 0}, {0, 0}, {0, 0}, {0, 0}, {600, 600})
                ->GetGameObject()
                ->AddComponent<Image>();
    };
    masked("First", {0, 0}, 2);
    MakeRect(CanvasRect(), "Free", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {600, 600})
        ->GetGameObject()
        ->AddComponent<Image>();
    masked("Second", {600, 300}, 1);
    masked("Empty", {0, 600}, 0);
    MakeRect(CanvasRect(), "Last", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {30, 30})
        ->GetGameObject()
        ->AddComponent<Image>();

    const ImDrawList* list = UiSystem::BuildDrawData()->CmdLists[0];
    // Canvas units are 2/3 of a pixel; window y runs down from the top.
    struct Expected {
        unsigned indices;
        ImVec4 clip;
    };
    const Expected expected[] = {
        {12, ImVec4(0, 620, 200, 720)},   // both images of the first mask
        {6, ImVec4(0, 0, 1280, 720)},     // the free one
        {6, ImVec4(400, 420, 600, 520)},  // the second mask's
        {6, ImVec4(0, 0, 1280, 720)},     // the last, after a mask with nothing in it
    };
    ASSERT_EQ(list->CmdBuffer.Size, 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const ImDrawCmd& cmd = list->CmdBuffer[i];
        EXPECT_EQ(cmd.ElemCount, expected[i].indices);
        EXPECT_NEAR(cmd.ClipRect.x, expected[i].clip.x, 0.01f);
        EXPECT_NEAR(cmd.ClipRect.y, expected[i].clip.y, 0.01f);
        EXPECT_NEAR(cmd.ClipRect.z, expected[i].clip.z, 0.01f);
        EXPECT_NEAR(cmd.ClipRect.w, expected[i].clip.w, 0.01f);
    }
}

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

// An upright image and the same image half-turned about its centre draw one rectangle: each
// corner of the one is the mirrored corner of the other with the same texture coordinates, in
// two triangles over the four corners.
TEST_F(UiSystemTest, AnImageTurnedOrNotMapsItsSpriteOntoTheSameCorners) {
    Screen::SetSize(1280, 720);
    RectTransform* rect = MakeRect(CanvasRect(), "Picture", {0.5f, 0.5f}, {0.5f, 0.5f},
                                   {0.5f, 0.5f}, {40, 30}, {200, 100});
    Image* image = rect->GetGameObject()->AddComponent<Image>();
    image->SetSprite(Sprite::Create("Strip", 7, {64, 64}, Rect(8, 16, 40, 24)));
    auto draw = [] {
        const ImDrawList* list = UiSystem::BuildDrawData()->CmdLists[0];
        return std::make_pair(
            std::vector<ImDrawVert>(list->VtxBuffer.begin(), list->VtxBuffer.end()),
            std::vector<ImDrawIdx>(list->IdxBuffer.begin(), list->IdxBuffer.end()));
    };
    const auto [upright, uprightIndices] = draw();
    rect->SetLocalRotation(Quaternion::Euler(0, 0, 180));
    const auto [turned, turnedIndices] = draw();
    ASSERT_EQ(upright.size(), 4u);
    ASSERT_EQ(turned.size(), 4u);
    EXPECT_EQ(uprightIndices, turnedIndices);
    EXPECT_EQ(uprightIndices, (std::vector<ImDrawIdx>{0, 1, 2, 0, 2, 3}));
    // The window-space centre of the rectangle: the turn is about it.
    float cx = 0, cy = 0;
    for (const ImDrawVert& v : upright) {
        cx += v.pos.x / 4;
        cy += v.pos.y / 4;
    }
    // v counts rows from the texture's first row, its bottom one: the sprite's top edge
    // (y = 16 + 24 of 64) is at v = 40 / 64.
    const float left = 8.0f / 64, right = 48.0f / 64, top = 40.0f / 64, bottom = 16.0f / 64;
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const ImDrawVert& u = upright[i];
        EXPECT_NEAR(u.uv.x, u.pos.x < cx ? left : right, 1e-6f);
        EXPECT_NEAR(u.uv.y, u.pos.y < cy ? top : bottom, 1e-6f);
        EXPECT_NEAR(turned[i].pos.x, 2 * cx - u.pos.x, 0.01f);
        EXPECT_NEAR(turned[i].pos.y, 2 * cy - u.pos.y, 0.01f);
        EXPECT_EQ(turned[i].uv.x, u.uv.x);
        EXPECT_EQ(turned[i].uv.y, u.uv.y);
        EXPECT_EQ(turned[i].col, u.col);
    }
}

}  // namespace
}  // namespace engine::ui::testing
