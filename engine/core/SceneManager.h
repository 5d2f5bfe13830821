#pragma once
// The build list of scenes, scene builders, additive asynchronous loading and unloading, the active
// scene and the persistent scene.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Scene;
class SceneObject;
class Component;

struct BuildScene {
    std::string name;
    bool enabled = true;
};

enum class LoadSceneMode { Single, Additive };

// An asynchronous scene load or unload. It completes on a later frame; completion callbacks run then
// (at once when added to an operation that is already done).
class AsyncOperation {
public:
    bool isDone() const { return done_; }
    float progress() const { return done_ ? 1.0f : progress_; }
    // While false, a load stops at 0.9 progress and does not finish.
    bool allowSceneActivation = true;
    void OnCompleted(std::function<void(AsyncOperation&)> callback);
    Scene* scene() const { return scene_; }

private:
    friend class SceneManager;
    friend class Engine;
    friend class EngineState;
    bool done_ = false;
    float progress_ = 0.0f;
    Scene* scene_ = nullptr;
    std::vector<std::function<void(AsyncOperation&)>> callbacks_;
};
using AsyncOperationPtr = std::shared_ptr<AsyncOperation>;

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    static void SetBuildList(std::vector<BuildScene> scenes);
    static const std::vector<BuildScene>& buildList();
    static int BuildIndexOf(std::string_view name);
    // The function that fills a scene with its objects when it loads.
    static void RegisterBuilder(std::string name, Builder builder);
    static bool HasBuilder(std::string_view name);

    // Refused with an error (returns null) for an empty name, a scene outside the build list, or a
    // disabled one. Loading a scene that is already loaded loads another copy (with a warning).
    static AsyncOperationPtr LoadSceneAsync(std::string_view name,
                                            LoadSceneMode mode = LoadSceneMode::Additive);
    static AsyncOperationPtr LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Additive);
    // Loads and builds now. Returns the scene, or null when refused.
    static Scene* LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    static AsyncOperationPtr UnloadSceneAsync(std::string_view name);
    static AsyncOperationPtr UnloadSceneAsync(Scene* scene);
    static AsyncOperationPtr UnloadSceneAsync(int buildIndex);

    static Scene* GetActiveScene();
    static bool SetActiveScene(Scene* scene);
    static Scene* GetSceneByName(std::string_view name);
    static Scene* GetSceneByBuildIndex(int buildIndex);
    static int sceneCount();
    static Scene* GetSceneAt(int index);
    // Where objects kept across scene loads live.
    static Scene* persistentScene();

    // Listeners (cleared with the engine).
    static void AddSceneLoaded(std::function<void(Scene*, LoadSceneMode)> f);
    static void AddSceneUnloaded(std::function<void(Scene*)> f);

    // Every object of the loaded scenes (persistent scene last), depth first, parent first.
    static void VisitAllObjects(bool includeInactive, const std::function<bool(SceneObject*)>& visit);
    // Engine use: moves a root object into the persistent scene.
    static void MoveToPersistent(SceneObject* root);
    // Active object and, for behaviours, enabled.
    static bool IsComponentEnabled(const Component* c);
};

} // namespace engine
