// play_bench --legacy: each legacy mode stepped headless in its test scene for 60 s of game
// time, a scripted shooter downing a target every quarter second; prints the median frame time
// and the heap allocations per frame once the pool is warm (counted by the replaced global
// operator new below, which counts for the whole play_bench binary).
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "engine/core/Frame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/testing/Harness.h"
#include "game/tasks/GameList.h"
#include "game/tasks/TaskDefinitionCollection.h"
#include "legacy/GameMode.h"
#include "legacy/GameModeFactory.h"
#include "legacy/Target.h"
#include "legacy/TargetHumanTrack.h"
#include "legacy/targets/TargetHumanBodyTrack.h"
#include "legacy/targets/TargetHumanHeadTrack.h"
#include "scenes/legacy/LegacyModes.h"

namespace {

std::atomic<long long> allocations{0};

void* Allocate(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    std::size_t a = std::max(std::size_t(align), sizeof(void*));
    std::size_t rounded = (size + a - 1) / a * a;
    if (void* p = std::aligned_alloc(a, rounded ? rounded : a)) return p;
    throw std::bad_alloc();
}

constexpr float kFrameSeconds = 1.0f / 120.0f;
constexpr int kWarmFrames = 3 * 120;  // the first seconds fill and cycle the pool
constexpr int kFrames = 60 * 120;     // then a minute of play
constexpr int kFramesPerShot = 30;    // four shots a second

// Every shootable part of the scene's legacy targets, found once before measuring.
std::vector<Target*> FindTargets() {
    std::vector<Target*> out;
    for (engine::GameObject* go : engine::GameObject::AllObjects())
        for (Target* t : go->GetComponents<Target>()) out.push_back(t);
    return out;
}

engine::GameObject* Root(Target* t) {
    engine::Transform* tr = t->GetTransform();
    while (tr->Parent()) tr = tr->Parent();
    return tr->GetGameObject();
}

// Hits the first live target; when that shot it down, tells the mode, as the old reports
// would have.
void Shoot(std::vector<Target*>& targets, GameMode& mode) {
    for (Target* t : targets) {
        engine::GameObject* root = Root(t);
        if (!root->ActiveSelf() || !t->IsActiveAndEnabled()) continue;
        t->HitCheck(0);
        if (!root->ActiveSelf()) mode.TargetDestroyed();
        return;
    }
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(v.size() / 2), v.end());
    return v[v.size() / 2];
}

}  // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t a) {
    return AllocateAligned(size, a);
}
void* operator new[](std::size_t size, std::align_val_t a) {
    return AllocateAligned(size, a);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}

int RunLegacyBench() {
    engine::Harness harness(engine::Harness::Options{kFrameSeconds, 12345, true});
    scenes::RegisterLegacyModes();
    GameList::InitializeList(TaskDefinitionCollection::LoadFromAssets());
    bool slow = false;
    for (std::string_view name : GameModeFactory::ModeNames()) {
        engine::SceneManager::LoadSceneImmediate(scenes::LegacyModeSceneName(name));
        for (int i = 0; i < kWarmFrames; ++i) harness.Step();
        GameMode* mode = engine::GameObject::FindObjectOfType<GameMode>();
        if (!mode) {
            std::fprintf(stderr, "play_bench: no mode in the scene of %s\n",
                         std::string(name).c_str());
            return 1;
        }
        std::vector<Target*> targets = FindTargets();
        std::vector<double> frameUs;
        frameUs.reserve(kFrames);
        long long before = allocations.load();
        for (int frame = 1; frame <= kFrames; ++frame) {
            auto start = std::chrono::steady_clock::now();
            if (frame % kFramesPerShot == 0) Shoot(targets, *mode);
            engine::Frame::Run(kFrameSeconds);
            auto end = std::chrono::steady_clock::now();
            frameUs.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        }
        double perFrame = double(allocations.load() - before) / kFrames;
        double median = Median(frameUs);
        slow |= median >= 20;
        std::printf("mode=%s median_us=%.2f allocs_per_frame=%.3f\n", std::string(name).c_str(),
                    median, perFrame);
    }
    return slow ? 1 : 0;
}
