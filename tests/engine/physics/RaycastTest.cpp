// Raycasts: layer masks, the nearest hit, shapes under non-uniform and zero scale, and which
// colliders take part (same-frame creation, disabled, inactive, destroyed).
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Frame.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/testing/Harness.h"

namespace engine {
namespace {

// Casts rays at colliders placed by hand and compares collider, distance, point and normal with
// values worked out from the geometry. Most tests look along +z from the origin, so an expected
// distance is usually the centre's z less the radius. Later tests change transforms, shapes,
// enabled state or lifetime between casts, and most of them cast again without stepping a frame,
// so a query must see the current state. This tolerance absorbs float rounding in those
// comparisons.
constexpr float kTol = 1e-4f;

// Compares axis by axis, so a failure shows which one is off. The line reported is the one in
// here, not the caller's.
void ExpectNear(Vector3 actual, Vector3 expected, float tol = kTol) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

class RaycastTest : public ::testing::Test {
protected:
    // Leaves the scale at its default, so the radius given is also the world radius. The component
    // is returned so that a test can change it or compare it with a hit.
    SphereCollider* Sphere(const char* name, Vector3 pos, float radius, int layer = 0) {
        GameObject* go = GameObject::Create(name);
        go->SetLayer(layer);
        go->GetTransform()->SetPosition(pos);
        auto* c = go->AddComponent<SphereCollider>();
        c->SetRadius(radius);
        return c;
    }

    Harness harness;
};

TEST_F(RaycastTest, LayerMaskSeesOnlyItsLayers) {
    // Along +z: layer 2 ("Ignore Raycast") nearest, then layer 0, then layer 6.
    Sphere("ignored", {0, 0, 5}, 0.5f, 2);
    Sphere("default", {0, 0, 10}, 0.5f, 0);
    SphereCollider* shootable = Sphere("shootable", {0, 0, 15}, 0.5f, 6);

    RaycastHit hit;
    // Mask 64 is 1 << 6, so the ray passes through the two nearer spheres. The hit is at 15 - 0.5
    // = 14.5.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 1000.0f, 64));
    EXPECT_EQ(hit.collider, shootable);
    EXPECT_EQ(hit.transform, shootable->GetTransform());
    EXPECT_NEAR(hit.distance, 14.5f, kTol);

    // The default mask leaves layer 2 out, so the answer is the sphere at z = 10 although the one
    // at z = 5 is nearer. AllLayers below brings the nearer one back.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->GetGameObject()->Name(), "default");
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 1000.0f, Physics::AllLayers));
    EXPECT_EQ(hit.collider->GetGameObject()->Name(), "ignored");
    // An empty mask matches no layer, and no object is on layer 7 yet.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 1000.0f, 0));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 1000.0f, 1 << 7));

    // The layer is read at query time from the object.
    shootable->GetGameObject()->SetLayer(7);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 1000.0f, 64));
}

TEST_F(RaycastTest, NearestHitWinsWhateverTheCreationOrder) {
    // The nearest of the three spheres on the ray is created second, so picking either the first
    // or the last one created would fail.
    Sphere("far", {0, 0, 30}, 1.0f);
    SphereCollider* near = Sphere("near", {0, 0, 10}, 1.0f);
    Sphere("mid", {0, 0, 20}, 1.0f);
    // This one lies behind the origin and the next is 5 to the side with radius 1. Neither may
    // appear in the results, which is why RaycastAll expects three hits out of five spheres.
    Sphere("behind", {0, 0, -5}, 1.0f);
    Sphere("aside", {5, 0, 5}, 1.0f);

    RaycastHit hit;
    // The direction has length 7, yet the distance must come out in world units: 10 - 1 = 9, not 9
    // / 7.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 7}, hit));  // direction normalised
    EXPECT_EQ(hit.collider, near);
    EXPECT_NEAR(hit.distance, 9.0f, kTol);
    ExpectNear(hit.point, {0, 0, 9});
    // The normal points out of the surface, back towards the ray's origin.
    ExpectNear(hit.normal, {0, 0, -1});

    // Results are expected in order of distance, although the far sphere was created first.
    std::vector<RaycastHit> all = Physics::RaycastAll({0, 0, 0}, {0, 0, 1});
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].collider->GetGameObject()->Name(), "near");
    EXPECT_EQ(all[1].collider->GetGameObject()->Name(), "mid");
    EXPECT_EQ(all[2].collider->GetGameObject()->Name(), "far");

    // Three spheres lie on the ray but only two slots exist. The count stops at 2, and the second
    // slot must hold the second nearest.
    RaycastHit two[2];
    EXPECT_EQ(Physics::RaycastNonAlloc(Ray({0, 0, 0}, {0, 0, 1}), two), 2);
    EXPECT_EQ(two[1].collider->GetGameObject()->Name(), "mid");
}

TEST_F(RaycastTest, DistanceLimitAndDegenerateRays) {
    Sphere("s", {0, 0, 10}, 1.0f);
    // The surface is at 10 - 1 = 9, so a limit of exactly 9 still counts as a hit and 8.99 falls
    // short.
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 9.0f));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 8.99f));
    // A zero direction cannot be normalised, so it has to be reported as a miss.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, -1.0f));
    // Every ordered comparison with NaN is false, so a range check can let one slip through. A NaN
    // limit or origin must give a miss.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, std::nanf("")));
    EXPECT_FALSE(Physics::Raycast({std::nanf(""), 0, 0}, {0, 0, 1}));
    RaycastHit hit;
    // Linecast takes an end point rather than a direction. Ending at z = 9.5 crosses the surface
    // at 9, and ending at 8.5 stops before it.
    EXPECT_TRUE(Physics::Linecast({0, 0, 0}, {0, 0, 9.5f}, hit));
    EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {0, 0, 8.5f}, hit));
}

TEST_F(RaycastTest, RayStartingInsideAColliderPassesThroughIt) {
    // The origin lies inside both this sphere and the box below, which reaches 2 along each axis.
    // Neither may report a hit for a ray starting there, not even where the ray leaves it.
    Sphere("around", {0, 0, 0}, 3.0f);
    GameObject* boxObject = GameObject::Create("box");
    boxObject->AddComponent<BoxCollider>()->SetSize({4, 4, 4});
    SphereCollider* ahead = Sphere("ahead", {0, 0, 10}, 1.0f);

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, ahead);
    // From outside, the same shapes are met.
    ASSERT_TRUE(Physics::Raycast({0, 0, -10}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->GetGameObject()->Name(), "around");
    // From z = -10 the sphere's surface at -3 is 7 away and the box face at -2 is 8 away, so the
    // sphere is met first.
    EXPECT_NEAR(hit.distance, 7.0f, kTol);
}

// A sphere under scale (1, 3, 2) stays a sphere of radius 0.5 * 3.
TEST_F(RaycastTest, SphereRadiusFollowsTheLargestAxisScale) {
    GameObject* go = GameObject::Create("ball");
    go->GetTransform()->SetPosition({0, 0, 10});
    // The sign of the scale must not matter: the radius is 0.5 * |-3| = 1.5.
    go->GetTransform()->SetLocalScale({1, -3, 2});
    go->AddComponent<SphereCollider>();  // radius 0.5

    // On the axis the hit is at 10 - 1.5 = 8.5. At x = 1 the half chord is sqrt(2.25 - 1) = 1.118,
    // giving 8.882. At x = 1.6 the ray passes outside the radius.
    struct Case {
        Vector3 origin;
        bool hits;
        float distance;
    } cases[] = {
        {{0, 0, 0}, true, 8.5f},
        // 1 off the axis: an exact ellipsoid (x semi-axis 0.5) would be missed here.
        {{1, 0, 0}, true, 10.0f - std::sqrt(1.5f * 1.5f - 1.0f)},
        {{1.6f, 0, 0}, false, 0},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        bool got = Physics::Raycast(c.origin, {0, 0, 1}, hit);
        ASSERT_EQ(got, c.hits) << c.origin.x;
        if (got) {
            EXPECT_NEAR(hit.distance, c.distance, kTol) << c.origin.x;
        }
    }
}

// Capsule along y, radius 0.5, height 2, under scale (2, 3, 1): radius 0.5 * max(2, 1) = 1,
// height 2 * 3 = 6, so the segment runs from y = -2 to y = 2 around (0, 0, 10).
TEST_F(RaycastTest, CapsuleScalesHeightByItsAxisAndRadiusByTheOthers) {
    GameObject* go = GameObject::Create("capsule");
    go->GetTransform()->SetPosition({0, 0, 10});
    go->GetTransform()->SetLocalScale({2, 3, 1});
    auto* capsule = go->AddComponent<CapsuleCollider>();
    // Direction 1 selects the y axis, and 2, used further down, selects z.
    capsule->SetDirection(1);

    // At y = 2.5 the ray is 0.5 above the segment's end, so the cap is met sqrt(1 - 0.25) = 0.866
    // before the centre plane, at 9.134. At y = -2.9 the offset is 0.9 and the hit is at 9.564.
    // The tip is at y = 3, so 3.1 misses.
    struct Case {
        float y;
        bool hits;
        float distance;
        Vector3 normal;
    } cases[] = {
        {0.0f, true, 9.0f, {0, 0, -1}},                                        // body
        {1.9f, true, 9.0f, {0, 0, -1}},                                        // body near the end
        {2.5f, true, 10.0f - std::sqrt(0.75f), {0, 0.5f, -std::sqrt(0.75f)}},  // top cap
        {-2.9f, true, 10.0f - std::sqrt(1.0f - 0.81f), {0, -0.9f, -std::sqrt(0.19f)}},
        {3.1f, false, 0, {}},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        bool got = Physics::Raycast({0, c.y, 0}, {0, 0, 1}, hit);
        ASSERT_EQ(got, c.hits) << c.y;
        // After a miss there is no distance, normal or point to compare.
        if (!got) continue;
        EXPECT_NEAR(hit.distance, c.distance, kTol) << c.y;
        ExpectNear(hit.normal, c.normal);
        ExpectNear(hit.point, {0, c.y, c.distance});
    }

    // Along z with scale 4 on z: half segment 4 - 0.5, front cap 0.5 further.
    capsule->SetDirection(2);
    // The length is now 2 * 4 = 8 and the radius stays 0.5, since x and y are unscaled. The
    // capsule spans z 6 to 14, so the ray from the origin meets it at 6.
    go->GetTransform()->SetLocalScale({1, 1, 4});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 6.0f, kTol);
    // A ray along x meets the radius-0.5 body.
    ASSERT_TRUE(Physics::Raycast({-5, 0, 12}, {1, 0, 0}, hit));
    // z = 12 lies within the straight part, 6.5 to 13.5, so the side is at x = -0.5, which is 4.5
    // from the start.
    EXPECT_NEAR(hit.distance, 4.5f, kTol);
}

// Box of size 1 under scale (2, 1, 4), turned 90 degrees about y: 4 wide along world x and
// 2 deep along world z, so it spans x -2..2, y -0.5..0.5, z 9..11.
TEST_F(RaycastTest, BoxIsExactUnderRotationAndNonUniformScale) {
    GameObject* go = GameObject::Create("box");
    go->GetTransform()->SetPosition({0, 0, 10});
    go->GetTransform()->SetEulerAngles({0, 90, 0});
    go->GetTransform()->SetLocalScale({2, 1, 4});
    go->AddComponent<BoxCollider>();

    // The rays pass 0.1 inside or outside a face, so extents swapped between axes would fail.
    // Along +x at z = 10.9 the face at x = -2 is 8 from the start, and from y = 10 downwards the
    // top at 0.5 is 9.5 away.
    struct Case {
        Vector3 origin, dir;
        bool hits;
        float distance;
        Vector3 normal;
    } cases[] = {
        {{0, 0, 0}, {0, 0, 1}, true, 9.0f, {0, 0, -1}},
        {{1.9f, 0.4f, 0}, {0, 0, 1}, true, 9.0f, {0, 0, -1}},
        {{2.1f, 0, 0}, {0, 0, 1}, false, 0, {}},
        {{0, 0.6f, 0}, {0, 0, 1}, false, 0, {}},
        {{-10, 0, 10.9f}, {1, 0, 0}, true, 8.0f, {-1, 0, 0}},
        {{0, 10, 10}, {0, -1, 0}, true, 9.5f, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        bool got = Physics::Raycast(c.origin, c.dir, hit);
        ASSERT_EQ(got, c.hits) << c.origin.x << "," << c.origin.y << "," << c.origin.z;
        if (!got) continue;
        EXPECT_NEAR(hit.distance, c.distance, kTol);
        ExpectNear(hit.normal, c.normal);
    }
    // After a quarter turn the box is aligned with the world axes again, so its bounds equal its
    // own faces.
    Bounds b = go->GetComponent<BoxCollider>()->GetBounds();
    ExpectNear(b.Min(), {-2, -0.5f, 9});
    ExpectNear(b.Max(), {2, 0.5f, 11});
}

// A unit box turned 45 degrees about z under a parent scaled 2 on x becomes a rhombus with
// vertices at x = +-2 * sqrt(0.5) and y = +-sqrt(0.5): the box follows the sheared matrix.
TEST_F(RaycastTest, BoxUnderShearFollowsTheFullMatrix) {
    GameObject* parent = GameObject::Create("parent");
    parent->GetTransform()->SetLocalScale({2, 1, 1});
    // The child's turn is applied inside the parent's uneven scale. That yields a shear, which no
    // single position, rotation and scale can express.
    GameObject* child = GameObject::Create("child", parent->GetTransform());
    child->GetTransform()->SetLocalEulerAngles({0, 0, 45});
    child->AddComponent<BoxCollider>();

    // Half the diagonal of a unit square, about 0.707. The parent doubles it along x, so the left
    // vertex is at -1.414 and the first ray travels 3.586. Along y it stays as it is, so the
    // second travels 4.293.
    const float h = std::sqrt(0.5f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({-5, 0, 0}, {1, 0, 0}, hit));
    EXPECT_NEAR(hit.distance, 5.0f - 2.0f * h, kTol);
    ASSERT_TRUE(Physics::Raycast({0, -5, 0}, {0, 1, 0}, hit));
    EXPECT_NEAR(hit.distance, 5.0f - h, kTol);
    // Just outside the rhombus edge between (2h, 0) and (0, h), at x = h: edge y = h / 2.
    EXPECT_FALSE(Physics::Raycast({h, h * 0.5f + 0.02f, -5}, {0, 0, 1}));
    // Together with the ray just above the edge, this tells the real shape from its bounding box,
    // which reaches y = 0.707 at this x and would be hit by both.
    EXPECT_TRUE(Physics::Raycast({h, h * 0.5f - 0.02f, -5}, {0, 0, 1}));
}

TEST_F(RaycastTest, ZeroScaleIsNeverHit) {
    GameObject* sphere = GameObject::Create("sphere");
    sphere->GetTransform()->SetPosition({0, 0, 5});
    sphere->GetTransform()->SetLocalScale({0, 0, 0});
    sphere->AddComponent<SphereCollider>();

    GameObject* parent = GameObject::Create("flattened parent");
    // The box keeps its own scale of 1 and is flattened only by its parent, so looking at the
    // object's local scale alone would not catch it.
    parent->GetTransform()->SetLocalScale({1, 0, 1});
    GameObject* box = GameObject::Create("flat box", parent->GetTransform());
    box->GetTransform()->SetPosition({0, 0, 10});
    box->AddComponent<BoxCollider>();

    GameObject* capsule = GameObject::Create("capsule");
    capsule->GetTransform()->SetPosition({0, 0, 15});
    capsule->GetTransform()->SetLocalScale({0, 0, 0});
    capsule->AddComponent<CapsuleCollider>();

    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_TRUE(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}).empty());
    // The sphere reaches from z = -10 to 30 and so covers all three objects.
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 10}, 20.0f).empty());
    for (Collider* c : {static_cast<Collider*>(sphere->GetComponent<SphereCollider>()),
                        static_cast<Collider*>(box->GetComponent<BoxCollider>()),
                        static_cast<Collider*>(capsule->GetComponent<CapsuleCollider>())}) {
        // Mapping a point into local space divides by the scale. With a zero scale that could give
        // infinity or NaN, so bounds and closest point are checked to be finite.
        Bounds b = c->GetBounds();
        Vector3 p = c->ClosestPoint({1, 2, 3});
        for (float v : {b.center.x, b.center.y, b.center.z, b.extents.x, b.extents.y, b.extents.z,
                        p.x, p.y, p.z})
            EXPECT_TRUE(std::isfinite(v)) << c->GetGameObject()->Name();
    }

    // Scaled back up, they are met again.
    sphere->GetTransform()->SetLocalScale({1, 1, 1});
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    // Only the sphere gets its scale back, so it is met at 5 - 0.5 = 4.5 while the other two stay
    // flat.
    EXPECT_NEAR(hit.distance, 4.5f, kTol);
}

// Creates a collider in its Update and casts at it at once.
class SpawnAndShoot : public Component {
public:
    bool hitSameFrame = false;
    bool ran = false;

protected:
    void Update() override {
        // Spawns once, however many frames the harness runs.
        if (ran) return;
        ran = true;
        GameObject* go = GameObject::Create("spawned");
        go->SetLayer(6);
        go->AddComponent<SphereCollider>();
        go->GetTransform()->SetPosition({0, 0, 20});  // moved after the collider was added
        RaycastHit hit;
        // The cast comes first, so the collider is read only after a hit. The expected distance is
        // 20 - 0.5 = 19.5, which also proves that the move made after adding the collider was
        // seen.
        hitSameFrame = Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 1000.0f, 64) &&
                       hit.collider->GetGameObject() == go &&
                       std::fabs(hit.distance - 19.5f) < kTol;
    }
};

TEST_F(RaycastTest, ColliderMadeEarlierInTheFrameIsFound) {
    auto* shooter = GameObject::Create("shooter")->AddComponent<SpawnAndShoot>();
    harness.Step();
    // Checked separately, so an Update that never ran is not mistaken for a cast that missed.
    EXPECT_TRUE(shooter->ran);
    EXPECT_TRUE(shooter->hitSameFrame);
}

TEST_F(RaycastTest, QueriesFollowMovesAndShapeChangesBetweenCalls) {
    SphereCollider* s = Sphere("s", {0, 0, 10}, 1.0f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 9.0f, kTol);
    // No frame is stepped between a change and the next cast in this test, so a result kept from
    // an earlier query would fail here.
    s->GetTransform()->SetPosition({0, 0, 20});
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 19.0f, kTol);
    s->SetRadius(2.0f);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 18.0f, kTol);
    // The centre moves to 20 - 10 = 10 while the object stays at 20. With radius 2 the surface is
    // at 8.
    s->SetCenter({0, 0, -10});  // local centre
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 8.0f, kTol);

    // Moving a parent moves the child's collider.
    GameObject* parent = GameObject::Create("parent");
    // The new parent is still at the origin, so the sphere does not move. Shifting the parent by 5
    // then puts the centre at 15 and the surface at 13.
    s->GetTransform()->SetParent(parent->GetTransform());
    parent->GetTransform()->SetPosition({0, 0, 5});
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 13.0f, kTol);
    // Reparenting under an object elsewhere, keeping the local values.
    GameObject* other = GameObject::Create("other");
    other->GetTransform()->SetPosition({0, 0, 1});
    // The local z of 20 is kept, so the object lands at 21, its centre at 11 and its surface at 9.
    // Keeping the world place would have left the distance at 13.
    s->GetTransform()->SetParent(other->GetTransform(), false);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 9.0f, kTol);
}

TEST_F(RaycastTest, OnlyEnabledCollidersOnActiveObjectsAreHit) {
    SphereCollider* s = Sphere("s", {0, 0, 10}, 1.0f);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));

    s->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
    // A disabled collider reports bounds of zero size, not the last ones it had.
    EXPECT_EQ(s->GetBounds().Size(), Vector3::zero());
    s->SetEnabled(true);
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));

    s->GetGameObject()->SetActive(false);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
    s->GetGameObject()->SetActive(true);
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));

    GameObject* parent = GameObject::Create("parent");
    s->GetTransform()->SetParent(parent->GetTransform());
    // The sphere's object is not switched off itself; being under an inactive parent is enough to
    // take it out of ray and overlap queries.
    parent->SetActive(false);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
    EXPECT_FALSE(Physics::CheckSphere({0, 0, 10}, 0.1f));
    parent->SetActive(true);
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));

    // A collider added to an inactive object waits for it to become active.
    GameObject* hidden = GameObject::Create("hidden");
    hidden->SetActive(false);
    // At y = 5 this ray stays clear of the first sphere, which is active again and has radius 1.
    hidden->GetTransform()->SetPosition({0, 5, 10});
    hidden->AddComponent<SphereCollider>();
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, 0, 1}));
    hidden->SetActive(true);
    EXPECT_TRUE(Physics::Raycast({0, 5, 0}, {0, 0, 1}));
}

TEST_F(RaycastTest, DestroyedColliderIsNotHit) {
    SphereCollider* a = Sphere("a", {0, 0, 10}, 1.0f);
    SphereCollider* b = Sphere("b", {0, 0, 20}, 1.0f);
    SphereCollider* c = Sphere("c", {0, 0, 30}, 1.0f);
    Sphere("d", {0, 0, 40}, 1.0f);

    // Destroy is followed by a frame step before the cast. DestroyImmediate further down is not,
    // so its effect must be complete when it returns.
    Object::Destroy(a->GetGameObject());
    harness.Step();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, b);

    // The object lives on without its collider, so the query must follow the component and not the
    // object.
    Object::Destroy(b);  // the component alone
    harness.Step();
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, c);

    Object::DestroyImmediate(c->GetGameObject());
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->GetGameObject()->Name(), "d");
    // Of four spheres only the last is left, so no entry of a removed collider may remain in the
    // results.
    EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}).size(), 1u);
}

TEST_F(RaycastTest, TriggersFollowTheQuerySetting) {
    SphereCollider* trigger = Sphere("trigger", {0, 0, 5}, 1.0f);
    trigger->SetIsTrigger(true);
    Sphere("solid", {0, 0, 10}, 1.0f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, trigger);
    // The argument of a single call overrides the global setting, here to skip the trigger at z =
    // 5.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f, Physics::DefaultRaycastLayers,
                                 QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider->GetGameObject()->Name(), "solid");
    Physics::SetQueriesHitTriggers(false);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->GetGameObject()->Name(), "solid");
    // The override works the other way too: the global setting is now off, yet Collide still finds
    // the trigger.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f, Physics::DefaultRaycastLayers,
                                 QueryTriggerInteraction::Collide));
    EXPECT_EQ(hit.collider, trigger);
}

TEST_F(RaycastTest, ColliderRaycastIgnoresLayersAndOthers) {
    // Layer 2 is outside the default raycast mask, so a hit below shows that a collider's own
    // Raycast applies no mask.
    SphereCollider* near = Sphere("near", {0, 0, 5}, 1.0f, 2);
    SphereCollider* far = Sphere("far", {0, 0, 10}, 1.0f, 2);
    RaycastHit hit;
    ASSERT_TRUE(far->Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit, 100.0f));
    EXPECT_EQ(hit.collider, far);
    // The near sphere stands in the way but is not considered: 10 - 1 = 9.
    EXPECT_NEAR(hit.distance, 9.0f, kTol);
    // The limit still applies, as the surface at 5 - 1 = 4 lies beyond 3.
    EXPECT_FALSE(near->Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit, 3.0f));
}

}  // namespace
}  // namespace engine
