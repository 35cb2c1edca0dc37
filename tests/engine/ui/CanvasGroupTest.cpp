// Canvas-group values inherited down the tree, and stopped by ignoreParentGroups.
#include "engine/ui/CanvasGroup.h"

#include "UiTestSupport.h"
#include "engine/ui/Button.h"

namespace engine::ui::testing {
namespace {

// Checks how the alpha, interactable and raycast values of nested groups combine for an object,
// first through the static queries and then through a button that depends on them. Alpha
// multiplies on the way down, while a single false is enough to switch off interaction or
// blocking. A group that ignores its parents starts afresh for itself and for everything below it.
// The queries are asked right after each change with no frame stepped in between, so a result kept
// from before the change would show up as a failure.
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

    // B multiplies A's alpha, 0.5 * 0.5 = 0.25, and C, without a group, takes B's result. D drops
    // A's values and keeps its own 0.8, which E inherits, so neither is touched by A being
    // non-interactable.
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
    // E has no group of its own, so the nearest one, D, now decides for it.
    gd->SetBlocksRaycasts(false);
    EXPECT_FALSE(CanvasGroup::BlocksRaycastsAt(e));

    // A disabled group counts for nothing.
    gb->SetEnabled(false);
    // With B's group off, C is left with A's 0.5 alone.
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(c), 0.5f);
    // Both groups above C are now off, so A's interactable = false no longer reaches it.
    ga->SetEnabled(false);
    EXPECT_TRUE(CanvasGroup::AllowsInteraction(c));
}

// A button asked every frame whether it can be used follows every change of the groups above
// it: their values, a group turned off or on, gone, added, and the button moved elsewhere.
TEST_F(CanvasGroupTest, AButtonFollowsEveryChangeOfTheGroupsAboveIt) {
    GameObject* panel = GameObject::Create<RectTransform>("Panel", CanvasRect());
    GameObject* other = GameObject::Create<RectTransform>("Other", CanvasRect());
    GameObject* holder = GameObject::Create<RectTransform>("Holder", panel->GetTransform());
    // The button sits two levels below the panel, so the group that governs it is not on its
    // direct parent.
    auto* button =
        GameObject::Create<RectTransform>("Button", holder->GetTransform())->AddComponent<Button>();
    auto* group = panel->AddComponent<CanvasGroup>();
    EXPECT_TRUE(button->IsInteractable());

    group->SetInteractable(false);
    EXPECT_FALSE(button->IsInteractable());
    group->SetEnabled(false);
    EXPECT_TRUE(button->IsInteractable());
    group->SetEnabled(true);
    EXPECT_FALSE(button->IsInteractable());
    panel->SetActive(false);  // the group is off with its object
    // Asks the group query and not the button, because the button is itself inactive while the
    // panel is.
    EXPECT_TRUE(CanvasGroup::AllowsInteraction(button->GetGameObject()));
    panel->SetActive(true);
    EXPECT_FALSE(button->IsInteractable());

    // Only the holder moves; the button keeps its parent, yet the groups above it are different
    // ones now.
    holder->GetTransform()->SetParent(other->GetTransform(), false);
    EXPECT_TRUE(button->IsInteractable());
    auto* otherGroup = other->AddComponent<CanvasGroup>();
    otherGroup->SetInteractable(false);
    EXPECT_FALSE(button->IsInteractable());
    // Destroyed at once, so the next check can expect the group to be gone without a frame
    // passing.
    Object::DestroyImmediate(otherGroup);
    EXPECT_TRUE(button->IsInteractable());
    holder->GetTransform()->SetParent(panel->GetTransform(), false);
    EXPECT_FALSE(button->IsInteractable());
    // The flag cuts off groups above the panel; it does not cancel the panel's own interactable =
    // false.
    group->SetIgnoreParentGroups(true);  // its own values still count
    EXPECT_FALSE(button->IsInteractable());
    group->SetInteractable(true);
    EXPECT_TRUE(button->IsInteractable());
}

}  // namespace
}  // namespace engine::ui::testing
