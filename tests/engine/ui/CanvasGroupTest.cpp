// Canvas-group values inherited down the tree, and stopped by ignoreParentGroups.
#include "engine/ui/CanvasGroup.h"

#include "UiTestSupport.h"

namespace engine::ui::testing {
namespace {

class CanvasGroupTest : public UiFixture {};

TEST_F(CanvasGroupTest, ValuesMultiplyAndCombineDownTheTree) {
    GameObject* a = GameObject::Create<RectTransform>("A", CanvasRect());
    GameObject* b = GameObject::Create<RectTransform>("B", a->GetTransform());
    GameObject* c = GameObject::Create<RectTransform>("C", b->GetTransform());
    GameObject* d = GameObject::Create<RectTransform>("D", a->GetTransform());
    GameObject* e = GameObject::Create<RectTransform>("E", d->GetTransform());
    auto* ga = a->AddComponent<CanvasGroup>();
    ga->SetAlpha(0.5f);
    ga->SetInteractable(false);
    auto* gb = b->AddComponent<CanvasGroup>();
    gb->SetAlpha(0.5f);
    auto* gd = d->AddComponent<CanvasGroup>();
    gd->SetAlpha(0.8f);
    gd->SetIgnoreParentGroups(true);

    struct Row {
        GameObject* go;
        float alpha;
        bool interactable, blocks;
    };
    for (const Row& r :
         {Row{a, 0.5f, false, true}, Row{b, 0.25f, false, true}, Row{c, 0.25f, false, true},
          Row{d, 0.8f, true, true}, Row{e, 0.8f, true, true}}) {
        SCOPED_TRACE(r.go->Name());
        auto s = CanvasGroup::Resolve(r.go);
        EXPECT_FLOAT_EQ(s.alpha, r.alpha);
        EXPECT_EQ(s.interactable, r.interactable);
        EXPECT_EQ(s.blocksRaycasts, r.blocks);
    }

    ga->SetBlocksRaycasts(false);
    EXPECT_FALSE(CanvasGroup::BlocksRaycastsAt(c));
    EXPECT_TRUE(CanvasGroup::BlocksRaycastsAt(e));  // D ignores A
    gd->SetBlocksRaycasts(false);
    EXPECT_FALSE(CanvasGroup::BlocksRaycastsAt(e));

    // A disabled group counts for nothing.
    gb->SetEnabled(false);
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(c), 0.5f);
    ga->SetEnabled(false);
    EXPECT_TRUE(CanvasGroup::AllowsInteraction(c));
}

}  // namespace
}  // namespace engine::ui::testing
