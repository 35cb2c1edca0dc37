// One frame of the engine, in this order (the game's code depends on it):
//  1. Events      platform events (input, focus, pause, window), finished HTTP transfers
//  2. FixedSteps  FixedUpdate, as many steps as the accumulated scaled time allows (bounded)
//  3. Input       input state for the frame; the UI event system dispatches pointer events
//  4. Update      Start of new components, then Update of every active component
//  5. TimedSteps  routines waiting for a frame, seconds or a condition resume; tweens advance
//  6. LateUpdate  LateUpdate of every active component
//  7. Render      3D, then UI
//  8. EndOfFrame  routines waiting for the end of the frame resume
//  9. Cleanup     deferred destroys; scene changes and their unloaded hooks
// Time advances before step 1. Hooks added for a phase run in that phase in order of
// `order`, then of registration. A hook added while its phase runs joins the running pass
// when it sorts after the hook that added it, else it first runs in the next frame.
#pragma once

#include <functional>

namespace engine {

class Object;
class GameObject;
class Component;

enum class FramePhase {
    Events,
    FixedSteps,
    Input,
    Update,
    TimedSteps,
    LateUpdate,
    Render,
    EndOfFrame,
    Cleanup
};

class Frame {
public:
    // Runs one frame that took `unscaledSeconds` of real time.
    static void Run(float unscaledSeconds);
    // Hooks of FixedSteps run once per fixed step, after FixedUpdate.
    static int AddHook(FramePhase phase, std::function<void()> hook, int order = 0);
    static void RemoveHook(int id);
    static FramePhase CurrentPhase();
    static bool InFrame();
    static void ClearHooks();
};

// Whole-engine reset: destroys every object (with their callbacks), clears scenes, routines,
// frame hooks, time and layer names. Modules with static state register a listener to clear
// it too.
class Runtime {
public:
    static void Reset();
    static int AddResetListener(std::function<void()> listener);
    static void RemoveResetListener(int id);

    // Internals shared by the core's own files.
    static void RegisterObject(GameObject* go);
    static void RunStartAndUpdate();
    static void RunFixedUpdate();
    static void RunLateUpdate();
    static void ProcessDestroys();
    static void DestroyNow(Object* obj);
    static void RegisterComponent(Component* c);
    static void Activate(Component* c);
    static void Deactivate(Component* c);
    // Grows with every activation and deactivation of a component: an object turned on or
    // off, a component enabled, disabled, added to an active object or destroyed. While it
    // reads the same, the set of active components is the same (cheap change detection).
    static unsigned long ActivationVersion();
    // Grows whenever a component is added to an object or an object or component is
    // destroyed: while it reads the same (and Transform::HierarchyVersion too), every object
    // and component seen before is still alive and has the components it had.
    static unsigned long StructureVersion();
    // Asked when an object's SetActive turns it (and what hangs below it) on or off; when it
    // answers true it has taken the change into account itself, and the activations below the
    // object leave ActivationVersion alone. One claimant at a time (the UI's layout); null
    // claims nothing.
    using ActivationClaim = bool (*)(GameObject* root, bool nowActive);
    static void SetActivationClaim(ActivationClaim claim);
    // While a scene or a template is being built, Awake and OnEnable wait until the build
    // ends, so that they see the fields the builder wired.
    static void BeginBuild();
    static void EndBuild();
    static int ActiveSceneHandle();
    static void SetActiveSceneHandle(int handle);
    static constexpr int DontDestroyOnLoadHandle = -1;
    // Destroys now every object whose scene is not kept across loads.
    static void DestroySceneObjects();
    // Drops the update list's empty slots (not while a pass walks it).
    static void CompactBehaviours();
    // Deletes the objects destroyed so far (not inside a destroy batch).
    static void SweepDeadObjects();
};

// BeginBuild for as long as it lives; EndBuild also runs when the builder throws.
class BuildScope {
public:
    BuildScope() { Runtime::BeginBuild(); }
    ~BuildScope() { Runtime::EndBuild(); }
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;
};

}  // namespace engine
