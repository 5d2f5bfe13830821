/*
 * Runs a liquid emitter on a reusable pool: SetupParticles copies the drop template into inactive
 * drops, loop() wakes them one at a time and SpawnAllParticles wakes them in a single pass. Pours
 * stop by number: RequestStop raises a counter in _run, and a pour ends once that counter differs
 * from the value it noted. DefaultCount stays 0 until Restore copies the pool size into it, so
 * start-up calls Restore before Spawn. SetWaterParams pushes style values to SpawnersManager when
 * they differ from the last ones pushed, and a separate routine counts overlaps to tell when a
 * shape is full.
 */
#include "liquid/Brimflow_Spawner.h"

#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "liquid/ColliderFiller.h"
#include "liquid/MetaballParticleClass.h"
#include "liquid/SpawnersManager.h"

using namespace engine;

namespace Brimflow {

namespace {

// Held as a local of a routine, this clears the shared flag however the routine's frame goes away.
// Copying is deleted because a destroyed copy would clear the flag while the routine is still
// alive.
struct LiveMark {
    std::shared_ptr<bool> alive;
    explicit LiveMark(std::shared_ptr<bool> a) : alive(std::move(a)) {}
    LiveMark(const LiveMark&) = delete;
    LiveMark& operator=(const LiveMark&) = delete;
    ~LiveMark() { *alive = false; }
};

// Colours count as equal when the squared distance over their four channels is below 1e-10.
bool SameColor(const Color& a, const Color& b) {
    float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}

// A start size of zero or less switches the trail off and leaves its widths and time as they were.
void ApplyTrail(TrailRenderer* tr, float startSize, float endSize, float delay) {
    if (!tr) return;
    if (startSize <= 0.0f) {
        tr->setEnabled(false);
        return;
    }
    tr->setEnabled(true);
    tr->startWidth = startSize;
    tr->endWidth = endSize;
    tr->time = delay;
}

} // namespace

// ---------------------------------------------------------------------------------------------------------
// Copies

std::unique_ptr<Component> Brimflow_Spawner::Clone() const {
    auto copy = std::make_unique<Brimflow_Spawner>(*this);
    // The member-wise copy also took the original's _parent; without this reset, the copy's first
    // SetupParticles would destroy the original's pool.
    copy->_run = RunState{};
    // The drops belong to the pool's parent, which is not part of the copied tree: they stay with this
    // emitter. The copy builds its own on its first set-up or pour.
    copy->WaterDropsObjects.clear();
    return copy;
}

// ---------------------------------------------------------------------------------------------------------
// Set-up and pool

void Brimflow_Spawner::SetupParticles(bool spawnAfterCreated) {
    // Ends pours that still walk the old list. A pour that calls this itself must read the new
    // stop count afterwards, as loop() does.
    RequestStop();

    // The drop list is public and can be filled while _run knows no parent; the parent is then
    // recovered from the first drop, so that the old pool is still removed below.
    if (!_run._parent && !WaterDropsObjects.empty() && WaterDropsObjects[0] &&
        WaterDropsObjects[0]->gameObject())
        _run._parent = WaterDropsObjects[0]->gameObject()->parent();

    // The instance ID keeps the names of different emitters' pools apart, so the search by name
    // removes only a leftover that carries this emitter's own ID.
    const std::string parentName = _parentNameID + std::to_string(GetInstanceID());
    if (!_run._parent)
        if (SceneObject* stale = SceneObject::Find(parentName)) Object::DestroyImmediate(stale);
    if (_run._parent) Object::DestroyImmediate(_run._parent.get());

    // The pool's parent: nothing else in the scene needs to see it (an editor would hide it).
    _run._parent = SceneObject::Create(parentName);

    const int count = DropCount > 0 ? DropCount : 0;
    // One slot per requested drop, empty at first. A slot stays empty when its drop can't be made,
    // so the other code that walks the list checks each entry for null.
    WaterDropsObjects.assign(static_cast<std::size_t>(count), {});
    const Vector3 origin = transform()->position();
    int layer = 0;
    for (int i = 0; i < count; ++i) {
        SceneObject* copy =
            DropObject ? Instantiate(DropObject.get(), origin, Quaternion::identity()) : nullptr;
        MetaballParticleClass* drop = copy ? copy->GetComponent<MetaballParticleClass>() : nullptr;
        WaterDropsObjects[static_cast<std::size_t>(i)] = drop;
        // A template without a MetaballParticleClass can't serve as a drop: its copy is destroyed
        // at once and the slot is left empty.
        if (!drop) {
            if (copy) Object::DestroyImmediate(copy);
            continue;
        }
        drop->setActive(false);
        if (Rigidbody2D* rb = drop->body()) rb->setVelocity({0, 0});

        copy->SetParent(_run._parent.get());
        copy->transform()->setLocalScale({size, size, 1.0f});

        // The layer of the copy in slot 0 is used for the whole pool; it stays 0 if that slot
        // could not be filled.
        if (i == 0) layer = copy->layer();
        copy->setLayer(layer);
        copy->setTag(ParticlesTag);

        SpriteRenderer* sr = drop->sprite();
        if (GlowEffect) {
            _lastGlowEnabledValue = true;
            // The glow is a child that shares the drop's sprite, so it moves with the drop; its
            // scale is relative to the drop's own, as with size 0.45 and GlowSize 1.5, which give
            // 0.675 overall.
            SceneObject* glow = SceneObject::Create("_glow", copy);
            glow->transform()->setLocalPosition({0, 0, -1});
            auto* gsr = glow->AddComponent<SpriteRenderer>();
            if (sr) gsr->sprite = sr->sprite;
            gsr->color = GlowColor;
            gsr->sortingOrder = GlowSortingOrder;
            glow->transform()->setLocalScale({GlowSize, GlowSize, GlowSize});
        } else {
            // Walks backwards because destroying a child would shift the indices of those after
            // it.
            for (int c = copy->childCount() - 1; c >= 0; --c) {
                SceneObject* child = copy->GetChild(c);
                if (child && child->name() == "_glow") Object::DestroyImmediate(child);
            }
        }

        if (sr) sr->color = FillColor;
        if (TrailRenderer* tr = drop->trail()) {
            tr->startColor = FillColor;
            tr->endColor = FillColor;
        }
        drop->BlendingColor = Blending;
        ApplyTrail(drop->trail(), TrailStartSize, TrailEndSize, TrailDelay);
        drop->SpawnerParent = this;
    }

    // Counts slots, not drops actually built, so empty slots are included.
    _run._allBallsCount = count;
    if (BrimflowEmissionType == EmissionType::ParticleSystem) {
        _run._spawnedDrops = 0;
        DropsUsed = 0;
    }
    // Makes the next SetWaterParams push the style even when no value has changed since the last
    // push.
    _forceToRefresh = true;
    StartCoroutine(_restoreCheckingFillShapeEnum());
    // DefaultCount is not updated here; it holds what the last Restore stored, or 0 before the
    // first one.
    if (spawnAfterCreated) Spawn(_run.DefaultCount);
}

// Empties the scene without destroying drops: active ones are switched off and stay in their slots
// for the next pour. _spawnedDrops is kept, so progress towards the end of a run carries over.
void Brimflow_Spawner::Restore() {
    RequestStop();
    _run._isSpawning = false;
    for (auto& slot : WaterDropsObjects) {
        MetaballParticleClass* drop = slot.get();
        if (!drop) continue;
        if (drop->Active()) drop->setActive(false);
        drop->witinTarget = false;
    }
    DropsUsed = 0;
    // The only place that sets DefaultCount, the count used by Spawn(), RunSpawner and SpawnAll.
    _run.usableDropsCount = _run.DefaultCount = _run._allBallsCount;
}

SceneObject* Brimflow_Spawner::Parent() const {
    return _run._parent.get();
}

// Acts on the emitter that instance refers to, which need not be this one; Awake points it at this
// emitter only when it is empty.
void Brimflow_Spawner::StopSpawner() {
    if (instance) instance->Restore();
}

// ---------------------------------------------------------------------------------------------------------
// Pouring

void Brimflow_Spawner::Spawn() {
    Spawn(_run.DefaultCount);
}

void Brimflow_Spawner::Spawn(int count) {
    DropsUsed = 0;
    // Only an exact 0 takes the instant path. A tiny positive delay such as 0.0005 still pours
    // through the routine, one drop per frame.
    if (DelayBetweenParticles == 0.0f) {
        SpawnAll();
        return;
    }
    StartPour(transform()->position(), initSpeed, count, 0.0f);
}

void Brimflow_Spawner::Spawn(int count, Vector3 pos) {
    StartPour(pos, initSpeed, count, 0.0f);
}

void Brimflow_Spawner::Spawn(int count, Vector3 pos, Vector2 InitVelocity, float delay) {
    StartPour(pos, InitVelocity, count, delay);
}

void Brimflow_Spawner::RunSpawner() {
    if (instance) instance->Spawn(instance->_run.DefaultCount);
}

void Brimflow_Spawner::SpawnAll() {
    SpawnAllParticles(transform()->position(), initSpeed, _run.DefaultCount, 0.0f);
}

void Brimflow_Spawner::StartPour(Vector3 pos, Vector2 velocity, int count, float delay) {
    StartCoroutine(loop(pos, velocity, count, delay, true));
}

// Needs both the flag and a matching stop count: a routine that was told to stop but has not woken
// yet no longer counts as live, so it doesn't block a new pour. The pointer is null before the
// first pour.
bool Brimflow_Spawner::HasLiveRoutine() const {
    return _run._liveRoutine && *_run._liveRoutine && _run._liveRoutineGen == _run._stopRequests;
}

// Drops already released stay active. The routine notices the raised count when it next resumes,
// and clearing _isSpawning lets a new pour begin before that.
void Brimflow_Spawner::StopSpawning() {
    _run._isSpawning = false;
    RequestStop();
}

namespace {

// An evenly spread fixed sequence in [-1, 1): the golden-ratio steps of k.
float Spread(std::size_t k) {
    // Keeps the fractional part of k times the ratio and stretches it from [0, 1) to [-1, 1): k =
    // 0 gives -1, k = 1 gives about 0.236, k = 2 about -0.528. The modulo repeats the sequence
    // after 100000 steps.
    const double f = static_cast<double>(k % 100000u) * 0.6180339887498949;
    return static_cast<float>(2.0 * (f - std::floor(f)) - 1.0);
}

} // namespace

// Prepares one pooled drop from the current settings and releases it, so changed settings apply
// from the next drop on. The pool index picks its collider size, while the running emission count
// picks its sideways speed; a reused drop thus keeps its size but can leave at a different slant.
void Brimflow_Spawner::EmitDrop(MetaballParticleClass& drop, std::size_t index) {
    _run._canInvokeAttheEnd = true;
    // A setting of zero or less is handed over as -1.
    drop.LifeTime = LifeTime > 0.0f ? LifeTime : -1.0f;
    Transform* t = drop.transform();
    t->setPosition(transform()->position());
    t->setLocalScale({size, size, 1.0f});
    if (SpriteRenderer* sr = drop.sprite()) sr->color = FillColor;
    SetWaterParams(FillColor, StrokeColor, AlphaCutOff);
    ApplyTrail(drop.trail(), TrailStartSize, TrailEndSize, TrailDelay);
    drop.Velocity_Limiter_X = SpeedLimiterX;
    drop.Velocity_Limiter_Y = SpeedLimiterY;
    ApplyPhysics(drop, index);
    drop.ScaleDown = ScaleDown;
    drop.setActive(true);
    drop.witinTarget = false;
    if (Rigidbody2D* rb = drop.body()) {
        Vector3 up = transform()->up();
        const float across = SpeedSpread * Spread(static_cast<std::size_t>(_run._spawnedDrops));
        // The first terms point against up, the second ones at right angles to it. With up (0, 1),
        // Speed 20 and across 0.5 the velocity is (0.5, -20).
        rb->setVelocity({-up.x * Speed + up.y * across, -up.y * Speed - up.x * across});
    }
    ++DropsUsed;
    ++_run._spawnedDrops;
}

void Brimflow_Spawner::ApplyPhysics(MetaballParticleClass& drop, std::size_t index) {
    if (Rigidbody2D* rb = drop.body()) {
        rb->setLiquidDrop(true);
        rb->setSharedMaterial(PhysicMat.get());
        rb->setDrag(LinearDrag);
        rb->setAngularDrag(AngularDrag);
        rb->setGravityScale(GravityScale);
        rb->setUseAutoMass(AutoMass);
        // The configured mass is written only when the body does not work out its own.
        if (!AutoMass) rb->setMass(Mass);
        if (FreezeRotation) rb->setConstraints(RigidbodyConstraints2D::FreezeRotation);
    }
    if (CircleCollider2D* cc = drop.circle()) {
        cc->setSharedMaterial(PhysicMat.get());
        // Both terms depend only on settings and the index, so calling this every frame gives the
        // same radius. With ColliderSize 0.95 and a spread of 0.1, index 0 gets 0.95 x 0.9 =
        // 0.855.
        cc->setRadius(ColliderSize * (1.0f + ColliderSizeSpread * Spread(index)));
    }
}

Routine Brimflow_Spawner::loop(Vector3 _pos, Vector2 _initSpeed, int count, float delay,
                               bool waitBetweenDropSpawn) {
    (void)_pos;
    (void)_initSpeed;
    (void)count;
    // 1. One pour at a time.
    if (_run._isSpawning || HasLiveRoutine()) co_return;
    uint32_t gen = _run._stopRequests;
    // Marks this routine live until its frame goes away (it ends, or its owner's object is switched off).
    LiveMark live{std::make_shared<bool>(true)};
    // Each pour has its own flag, so an older routine that ends late clears its own and not the
    // one stored here by a newer pour.
    _run._liveRoutine = live.alive;
    _run._liveRoutineGen = gen;
    auto stopped = [&] { return gen != _run._stopRequests; };

    // 2. Filler emitters get their drops from the collider filler.
    if (BrimflowEmissionType == EmissionType::FillerCollider) {
        Debug::LogError(
            "You're trying spawn particles in a Filler type. You should create a water spawner instead");
        co_return;
    }
    // 3. Build the pool first when there is none; this set-up does not stop the routine that asks for it.
    if (WaterDropsObjects.empty() || !WaterDropsObjects[0]) {
        SetupParticles(false);
        // SetupParticles raised the stop count; without taking the new value this routine would
        // see itself as stopped.
        gen = _run._stopRequests;
        _run._liveRoutineGen = gen;
    }
    // 4. The initial wait.
    if (delay > 0.0f)
        co_await Wait::Seconds(delay);
    else
        co_await Wait::NextFrame();
    // 5.
    if (stopped()) {
        // A stop during the initial wait ends the pour before the start event is raised.
        co_return;
    }
    _run._isSpawning = true;
    InvokeOnSpawnerStart(gameObject());

    for (;;) {
        // 6. One pass over the pool.
        for (std::size_t i = 0; i < WaterDropsObjects.size(); ++i) {
            // Checked before each drop because the routine may have been suspended since the last
            // one. The list size is also read afresh each time, as the pool can be rebuilt
            // meanwhile.
            if (stopped()) {
                co_return;
            }
            MetaballParticleClass* drop = WaterDropsObjects[i].get();
            // Drops still in use are skipped without waiting, so only free ones take up pouring
            // time.
            if (!drop || drop->Active()) continue;
            EmitDrop(*drop, i);
            // The drop may be destroyed during the wait, so it is held by a Ref and tested before
            // the event uses it. A stop during that wait still lets this drop's event through.
            Ref<MetaballParticleClass> emitted = drop;
            if (waitBetweenDropSpawn) {
                if (DelayBetweenParticles < 0.001f)
                    co_await Wait::NextFrame();
                else
                    co_await Wait::Seconds(DelayBetweenParticles);
            }
            if (emitted) InvokeOnSpawnerEmittinEachParticle(gameObject(), emitted->gameObject());
        }
        // 7.
        co_await Wait::EndOfFrame();
        // 8. A run ends after DropCount emissions, counted across pours.
        if (_run._spawnedDrops >= DropCount) {
            // EmitDrop sets this flag again, so another end event needs at least one drop released
            // since the last.
            if (_run._canInvokeAttheEnd) {
                InvokeOnSpawnerEnd(gameObject());
                _run._canInvokeAttheEnd = false;
            }
            _run._spawnedDrops = 0;
            // With Loop on, the passes go on and pick up drops as they become inactive; the
            // end-of-frame wait keeps a pass without free drops from spinning.
            if (!Loop) {
                co_return;
            }
        }
        // 9.
        if (stopped()) {
            co_return;
        }
    }
}

// Bypasses EmitDrop and the routine: no emitter event is raised and _spawnedDrops does not move.
// It sets _isSpawning, so loop() refuses to start until that flag is cleared.
void Brimflow_Spawner::SpawnAllParticles(Vector3 _pos, Vector2 _initSpeed, int count, float delay) {
    (void)_pos;
    (void)delay;
    _run._isSpawning = true;
    int activated = 0;
    for (auto& slot : WaterDropsObjects) {
        MetaballParticleClass* drop = slot.get();
        if (!drop || drop->Active()) continue;
        drop->LifeTime = LifeTime;
        drop->transform()->setPosition(transform()->position());
        drop->setActive(true);
        drop->witinTarget = false;
        // A requested velocity shorter than about 0.00001 counts as none and falls back to
        // initSpeed. With DynamicChanges on, initSpeed replaces it in any case.
        Vector2 v = _initSpeed.sqrMagnitude() < 1e-10f ? initSpeed : _initSpeed;
        if (DynamicChanges) {
            v = initSpeed;
            drop->transform()->setLocalScale({size, size, 1.0f});
            SetWaterParams(FillColor, StrokeColor, AlphaCutOff);
        }
        if (Rigidbody2D* rb = drop->body()) rb->setVelocity(v);
        if (count >= 0) {
            ++activated;
            // A positive count limits the pass only with Loop off: count 3 leaves right after the
            // third drop. A negative count sets no limit.
            if (activated == count && !Loop) break;
        }
    }
}

// ---------------------------------------------------------------------------------------------------------
// Events

void Brimflow_Spawner::InvokeOnSpawnerStart(SceneObject* obj) {
    OnSpawnerAboutStart.Invoke(obj, nullptr);
}

void Brimflow_Spawner::InvokeOnSpawnerEmittinEachParticle(SceneObject* obj, SceneObject* obj2) {
    OnSpawnerEmitingParticle.Invoke(obj, obj2);
}

void Brimflow_Spawner::InvokeOnSpawnerEnd(SceneObject* obj) {
    OnSpawnerAboutEnd.Invoke(obj, nullptr);
}

void Brimflow_Spawner::InvokeOnCollisionEnter2D(SceneObject* obj, SceneObject* other) {
    OnCollisionEnterList.Invoke(obj, other);
}

void Brimflow_Spawner::InvokeOnShapeFill(SceneObject* obj, SceneObject* results) {
    OnValidateShapeFill.Invoke(obj, results);
}

// ---------------------------------------------------------------------------------------------------------
// Property refresh and shape-fill check

void Brimflow_Spawner::SetWaterParams(Color fill, Color fresnel, float alphaCutoff, float multiplier) {
    (void)multiplier;
    // Colours are compared with a small tolerance, the numbers exactly. As the pushed values are
    // remembered below, calling this for each drop of a pool costs one push per change, not one
    // per drop.
    const bool unchanged = SameColor(fill, _lastFillColor) && SameColor(StrokeColor, _lastStrokeColor) &&
                           SameColor(fresnel, _lastFresnelColor) && alphaCutoff == _lastAlphaCutOff &&
                           AlphaStroke == _lastAlphaStroke && SameColor(TintColor, _lastTintColor) &&
                           Intensity == _lastIntensity && LensMag == _lastLensMag &&
                           Distortion == _lastDistortion && DistortionSpeed == _lastDistortionSpeed &&
                           GlossOffset == _lastGlossOffset && BrimflowType == _lastTypeID && !_forceToRefresh;
    if (!unchanged) {
        SpawnersManager::ChangeSpawnerValues(instance ? instance.get() : this);
        _lastFillColor = fill;
        _lastFresnelColor = fresnel;
        _lastAlphaCutOff = alphaCutoff;
        _lastStrokeColor = StrokeColor;
        _lastAlphaStroke = AlphaStroke;
        _lastTintColor = TintColor;
        _lastIntensity = Intensity;
        _lastLensMag = LensMag;
        _lastDistortion = Distortion;
        _lastDistortionSpeed = DistortionSpeed;
        _lastGlossOffset = GlossOffset;
        _lastTypeID = BrimflowType;
        _forceToRefresh = false;
    }
    // Sorting is tracked apart from the style, so changing it alone does not push the style again.
    if (Sorting != _lastSorting) {
        _lastSorting = Sorting;
        SpawnersManager::SetSorting(Sorting);
    }
}

Routine Brimflow_Spawner::UpdateQuietParticleProperties() {
    for (;;) {
        for (std::size_t i = 0; i < WaterDropsObjects.size(); ++i) {
            MetaballParticleClass* drop = WaterDropsObjects[i].get();
            if (!drop) continue;
            // Only waiting drops are recoloured; those already out keep the colour they were
            // released with. Speed limits and physics go to both.
            if (!drop->Active())
                if (SpriteRenderer* sr = drop->sprite()) sr->color = FillColor;
            SetWaterParams(FillColor, StrokeColor, AlphaCutOff);
            drop->Velocity_Limiter_X = SpeedLimiterX;
            drop->Velocity_Limiter_Y = SpeedLimiterY;
            ApplyPhysics(*drop, i);
        }
        co_await Wait::NextFrame();
    }
}

// False while a check runs or after one has succeeded, so Update can ask every frame without
// starting a second one.
bool Brimflow_Spawner::ShapeFillStartWanted() const {
    return OnValidateShapeFill.GetPersistentEventCount() > 0 && !_run._checkOnFillRunning &&
           !_run._checkOnFillComplete;
}

void Brimflow_Spawner::StartCheckingFillShape() {
    if (_run._checkOnFillRunning || _run._checkOnFillComplete) return;
    StartCoroutine(CheckOnFill(ShapeFillCollider2D, ShapeFillAccuracy));
}

void Brimflow_Spawner::CallShapeFillValidationUpdate() {
    if (ShapeFillStartWanted()) StartCoroutine(CheckOnFill(ShapeFillCollider2D, ShapeFillAccuracy));
}

void Brimflow_Spawner::RestoreCheckingFillShape() {
    StartCoroutine(_restoreCheckingFillShapeEnum());
}

// Takes the shapes by value: the routine outlives the call, and its own list stays valid when the
// emitter's list is replaced.
Routine Brimflow_Spawner::CheckOnFill(std::vector<Ref<Collider2D>> shapeCollider, float accuracy) {
    _run._checkOnFillRunning = true;
    ContactFilter2D filter;
    filter.useTriggers = true;
    // Counts only on layers that the template's layer collides with, or those of layer 0 when
    // there is no template.
    filter.SetLayerMask(Physics2D::GetLayerCollisionMask(DropObject ? DropObject->layer() : 0));
    std::vector<Collider2D*> results(static_cast<std::size_t>(DropCount > 0 ? DropCount : 0), nullptr);
    for (;;) {
        if (_run._breakCheckOnFill) {
            _run._checkOnFillRunning = false;
            _run._breakCheckOnFill = false;
            co_return;
        }
        co_await Wait::FixedUpdate();
        for (const auto& shape : shapeCollider) {
            Collider2D* c = shape.get();
            if (!c) continue;
            const int n = Physics2D::OverlapCollider(c, filter, results);
            // The overlaps needed for a full shape: accuracy 0.8 with a DropCount of 100 asks for
            // 80. A filler emitter measures against the drops it has used instead.
            const float needed =
                accuracy * static_cast<float>(
                               BrimflowEmissionType == EmissionType::FillerCollider ? DropsUsed : DropCount);
            if (static_cast<float>(n) >= needed) {
                InvokeOnShapeFill(gameObject(), c->gameObject());
                // Ends the check at the top of the next round, so the remaining shapes of this
                // round are still tested and can raise the event too.
                _run._breakCheckOnFill = true;
                _run._checkOnFillComplete = true;
            }
        }
    }
}

Routine Brimflow_Spawner::_restoreCheckingFillShapeEnum() {
    co_await Wait::Seconds(0.2f);
    _run._breakCheckOnFill = true;
    // Clearing this lets Update start a new check if the scene wired a listener.
    _run._checkOnFillComplete = false;
    // On a size mismatch the old entries are dropped, not kept: the list becomes that many empty
    // references, which CheckOnFill skips.
    if (static_cast<int>(ShapeFillCollider2D.size()) != ShapeFillCollider2DCount)
        ShapeFillCollider2D.assign(
            static_cast<std::size_t>(ShapeFillCollider2DCount > 0 ? ShapeFillCollider2DCount : 0), {});
}

// ---------------------------------------------------------------------------------------------------------
// Lifecycle

void Brimflow_Spawner::Awake() {
    if (!instance) instance = this;
}

void Brimflow_Spawner::Start() {
    TheIdentifier = GetHashCode();
    StartCoroutine(StartupRoutine());
    // Pushes the style straight away, as the routine above waits a quarter of a second before it
    // acts.
    SpawnersManager::ChangeSpawnerValues(instance ? instance.get() : this);
}

Routine Brimflow_Spawner::StartupRoutine() {
    co_await Wait::Seconds(0.25f);
    if (Application::isPlaying() && SimulateOnAwake && BrimflowEmissionType == EmissionType::ParticleSystem) {
        // Sets DefaultCount from the pool size before Spawn reads it, and clears _isSpawning,
        // which would make loop() return at once.
        Restore();
        co_await Wait::EndOfFrame();
        Spawn(_run.DefaultCount);
        co_return;
    }
    co_await Wait::EndOfFrame();
    // Reached only by emitters that don't pour by themselves; a self-pouring one gets its settings
    // refreshed drop by drop in EmitDrop.
    StartCoroutine(UpdateQuietParticleProperties());
    FillFromColliderFiller();
}

void Brimflow_Spawner::FillFromColliderFiller() {
    if (ColliderFiller* filler = GetComponent<ColliderFiller>()) filler->Fill();
}

void Brimflow_Spawner::Update() {
    if (ShapeFillStartWanted()) StartCoroutine(CheckOnFill(ShapeFillCollider2D, ShapeFillAccuracy));
}

void Brimflow_Spawner::OnDestroy() {
    Brimflow_Spawner* self = instance ? instance.get() : this;
    SpawnersManager::DeleteSpawnerValues(self);
    // The pool's parent is created as a separate object, not under the emitter, so it has to be
    // destroyed explicitly.
    if (SceneObject* p = self->_run._parent.get()) Object::DestroyImmediate(p);
}

} // namespace Brimflow
