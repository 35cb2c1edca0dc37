// The frame loop: the fixed phase order and the hooks other modules add to each phase.
#include "engine/core/Frame.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

struct Hook {
    int id;
    int order;
    std::function<void()> fn;
    bool removed = false;
};

constexpr int kPhaseCount = int(FramePhase::Cleanup) + 1;

struct FrameState {
    std::vector<std::shared_ptr<Hook>> hooks[kPhaseCount];
    int nextId = 1;
    FramePhase phase = FramePhase::Cleanup;
    bool inFrame = false;
};

FrameState& F() {
    static FrameState s;
    return s;
}

void RunHooks(FramePhase phase) {
    auto& list = F().hooks[int(phase)];
    if (list.empty()) return;
    // A hook may add or remove hooks while it runs. Hooks added behind the running one (by
    // order) run in this same pass; hooks added ahead of it wait for the next pass; removed
    // hooks do not run again. Each hook runs at most once per pass.
    for (size_t i = 0; i < list.size(); ++i) {
        std::shared_ptr<Hook> h = list[i];
        if (h->removed) continue;
        h->fn();
        if (i >= list.size() || list[i] != h) {
            auto it = std::find(list.begin(), list.end(), h);
            if (it == list.end()) return;  // the hooks were cleared
            i = size_t(it - list.begin());
        }
    }
    std::erase_if(list, [](auto& h) { return h->removed; });
}

void Enter(FramePhase phase) {
    F().phase = phase;
}

}  // namespace

void Frame::Run(float unscaledSeconds) {
    auto& f = F();
    f.inFrame = true;
    Time::BeginFrame(unscaledSeconds);

    Enter(FramePhase::Events);
    RunHooks(FramePhase::Events);

    Enter(FramePhase::FixedSteps);
    while (Time::NextFixedStep()) {
        Time::SetInFixedStep(true);
        Runtime::RunFixedUpdate();
        RunHooks(FramePhase::FixedSteps);
        Time::SetInFixedStep(false);
    }

    Enter(FramePhase::Input);
    RunHooks(FramePhase::Input);

    Enter(FramePhase::Update);
    Runtime::RunStartAndUpdate();
    RunHooks(FramePhase::Update);

    Enter(FramePhase::TimedSteps);
    Coroutines::ResumeTimed();
    RunHooks(FramePhase::TimedSteps);

    Enter(FramePhase::LateUpdate);
    Runtime::RunLateUpdate();
    RunHooks(FramePhase::LateUpdate);

    Enter(FramePhase::Render);
    RunHooks(FramePhase::Render);

    Enter(FramePhase::EndOfFrame);
    Coroutines::ResumeEndOfFrame();
    RunHooks(FramePhase::EndOfFrame);

    Enter(FramePhase::Cleanup);
    Runtime::ProcessDestroys();
    SceneManager::ProcessPendingLoads();
    RunHooks(FramePhase::Cleanup);
    f.inFrame = false;
}

int Frame::AddHook(FramePhase phase, std::function<void()> hook, int order) {
    auto& f = F();
    auto h = std::make_shared<Hook>(Hook{f.nextId++, order, std::move(hook)});
    auto& list = f.hooks[int(phase)];
    auto pos = std::upper_bound(list.begin(), list.end(), order,
                                [](int o, const std::shared_ptr<Hook>& x) { return o < x->order; });
    list.insert(pos, h);
    return h->id;
}

void Frame::RemoveHook(int id) {
    for (auto& list : F().hooks)
        for (auto& h : list)
            if (h->id == id) h->removed = true;
}

FramePhase Frame::CurrentPhase() {
    return F().phase;
}
bool Frame::InFrame() {
    return F().inFrame;
}

void Frame::ClearHooks() {
    for (auto& list : F().hooks) list.clear();
    F().phase = FramePhase::Cleanup;
    F().inFrame = false;
}

}  // namespace engine
