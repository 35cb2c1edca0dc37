// Matrices: TRS agrees with rotating and scaling by hand; the inverse undoes the matrix.
#include <gtest/gtest.h>

#include "engine/math/Matrix4x4.h"

using namespace engine;

namespace {

// Checks matrices against results reached another way. A matrix times its inverse must give the
// identity in both orders, a TRS matrix must move a point as separate scale, rotate and add steps
// do, and a perspective matrix must send the near and far planes to -1 and 1. Comparisons of
// computed entries allow a small tolerance because float rounding leaves tiny errors.
void ExpectNearIdentity(const Matrix4x4& m, float tolerance = 1e-4f) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(m(r, c), r == c ? 1 : 0, tolerance) << r << c;
}

TEST(Matrix4x4Test, InverseUndoesTheMatrix) {
    const Matrix4x4 cases[] = {
        Matrix4x4::identity(),
        Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {1, 1, 1}),
        Matrix4x4::TRS({-5, 0, 7}, Quaternion::Euler(80, -45, 170), {2, 0.5f, 3}),
        Matrix4x4::Translate({4, 5, 6}) * Matrix4x4::Scale({-1, 2, 2}),
        Matrix4x4::Perspective(60, 16.0f / 9, 0.1f, 100),
        Matrix4x4::Ortho(-4, 4, -3, 3, 0.1f, 50),
    };
    for (const Matrix4x4& m : cases) {
        ExpectNearIdentity(m * m.Inverse());
        ExpectNearIdentity(m.Inverse() * m);
    }
    // Singular: the zero matrix, not infinities.
    Matrix4x4 flat = Matrix4x4::Scale({1, 0, 1}).Inverse();
    for (float v : flat.m) EXPECT_EQ(v, 0.0f);
}

TEST(Matrix4x4Test, TrsAppliesScaleThenRotationThenTranslation) {
    Vector3 t{1, 2, 3};
    Quaternion r = Quaternion::Euler(30, 60, 90);
    Vector3 s{2, 3, 4};
    Matrix4x4 m = Matrix4x4::TRS(t, r, s);
    Vector3 p{0.5f, -1, 2};
    // By hand: p scaled by s is (1, -3, 8), which is then rotated by r and moved by t. The uneven
    // scale makes a wrong order show.
    Vector3 expected = r * Vector3::Scale(p, s) + t;
    Vector3 got = m.MultiplyPoint3x4(p);
    EXPECT_NEAR(got.x, expected.x, 1e-4f);
    EXPECT_NEAR(got.y, expected.y, 1e-4f);
    EXPECT_NEAR(got.z, expected.z, 1e-4f);
    // A direction takes rotation and scale but no translation, so t is absent from the expected
    // value.
    Vector3 dir = m.MultiplyVector(p);
    Vector3 expectedDir = r * Vector3::Scale(p, s);
    EXPECT_NEAR(dir.x, expectedDir.x, 1e-4f);
    EXPECT_EQ(m.GetPosition(), t);
    EXPECT_EQ(m.MultiplyPoint(p), got);  // affine: the divide by w = 1 changes nothing
    Matrix4x4 tt = m.Transpose().Transpose();
    for (int i = 0; i < 16; ++i) EXPECT_EQ(tt.m[i], m.m[i]);
}

TEST(Matrix4x4Test, PerspectiveMapsTheNearAndFarPlanes) {
    // At 90 degrees the half-width at distance 1 is tan 45 = 1, so x = 1 at z = -1 lies on the
    // edge. Visible points have negative z.
    Matrix4x4 p = Matrix4x4::Perspective(90, 1, 1, 10);
    EXPECT_NEAR(p.MultiplyPoint({0, 0, -1}).z, -1, 1e-5f);
    EXPECT_NEAR(p.MultiplyPoint({0, 0, -10}).z, 1, 1e-5f);
    EXPECT_NEAR(p.MultiplyPoint({1, 1, -1}).x, 1, 1e-5f);  // the edge of a 90 degree view
}

}  // namespace
