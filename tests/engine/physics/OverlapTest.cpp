// Sphere overlaps: shapes met, named layers, result buffers smaller than the result count.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/testing/Harness.h"

namespace engine {
namespace {

// Checks sphere overlap queries against colliders placed by Make, mostly at their default sizes,
// from which the expected distances follow. SetUp names layer 6 and TearDown resets the names,
// because they are static state that would otherwise reach later tests. The cases cover layer
// filtering, short result buffers, exact touching distances and closest points.
class OverlapTest : public ::testing::Test {
protected:
    void SetUp() override { LayerMask::SetLayerName(6, "Shootable"); }
    void TearDown() override { LayerMask::ResetNames(); }

    template <class T>
    T* Make(const char* name, Vector3 pos, int layer = 0) {
        GameObject* go = GameObject::Create(name);
        go->SetLayer(layer);
        go->GetTransform()->SetPosition(pos);
        return go->AddComponent<T>();
    }

    Harness harness;
};

TEST_F(OverlapTest, NamedLayerWithABufferSmallerThanTheHits) {
    int shootable = LayerMask::NameToLayer("Shootable");
    ASSERT_EQ(shootable, 6);
    // A mask has one bit per layer: 1 << 6 = 64.
    int mask = LayerMask::GetMask({"Shootable"});
    ASSERT_EQ(mask, 64);

    std::vector<Collider*> onLayer;
    // Centres run from x = -2 to x = 2, all within the query radius of 3.
    for (int i = 0; i < 5; ++i)
        onLayer.push_back(Make<SphereCollider>("target", {float(i) - 2.0f, 0, 0}, shootable));
    // Each of these two fails one condition only: the wall is in range on the wrong layer, and the
    // far target is on the right layer out of range.
    Make<SphereCollider>("wall", {0, 1, 0}, 0);
    Make<SphereCollider>("far target", {0, 50, 0}, shootable);

    std::vector<Collider*> all = Physics::OverlapSphere({0, 0, 0}, 3.0f, mask);
    EXPECT_EQ(all, onLayer);  // in the order they joined

    Collider* buffer[3] = {nullptr, nullptr, nullptr};
    // Five colliders match but three slots exist, so the count returned is what was written, not
    // what was found.
    int n = Physics::OverlapSphereNonAlloc({0, 0, 0}, 3.0f, buffer, mask);
    ASSERT_EQ(n, 3);
    for (Collider* c : buffer) {
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->GetGameObject()->Layer(), shootable);
        EXPECT_NE(std::find(onLayer.begin(), onLayer.end(), c), onLayer.end());
    }
    std::vector<Collider*> big(10, nullptr);
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 0}, 3.0f, big, mask), 5);
    EXPECT_EQ(big[5], nullptr);  // nothing written past the count
    // An empty span is valid input and gives a count of 0.
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 0}, 3.0f, std::span<Collider*>(), mask), 0);

    // All layers by default.
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 3.0f).size(), 6u);
}

TEST_F(OverlapTest, ShapesTouchedOrContained) {
    auto* box = Make<BoxCollider>("box", {10, 0, 0});
    box->SetSize({2, 2, 2});
    // Turned by 45 degrees, the half width of 1 becomes a half diagonal of 1.414, so the corner
    // lies at x = 8.586. The query centre at 8.086 is 0.5 away, between radii 0.49 and 0.51.
    box->GetTransform()->SetEulerAngles({0, 45, 0});
    auto* capsule = Make<CapsuleCollider>("capsule", {0, 0, 10});  // reaches y = +-1
    auto* sphere = Make<SphereCollider>("sphere", {-10, 0, 0});

    struct Case {
        Vector3 center;
        float radius;
        Collider* expected;  // null: nothing
    } cases[] = {
        // Box corner turned towards -x at 10 - sqrt(2).
        {{10 - std::sqrt(2.0f) - 0.5f, 0, 0}, 0.49f, nullptr},
        {{10 - std::sqrt(2.0f) - 0.5f, 0, 0}, 0.51f, box},
        {{10, 0, 0}, 0.1f, box},          // inside
        {{0, 1.9f, 10}, 0.89f, nullptr},  // above the top cap
        {{0, 1.9f, 10}, 0.91f, capsule},
        {{0.9f, 0, 10}, 0.5f, capsule},  // beside the body
        {{-10, 0, 1.5f}, 0.99f, nullptr},
        {{-10, 0, 1.5f}, 1.0f, sphere},  // touching counts
        {{-10, 0, 0}, 0.0f, sphere},     // a point inside
    };
    for (const Case& c : cases) {
        std::vector<Collider*> got = Physics::OverlapSphere(c.center, c.radius);
        // OverlapSphere and CheckSphere must agree on every case.
        if (!c.expected) {
            EXPECT_TRUE(got.empty()) << c.center.x << "," << c.center.y << " r " << c.radius;
            EXPECT_FALSE(Physics::CheckSphere(c.center, c.radius));
        } else {
            ASSERT_EQ(got.size(), 1u) << c.center.x << "," << c.center.y << " r " << c.radius;
            EXPECT_EQ(got[0], c.expected);
            EXPECT_TRUE(Physics::CheckSphere(c.center, c.radius));
        }
    }
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, -1.0f).empty());
}

TEST_F(OverlapTest, CheckSphereSkipsIgnoreRaycastByDefault) {
    // Layer 2 is left out of CheckSphere's default mask but included in OverlapSphere's, so the
    // same sphere gives different answers.
    Make<SphereCollider>("ignored", {0, 0, 0}, 2);
    EXPECT_FALSE(Physics::CheckSphere({0, 0, 0}, 1.0f));
    EXPECT_TRUE(Physics::CheckSphere({0, 0, 0}, 1.0f, Physics::AllLayers));
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 1.0f).size(), 1u);
}

TEST_F(OverlapTest, ClosestPointOnEachShape) {
    auto* box = Make<BoxCollider>("box", {0, 0, 0});
    // Half extents become 1, 2 and 3. Clamping (5, 0.5, -9) to them gives (1, 0.5, -3).
    box->GetTransform()->SetLocalScale({2, 4, 6});
    auto p = box->ClosestPoint({5, 0.5f, -9});
    EXPECT_NEAR(p.x, 1.0f, 1e-5f);
    EXPECT_NEAR(p.y, 0.5f, 1e-5f);
    EXPECT_NEAR(p.z, -3.0f, 1e-5f);
    // A point already inside comes back unchanged.
    EXPECT_EQ(box->ClosestPoint({0.5f, 0.5f, 0.5f}), Vector3(0.5f, 0.5f, 0.5f));

    auto* sphere = Make<SphereCollider>("sphere", {10, 0, 0});
    p = sphere->ClosestPoint({10, 5, 0});
    EXPECT_NEAR(p.y, 0.5f, 1e-5f);
}

}  // namespace
}  // namespace engine
