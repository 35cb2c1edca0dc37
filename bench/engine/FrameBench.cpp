// Frame-loop benchmarks: a headless frame over many components, object churn, routines.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Frame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/testing/Harness.h"

using namespace engine;

namespace {

// Smallest component with per-frame work: the addition gives Update a result that the benchmark
// below can read back.
struct Spinner : Component {
    float angle = 0;
    void Update() override { angle += 1.0f; }
};

void BM_Frame1000Components(benchmark::State& state) {
    Harness harness;
    std::vector<Spinner*> spinners;
    for (int i = 0; i < 1000; ++i)
        spinners.push_back(GameObject::Create("Spinner")->AddComponent<Spinner>());
    harness.Step();  // Start them all
    for (auto _ : state) Frame::Run(1.0f / 60.0f);
    benchmark::DoNotOptimize(spinners.front()->angle);
    // One item is one component update, so 10 iterations report 10,000 items and the rate reads
    // per component, not per frame.
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Frame1000Components);

// One object made and one destroyed per frame, among 1000 live ones.
void BM_FrameWithObjectChurn(benchmark::State& state) {
    Harness harness;
    for (int i = 0; i < 1000; ++i) GameObject::Create("Spinner")->AddComponent<Spinner>();
    harness.Step();
    for (auto _ : state) {
        GameObject* go = GameObject::Create("Shot");
        go->AddComponent<Spinner>();
        // Destroyed in the iteration that made it, so the population stays near 1000 however many
        // iterations run.
        Object::Destroy(go);
        Frame::Run(1.0f / 60.0f);
    }
}
BENCHMARK(BM_FrameWithObjectChurn);

// Never finishes, so all the routines started on the host stay live throughout the timing. The
// caller's counter must outlive every resumption.
Coroutine Ticker(int* ticks) {
    for (;;) {
        // The loop's only suspension point; without it the first resumption would never return.
        co_await nullptr;
        ++*ticks;
    }
}

void BM_Frame1000Routines(benchmark::State& state) {
    Harness harness;
    int ticks = 0;
    Spinner* host = GameObject::Create("Host")->AddComponent<Spinner>();
    // All routines share one host, which keeps component updates out of the cost.
    for (int i = 0; i < 1000; ++i) host->StartCoroutine(Ticker(&ticks));
    for (auto _ : state) Frame::Run(1.0f / 60.0f);
    benchmark::DoNotOptimize(ticks);
}
BENCHMARK(BM_Frame1000Routines);

// Tearing down a scene of 5000 objects at once.
void BM_Destroy5000Objects(benchmark::State& state) {
    Harness harness;
    for (auto _ : state) {
        // Each teardown empties the scene, so it is refilled here with the clock stopped and only
        // the destruction is timed.
        state.PauseTiming();
        for (int i = 0; i < 5000; ++i) GameObject::Create("O")->AddComponent<Spinner>();
        state.ResumeTiming();
        Runtime::DestroySceneObjects();
    }
}
BENCHMARK(BM_Destroy5000Objects)->Unit(benchmark::kMillisecond);

}  // namespace
