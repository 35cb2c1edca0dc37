// Rect layout from anchors, pivots and offsets on a scaled canvas at several screen sizes.
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "UiTestSupport.h"
#include "engine/ui/CanvasScaler.h"

namespace engine::ui::testing {
namespace {

// Checks where rectangles end up, by comparing them with hand-computed tables, with a second tree
// changed in another way, or with children created afresh. Local rects are in canvas units
// relative to the pivot, while world corners are in screen pixels, so the canvas scale links the
// two. Many tests read a size or position, change something higher up and read again without a
// layout pass, which catches values that fail to follow. Step tables are cumulative: each entry
// starts from the state the one before it left.
struct RectCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect local;          // expected rect (relative to the pivot), canvas units
    Vector2 bottomLeft;  // expected bottom-left corner from the canvas's bottom-left, canvas units
};

// The corner is anchor plus position minus pivot times size. For "top right" that is 1920 - 20 -
// 300 = 1600 and 1080 - 10 - 80 = 990. Where anchors are apart, sizeDelta is added to the span
// between them: "bottom strip" is 1920 - 100 = 1820 wide, and its middle pivot puts the local x at
// -910.
const RectCase kCases[] = {
    {"centred",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0, 0},
     {200, 100},
     {-100, -50, 200, 100},
     {860, 490}},
    {"top right, pivot at corner",
     {1, 1},
     {1, 1},
     {1, 1},
     {-20, -10},
     {300, 80},
     {-300, -80, 300, 80},
     {1600, 990}},
    {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 50}, {-100, 60}, {-910, 0, 1820, 60}, {50, 50}},
    {"left half", {0, 0}, {0.5f, 1}, {0, 0.5f}, {0, 0}, {0, 0}, {0, -540, 960, 1080}, {0, 0}},
    {"offset from centre",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0, 1},
     {100, -50},
     {40, 20},
     {0, -20, 40, 20},
     {1060, 470}},
};

// The tolerance can be widened for expected values that are themselves rounded, such as those
// divided by a square root.
void ExpectRect(const Rect& a, const Rect& b, float tol = 0.01f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.width, b.width, tol);
    EXPECT_NEAR(a.height, b.height, tol);
}

class RectTransformTest : public UiFixture {};

TEST_F(RectTransformTest, AnchorTableAtTwoScreenSizesWithTheSameReference) {
    // 1280 / 1920 and 720 / 1080 are both 2/3, so only the scale differs between the two runs.
    for (auto [w, h, scale] : {std::tuple{1920, 1080, 1.0f}, std::tuple{1280, 720, 2.0f / 3.0f}}) {
        Screen::SetSize(w, h);
        UiSystem::UpdateLayout();
        // Same aspect as the reference: the canvas keeps 1920 x 1080 units, scaled to the screen.
        ExpectRect(CanvasRect()->GetRect(), {-960, -540, 1920, 1080});
        for (const RectCase& c : kCases) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(w));
            RectTransform* rt = MakeRect(CanvasRect(), c.name, c.anchorMin, c.anchorMax, c.pivot,
                                         c.anchoredPosition, c.sizeDelta);
            // The local rect must be the same at both screen sizes; only the corners below are
            // scaled. The "centred" left edge, 860 units, lands at about 573.33 pixels on the
            // smaller screen.
            ExpectRect(rt->GetRect(), c.local);
            auto corners = rt->GetWorldCorners();
            EXPECT_NEAR(corners[0].x, c.bottomLeft.x * scale, 0.01f);
            EXPECT_NEAR(corners[0].y, c.bottomLeft.y * scale, 0.01f);
            EXPECT_NEAR(corners[2].x, (c.bottomLeft.x + c.local.width) * scale, 0.01f);
            EXPECT_NEAR(corners[2].y, (c.bottomLeft.y + c.local.height) * scale, 0.01f);
            Object::DestroyImmediate(rt->GetGameObject());
        }
    }
}

TEST_F(RectTransformTest, MatchBlendsWidthAndHeightOnAWiderScreen) {
    Screen::SetSize(2560, 1080);
    UiSystem::UpdateLayout();
    // Width ratio 4/3, height ratio 1: halfway in log space is sqrt(4/3).
    float s = std::sqrt(4.0f / 3.0f);
    EXPECT_NEAR(canvas->GetComponent<Canvas>()->ScaleFactor(), s, 1e-4f);
    // The canvas shrinks in units as the scale grows: with s about 1.1547 it is roughly 2217 x 935
    // units.
    ExpectRect(CanvasRect()->GetRect(), {-1280 / s, -540 / s, 2560 / s, 1080 / s}, 0.05f);
    RectTransform* stretched =
        MakeRect(CanvasRect(), "Stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // The offsets are insets from the stretched edges, so the width loses 10 + 30 = 40 and the
    // height 20 + 40 = 60.
    stretched->SetOffsetMin({10, 20});
    stretched->SetOffsetMax({-30, -40});
    EXPECT_NEAR(stretched->GetRect().width, 2560 / s - 40, 0.05f);
    EXPECT_NEAR(stretched->GetRect().height, 1080 / s - 60, 0.05f);
    // Offsets are in canvas units, so an inset of 10 is 10 * s pixels on the screen.
    EXPECT_NEAR(stretched->GetWorldCorners()[0].x, 10 * s, 0.01f);
    EXPECT_NEAR(stretched->GetWorldCorners()[0].y, 20 * s, 0.01f);
}

TEST_F(RectTransformTest, ChildOfAScaledParentFollowsItsScaleAndParentResize) {
    RectTransform* parent = MakeRect(CanvasRect(), "Parent", {0.5f, 0.5f}, {0.5f, 0.5f},
                                     {0.5f, 0.5f}, {0, 0}, {400, 200});
    parent->SetLocalScale({2, 2, 1});
    RectTransform* child = MakeRect(parent, "Child", {0, 0}, {0, 0}, {0, 0}, {10, 10}, {50, 50});
    auto c = child->GetWorldCorners();
    // Scaled by 2 about its centre, the parent covers 800 x 400 from (560, 340). The child's
    // offset of 10 doubles to 20, and its size of 50 to 100.
    EXPECT_NEAR(c[0].x, 580, 0.01f);
    EXPECT_NEAR(c[0].y, 360, 0.01f);
    EXPECT_NEAR(c[2].x, 680, 0.01f);
    EXPECT_NEAR(c[2].y, 460, 0.01f);
    // Growing the parent moves a child anchored to its corner.
    parent->SetSizeDelta({600, 200});
    // Half of 600, doubled by the scale, is 600 to the left of the centre at 960; the child's
    // doubled offset adds 20.
    EXPECT_NEAR(child->GetWorldCorners()[0].x, 960 - 600 + 20, 0.01f);
}

// A rect's size follows its parent's, however the parent's size comes to change after the
// child's was read: resized, re-anchored, stretched, or the child moved under another parent.
TEST_F(RectTransformTest, AStretchedGrandchildFollowsEveryChangeAboveIt) {
    RectTransform* outer =
        MakeRect(CanvasRect(), "Outer", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {400, 300});
    RectTransform* inner = MakeRect(outer, "Inner", {0, 0}, {1, 1}, {0, 0}, {0, 0}, {-20, -10});
    RectTransform* leaf = MakeRect(inner, "Leaf", {0, 0}, {0.5f, 1}, {0, 0}, {0, 0}, {0, 0});
    RectTransform* other =
        MakeRect(CanvasRect(), "Other", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 80});
    // Inner is 400 - 20 = 380 by 300 - 10 = 290, and the leaf takes half the width and all the
    // height.
    EXPECT_NEAR(leaf->GetRect().width, 190, 0.01f);
    EXPECT_NEAR(leaf->GetRect().height, 290, 0.01f);
    struct Step {
        const char* what;
        std::function<void()> change;
        float width, height;  // the leaf's afterwards
    } steps[] = {
        {"outer resized",
         [&] {
             // Inner becomes 580 wide, so the leaf has 290; the height does not change.
             outer->SetSizeDelta({600, 300});
         },
         290, 290},
        {"outer stretched over the canvas", [&] { outer->Stretch(); }, 950, 1070},
        {"inner re-anchored",
         [&] {
             // The size delta survives re-anchoring: half of 1920 less 20 is 940, halved again for
             // the leaf to 470, and half of 1080 less 10 is 530.
             inner->SetAnchors({0, 0}, {0.5f, 0.5f});
         },
         470, 530},
        {"inner's offsets",
         [&] {
             // Inner's lower-left offset is already zero, so this removes the -20 and -10 and
             // leaves 960 x 540. Under the 100 x 80 parent it then becomes 50 x 40, which makes
             // the leaf 25 wide.
             inner->SetOffsetMax({0, 0});
         },
         480, 540},
        {"inner under another parent", [&] { inner->SetParent(other, false); }, 25, 40},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        EXPECT_NEAR(leaf->GetRect().width, step.width, 0.01f);
        EXPECT_NEAR(leaf->GetRect().height, step.height, 0.01f);
    }
}

// Children anchored every way stay where children made afresh under the changed parent are
// placed, whichever of the parent's edges, size or pivot a change moves (rows anchored to the
// top of a list that grows downwards are the ones a change leaves in place).
TEST_F(RectTransformTest, ChildrenAnchoredEveryWayFollowEachChangeOfTheirParent) {
    struct Anchoring {
        const char* name;
        Vector2 min, max, pivot;
    };
    // Covers both stretched axes, single points, edges and corners, each with a pivot to match.
    const Anchoring anchorings[] = {
        {"TopRow", {0, 1}, {1, 1}, {0.5f, 1}},   {"BottomRow", {0, 0}, {1, 0}, {0.5f, 0}},
        {"Stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}}, {"Centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}},
        {"RightColumn", {1, 0}, {1, 1}, {1, 0.5f}}, {"TopLeft", {0, 1}, {0, 1}, {0, 1}},
    };
    // The pivot is on the top edge, so a change of height moves the bottom edge and leaves the top
    // where it is.
    RectTransform* parent =
        MakeRect(CanvasRect(), "List", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 1}, {0, 0}, {400, 300});
    // Results come back in table order, so the same index in two lists means the same anchoring.
    auto addChildren = [&](RectTransform* under, const std::string& suffix) {
        std::vector<RectTransform*> out;
        for (const Anchoring& a : anchorings)
            out.push_back(MakeRect(under, a.name + suffix, a.min, a.max, a.pivot, {3, -7}, {40, 20}));
        return out;
    };
    // Made before any change, so these have to be carried along by each one.
    const std::vector<RectTransform*> kept = addChildren(parent, "");
    struct Change {
        const char* what;
        std::function<void()> apply;
    } changes[] = {
        {"grows downwards", [&] { parent->SetSizeDelta({400, 356}); }},
        {"grows sideways", [&] { parent->SetSizeDelta({520, 356}); }},
        {"pivot to the bottom", [&] { parent->SetPivot({0.5f, 0}); }},
        {"pivot to the left", [&] { parent->SetPivot({0, 0}); }},
        {"re-anchored", [&] { parent->SetAnchors({0.1f, 0.2f}, {0.6f, 0.9f}); }},
        {"offsets", [&] { parent->SetOffsetMin({12, 30}); }},
        {"stretched", [&] { parent->Stretch(); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        change.apply();
        // Children placed under the parent as it is now give the expected rectangles, so no
        // numbers need working out for each change.
        const std::vector<RectTransform*> fresh = addChildren(parent, "Fresh");
        for (size_t i = 0; i < kept.size(); ++i) {
            SCOPED_TRACE(anchorings[i].name);
            const Rect a = kept[i]->WorldRect(), b = fresh[i]->WorldRect();
            EXPECT_NEAR(a.x, b.x, 0.001f);
            EXPECT_NEAR(a.y, b.y, 0.001f);
            EXPECT_NEAR(a.width, b.width, 0.001f);
            EXPECT_NEAR(a.height, b.height, 0.001f);
        }
        // Removed before the next change, so only the kept children live through more than one.
        for (RectTransform* f : fresh) Object::DestroyImmediate(f->GetGameObject());
    }
}

// Anchors, size and position set at once leave the rect and everything below it where the
// three setters in turn leave them, step after step.
TEST_F(RectTransformTest, AnchorsSizeAndPositionAtOnceMatchTheSettersInTurn) {
    struct Tree {
        RectTransform *rect, *child, *leaf;
    };
    // Three levels deep: a child that stretches with the rect and a leaf anchored to part of that
    // child, so an error in the rect's size shows further down as well.
    auto make = [&](const std::string& name) {
        RectTransform* rect =
            MakeRect(CanvasRect(), name, {0, 0}, {0, 0}, {0.5f, 0.5f}, {300, 200}, {400, 300});
        RectTransform* child = MakeRect(rect, "Child", {0, 0}, {1, 1}, {0, 1}, {5, -5}, {-20, -10});
        RectTransform* leaf = MakeRect(child, "Leaf", {0.5f, 0}, {1, 0.5f}, {1, 0}, {0, 0}, {0, 0});
        return Tree{rect, child, leaf};
    };
    Tree once = make("Once"), inTurn = make("InTurn");
    // Both trees take the same steps. The first repeats the values they were made with, which
    // covers a call that changes nothing, and the last one changes all four at once.
    struct Step {
        const char* what;
        Vector2 min, max, size, position;
    } steps[] = {
        {"nothing changes", {0, 0}, {0, 0}, {400, 300}, {300, 200}},
        {"moved", {0, 0}, {0, 0}, {400, 300}, {320, 180}},
        {"resized", {0, 0}, {0, 0}, {500, 260}, {320, 180}},
        {"re-anchored", {0, 1}, {0, 1}, {500, 260}, {320, 180}},
        {"everything", {0.2f, 0.1f}, {0.6f, 0.9f}, {-30, 40}, {-15, 25}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        once.rect->SetAnchorsSizeAndPosition(step.min, step.max, step.size, step.position);
        inTurn.rect->SetAnchors(step.min, step.max);
        inTurn.rect->SetSizeDelta(step.size);
        inTurn.rect->SetAnchoredPosition(step.position);
        const std::pair<RectTransform*, RectTransform*> pairs[] = {
            {once.rect, inTurn.rect}, {once.child, inTurn.child}, {once.leaf, inTurn.leaf}};
        for (auto [a, b] : pairs) {
            SCOPED_TRACE(a->GetGameObject()->Name());
            auto ca = a->GetWorldCorners(), cb = b->GetWorldCorners();
            for (int i = 0; i < 4; ++i) {
                EXPECT_NEAR(ca[size_t(i)].x, cb[size_t(i)].x, 0.001f);
                EXPECT_NEAR(ca[size_t(i)].y, cb[size_t(i)].y, 0.001f);
            }
            // Stored values must match exactly; only corners computed from them get a tolerance.
            EXPECT_EQ(a->AnchoredPosition(), b->AnchoredPosition());
            EXPECT_EQ(a->SizeDelta(), b->SizeDelta());
        }
    }
    // A check against a plain number, in case both trees are wrong in the same way: 0.4 * 1920 =
    // 768, less 30 is 738 for the rect, less 20 is 718 for the child, and half of that is 359.
    EXPECT_NEAR(once.leaf->GetRect().width, (-30 + 0.4f * 1920 - 20) * 0.5f, 0.01f);
}

TEST_F(RectTransformTest, ARectScaledToNothingContainsNoPoint) {
    // A 220 x 4 underline along the bottom of a tab, as a tab that is not selected keeps it.
    RectTransform* line = MakeRect(CanvasRect(), "Underline", {0.5f, 0.5f}, {0.5f, 0.5f},
                                   {0.5f, 0.5f}, {0, 0}, {220, 4});
    // The line spans x 850 to 1070 and y 538 to 542. The second point is within its height and
    // outside only in x.
    const Vector2 centre{960, 540}, beside{1200, 541};
    EXPECT_TRUE(line->ContainsScreenPoint(centre));
    EXPECT_FALSE(line->ContainsScreenPoint(beside));
    // A zero on either axis flattens the rectangle to a line or a point and leaves its transform
    // without an inverse. Even the centre, which still lies on what is left, must count as
    // outside.
    for (Vector3 scale : {Vector3(0, 1, 1), Vector3(1, 0, 1), Vector3(0, 0, 1)}) {
        line->SetLocalScale(scale);
        EXPECT_FALSE(line->ContainsScreenPoint(centre)) << scale.x << "," << scale.y;
        EXPECT_FALSE(line->ContainsScreenPoint(beside)) << scale.x << "," << scale.y;
    }
}

// The hit test agrees with the point carried into the rectangle's local space, for rects
// moved, scaled and turned on their own and through a parent; the edges count as inside.
TEST_F(RectTransformTest, ContainsScreenPointAgreesWithTheLocalPoint) {
    // The mirrored case has a negative scale on each level, which swaps left with right and top
    // with bottom, so the test cannot rely on the corners keeping their order.
    struct Case {
        const char* what;
        Vector3 parentScale;
        float parentTurn, turn;  // degrees about z
        Vector3 scale;
    } cases[] = {
        {"plain", {1, 1, 1}, 0, 0, {1, 1, 1}},
        {"scaled parent", {2, 0.5f, 1}, 0, 0, {1, 1, 1}},
        {"turned", {1, 1, 1}, 0, 30, {1, 1, 1}},
        {"turned under a turned parent", {1, 1, 1}, 45, -20, {1.5f, 1, 1}},
        {"mirrored", {-1, 1, 1}, 0, 0, {1, -2, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RectTransform* parent = MakeRect(CanvasRect(), "Parent", {0.5f, 0.5f}, {0.5f, 0.5f},
                                         {0.5f, 0.5f}, {40, -30}, {300, 200});
        parent->SetLocalScale(c.parentScale);
        parent->SetLocalRotation(Quaternion::Euler({0, 0, c.parentTurn}));
        // The pivot is off centre, so turning the child swings it around a point a quarter of the
        // way along its width.
        RectTransform* rt = MakeRect(parent, "Child", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.25f, 0.5f},
                                     {10, 20}, {120, 60});
        rt->SetLocalScale(c.scale);
        rt->SetLocalRotation(Quaternion::Euler({0, 0, c.turn}));
        // In local space the rect stays upright whatever the turn: x from -30 to 90 and y from -30
        // to 30.
        const Rect r = rt->GetRect();
        int inside = 0;
        for (float x = 700; x <= 1260; x += 7)
            for (float y = 300; y <= 780; y += 7) {
                // The reference answer: once the point is in local space, a plain comparison with
                // the four edges decides.
                const Vector2 l = rt->ScreenPointToLocal({x, y});
                // Points a hair from an edge may fall either way through rounding.
                const float margin =
                    std::min({std::fabs(l.x - r.xMin()), std::fabs(l.x - r.xMax()),
                              std::fabs(l.y - r.yMin()), std::fabs(l.y - r.yMax())});
                if (margin < 0.01f) continue;
                const bool expected =
                    l.x >= r.xMin() && l.x <= r.xMax() && l.y >= r.yMin() && l.y <= r.yMax();
                // Adds 1 for each point expected inside.
                inside += expected;
                ASSERT_EQ(rt->ContainsScreenPoint({x, y}), expected) << x << "," << y;
            }
        // If the grid missed the rectangle, both answers would be false everywhere and the
        // comparison would prove nothing.
        EXPECT_GT(inside, 20);
        // Corners of a turned rect come from sines and cosines and may round to just outside, so
        // exact hits on the edge are asked only of the unturned cases.
        if (c.turn == 0 && c.parentTurn == 0)
            for (const Vector3& corner : rt->GetWorldCorners())
                EXPECT_TRUE(rt->ContainsScreenPoint({corner.x, corner.y}));
        Object::DestroyImmediate(parent->GetGameObject());
    }
}

TEST_F(RectTransformTest, EdgeInsetsSizesAndTransformPositionStayInStep) {
    RectTransform* parent =
        MakeRect(CanvasRect(), "Parent", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {400, 300});
    RectTransform* rt =
        MakeRect(parent, "Child", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
    // Each call sets one axis. The top edge is 20 below the parent's 300, at 280, and the bottom
    // is 50 lower, at 230; the second call puts the sides at 30 and 130 and must leave those
    // heights alone.
    rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 20, 50);
    rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 30, 100);
    auto c = rt->GetWorldCorners();
    EXPECT_NEAR(c[1].x, 30, 0.01f);  // top-left
    EXPECT_NEAR(c[1].y, 280, 0.01f);
    EXPECT_NEAR(c[2].x, 130, 0.01f);  // top-right
    EXPECT_NEAR(c[0].y, 230, 0.01f);

    RectTransform* stretch =
        MakeRect(parent, "Stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    stretch->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
    EXPECT_NEAR(stretch->GetRect().width, 100, 0.01f);
    // The anchors stay stretched over the parent's 400, so a width of 100 has to be stored as 100
    // - 400 = -300.
    EXPECT_NEAR(stretch->SizeDelta().x, -300, 0.01f);

    // Moving through the Transform (as a tween of the position would) moves the rectangle.
    Vector3 before = rt->Position();
    // Adding to the current position shifts the top-left corner from (30, 280) to (35, 273).
    rt->SetPosition(before + Vector3(5, -7, 0));
    EXPECT_NEAR(rt->GetWorldCorners()[1].x, 35, 0.01f);
    EXPECT_NEAR(rt->GetWorldCorners()[1].y, 273, 0.01f);
    parent->SetAnchoredPosition({100, 0});
    // The move was taken relative to the parent, so the child still follows it: 35 + 100 = 135.
    EXPECT_NEAR(rt->GetWorldCorners()[1].x, 135, 0.01f);
}

}  // namespace
}  // namespace engine::ui::testing
