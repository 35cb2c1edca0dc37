// Raycast cost against a play field of 200 colliders (spheres, capsules, boxes).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/testing/Harness.h"

namespace {

using namespace engine;

// Targets spread over a wall 20 to 40 units ahead, as in a flicking task; every third one on
// a layer the shot does not see.
void BuildField(int count) {
    for (int i = 0; i < count; ++i) {
        GameObject* go = GameObject::Create("target");
        go->SetLayer(i % 3 == 2 ? 0 : 6);
        go->GetTransform()->SetPosition({Random::Range(-15.0f, 15.0f), Random::Range(0.0f, 10.0f),
                                         Random::Range(20.0f, 40.0f)});
        go->GetTransform()->SetEulerAngles({0, Random::Range(0.0f, 360.0f), 0});
        go->GetTransform()->SetLocalScale(
            {Random::Range(0.5f, 2.0f), Random::Range(0.5f, 2.0f), 1.0f});
        switch (i % 3) {
            case 0:
                go->AddComponent<SphereCollider>();
                break;
            case 1:
                go->AddComponent<CapsuleCollider>();
                break;
            default:
                go->AddComponent<BoxCollider>();
                break;
        }
    }
}

void BM_Raycast200(benchmark::State& state) {
    Harness harness;
    BuildField(200);
    std::vector<Vector3> dirs;
    for (int i = 0; i < 64; ++i)
        dirs.push_back(Vector3(Random::Range(-0.4f, 0.4f), Random::Range(-0.1f, 0.3f), 1.0f));
    size_t k = 0;
    int hits = 0;
    for (auto _ : state) {
        RaycastHit hit;
        hits += Physics::Raycast({0, 1.6f, 0}, dirs[k++ & 63], hit, 1000.0f, 64);
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hit_rate"] = benchmark::Counter(double(hits) / double(state.iterations()));
}
BENCHMARK(BM_Raycast200);

// The same with every target moving each frame: the cached shapes are rebuilt.
void BM_Raycast200AllMoving(benchmark::State& state) {
    Harness harness;
    BuildField(200);
    std::vector<GameObject*> objects = GameObject::AllObjects();
    float t = 0;
    for (auto _ : state) {
        t += 0.01f;
        for (GameObject* go : objects) go->GetTransform()->Translate({0.0f, 0.0f, 0.0001f});
        RaycastHit hit;
        benchmark::DoNotOptimize(Physics::Raycast({0, 1.6f, 0}, {0, 0, 1}, hit, 1000.0f, 64));
    }
}
BENCHMARK(BM_Raycast200AllMoving);

}  // namespace
