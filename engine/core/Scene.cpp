// Scene registry, loads (immediate, at the end of the frame, asynchronous) and load hooks.
#include "engine/core/Scene.h"

#include <algorithm>
#include <map>
#include <utility>

#include "engine/core/Frame.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Keeps named builder functions and turns load requests into scene switches. LoadScene and
// LoadSceneAsync only record a request in the shared state behind S(); ProcessPendingLoads later
// takes at most one of them per call and passes it to LoadSceneImmediate. That method destroys the
// old objects, runs the unloaded hooks, makes the new scene active, builds it and runs the loaded
// hooks, in this order.
struct SceneState {
    std::map<std::string, SceneManager::Builder> builders;
    // Handle 1 is valid but the name is empty, so the first load runs no unloaded hooks; that load
    // gets handle 2.
    Scene active{"", 1};
    int nextHandle = 2;
    std::string pendingLoad;
    std::vector<std::shared_ptr<AsyncOperation>> asyncLoads;
    int asyncFrames = 3;
    // Both lists draw ids from nextHookId, so an id is enough for RemoveHook to find its entry.
    std::vector<std::pair<int, std::function<void(const Scene&)>>> unloaded, loaded;
    int nextHookId = 1;
};

SceneState& S() {
    static SceneState s;
    return s;
}

// Since a copy is walked, a hook removed during the run is still called this time, and one added
// waits for the next.
void RunHooks(std::vector<std::pair<int, std::function<void(const Scene&)>>>& hooks,
              const Scene& scene) {
    auto copy = hooks;  // hooks may remove themselves
    for (auto& [id, fn] : copy) fn(scene);
}

}  // namespace

void AsyncOperation::OnCompleted(std::function<void(AsyncOperation&)> callback) {
    if (done)
        callback(*this);
    else
        completed.push_back(std::move(callback));
}

void SceneManager::RegisterScene(const std::string& name, Builder builder) {
    S().builders[name] = std::move(builder);
}

bool SceneManager::HasScene(const std::string& name) {
    return S().builders.count(name) > 0;
}

void SceneManager::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered");
        return;
    }
    // There is a single slot: a second call before the switch replaces the first.
    S().pendingLoad = name;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName = name;
    if (!HasScene(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered");
        return nullptr;
    }
    S().asyncLoads.push_back(op);
    return op;
}

void SceneManager::SetAsyncLoadFrames(int frames) {
    // At least one loading frame, so 0.9 is reached before the switch. Operations already queued
    // follow a new value too.
    S().asyncFrames = std::max(1, frames);
}

Scene SceneManager::GetActiveScene() {
    return S().active;
}

int SceneManager::AddSceneUnloaded(std::function<void(const Scene&)> hook) {
    int id = S().nextHookId++;
    S().unloaded.emplace_back(id, std::move(hook));
    return id;
}

int SceneManager::AddSceneLoaded(std::function<void(const Scene&)> hook) {
    int id = S().nextHookId++;
    S().loaded.emplace_back(id, std::move(hook));
    return id;
}

void SceneManager::RemoveHook(int id) {
    std::erase_if(S().unloaded, [id](auto& p) { return p.first == id; });
    std::erase_if(S().loaded, [id](auto& p) { return p.first == id; });
}

void SceneManager::LoadSceneImmediate(const std::string& name) {
    auto& s = S();
    auto it = s.builders.find(name);
    if (it == s.builders.end()) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered");
        return;
    }
    Scene old = s.active;
    Runtime::DestroySceneObjects();
    if (old.IsValid() && !old.name.empty()) RunHooks(s.unloaded, old);
    // Each load takes a new handle, so reloading a scene gives one that compares unequal to the
    // earlier one.
    s.active = Scene{name, s.nextHandle++};
    Runtime::SetActiveSceneHandle(s.active.handle);
    Builder builder = it->second;  // the builder may register scenes
    {
        BuildScope build;
        builder();
    }
    RunHooks(s.loaded, s.active);
}

void SceneManager::ProcessPendingLoads() {
    auto& s = S();
    if (!s.pendingLoad.empty()) {
        // Emptied before the load, so a LoadScene call from a builder or hook is kept for the next
        // call.
        std::string name = std::exchange(s.pendingLoad, {});
        LoadSceneImmediate(name);
        return;
    }
    if (s.asyncLoads.empty()) return;
    // One load at a time, in request order.
    std::shared_ptr<AsyncOperation> op = s.asyncLoads.front();
    // With asyncFrames 3, three calls give 0.3, 0.6 and 0.9, and the fourth can switch.
    if (op->framesLoaded < s.asyncFrames) {
        // Loading: the progress reaches 0.9 and shows it for at least one frame.
        op->framesLoaded++;
        op->progress = std::min(0.9f, 0.9f * float(op->framesLoaded) / float(s.asyncFrames));
        return;
    }
    // A held operation also holds those queued behind it, while a LoadScene request still goes
    // ahead.
    if (!op->allowSceneActivation) return;
    s.asyncLoads.erase(s.asyncLoads.begin());
    LoadSceneImmediate(op->sceneName);
    op->progress = 1.0f;
    // Set before the callbacks run, so an OnCompleted call made inside one is answered at once.
    op->done = true;
    auto callbacks = std::move(op->completed);
    for (auto& cb : callbacks) cb(*op);
}

// nextHandle and nextHookId keep counting, so old handles and hook ids are not given out again.
void SceneManager::Clear() {
    auto& s = S();
    s.builders.clear();
    s.active = Scene{"", 1};
    s.pendingLoad.clear();
    s.asyncLoads.clear();
    s.unloaded.clear();
    s.loaded.clear();
    s.asyncFrames = 3;
}

}  // namespace engine
