/*
 * Carries a topping from the conveyor, where a tween moves it and collisions are ignored, into the
 * glass, where physics takes over. Two states let liquid pass it: falling in, begun by BeginFallIn
 * and ended in Update, and the spell after liquid lands on it, begun in OnCollisionEnter2D and
 * ended by the coroutine. Both switch through SetPassLiquid, which remembers the layer to return
 * to. SpawnInConveyor marks a topping as riding the belt, and Drop releases it.
 */
#include "gameplay/ToppingBase.h"

#include "audio/SoundManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/Tweens.h"
#include "foundation/Tag.h"
#include "gameplay/GlassBase.h"
#include "gameplay/GlassController.h"
#include "gameplay/GlassMouth.h"
#include "gameplay/ToppingController.h"
#include "gameplay/ToppingInfoSO.h"

using namespace engine;

namespace {

void PlaySound(TypeSound sound) {
    if (SoundManager* s = SoundManager::I()) s->PlaySFX(sound);
}

} // namespace

void ToppingBase::Awake() {
    _rigidbody2D = GetComponent<Rigidbody2D>();
    _collider2D = GetComponent<Collider2D>();
}

Rigidbody2D* ToppingBase::rigidbody2D() const {
    return _rigidbody2D.get();
}

Collider2D* ToppingBase::collider2D() const {
    return _collider2D.get();
}

void ToppingBase::Start() {
    _isIce = _infoSO && _infoSO->IsIce();
    _timeCreate = Time::time();
    // A topping on the conveyor is not falling yet; Drop begins its fall instead.
    if (!_isInConveyor) BeginFallIn();
}

// A topping dropped in while liquid still pours would knock the falling streams aside and out of the
// glass; above the mouth it lets them pass, and takes its part in the drink from the mouth down.
void ToppingBase::BeginFallIn() {
    // A negative layer means that no pass layer is set. SetPassLiquid would then turn the collider
    // into a trigger, which the glass could not hold either, so the fall stays solid.
    if (_layerPassLiquid < 0 || _isWaterInUp) return;
    // Only from above a glass's mouth; with no glass there is nothing to fall into.
    _fallInMouthY = MouthHeight();
    if (transform()->position().y < _fallInMouthY) return;
    _isFallingIn = true;
    SetPassLiquid(true);
}

float ToppingBase::MouthHeight() {
    GlassController* glass = GlassController::I();
    GlassBase* current = glass ? glass->curGlass() : nullptr;
    GlassMouth* mouth = current ? current->GetComponentInChildren<GlassMouth>() : nullptr;
    // The huge height stands for "no mouth": a topping then counts as below it, and BeginFallIn
    // returns without doing anything.
    return mouth ? mouth->transform()->position().y : 1e9f;
}

void ToppingBase::Update() {
    if (_isFallingIn && !_isWaterInUp &&
        (transform()->position().y < _fallInMouthY || Time::time() - _timeCreate > kPassThroughAfter)) {
        _isFallingIn = false;
        SetPassLiquid(false);
    }
    // Ice rises at a steady 1 unit per second while liquid passes it. Setting the velocity anew
    // each frame overrides gravity and any sideways drift.
    if (_isIce && _isWaterInUp)
        if (Rigidbody2D* rb = _rigidbody2D.get()) rb->setVelocity({0.0f, 1.0f});
}

void ToppingBase::OnCollisionEnter2D(const Collision2D& collision) {
    if (_isInConveyor) return;
    SceneObject* other = collision.gameObject;
    if (!other) return;
    // The two flags let each sound play once per topping, however often it bounces or is hit by
    // drops.
    if (!_isPlayedSoundGlass && other->CompareTag(Tag::Glass)) {
        _isPlayedSoundGlass = true;
        PlaySound(_isIce ? TypeSound::SFX_Ice : TypeSound::SFX_Fruit);
    } else if (!_isPlayedSoundWater && other->CompareTag(Tag::Water)) {
        _isPlayedSoundWater = true;
        PlaySound(TypeSound::SFX_Drop);
    }
    // Only liquid whose centre is at least kFromAboveMargin higher than the topping's counts as
    // landing on it; liquid beside or below keeps pushing it as usual.
    if (Time::time() - _timeCreate > kPassThroughAfter && other->CompareTag(Tag::Water) &&
        other->transform()->position().y >= transform()->position().y + kFromAboveMargin) {
        _isWaterInUp = true;
        _isFallingIn = false;
        SetPassLiquid(true);
        // A new hit starts the wait afresh; otherwise the earlier coroutine would end the pass too
        // soon. Any other coroutine added to this behaviour would be stopped here too.
        StopAllCoroutines();
        StartCoroutine(IE_WaterInUp());
    }
}

Routine ToppingBase::IE_WaterInUp() {
    co_await Wait::Seconds(kPassThroughTime);
    SetPassLiquid(false);
    _isWaterInUp = false;
}

void ToppingBase::SetPassLiquid(bool pass) {
    if (_layerPassLiquid < 0) {
        if (Collider2D* c = _collider2D.get()) c->setIsTrigger(pass);
        return;
    }
    if (pass) {
        // Stored on the first call only. If a topping on layer 8 with pass layer 9 is hit while
        // still falling in, a second store would record 9, and the topping would never get back to
        // 8.
        if (_layerBeforePass < 0) _layerBeforePass = gameObject()->layer();
        gameObject()->setLayer(_layerPassLiquid);
    } else if (_layerBeforePass >= 0) {
        gameObject()->setLayer(_layerBeforePass);
        _layerBeforePass = -1;
    }
}

bool ToppingBase::isPassingLiquid() const {
    if (_layerPassLiquid < 0) return _collider2D && _collider2D->isTrigger();
    return _layerBeforePass >= 0;
}

void ToppingBase::OnTriggerEnter2D(Collider2D* other) {
    if (_isInConveyor || !other || !other->gameObject()) return;
    if (!other->gameObject()->CompareTag(Tag::Ground)) return;
    if (ToppingController* controller = ToppingController::I())
        controller->DestroyTopping(this);
    else
        Object::Destroy(gameObject());
}

void ToppingBase::StartMove(Vector3 startPoint, Vector3 endPoint, float time) {
    transform()->setPosition(startPoint);
    // The topping may be destroyed before the tween ends, so the callback holds a reference it can
    // test rather than a bare pointer.
    Ref<SceneObject> self = gameObject();
    Tweens::Move(transform(), endPoint, time).SetEase(Ease::Linear).OnComplete([self] {
        if (SceneObject* o = self.get()) Object::Destroy(o);
    });
}

void ToppingBase::Drop() {
    _isInConveyor = false;
    // Ends the belt's tween together with its completion step, which would otherwise destroy the
    // topping after it had been dropped.
    Tweens::Kill(transform());
    if (Rigidbody2D* rb = _rigidbody2D.get()) rb->setBodyType(RigidbodyType2D::Dynamic);
    GlassController* glass = GlassController::I();
    gameObject()->SetParent(glass ? glass->gameObject() : nullptr);
    BeginFallIn();
}

void ToppingBase::SpawnInConveyor() {
    _isInConveyor = true;
    // A kinematic body is not pulled by gravity, so the tween alone decides where the topping is
    // on the belt.
    if (Rigidbody2D* rb = _rigidbody2D.get()) rb->setBodyType(RigidbodyType2D::Kinematic);
}

void ToppingBase::StopConveyor() {
    // Drop clears the flag, so toppings already released stay in the drink when the belt stops.
    if (_isInConveyor) Object::Destroy(gameObject());
}
