/*
 * Turns a run of drops crossing the rim into one continuous sound. OnTriggerEnter2D starts it and
 * notes the time of each drop that counts, Update stops it once the drops have ceased for long
 * enough, and OnDisable cuts it off.
 */
#include "gameplay/GlassMouth.h"

#include "audio/SoundManager.h"
#include "audio/TypeSound.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "foundation/Tag.h"

void GlassMouth::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other || !other->gameObject() || !other->gameObject()->CompareTag(Tag::Water)) return;
    if (!(engine::Input::acceleration().y > kTiltedAboveY)) return;
    // Set before the early return, so drops that arrive during the sound prolong it: with the last
    // one at 10.0 s it stops just after 11.5 s.
    _timePlaySound = engine::Time::time();
    if (_isPlaySound) return;
    _isPlaySound = true;
    if (SoundManager* sound = SoundManager::I()) _audioCueKey = sound->PlaySFX(TypeSound::SFX_WaterOut);
}

void GlassMouth::Update() {
    if (!_isPlaySound || !(engine::Time::time() > _timePlaySound + kSoundTail)) return;
    _isPlaySound = false;
    if (SoundManager* sound = SoundManager::I()) sound->StopSFX(_audioCueKey);
}

void GlassMouth::OnDisable() {
    // The sound stops with the rim; the next crossing after it is shown again starts a new one.
    _isPlaySound = false;
    if (SoundManager* sound = SoundManager::I()) sound->StopSFX(_audioCueKey);
}
