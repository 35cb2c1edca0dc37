// Transform hierarchy: world values under rotated and scaled parents, re-parenting, inverses.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/Harness.h"

using namespace engine;

namespace {

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

void ExpectSameRotation(Quaternion a, Quaternion b) {
    EXPECT_LT(Quaternion::Angle(a, b), 0.01f) << a.x << " " << a.y << " " << a.z << " " << a.w;
}

bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

class TransformTest : public ::testing::Test {
protected:
    Transform* Make(const char* name, Transform* parent = nullptr) {
        return GameObject::Create(name, parent)->GetTransform();
    }
    Harness harness;
};

TEST_F(TransformTest, WorldValuesUnderARotatedNonUniformParent) {
    Transform* parent = Make("P");
    parent->SetLocalPosition({1, 2, 3});
    parent->SetLocalRotation(Quaternion::Euler(0, 90, 0));
    parent->SetLocalScale({2, 1, 1});
    Transform* child = Make("C", parent);
    child->SetLocalPosition({1, 0, 0});

    // Scaled to (2,0,0), turned 90 degrees about y to (0,0,-2), moved by the parent.
    ExpectNear(child->Position(), {1, 2, 1});
    ExpectSameRotation(child->Rotation(), Quaternion::Euler(0, 90, 0));
    ExpectNear(child->Forward(), {1, 0, 0});
    ExpectNear(child->LossyScale(), {2, 1, 1});

    // Turned 90 degrees about z inside the parent, its own x lies along the parent's
    // unscaled y: the world scale along its axes swaps.
    child->SetLocalRotation(Quaternion::Euler(0, 0, 90));
    ExpectNear(child->LossyScale(), {1, 2, 1});

    Transform* grandchild = Make("G", child);
    grandchild->SetLocalPosition({0, 1, 0});
    ExpectNear(grandchild->Position(), child->TransformPoint({0, 1, 0}));
    ExpectNear(parent->InverseTransformPoint(grandchild->Position()),
               child->LocalPosition() + child->LocalRotation() * Vector3(0, 1, 0));
}

TEST_F(TransformTest, SetPositionAndRotationInWorldSpaceUnderAParent) {
    Transform* parent = Make("P");
    parent->SetPositionAndRotation({5, 0, 0}, Quaternion::Euler(0, 0, 90));
    parent->SetLocalScale({2, 2, 2});
    Transform* child = Make("C", parent);
    child->SetPosition({5, 4, 0});
    ExpectNear(child->LocalPosition(), {2, 0, 0});
    child->SetRotation(Quaternion::identity());
    ExpectSameRotation(child->LocalRotation(), Quaternion::Euler(0, 0, -90));
    ExpectNear(child->Position(), {5, 4, 0});
}

TEST_F(TransformTest, SetParentKeepsWorldValuesOrLocalValues) {
    struct Case {
        const char* name;
        Vector3 parentScale;
        Vector3 parentEuler;
    };
    const Case cases[] = {
        {"uniform", {2, 2, 2}, {0, 0, 0}},
        {"non-uniform", {2, 4, 0.5f}, {0, 0, 0}},
        {"rotated uniform", {3, 3, 3}, {10, 20, 30}},
        {"quarter turn, non-uniform", {2, 1, 1}, {0, 0, 90}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transform* parent = Make("P");
        parent->SetPosition({1, -2, 3});
        parent->SetEulerAngles(c.parentEuler);
        parent->SetLocalScale(c.parentScale);
        Transform* t = Make("T");
        t->SetPosition({4, 5, 6});
        t->SetRotation(Quaternion::Euler(30, 0, 0));
        t->SetLocalScale({1, 2, 3});

        t->SetParent(parent, true);
        EXPECT_EQ(t->Parent(), parent);
        ExpectNear(t->Position(), {4, 5, 6});
        ExpectSameRotation(t->Rotation(), Quaternion::Euler(30, 0, 0));
        // A rotated child under a non-uniform parent would need shear: only the uniform cases
        // keep the world scale exactly.
        if (c.parentScale.x == c.parentScale.y && c.parentScale.y == c.parentScale.z)
            ExpectNear(t->LossyScale(), {1, 2, 3});

        // Without a rotation of its own (relative to the parent's axes) the scale is exact.
        Transform* u = Make("U");
        u->SetRotation(parent->Rotation());
        u->SetLocalScale({1, 2, 3});
        Vector3 before = u->LossyScale();
        u->SetParent(parent, true);
        ExpectNear(u->LossyScale(), before);
        ExpectSameRotation(u->LocalRotation(), Quaternion::identity());

        t->SetParent(nullptr, true);
        ExpectNear(t->Position(), {4, 5, 6});
        Vector3 local = t->LocalPosition();
        t->SetParent(parent, false);
        ExpectNear(t->LocalPosition(), local);
        ExpectNear(t->Position(), parent->TransformPoint(local));
    }
}

TEST_F(TransformTest, InverseTransformPointUndoesTransformPointAndSurvivesZeroScale) {
    Transform* parent = Make("P");
    parent->SetLocalPosition({1, 2, 3});
    parent->SetLocalRotation(Quaternion::Euler(15, 25, 35));
    parent->SetLocalScale({2, 3, 4});
    Transform* t = Make("T", parent);
    t->SetLocalPosition({-1, 0.5f, 2});
    t->SetLocalScale({0.5f, 0.5f, 2});
    ExpectNear(t->InverseTransformPoint(t->TransformPoint({1, 2, 3})), {1, 2, 3}, 1e-3f);

    parent->SetLocalScale({0, 1, 1});
    Vector3 p = t->InverseTransformPoint({7, 8, 9});
    EXPECT_TRUE(Finite(p));
    t->SetLocalScale({0, 0, 0});
    EXPECT_TRUE(Finite(t->InverseTransformPoint({7, 8, 9})));
    // Placing a child in world space under a flattened parent gives finite values too.
    Transform* late = Make("L");
    late->SetPosition({3, 3, 3});
    late->SetParent(parent, true);
    EXPECT_TRUE(Finite(late->LocalPosition()));
    EXPECT_TRUE(Finite(late->LocalScale()));
}

TEST_F(TransformTest, VersionChangesWhenTheTransformOrAnAncestorChanges) {
    Transform* a = Make("A");
    Transform* b = Make("B");
    Transform* t = Make("T", a);
    unsigned v = t->Version();
    a->SetLocalPosition({1, 0, 0});
    EXPECT_NE(t->Version(), v);
    // Re-parenting must change the version even when the new chain's sum might match.
    for (int i = 0; i < 5; ++i) {
        v = t->Version();
        t->SetParent(t->Parent() == a ? b : a);
        EXPECT_NE(t->Version(), v);
    }
    v = t->Version();
    EXPECT_EQ(t->Version(), v);  // nothing changed
}

// Moves of an ancestor reach every descendant's world values and version, whichever of them
// were read in between (a descendant nobody read since the last move is already stale).
TEST_F(TransformTest, AncestorMovesReachDescendantsReadOrNot) {
    struct Case {
        const char* what;
        bool readChild, readLeaf;  // read after the first move, before the second
    } cases[] = {
        {"nothing read in between", false, false},
        {"only the middle read", true, false},
        {"only the leaf read", false, true},
        {"both read", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Transform* root = Make("Root");
        Transform* child = Make("Child", root);
        Transform* leaf = Make("Leaf", child);
        child->SetLocalPosition({0, 1, 0});
        leaf->SetLocalPosition({0, 0, 1});
        ExpectNear(leaf->Position(), {0, 1, 1});
        root->SetLocalPosition({5, 0, 0});
        if (c.readChild) ExpectNear(child->Position(), {5, 1, 0});
        if (c.readLeaf) ExpectNear(leaf->Position(), {5, 1, 1});
        const unsigned leafVersion = leaf->Version(), childVersion = child->Version();
        root->SetLocalPosition({7, 0, 0});
        EXPECT_NE(leaf->Version(), leafVersion);
        EXPECT_NE(child->Version(), childVersion);
        ExpectNear(leaf->Position(), {7, 1, 1});
        ExpectNear(child->Position(), {7, 1, 0});
        child->SetLocalPosition({0, 2, 0});
        ExpectNear(leaf->Position(), {7, 2, 1});
        Object::DestroyImmediate(root->GetGameObject());
    }
}

TEST_F(TransformTest, HierarchyQueriesAndCycles) {
    Transform* root = Make("Root");
    Transform* arm = Make("Arm", root);
    Transform* hand = Make("Hand", arm);
    Transform* other = Make("Other", root);
    EXPECT_EQ(root->Find("Arm/Hand"), hand);
    EXPECT_EQ(root->Find("Arm/Foot"), nullptr);
    EXPECT_EQ(root->Find(""), nullptr);
    EXPECT_TRUE(hand->IsChildOf(root));
    EXPECT_FALSE(root->IsChildOf(hand));
    EXPECT_EQ(hand->Root(), root);
    EXPECT_EQ(other->GetSiblingIndex(), 1);
    other->SetAsFirstSibling();
    EXPECT_EQ(root->GetChild(0), other);
    // A cycle is refused.
    root->SetParent(hand);
    EXPECT_EQ(root->Parent(), nullptr);
    // An inactive parent makes the subtree inactive in the hierarchy.
    arm->GetGameObject()->SetActive(false);
    EXPECT_FALSE(hand->GetGameObject()->ActiveInHierarchy());
    hand->SetParent(other);
    EXPECT_TRUE(hand->GetGameObject()->ActiveInHierarchy());
}

TEST_F(TransformTest, TranslateRotateAndLookAt) {
    Transform* t = Make("T");
    t->SetRotation(Quaternion::Euler(0, 90, 0));
    t->Translate({0, 0, 1});  // along its forward, which is world right
    ExpectNear(t->Position(), {1, 0, 0});
    t->Translate({0, 0, 1}, Space::World);
    ExpectNear(t->Position(), {1, 0, 1});
    t->Rotate({0, -90, 0});
    ExpectNear(t->Forward(), {0, 0, 1});
    t->Rotate({1, 0, 0}, 90, Space::World);
    ExpectNear(t->Forward(), {0, -1, 0});
    t->SetPosition({0, 0, 0});
    t->LookAt({0, 0, -5});
    ExpectNear(t->Forward(), {0, 0, -1});
    ExpectNear(t->Up(), {0, 1, 0});
}

}  // namespace
