// Task list culling: only the rows overlapping the viewport are active, wherever it scrolls.
#include "menus/widgets/SelectorListCulling.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTest.h"
#include "menus/widgets/SelectorListTask.h"

namespace {

using engine::GameObject;
using engine::ui::DefaultControls;
using engine::ui::RectTransform;

engine::Prefab Row() {
    return engine::Prefab{"Row", [](engine::Transform* parent) {
                              GameObject* go = DefaultControls::CreateButton(parent, "Row", "");
                              go->SetActive(false);
                              auto* r = go->GetTransformAs<RectTransform>();
                              r->SetAnchors({0, 1}, {1, 1});
                              r->SetPivot({0.5f, 1});
                              r->SetSizeDelta({0, 40});
                              go->AddComponent<SelectorButtonTask>();
                              go->SetActive(true);
                              return go;
                          }};
}

TEST(SelectorListCullingTest, OnlyRowsOverlappingTheViewportAreActive) {
    engine::Harness harness;
    GameObject* canvas = DefaultControls::CreateCanvas("Canvas");
    // 100 units of view over ten rows of 40; the culling comes after its view, as in the game.
    GameObject* view = DefaultControls::CreateScrollView(canvas->GetTransform(), "View", {300, 100});
    auto* list = view->AddComponent<SelectorListTask>();
    list->contentParent =
        engine::ui::UiTest::Find("View/Viewport/Content")->GetTransformAs<RectTransform>();
    view->AddComponent<SelectorListCulling>()->list = list;
    std::vector<SelectorButtonTask*> rows;
    for (int i = 0; i < 10; ++i) rows.push_back(list->AddElement(Row()));
    auto shown = [&] {
        std::string out;
        for (SelectorButtonTask* row : rows) out += row->GetGameObject()->ActiveSelf() ? '#' : '.';
        return out;
    };
    struct Case {
        float scrolled;
        const char* rows;
    };
    const Case cases[] = {
        {0, "###......."},    // 0..100: the third row reaches into the view
        {150, "...####..."},  // 150..250
        {160, "....###..."},  // the row ending at the top edge and the one starting at the
        {180, "....###..."},  // bottom edge are out
        {300, ".......###"},  // the end
        {20, "###......."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scrolled);
        list->contentParent->SetAnchoredPosition({0, c.scrolled});
        harness.Step();
        EXPECT_EQ(shown(), c.rows);
    }

    // Rows added below come in active, out of view; a row destroyed leaves the others right.
    rows.push_back(list->AddElement(Row()));
    rows.push_back(list->AddElement(Row()));
    harness.Step();
    EXPECT_EQ(shown(), "###.........");
    list->contentParent->SetAnchoredPosition({0, 380});
    harness.Step();
    EXPECT_EQ(shown(), ".........###");
    engine::Object::DestroyImmediate(rows[10]->GetGameObject());
    rows.erase(rows.begin() + 10);
    list->contentParent->SetAnchoredPosition({0, 360});  // 360..460, where the gap is
    harness.Step();
    EXPECT_EQ(shown(), ".........##");
    // Scrolling on over the gap the destroyed row left.
    for (const Case& c : {Case{300, ".......###."}, Case{380, ".........##"}, Case{0, "###........"}}) {
        SCOPED_TRACE(c.scrolled);
        list->contentParent->SetAnchoredPosition({0, c.scrolled});
        harness.Step();
        EXPECT_EQ(shown(), c.rows);
    }
}

}  // namespace
