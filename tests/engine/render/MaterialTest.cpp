// Materials: copies and per-renderer instances stay independent.
#include "engine/render/Material.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/testing/Harness.h"

namespace engine {
namespace {

// Exercises materials alone and then through renderers. The first two tests show that a copy holds
// its own values but the same texture pointer, and that string-named properties and typed fields
// are two ways into one state. The renderer tests put one shared material on two objects and
// follow when a private copy appears, what it cuts off and when it is dropped. A last check ties
// world bounds to the object's transform.
TEST(Material, CopyIsIndependentButSharesTheTexture) {
    Material original("Target");
    original.color = Color::red();
    original.mainTexture = std::make_shared<Texture2D>(2, 2);
    original.mainTextureScale = {2, 3};
    Material copy(original);
    copy.color = Color::blue();
    copy.mainTextureScale = {1, 1};
    copy.EnableKeyword("_EMISSION");
    copy.SetColor("_EmissionColor", Color(2, 2, 2));
    EXPECT_EQ(original.color, Color::red());
    EXPECT_EQ(original.mainTextureScale, Vector2(2, 3));
    EXPECT_FALSE(original.enableEmission);
    EXPECT_EQ(original.emissionColor, Color::black());
    // This compares shared pointers, so both materials must hold the same texture object, not
    // merely equal pixels.
    EXPECT_EQ(copy.mainTexture, original.mainTexture);
}

TEST(Material, NamedPropertiesAndKeywords) {
    Material m;
    m.SetColor("_Color", Color::green());
    EXPECT_EQ(m.color, Color::green());
    m.SetColor("_EmissionColor", Color(3, 1.5f, 0));  // HDR
    EXPECT_EQ(m.GetColor("_EmissionColor"), Color(3, 1.5f, 0));
    auto tex = std::make_shared<Texture2D>(1, 1);
    m.SetTexture("_MainTex", tex);
    EXPECT_EQ(m.GetTexture("_MainTex"), tex);
    EXPECT_FALSE(m.IsKeywordEnabled("_EMISSION"));
    m.EnableKeyword("_EMISSION");
    EXPECT_TRUE(m.enableEmission);
    // An unknown name is ignored: it is not stored, and it does not spill into color, which stays
    // green.
    m.SetColor("_Unknown", Color::red());
    EXPECT_FALSE(m.HasProperty("_Unknown"));
    EXPECT_EQ(m.color, Color::green());
}

TEST(Renderer, GetMaterialCopiesOnceAndLeavesTheSharedOneAlone) {
    Harness h;
    auto shared = std::make_shared<Material>("Shared");
    GameObject* a = CreateMeshObject("A", Mesh::Cube(), shared);
    GameObject* b = CreateMeshObject("B", Mesh::Cube(), shared);
    auto* ra = a->GetComponent<MeshRenderer>();
    auto* rb = b->GetComponent<MeshRenderer>();

    auto own = ra->GetMaterial();
    EXPECT_NE(own, shared);
    EXPECT_EQ(ra->GetMaterial(), own) << "the copy is made on first access only";
    own->color = Color::red();
    EXPECT_EQ(shared->color, Color::white());
    EXPECT_EQ(rb->SharedMaterial(), shared);

    shared->color = Color::blue();  // no longer reaches the renderer with its own copy
    EXPECT_EQ(ra->SharedMaterial()->color, Color::red());
    EXPECT_EQ(rb->SharedMaterial()->color, Color::blue());

    // Assigning a shared material drops the private copy, so the next GetMaterial has to make a
    // new one.
    ra->SetSharedMaterial(shared);
    EXPECT_FALSE(ra->HasOwnMaterial());
    EXPECT_NE(ra->GetMaterial(), shared);
}

TEST(Renderer, WorldBoundsFollowTheTransform) {
    Harness h;
    GameObject* go = CreateMeshObject("S", Mesh::Sphere(), std::make_shared<Material>());
    go->GetTransform()->SetPosition({1, 2, 3});
    go->GetTransform()->SetLocalScale({2, 4, 2});
    // The built-in sphere has diameter 1, so scale (2, 4, 2) gives a box of that size around the
    // position.
    Bounds b = go->GetComponent<MeshRenderer>()->WorldBounds();
    EXPECT_NEAR(Vector3::Distance(b.center, {1, 2, 3}), 0, 1e-4f);
    EXPECT_NEAR(b.Size().x, 2, 1e-4f);
    EXPECT_NEAR(b.Size().y, 4, 1e-4f);
}

}  // namespace
}  // namespace engine
