// Scenes by name from registered builders; synchronous and asynchronous loads; load hooks.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct Scene {
    std::string name;
    int handle = 0;  // 0: no scene
    bool IsValid() const { return handle != 0; }
    bool operator==(const Scene& o) const { return handle == o.handle; }
};

// Progress of an asynchronous scene load: 0..0.9 while loading, 1 when done.
class AsyncOperation {
public:
    float Progress() const { return progress; }
    bool IsDone() const { return done; }
    // While false the load holds at 0.9 and the scene is not switched.
    bool allowSceneActivation = true;
    void OnCompleted(std::function<void(AsyncOperation&)> callback);

private:
    friend class SceneManager;
    float progress = 0;
    bool done = false;
    int framesLoaded = 0;
    std::string sceneName;
    std::vector<std::function<void(AsyncOperation&)>> completed;
};

class SceneManager {
public:
    using Builder = std::function<void()>;
    // The builder creates the scene's objects; they belong to the scene being loaded.
    static void RegisterScene(const std::string& name, Builder builder);
    static bool HasScene(const std::string& name);

    // The switch happens at the end of the current frame: every object not kept across loads
    // is destroyed, the unloaded hooks run, then the new scene is built.
    static void LoadScene(const std::string& name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    // Frames an asynchronous load takes to reach 0.9 (default 3). The switch comes at the
    // end of a later frame, once allowSceneActivation is true; then the progress is 1.
    static void SetAsyncLoadFrames(int frames);

    static Scene GetActiveScene();

    static int AddSceneUnloaded(std::function<void(const Scene&)> hook);
    static int AddSceneLoaded(std::function<void(const Scene&)> hook);
    static void RemoveHook(int id);

    // Called by the frame's last step.
    static void ProcessPendingLoads();
    static void Clear();
    // Switches now (used for the first scene of a run and by tests).
    static void LoadSceneImmediate(const std::string& name);
};

}  // namespace engine
