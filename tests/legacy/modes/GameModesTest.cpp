// Every legacy mode in its test scene: the pool it fills, where its first targets appear, what
// a destroyed target brings, and custom values of an old record reaching its fields; then the
// modes with a rhythm of their own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "legacy/GameModeFactory.h"
#include "legacy/GameParameterTable.h"
#include "legacy/modes/AimBotz.h"
#include "legacy/modes/AimBotzPlus.h"
#include "legacy/modes/CircleShot.h"
#include "legacy/modes/FallingFlick.h"
#include "legacy/modes/GridShot.h"
#include "legacy/modes/JumpShot.h"
#include "legacy/modes/JumpShotPlus.h"
#include "legacy/modes/MicroShot.h"
#include "legacy/modes/MultiShot.h"
#include "legacy/modes/NarrowStrafe.h"
#include "legacy/modes/Reflex360.h"
#include "legacy/modes/ReflexShot.h"
#include "legacy/modes/Scatter.h"
#include "legacy/modes/SixShot.h"
#include "legacy/modes/SpiderShot.h"
#include "legacy/modes/Strafe360.h"
#include "legacy/modes/StrafeShot.h"
#include "legacy/modes/StrafeTrackPlus.h"
#include "legacy/modes/SwitchTrack.h"
#include "legacy/modes/TimedBots.h"
#include "legacy/modes/TrackBots.h"
#include "legacy/modes/TrackBotsPlus.h"
#include "legacy/modes/VerticalBots.h"
#include "legacy/modes/WallBounce.h"
#include "legacy/modes/WallShot.h"
#include "tests/legacy/LegacyTestScene.h"

using engine::Vector2;
using engine::Vector3;

namespace {

// Runs each legacy mode in its own scene and compares what appears with expectations computed from
// the mode's fields. Load builds the scene, runs one frame and keeps its pool; Copies and Live
// then read the targets from the scene, and DestroyOne plays the part of a hit. A custom record
// goes into the static GameController::customTask before Load, so that its values reach the mode
// as it starts. The Rows table drives the test over all modes, and the later tests step the clock
// to check timing, batches and limits. Comparisons allow this tolerance, because positions come
// out of float arithmetic.
constexpr float kEps = 1e-3f;

// Takes the ends in either order, so a range stored as (6, 5) accepts the same values as (5, 6),
// and both ends count as inside.
bool In(float v, Vector2 r) {
    return v >= std::min(r.x, r.y) - kEps && v <= std::max(r.x, r.y) + kEps;
}
bool Near(float a, float b) {
    return std::fabs(a - b) < kEps;
}
bool Whole(float v) {
    return Near(v, std::round(v));
}
// Distance from the vertical axis through the origin. Height is left out, because the ring modes
// check it against a range of its own.
float Flat(Vector3 p) {
    return std::sqrt(p.x * p.x + p.z * p.z);
}

// A copy of the values, so it stays comparable after the target has moved or gone back to the
// pool. One scale axis stands for the size.
struct Spawned {
    Vector3 p;
    float s;
};

class GameModes : public legacy_test::LegacyScene {
protected:
    // Loads the mode's test scene and runs its first frame with the clock stopped, so the
    // first targets stand where they were spawned.
    GameMode* Load(std::string_view mode) {
        std::string name(mode);
        // A name with a slash is taken as a full scene name. Others go through
        // LegacyModeSceneName, which is how "MultiShotSlow" reaches the scene registered as
        // "Legacy/MultiShotSlow".
        if (name.find('/') == std::string::npos) name = scenes::LegacyModeSceneName(mode);
        engine::SceneManager::LoadSceneImmediate(name);
        engine::Time::SetTimeScale(0);
        harness.Step();
        // The clock has to run again, or the StepSeconds calls of the timing tests would pass no
        // game time.
        engine::Time::SetTimeScale(1);
        GameMode* m = engine::GameObject::FindObjectOfType<GameMode>();
        // Read anew after each load, so that DestroyOne returns targets to the pool of the scene
        // now in use.
        pool = TargetPool::instance.Get();
        return m;
    }
    // Finds the copies by the name of the mode's prefab. Objects with a parent are skipped, so a
    // part inside a target that shares the name is not counted as another target.
    std::vector<engine::GameObject*> Copies(const GameMode& m, bool liveOnly) const {
        std::vector<engine::GameObject*> out;
        for (engine::GameObject* go : engine::GameObject::AllObjects())
            if (go->Name() == m.target.name && !go->GetTransform()->Parent() &&
                (!liveOnly || go->ActiveSelf()))
                out.push_back(go);
        return out;
    }
    std::vector<Spawned> Live(const GameMode& m) const {
        std::vector<Spawned> out;
        for (engine::GameObject* go : Copies(m, true))
            out.push_back({go->GetTransform()->Position(), go->GetTransform()->LocalScale().x});
        return out;
    }
    // A test destroys the oldest live target and tells the mode, as no game code does.
    void DestroyOne(GameMode& m) {
        auto live = Copies(m, true);
        // Guards front() below, which is undefined on an empty vector. A failed ASSERT leaves this
        // helper only; the calling test carries on.
        ASSERT_FALSE(live.empty());
        // The target goes back before the mode is told, so a replacement spawned inside
        // TargetDestroyed finds a copy in the queue.
        pool->Pool(live.front());
        m.TargetDestroyed();
    }
    // Not owned; null until the first Load.
    TargetPool* pool = nullptr;
};

// The expectations for one mode. They are functions of the loaded mode and not constants, so they
// follow its field values when those change.
struct Row {
    const char* mode;
    // How many the pool was prepared for, and how many targets the start shows.
    std::function<float(GameMode&)> prepared;
    std::function<int(GameMode&)> first;
    // Where a first target may stand (position, scale) by the mode's row.
    std::function<bool(GameMode&, const Spawned&)> where;
    // Live targets right after one is destroyed and reported.
    std::function<int(GameMode&, int before)> afterDestroy;
};

// The cast is to a reference, so a scene holding another mode throws std::bad_cast instead of
// giving a null to check.
template <class T>
T& As(GameMode& m) {
    return dynamic_cast<T&>(m);
}

// For modes that replace a destroyed target at once, leaving the number of live targets unchanged.
auto Same = [](GameMode&, int before) { return before; };
auto One = [](GameMode&) { return 1; };
auto OneF = [](GameMode&) { return 1.0f; };

// Built on the first call and kept, so the returned reference stays valid for the whole run.
const std::vector<Row>& Rows() {
    static const std::vector<Row> rows = {
        {"AimBotz", [](GameMode& m) { return float(As<AimBotz>(m).count); },
         [](GameMode& m) { return As<AimBotz>(m).count; },
         [](GameMode& g, const Spawned& t) {
             auto& m = As<AimBotz>(g);
             // Centres the columns on x = 0: a width of 3 gives -1, 0, 1 and a width of 4 gives
             // -1.5 to 1.5. That is why the column is checked relative to x0 and not as a whole
             // number itself.
             float x0 = (1.0f - float(m.width)) / 2;
             return Whole(t.p.x - x0) && t.p.x >= x0 - kEps &&
                    t.p.x <= x0 + float(m.width - 1) + kEps && Near(t.p.y, 1) && Whole(t.p.z) &&
                    In(t.p.z, m.distanceRange);
         },
         Same},
        {"AimBotzPlus", [](GameMode& m) { return float(As<AimBotzPlus>(m).count); },
         [](GameMode& m) { return As<AimBotzPlus>(m).count; },
         [](GameMode& g, const Spawned& t) {
             auto& m = As<AimBotzPlus>(g);
             // The depth is a whole number below the upper end, and the field widens with it: at z
             // = 10 a target may stand up to 14 to either side.
             return Near(t.p.y, m.botHeight + 1) && Whole(t.p.z) && t.p.z >= m.distanceRange.x &&
                    t.p.z < m.distanceRange.y && std::fabs(t.p.x) <= t.p.z + 4 + kEps;
         },
         Same},
        {"CircleShot", OneF, One,
         [](GameMode& g, const Spawned& t) {
             auto& m = As<CircleShot>(g);
             return In(t.p.y, m.heightRange) && In(Flat(t.p), m.radiusRange);
         },
         Same},
        {"FallingFlick", [](GameMode& m) { return As<FallingFlick>(m).targetCount; },
         [](GameMode& m) { return int(std::ceil(As<FallingFlick>(m).targetCount)); },
         [](GameMode& g, const Spawned& t) {
             auto& m = As<FallingFlick>(g);
             // The count of this mode is a float, and its start shows the count rounded up: 2.5
             // would give three targets.
             return std::fabs(t.p.x) <= m.range / 2 + kEps && Near(t.p.y, m.height + 1.5f) &&
                    Near(t.p.z, m.distance) && In(t.s, m.sizeRange);
         },
         Same},
        {"GridShot", [](GameMode& m) { return float(As<GridShot>(m).count); },
         [](GameMode& m) { return As<GridShot>(m).count; },
         [](GameMode& g, const Spawned& t) {
             auto& m = As<GridShot>(g);
             // Works the position back into a column and a row. With width 2, spacing 2 and base
             // height 3, the point (1, 5) gives column 0.5 + 0.5 = 1 and row 1. Both must be whole
             // and inside the grid.
             float col = t.p.x / m.spacing - (1.0f - float(m.width)) / 2;
             float row = (t.p.y - m.baseHeight) / m.spacing;
             return Whole(col) && col > -kEps && col < float(m.width) && Whole(row) &&
                    row > -kEps && row < float(m.height) && Near(t.p.z, float(m.distance));
         },
         Same},
        {"JumpShot", [](GameMode& m) { return float(As<JumpShot>(m).count); },
         [](GameMode& m) { return As<JumpShot>(m).count; },
         [](GameMode& g, const Spawned& t) {
             auto& m = As<JumpShot>(g);
             return std::fabs(t.p.x) <= m.range / 2 + kEps && t.p.y >= m.heightRange.x - kEps &&
                    In(t.p.z, m.distanceRange) && In(t.s, m.sizeRange);
         },
         Same},
        {"JumpShotPlus", OneF, One,
         [](GameMode& g, const Spawned& t) {
             auto& m = As<JumpShotPlus>(g);
             // The centre lies half a size above defaultHeight, so the target rests on that
             // height: height 1 and size 2 put it at y = 2.
             return Near(t.p.x, 0) && Near(t.p.y, m.defaultHeight + m.size / 2) &&
                    Near(t.p.z, m.distance) && Near(t.s, m.size);
         },
         Same},
        {"MicroShot", OneF, One,
         [](GameMode& g, const Spawned& t) {
             auto& m = As<MicroShot>(g);  // the first target is the centre one
             return Near(t.p.x, 0) && Near(t.p.y, m.height) && Near(t.p.z, m.distance) &&
                    In(t.s, m.sizeRange);
         },
         Same},
        {"MultiShot", [](GameMode& m) { return As<MultiShot>(m).targetCount; }, One,
         [](GameMode& g, const Spawned& t) {
             auto& m = As<MultiShot>(g);
             // The pool is filled for targetCount targets, yet the start shows one; the others
             // join as time passes.
             return std::fabs(t.p.x) <= m.width / 2 + kEps && In(t.p.y, m.heightRange) &&
                    Near(t.p.z, m.distance);
         },
         Same},
        {"NarrowStrafe", [](GameMode& m) { return float(As<NarrowStrafe>(m).targetCount); },
         [](GameMode& m) { return As<NarrowStrafe>(m).targetCount; },
         [](GameMode& g, const Spawned& t) {
             auto& m = As<NarrowStrafe>(g);
             return std::fabs(t.p.x) <= m.range / 2 + kEps && Near(t.p.y, 1) &&
                    Near(t.p.z, m.distance);
         },
         Same},
        {"Reflex360", [](GameMode& m) { return float(As<Reflex360>(m).targetCount); },
         [](GameMode& m) { return As<Reflex360>(m).targetCount; },
         [](GameMode& g, const Spawned& t) {
             auto& m = As<Reflex360>(g);
             return In(Flat(t.p), m.radiusRange) && In(t.p.y, m.heightRange) &&
                    In(t.s, m.sizeRange);
         },
         Same},
        {"ReflexShot", OneF, One,
         [](GameMode& g, const Spawned& t) {
             auto& m = As<ReflexShot>(g);
             return std::fabs(t.p.x) <= m.range / 2 + kEps && In(t.p.y, m.heightRange) &&
                    Near(t.p.z, m.distance) && In(t.s, m.sizeRange);
         },
         Same},
        {"Scatter", [](GameMode& m) { return float(As<Scatter>(m).scatterCount) + 1; }, One,
         [](GameMode& g, const Spawned& t) {
             auto& m = As<Scatter>(g);
             // The pool is prepared for the anchor and its whole batch together. A count of 4
             // gives 5, and so 7 copies with the two spares.
             return std::fabs(t.p.x) <= m.range / 2 + kEps && In(t.p.y, m.heightRange) &&
                    Near(t.p.z, m.distance);
         },
         [](GameMode& m, int) { return As<Scatter>(m).scatterCount; }},
        {"SixShot", [](GameMode& m) { return As<SixShot>(m).targetCount; },
         [](GameMode& m) { return int(std::ceil(As<SixShot>(m).targetCount)); },
         [](GameMode& g, const Spawned& t) {
             auto& m = As<SixShot>(g);
             return std::fabs(t.p.x) <= m.width / 2 + kEps && In(t.p.y, m.heightRange) &&
                    Near(t.p.z, m.distance) && Near(t.s, m.size);
         },
         Same},
        {"SpiderShot", [](GameMode&) { return 2.0f; }, One,
         [](GameMode& g, const Spawned& t) {
             auto& m = As<SpiderShot>(g);
             // Prepared for two although one is shown, so the pool holds four copies. The first
             // target stands in the centre.
             return Near(t.p.x, 0) && Near(t.p.y, m.height) && Near(t.p.z, m.distance);
         },
         Same},
        {"Strafe360", [](GameMode& m) { return float(As<Strafe360>(m).targetCount); },
         [](GameMode& m) { return As<Strafe360>(m).targetCount; },
         [](GameMode& g, const Spawned& t) {
             auto& m = As<Strafe360>(g);
             return Near(t.p.x, 0) && In(t.p.y, m.heightRange) && Near(t.p.z, m.distance);
         },
         Same},
        {"StrafeShot", OneF, One,
         [](GameMode& g, const Spawned& t) {
             auto& m = As<StrafeShot>(g);
             return In(t.p.y, m.heightRange) && In(t.p.z, m.distanceRange) && In(t.s, m.sizeRange);
         },
         Same},
        {"StrafeTrackPlus", OneF, One,
         [](GameMode& g, const Spawned& t) {
             auto& m = As<StrafeTrackPlus>(g);
             return std::fabs(t.p.x) <= m.range / 2 + kEps && Near(t.p.y, m.height) &&
                    Near(t.p.z, m.distance) && Near(t.s, m.size);
         },
         Same},
        {"SwitchTrack", [](GameMode& m) { return float(As<SwitchTrack>(m).targetCount); },
         [](GameMode& m) { return As<SwitchTrack>(m).targetCount; },
         [](GameMode& g, const Spawned& t) {
             auto& m = As<SwitchTrack>(g);
             return std::fabs(t.p.x) <= m.range / 2 + kEps && In(t.p.y, m.heightRange) &&
                    In(t.p.z, m.distanceRange) && In(t.s, m.sizeRange);
         },
         Same},
        {"TimedBots", OneF, One,
         [](GameMode& g, const Spawned& t) {
             auto& m = As<TimedBots>(g);
             // Whole-number division: a width of 15 gives w = 7, so x runs from -7 to 6, with the
             // upper end left out.
             int w = m.width / 2;
             return Whole(t.p.x) && t.p.x >= float(-w) && t.p.x < float(w) && Near(t.p.y, 1) &&
                    Whole(t.p.z) && t.p.z >= m.distanceRange.x && t.p.z < m.distanceRange.y;
         },
         [](GameMode&, int) { return 0; }},  // the next one comes after the wait
        {"TrackBots", [](GameMode& m) { return float(As<TrackBots>(m).targetCount); },
         [](GameMode& m) { return As<TrackBots>(m).targetCount; },
         [](GameMode& g, const Spawned& t) {
             auto& m = As<TrackBots>(g);
             return std::fabs(t.p.x) <= m.range / 2 + kEps && Near(t.p.y, 1) &&
                    In(t.p.z, m.distanceRange);
         },
         Same},
        {"TrackBotsPlus", [](GameMode& m) { return float(As<TrackBotsPlus>(m).targetCount); },
         [](GameMode& m) { return As<TrackBotsPlus>(m).targetCount; },
         [](GameMode& g, const Spawned& t) {
             auto& m = As<TrackBotsPlus>(g);
             // With the clock stopped all targets stand on the one starting point, whatever their
             // number.
             return Near(t.p.x, 0) && Near(t.p.y, 1) && Near(t.p.z, m.distance);
         },
         Same},
        {"VerticalBots", [](GameMode& m) { return float(As<VerticalBots>(m).targetCount); },
         [](GameMode& m) { return As<VerticalBots>(m).targetCount; },
         [](GameMode& g, const Spawned& t) {
             auto& m = As<VerticalBots>(g);
             // The height has to be one of the three platforms; a value between them fails.
             return std::fabs(t.p.x) <= m.range / 2 + kEps &&
                    (Near(t.p.y, m.lower) || Near(t.p.y, m.mid) || Near(t.p.y, m.upper)) &&
                    Near(t.p.z, m.distance);
         },
         Same},
        {"WallBounce", [](GameMode& m) { return float(As<WallBounce>(m).targetCount); },
         [](GameMode& m) { return As<WallBounce>(m).targetCount; },
         [](GameMode& g, const Spawned& t) {
             auto& m = As<WallBounce>(g);
             return std::fabs(t.p.x) <= m.range / 2 + kEps && In(t.p.y, m.heightRange) &&
                    Near(t.p.z, m.distance) && In(t.s, m.sizeRange);
         },
         Same},
        {"WallShot", [](GameMode& m) { return As<WallShot>(m).targetCount; },
         [](GameMode& m) { return int(std::ceil(As<WallShot>(m).targetCount)); },
         [](GameMode& g, const Spawned& t) {
             auto& m = As<WallShot>(g);
             // The first targets wait one unit beyond the range, so a range of 10 puts them at x =
             // 11.
             return Near(t.p.x, m.range + 1) && In(t.p.y, m.heightRange) &&
                    Near(t.p.z, m.distance) && In(t.s, m.sizeRange);
         },
         Same},
    };
    return rows;
}

}  // namespace

TEST_F(GameModes, EveryModeFillsThePoolSpawnsWhereItsRowSaysAndRespawns) {
    // A mode added to the factory without a row here fails at this point instead of going
    // untested.
    ASSERT_EQ(Rows().size(), GameModeFactory::ModeNames().size());
    for (const Row& row : Rows()) {
        SCOPED_TRACE(row.mode);
        // Seeded again for each mode, so the positions of one do not depend on how many random
        // numbers the modes before it drew.
        engine::Random::InitState(77);
        GameMode* m = Load(row.mode);
        ASSERT_TRUE(m);
        ASSERT_EQ(std::string(m->ModeName()), row.mode);
        ASSERT_TRUE(pool);
        // Halves round to the even neighbour in the default rounding mode: 2.5 becomes 2 and 3.5
        // becomes 4. The start count of such modes rounds up instead, so the two figures are
        // worked out separately.
        int prepared = int(std::nearbyint(row.prepared(*m)));
        int first = row.first(*m);
        // The pool holds count + 2 copies, or more when the start spawned more than that.
        EXPECT_EQ(int(Copies(*m, false).size()), std::max(prepared + 2, first));
        auto live = Live(*m);
        EXPECT_EQ(int(live.size()), first);
        for (const Spawned& t : live)
            EXPECT_TRUE(row.where(*m, t))
                << "at (" << t.p.x << ", " << t.p.y << ", " << t.p.z << ") scale " << t.s;
        DestroyOne(*m);
        // Counted without stepping a frame, so a replacement has to come from within
        // TargetDestroyed itself.
        EXPECT_EQ(int(Live(*m).size()), row.afterDestroy(*m, first));
    }
}

TEST_F(GameModes, CustomValuesOfAnOldRecordReachEveryModeInDescriptorOrder) {
    for (const auto& table : GameParameterTable::Rows()) {
        SCOPED_TRACE(table.mode);
        auto record = std::make_shared<CustomTaskValues>();
        // The upper end of each range serves as the stored value. Vectors store both ends, so a
        // swap of x and y would show wherever the ends differ.
        for (const auto& v : table.floats) record->varFloat.push_back(v.range.y);
        for (const auto& v : table.vectors) record->varVector.push_back({v.range.x, v.range.y});
        GameController::customTask = record;
        GameMode* m = Load(table.mode);
        ASSERT_TRUE(m);
        // The defaults report the current fields, so after loading they show what the mode made of
        // the record.
        GameParameters p = m->GetGameParameters();
        // Each stored value lands in its field, converted one of the ways old modes did.
        for (size_t i = 0; i < table.floats.size(); ++i) {
            float v = table.floats[i].range.y, f = p.FloatDefault[i];
            // The accepted forms of a stored 25 are 25 as it is, 2.5 as a tenth, 0.25 as a
            // hundredth, and 12 as the half cut to a whole number. Two of the forms drop the
            // fraction before they divide.
            float t = std::trunc(v);
            EXPECT_TRUE(Near(f, v) || Near(f, v / 10) || Near(f, t / 100) || Near(f, t / 10) ||
                        Near(f, std::trunc(v * 0.5f)))
                << table.floats[i].name << " = " << f;
        }
        for (size_t i = 0; i < table.vectors.size(); ++i) {
            Vector2 v = record->varVector[i], f = p.VectorDefault[i];
            // Both parts must use the same conversion; one taken as it is and the other as a tenth
            // does not pass.
            EXPECT_TRUE((Near(f.x, v.x) && Near(f.y, v.y)) ||
                        (Near(f.x, v.x / 10) && Near(f.y, v.y / 10)))
                << table.vectors[i].name;
        }
        // An ASSERT that leaves the loop early skips this line; the fixture's destructor then
        // drops the record.
        GameController::customTask.reset();
    }
}

TEST_F(GameModes, AimBotzBuildsItsGridShuffledAndTheSeventhSpawnReusesTheFirstPoint) {
    // Width 3, one bot and depths 5 to 6 give 3 x 2 = 6 points. With a single live bot, Live(m)[0]
    // is the one just spawned.
    GameController::customTask =
        std::make_shared<CustomTaskValues>(CustomTaskValues{{3, 1}, {{5, 6}}});
    auto& m = As<AimBotz>(*Load("AimBotz"));
    ASSERT_EQ(m.positions.size(), 6u);
    std::set<std::pair<float, float>> points;
    for (Vector3 p : m.positions) {
        EXPECT_FLOAT_EQ(p.y, 1);
        points.insert({p.x, p.z});
    }
    // Compared as a set, because the list is shuffled and its order is not fixed.
    EXPECT_EQ(points, (std::set<std::pair<float, float>>{
                          {-1, 5}, {-1, 6}, {0, 5}, {0, 6}, {1, 5}, {1, 6}}));
    // The start supplies the first position and the six hits below the other six, seven in all for
    // a list of six points.
    std::vector<Vector3> spawnedAt{Live(m)[0].p};
    for (int i = 0; i < 6; ++i) {
        DestroyOne(m);
        spawnedAt.push_back(Live(m)[0].p);
    }
    // Spawns walk the list in its shuffled order, so a full round uses each point once before the
    // first comes up again.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(spawnedAt[size_t(i)], m.positions[size_t(i)]);
    EXPECT_EQ(spawnedAt[6], spawnedAt[0]);
}

TEST_F(GameModes, GridShotPointsAreColumnsAndRowsOfTheSpacing) {
    engine::SceneManager::RegisterScene("Legacy/GridShot2x2", [] {
        scenes::BuildLegacyModeScene("GridShot");
        auto* m = engine::GameObject::FindObjectOfType<GridShot>();
        // The fields are changed while the scene is being built, before the first frame. The mode
        // builds its positions from them when it starts, so the step below has to run before the
        // list is read.
        m->width = 2;
        m->height = 2;
        m->spacing = 2;
        m->baseHeight = 3;
    });
    engine::SceneManager::LoadSceneImmediate("Legacy/GridShot2x2");
    harness.Step();
    auto& m = *engine::GameObject::FindObjectOfType<GridShot>();
    std::set<std::pair<float, float>> points;
    for (Vector3 p : m.positions) points.insert({p.x, p.y});
    // Columns at (0 - 0.5) * 2 = -1 and (1 - 0.5) * 2 = 1, rows at 3 and 3 + 2 = 5.
    EXPECT_EQ(points, (std::set<std::pair<float, float>>{{-1, 3}, {-1, 5}, {1, 3}, {1, 5}}));
}

TEST_F(GameModes, MultiShotAddsATargetEachTimeMoreThanPointEightSecondsPassed) {
    engine::SceneManager::RegisterScene("Legacy/MultiShotSlow", [] {
        scenes::BuildLegacyModeScene("MultiShot");
        // Nothing shrinks away during the test.
        engine::GameObject::FindObjectOfType<MultiShot>()->growTime = 100;
    });
    auto& m = As<MultiShot>(*Load("MultiShotSlow"));
    int cap = int(m.targetCount);
    // The steps below expect three targets at once, which a lower cap would rule out.
    ASSERT_GE(cap, 3);
    EXPECT_EQ(Live(m).size(), 1u);
    harness.StepSeconds(0.79f);
    EXPECT_EQ(Live(m).size(), 1u);
    // 0.79 s and 0.03 s make 0.82 s, just past the 0.8 s interval.
    harness.StepSeconds(0.03f);
    EXPECT_EQ(Live(m).size(), 2u);
    harness.StepSeconds(0.82f);
    EXPECT_EQ(Live(m).size(), 3u);
    // Leaves time for more spawns than are still missing, so it is the cap that stops the count
    // and not the clock.
    harness.StepSeconds(0.82f * float(cap + 3));
    EXPECT_EQ(int(Live(m).size()), cap) << "firstCount stops at targetCount";
    EXPECT_EQ(m.firstCount, cap);
}

TEST_F(GameModes, ScatterShowsAnAnchorThenFourAroundItThenANewAnchor) {
    auto& m = As<Scatter>(*Load("Scatter"));
    // The figures below are written for a batch of four, so another default has to stop the test
    // here.
    ASSERT_EQ(m.scatterCount, 4);
    auto anchor = Live(m);
    ASSERT_EQ(anchor.size(), 1u);
    DestroyOne(m);
    auto around = Live(m);
    ASSERT_EQ(around.size(), 4u);
    // Each target is measured against the anchor in the plane facing the player, as they share one
    // depth. None may take the anchor's own place.
    for (const Spawned& t : around) {
        EXPECT_FALSE(Near(t.p.x, anchor[0].p.x) && Near(t.p.y, anchor[0].p.y));
        float d = std::hypot(t.p.x - anchor[0].p.x, t.p.y - anchor[0].p.y);
        // Clamping into the field can only bring a target closer to the anchor.
        EXPECT_LE(d, m.scatterRange.y + kEps);
        EXPECT_FLOAT_EQ(t.p.z, m.distance);
    }
    // Three hits leave 3, 2 and 1 targets; the fourth clears the batch and brings the anchor back.
    for (int i = 0; i < 3; ++i) {
        DestroyOne(m);
        EXPECT_EQ(int(Live(m).size()), 3 - i) << "no new batch before all four are gone";
    }
    DestroyOne(m);
    EXPECT_EQ(Live(m).size(), 1u) << "a new anchor";
}

TEST_F(GameModes, TimedBotsHideAnUnshotBotAndShowTheNextAfterTheWait) {
    GameController::customTask = std::make_shared<CustomTaskValues>(
        CustomTaskValues{{14, 10, 5}, {{8, 12}}});  // visible 1 s, wait 0.5 s
    auto& m = As<TimedBots>(*Load("TimedBots"));
    // The steps below are timed for these two values, so a wrong conversion of the stored tenths
    // (10 to 1 s, 5 to 0.5 s) ends the test here.
    ASSERT_FLOAT_EQ(m.visibleTime, 1);
    ASSERT_FLOAT_EQ(m.waitTime, 0.5f);
    harness.StepSeconds(0.95f);
    EXPECT_EQ(Live(m).size(), 1u);
    // Now at 1.05 s, past the visible time of 1 s. The next bot is due at 1.5 s, so 1.45 s still
    // shows none and 1.55 s shows one.
    harness.StepSeconds(0.1f);
    EXPECT_EQ(Live(m).size(), 0u) << "hidden after its visible time";
    harness.StepSeconds(0.4f);
    EXPECT_EQ(Live(m).size(), 0u);
    harness.StepSeconds(0.1f);
    EXPECT_EQ(Live(m).size(), 1u) << "the next one after the wait";
    // Shot: the wait starts at once.
    DestroyOne(m);
    // This bot was hit long before its second of visible time was over. If the wait began only
    // after that second, nothing would be back at 0.55 s.
    harness.StepSeconds(0.45f);
    EXPECT_EQ(Live(m).size(), 0u);
    harness.StepSeconds(0.1f);
    EXPECT_EQ(Live(m).size(), 1u);
}

TEST_F(GameModes, ExtraObjectsAndStageHooks) {
    auto& v = As<VerticalBots>(*Load("VerticalBots"));
    // A multiset keeps repeats, so an extra platform at a height already present would fail the
    // comparison.
    std::multiset<float> heights;
    for (engine::GameObject* go : engine::GameObject::AllObjects())
        if (go->Name() == "Platform") heights.insert(go->GetTransform()->Position().y);
    EXPECT_EQ(heights, (std::multiset<float>{v.lower, v.mid, v.upper}));
    v.InitStage();  // switches nothing in this system

    // Each Load replaces the scene, so v is not used from here on.
    Load("WallShot");
    EXPECT_TRUE(engine::GameObject::Find("WallFlickLeftWall"));
    EXPECT_TRUE(engine::GameObject::Find("WallFlickRightWall"));
    Load("FallingFlick");
    EXPECT_TRUE(engine::GameObject::Find("FallingFlickWall"));
}

TEST_F(GameModes, CountsFromOutsideCannotHangOrFillMemory) {
    GameController::customTask = std::make_shared<CustomTaskValues>(
        CustomTaskValues{{28, 1e9f, 1e9f}, {{2, 14}, {2, 1e9f}, {0, 1}}});
    auto& m = As<Scatter>(*Load("Scatter"));
    // The field keeps the huge value as stored; the limit takes effect when targets are spawned.
    // 1e9 is exact in a float, so the comparison is exact too.
    EXPECT_EQ(m.scatterCount, 1000000000);
    DestroyOne(m);
    EXPECT_EQ(int(Live(m).size()), GameMode::MaxTargets);
    // Width and depth of this size would ask for far more grid points than memory can hold, so the
    // list has to be bounded while it is built.
    GameController::customTask =
        std::make_shared<CustomTaskValues>(CustomTaskValues{{1e9f, 1e9f}, {{-1e9f, 1e9f}}});
    auto& a = As<AimBotz>(*Load("AimBotz"));
    EXPECT_LE(int(a.positions.size()), GameMode::MaxPositions);
    // The start meets the same limit on live targets that the batch after a hit met above.
    EXPECT_EQ(int(Live(a).size()), GameMode::MaxTargets);
}
