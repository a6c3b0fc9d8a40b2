#pragma once
// The engine: scenes, the frame loop, routines, physics, resources, audio, widgets and services.
//
// Frame order of Engine::frame(realSeconds):
//   1. input events queued since the last frame (pointer and keys reach the widgets);
//   2. onStart of components that have not started;
//      zero or more fixed steps of 0.02 s of game time (none while the time scale is 0, at most
//      kMaxFixedStepsPerFrame): onFixedUpdate, bodies move, trigger enter / stay / exit;
//   3. onStart of components created meanwhile, then onUpdate;
//   4. routines waiting for the next frame or for a game / real time that has now passed;
//   5. onLateUpdate;
//   6. rendering (the render hook; none headless);
//   7. routines waiting for the end of the frame;
//   8. deferred destroys (those due now, and timed ones whose game time has come), then a deferred
//      scene load.
// Components are called in the order they became live (creation order).
//
// The engine's work is spread over files by job: Engine.cpp (construction and teardown),
// EngineFrame.cpp (the frame order above), EngineLifecycle.cpp (hooks, creation and destruction),
// EngineRoutines.cpp (the routine scheduler), EngineScenes.cpp (scene loading), EngineAccess.cpp
// (a component's ways to its engine's subsystems), Scene.cpp (scenes and the queries over them)
// and Time.cpp (the static Time API).
//
// The subsystems do not include this header: each takes the narrow part of the engine it uses,
// which the engine implements: SceneQueries (widgets, the main camera), HookFailures (the
// physics' trigger handlers) and ComponentLifecycle (objects as their components come and go).
//
// Every object reaches its engine through its scene (GameObject::engine(), Component::engine()
// and the short accessors beside it); only the static Time API reads a process-wide clock (see
// TimeSource).
// Tests make their own engine per test, and two engines in one process do not share anything.

#include "engine/Audio.h"
#include "engine/Callback.h"
#include "engine/ComponentLifecycle.h"
#include "engine/GameObject.h"
#include "engine/HookFailures.h"
#include "engine/Input.h"
#include "engine/Physics.h"
#include "engine/Resources.h"
#include "engine/RunState.h"
#include "engine/Scene.h"
#include "engine/SceneQueries.h"
#include "engine/Services.h"
#include "engine/Time.h"
#include "engine/Widgets.h"

#include <glm/glm.hpp>

#include <array>
#include <deque>
#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct RoutineState;

class Engine final : public SceneQueries, private HookFailures, private ComponentLifecycle {
public:
    struct Options {
        std::filesystem::path contentRoot;
    };
    explicit Engine(Options options);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Subsystems.
    [[nodiscard]] Clock& clock() { return clock_; }
    [[nodiscard]] Resources& resources() { return resources_; }
    [[nodiscard]] Physics& physics() { return physics_; }
    [[nodiscard]] AudioSystem& audio() { return audio_; }
    [[nodiscard]] UiSystem& ui() { return ui_; }
    [[nodiscard]] Services& services() { return services_; }
    /// What the run keeps across scene loads (RunState): the run state at work when the engine
    /// was made, which it joins, or else one of its own (RunState::joinAtWork). It is at work
    /// during this engine's frames, scene loads and teardown, and lives at least as long as the
    /// engine.
    [[nodiscard]] RunState& runState() { return *runState_; }

    // The frame loop.
    /// Runs one frame in which `realSeconds` of real time passed (cut to Clock::kMaxFrameTime).
    void frame(double realSeconds);
    void queueInput(InputEvent e) { input_.push_back(std::move(e)); }
    /// Called in the rendering phase of each frame.
    std::function<void()> renderHook;
    /// Raised by the platform when the window loses the input focus (as a phone game goes to the
    /// background), before the frame that sees the matching input.
    ActionList focusLost;
    /// Sees every input event as a frame takes it, with that frame's number (replays record
    /// through it).
    std::function<void(long long frame, const InputEvent&)> inputTaken;
    /// Sees the real seconds each frame is given, with the frame's number.
    std::function<void(long long frame, double realSeconds)> frameBegun;

    // Scenes.
    /// The collision layer table under the content folder, read before the first scene is built
    /// (a scene's colliders take their layers from it); without the file every layer meets every
    /// other. A malformed table fails the scene load, naming the file.
    static constexpr const char* kCollisionLayersFile = "physics/layers.json";
    [[nodiscard]] bool canLoadScene(const std::string& name) const;
    /// Replaces the active scene at the end of this frame. Objects marked to survive stay.
    void loadScene(const std::string& name);
    /// Replaces the active scene now (before the first frame, tools and tests).
    void loadSceneNow(const std::string& name);
    /// Replaces the active scene with one built from JSON text (tests).
    void loadSceneText(const std::string& json, const std::string& name = "test");
    [[nodiscard]] Scene& activeScene() const override { return *active_; }
    [[nodiscard]] Scene& persistentScene() const override { return *persistent_; }
    /// Keeps a root object (and its subtree) across scene loads.
    void dontDestroyOnLoad(GameObject& object);
    /// Raised after a scene has loaded and its objects were created, with its name.
    CallbackList<const std::string&> sceneLoaded;
    /// Raised when a scene asked for with loadScene() cannot be loaded (no such scene, or a fault
    /// in its file or a template it names), with its name and the reason; the scene that asked
    /// stays. Nothing the game can do mends it, so whoever runs the engine tells the player.
    CallbackList<const std::string&, const std::string&> sceneLoadFailed;

    // Objects.
    /// An empty object at the root of the active scene.
    GameObject& createObject(const std::string& name);
    /// A copy of a template (or of a live object) at a world position and rotation, optionally
    /// under a parent. Creation hooks run before this returns.
    GameObject& instantiate(const GameObject& source, const glm::vec3& position, const glm::quat& rotation,
                            Transform* parent = nullptr);
    /// A copy under a parent keeping the source's local transform (at the root: as world values).
    GameObject& instantiate(const GameObject& source, Transform* parent = nullptr);
    /// Destroys at the end of this frame, or once `delaySeconds` of game time have passed.
    void destroy(GameObject* object, double delaySeconds = 0);
    void destroy(Component* component);
    // Objects that are active in any loaded scene: findWithTag, findAllWithTag, find,
    // findObjectOfType, scenes and objectCount (see SceneQueries).

    /// Copies made by instantiate() so far, by the tag of the copy's root (for run reports).
    [[nodiscard]] const std::map<std::string, long long>& instantiatedByTag() const {
        return instantiatedByTag_;
    }

    /// Runs creation and enable hooks for a tree just placed in a scene, in tree order.
    void activate(GameObject& root);

    // Routines (used by Component::startRoutine).
    RoutineHandle startRoutine(Component& host, Routine routine) override;
    void stopRoutines(const Component& host) override;
    [[nodiscard]] std::size_t routineCount() const;

    /// Exceptions that escaped component hooks and routines so far (each was logged and the hook
    /// skipped, so one faulty component cannot stop the frame).
    [[nodiscard]] int hookErrors() const { return hookErrors_; }
    /// The last of those errors, for messages and tests.
    [[nodiscard]] const std::string& lastHookError() const { return lastHookError_; }

private:
    friend class GameObject;
    friend class Component;
    void loadCollisionLayers();
    [[nodiscard]] std::filesystem::path collisionLayersFile() const;
    /// What this engine's scenes file their components through.
    ComponentLifecycle& lifecycle() { return *this; }
    void makeLive(Component& c) override;
    void makeDead(Component& c) override;
    void ensureCreated(Component& c) override;
    void compactLive();
    void runStarts();
    void runHook(ComponentHook which, void (Component::*hook)());
    void fixedStep();
    void resumeRoutines(WaitKind phase);
    void resume(RoutineState& r);
    void processDestroys();
    /// The one destroy sequence of a component: disabled, its routines ended, onDestroy (once, if
    /// onCreate ran); it stays owned by its object.
    void retire(Component& c);
    void teardown(GameObject& o);
    void endAllRoutines();
    void replaceScene(std::unique_ptr<Scene> next, std::vector<std::unique_ptr<GameObject>> roots);
    void dispatchInput();
    void attachNoHooks(std::unique_ptr<GameObject> tree, Transform* parent);
    void reportHookError(const Component& c, const char* hook, const char* what) override;
    template <class F>
    void guarded(Component& c, const char* hook, F&& f);
    // First, so that it outlives every scene object that writes through it.
    std::shared_ptr<RunState> runState_;
    RunStateScope runStateScope_{*runState_};
    Clock clock_;
    TimeSource timeSource_{clock_}; // the static Time API reads this engine while no other is at work
    Resources resources_;
    Physics physics_;
    AudioSystem audio_;
    UiSystem ui_;
    Services services_;
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> active_;
    // For each frame hook (ComponentHook bit order), the live components whose class has it, in
    // the order they became live; holes are nullptr until compacted.
    std::array<std::vector<Component*>, kFrameHookCount> hookLists_;
    bool liveHoles_ = false;
    std::vector<Ref<Component>> pendingStart_;
    std::vector<std::shared_ptr<RoutineState>> routines_;
    std::vector<Ref<GameObject>> destroyNow_;
    std::vector<std::pair<Ref<GameObject>, double>> destroyLater_;
    std::vector<Ref<Component>> destroyComponents_;
    std::deque<InputEvent> input_;
    std::string pendingScene_;
    bool collisionLayersRead_ = false;
    std::exception_ptr collisionLayersError_; // why the table could not be read, told at each scene load
    bool hasPendingScene_ = false;
    int hookErrors_ = 0;
    std::map<std::string, long long> instantiatedByTag_;
    std::string lastHookError_;
};

} // namespace engine
