#pragma once
// The liquid emitter: owns a fixed pool of drops under a hidden parent object, pours them from its mouth
// with a timed routine (or all at once), raises its five events, keeps its drops' settings fresh and
// watches shapes for being filled.
//
// The game builds one emitter per colour: it writes FillColor and DropCount, calls SetupParticles(false),
// then Spawn() while a colour button is held and StopSpawning() on release; Restore() empties the glass.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "liquid/BrimflowEvents.h"

class MetaballParticleClass;

namespace engine {
class Camera;
class Collider2D;
class Material;
class PhysicsMaterial2D;
class SceneObject;
} // namespace engine

namespace Brimflow {

class Brimflow_Spawner : public engine::Behaviour {
public:
    std::string_view TypeName() const override { return "Brimflow_Spawner"; }
    // A copy (Instantiate) keeps every setting but starts as a new emitter: no pool of its own yet (the
    // original's drops stay the original's), no pour, no stop request, no shape-fill check.
    std::unique_ptr<engine::Component> Clone() const override;

    enum class EmissionType : int32_t { ParticleSystem = 0, FillerCollider = 1 };
    enum class FillerColliderType : int32_t { Box = 0, Circle = 1, Polygon = 2 };
    enum class EnumTypes : int32_t { Regular = 0, Refracting = 1, Toon = 2, Glossy = 3, Refract_Glossy = 4 };

    // --- settings (public, set with the scene)
    engine::Ref<Brimflow_Spawner> instance;
    int HashID = -1;
    EnumTypes BrimflowType = EnumTypes::Regular;
    EmissionType BrimflowEmissionType = EmissionType::ParticleSystem;
    FillerColliderType BrimflowFillerType = FillerColliderType::Box;
    bool FillerColliderMasked = false;
    std::string BrimflowRenderType;
    std::string BrimflowVersion = "1.2";
    // Drop template: a MetaballParticleClass, a Rigidbody2D, a CircleCollider2D, a SpriteRenderer and a
    // TrailRenderer on one object.
    engine::Ref<engine::SceneObject> DropObject;
    std::vector<engine::Ref<MetaballParticleClass>> WaterDropsObjects;
    std::string ParticlesTag = "Metaball_liquid";
    bool PersistentFluid = false;
    float size = 0.45f;
    bool ScaleDown = false;
    float LifeTime = 5.0f;
    float DelayBetweenParticles = 0.05f;
    float TrailStartSize = 0.4f;
    float TrailEndSize = 0.4f;
    float TrailDelay = 0.1f;
    std::shared_ptr<engine::Material> WaterMaterial;
    bool StyleByID = false;
    int Sorting = 0;
    int ColorScheme = 1;
    engine::Color FillColor{0.0f, 0.4392157f, 1.0f, 1.0f};
    engine::Color StrokeColor{0.015686275f, 0.6117647f, 1.0f, 1.0f};
    bool Blending = false;
    bool _lastBlending = false;
    float AlphaCutOff = 0.2f;
    float AlphaStroke = 0.2f;
    engine::Color TintColor{0.0f, 0.4392157f, 1.0f, 1.0f};
    float Intensity = 0.5f;
    float LensMag = 1.2f;
    float Distortion = 3.0f;
    float DistortionSpeed = 4.0f;
    bool GlowEffect = false;
    engine::Color GlowColor{1.0f, 1.0f, 1.0f, 0.4f};
    float GlowSize = 1.5f;
    int GlowSortingOrder = -1;
    float GlossOffset = 1.0f;

private:
    bool _lastGlowEnabledValue = false;

public:
    engine::Vector2 initSpeed{1.0f, -1.8f};
    float Speed = 20.0f;
    // Each poured drop leaves with up to this much speed across the pouring direction (a fixed
    // sequence, not random), as a real stream wavers: a stream exactly straight would stack drop on
    // drop in one balanced column where it lands.
    float SpeedSpread = 0.0f;
    engine::Ref<engine::PhysicsMaterial2D> PhysicMat;
    float ColliderSize = 0.95f;
    // Drops of a pool differ this much in collider size (0.1: from 0.9 to 1.1 of ColliderSize, each
    // drop keeping its own), so a pile does not settle into the locked rows that equal circles make.
    float ColliderSizeSpread = 0.0f;
    bool AutoMass = true;
    float Mass = 1.0f;
    float LinearDrag = 0.0f;
    float AngularDrag = 0.0f;
    float GravityScale = 1.0f;
    bool FreezeRotation = false;
    engine::Vector2 SpeedLimiterX{-300.0f, 300.0f};
    engine::Vector2 SpeedLimiterY{-300.0f, 300.0f};
    bool SimulateOnAwake = true;
    bool SimulateInEditor = false;
    bool SimulateInPlayMode = false;
    int DropCount = 100;
    int _lastDropCount = 100;
    bool Loop = true;
    int DropsUsed = 0;
    bool DynamicChanges = true;
    BrimflowEvents OnValidateShapeFill;
    std::vector<engine::Ref<engine::Collider2D>> ShapeFillCollider2D;
    int ShapeFillCollider2DCount = 3;
    float ShapeFillAccuracy = 1.0f;
    BrimflowEvents OnCollisionEnterList;
    BrimflowEvents OnSpawnerAboutStart;
    BrimflowEvents OnSpawnerAboutEnd;
    BrimflowEvents OnSpawnerEmitingParticle;

private:
    // Change detection of the style values (all zero at creation).
    bool _forceToRefresh = false;
    engine::Color _lastFillColor{0, 0, 0, 0};
    engine::Color _lastStrokeColor{0, 0, 0, 0};
    engine::Color _lastFresnelColor{0, 0, 0, 0};
    float _lastAlphaCutOff = 0.0f;
    float _lastAlphaStroke = 0.0f;
    engine::Color _lastTintColor{0, 0, 0, 0};
    float _lastIntensity = 0.0f;
    float _lastLensMag = 0.0f;
    float _lastDistortion = 0.0f;
    float _lastDistortionSpeed = 0.0f;
    float _lastGlossOffset = 0.0f;
    EnumTypes _lastTypeID = EnumTypes::Regular;

public:
    int TheIdentifier = 0;
    bool isRefractingMaterial = false;

    // --- set-up and pool (the game's entry points)
    // Throws the old pool away and builds DropCount inactive drops at the emitter's position; then
    // Spawn(DefaultCount) when spawnAfterCreated.
    void SetupParticles(bool spawnAfterCreated);
    void SetupAndThenSpawn() { SetupParticles(true); }
    // Stops pouring and returns every drop to the pool.
    void Restore();
    void StopSpawner();
    // The hidden parent of the pool (none before the first SetupParticles).
    engine::SceneObject* Parent() const;
    int AllBallsCount() const { return _run._allBallsCount; }
    void setAllBallsCount(int v) { _run._allBallsCount = v; }
    bool IsSpawning() const { return _run._isSpawning; }
    void setIsSpawning(bool v) { _run._isSpawning = v; }
    std::shared_ptr<engine::Material> GetCurrentMaterial() const { return WaterMaterial; }

    // --- pouring
    void Spawn();
    void Spawn(int count);
    void Spawn(int count, engine::Vector3 pos);
    void Spawn(int count, engine::Vector3 pos, engine::Vector2 InitVelocity, float delay);
    void RunSpawner();
    void SpawnAll();
    // The pouring routine: drops leave the emitter's position at Speed along its down direction, one per
    // DelayBetweenParticles; a run lasts DropCount emissions. Only `delay` and `waitBetweenDropSpawn`
    // shape it.
    engine::Routine loop(engine::Vector3 _pos, engine::Vector2 _initSpeed, int count, float delay,
                         bool waitBetweenDropSpawn);
    // The instant path: every inactive drop (or `count` of them with Loop off) leaves in this frame.
    void SpawnAllParticles(engine::Vector3 _pos, engine::Vector2 _initSpeed, int count, float delay);
    void StopSpawning();

    // --- events
    void InvokeOnSpawnerStart(engine::SceneObject* obj);
    void InvokeOnSpawnerEmittinEachParticle(engine::SceneObject* obj, engine::SceneObject* obj2);
    void InvokeOnSpawnerEnd(engine::SceneObject* obj);
    void InvokeOnCollisionEnter2D(engine::SceneObject* obj, engine::SceneObject* other);
    void InvokeOnShapeFill(engine::SceneObject* obj, engine::SceneObject* results);

    // --- property refresh and shape-fill check
    // Pushes the style to the registry when a style value changed; passes a changed sorting order on.
    // `multiplier` is not used: the registry reads Intensity or AlphaStroke itself.
    void SetWaterParams(engine::Color fill, engine::Color fresnel, float alphaCutoff,
                        float multiplier = 0.0f);
    // Re-applies colour and physics settings to every pooled drop once per frame, for ever.
    engine::Routine UpdateQuietParticleProperties();
    engine::Routine CheckOnFill(std::vector<engine::Ref<engine::Collider2D>> shapeCollider, float accuracy);
    void StartCheckingFillShape();
    void CallShapeFillValidationUpdate();
    void RestoreCheckingFillShape();

    // --- lifecycle
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Read by tests and the game's tools.
    int spawnedDrops() const { return _run._spawnedDrops; }
    int defaultCount() const { return _run.DefaultCount; }
    bool checkOnFillRunning() const { return _run._checkOnFillRunning; }
    bool checkOnFillComplete() const { return _run._checkOnFillComplete; }
    // True while a pouring routine of this emitter is live (started and neither ended nor stopped).
    bool HasLiveRoutine() const;

private:
    engine::Routine StartupRoutine();
    engine::Routine _restoreCheckingFillShapeEnum();
    void StartPour(engine::Vector3 pos, engine::Vector2 velocity, int count, float delay);
    // A stop request: every live pouring routine ends at its next step.
    void RequestStop() { ++_run._stopRequests; }
    bool ShapeFillStartWanted() const;
    // An emitter that does not pour by itself lets the collider filler on its object place its drops.
    void FillFromColliderFiller();
    void EmitDrop(MetaballParticleClass& drop, std::size_t index);
    // `index`: the drop's place in the pool (it picks the drop's size within ColliderSizeSpread).
    void ApplyPhysics(MetaballParticleClass& drop, std::size_t index);

    // What the emitter is doing with its pool right now; a copy starts with a fresh one.
    struct RunState {
        int _allBallsCount = 0;
        bool _isSpawning = false;
        int usableDropsCount = 0;
        int DefaultCount = 0;
        // Stop requests made so far; a routine is stopped once the count differs from the one it saw.
        uint32_t _stopRequests = 0;
        engine::Ref<engine::SceneObject> _parent;
        int _spawnedDrops = 0;
        bool _canInvokeAttheEnd = true;
        bool _checkOnFillRunning = false;
        bool _breakCheckOnFill = false;
        bool _checkOnFillComplete = false;
        // The live pouring routine: true while its frame exists, and the stop count it answers to.
        std::shared_ptr<bool> _liveRoutine;
        uint32_t _liveRoutineGen = 0;
    };
    RunState _run;
    std::string _parentNameID = "BrimflowParticlesID_";
    engine::Ref<engine::Camera> fresnelCamera;
    int _lastSorting = 0;
};

} // namespace Brimflow
