/*
 * Turns a press on a colour button into a pour and a release into its end. Init() relies on
 * WaterController having sized its list and stored this button in it, as the drop share and the
 * spout's place come from there. A press starts the emitter and the sound and sets _isPress, which
 * Update() reads for the haptic pulse. StartSpawn() and StopSpawning() drive the emitter alone,
 * without sound, haptics or the full test.
 */
#include "gameplay/WaterSpawner.h"

#include "audio/HapticManager.h"
#include "audio/SoundManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "gameplay/PourSpout.h"
#include "gameplay/WaterController.h"
#include "liquid/Brimflow_Spawner.h"
#include "liquid/MetaballParticleClass.h"

int WaterSpawner::DropCountFor(int buttons) {
    if (buttons <= 0) return kTotalDrops;
    // The share is cut to whole drops: 3 buttons get 333 each, 999 together.
    return static_cast<int>(static_cast<float>(kTotalDrops) / static_cast<float>(buttons));
}

void WaterSpawner::Init(engine::Color color) {
    WaterController* controller = WaterController::I();
    const int count = controller ? controller->GetWaterCount() : 1;
    if (_imgColor) _imgColor->color = color;
    Brimflow::Brimflow_Spawner* spawner = _spawner.get();
    if (!spawner) return;
    // The colour and the count are set before SetupParticles() below builds the pool.
    spawner->FillColor = color;
    spawner->DropCount = DropCountFor(count);
    // The emitter pours from the world above the glass, not from the button on the canvas.
    if (auto* spout = spawner->GetComponent<PourSpout>()) {
        const int index = controller ? controller->IndexOf(this) : 0;
        // A button that is not in the controller's list gets -1 from IndexOf() and takes place 0.
        spout->Place(index < 0 ? 0 : index, count);
    }
    spawner->SetupParticles(false);
}

void WaterSpawner::OnPointerDown() {
    if (IsFull()) return;
    if (_spawner) _spawner->Spawn();
    if (SoundManager* sound = SoundManager::I()) {
        // The key is about to be overwritten, and an earlier sound could not be stopped through it
        // afterwards.
        sound->StopSFX(_audioCueKey);
        _audioCueKey = sound->PlaySFX(TypeSound::SFX_WaterIn);
    }
    _isPress = true;
}

// Update() calls this on each mouse release, pressed or not, so every step here has to bear being
// repeated.
void WaterSpawner::OnPointerUp() {
    if (_spawner) _spawner->StopSpawning();
    if (SoundManager* sound = SoundManager::I()) sound->StopSFX(_audioCueKey);
    _isPress = false;
}

bool WaterSpawner::IsClear() const {
    if (!_spawner) return true;
    for (const auto& drop : _spawner->WaterDropsObjects)
        if (drop && drop->Active()) return false;
    return true;
}

// Without an emitter, or with an empty pool, both this and IsClear() return true, and a press then
// does nothing. An empty slot counts as a drop not in play.
bool WaterSpawner::IsFull() const {
    if (!_spawner) return true;
    for (const auto& drop : _spawner->WaterDropsObjects)
        if (!drop || !drop->Active()) return false;
    return true;
}

void WaterSpawner::StartSpawn() {
    if (_spawner) _spawner->Spawn();
}

void WaterSpawner::StopSpawning() {
    if (_spawner) _spawner->StopSpawning();
}

void WaterSpawner::ClearWater() {
    if (_spawner) _spawner->Restore();
}

void WaterSpawner::SetParentWater(engine::Transform* parent) {
    if (!_spawner) return;
    if (engine::SceneObject* drops = _spawner->Parent())
        drops->SetParent(parent ? parent->gameObject() : nullptr);
}

void WaterSpawner::Update() {
    if (_isPress && engine::Time::frameCount() % 2 == 0)
        if (HapticManager* haptics = HapticManager::I())
            haptics->PlayHaptic(engine::HapticPreset::LightImpact);
    // A finger that slid off its button, or another button released anywhere, still ends the pour.
    if (engine::Input::GetMouseButtonUp(0) || engine::Input::GetMouseButtonUp(1) ||
        engine::Input::GetMouseButtonUp(2))
        OnPointerUp();
}

void WaterSpawner::OnDisable() {
    if (SoundManager* sound = SoundManager::I()) sound->StopSFX(_audioCueKey);
}

// An emitter that is the button's own object or sits below it is left alone here, as it goes with
// the button.
void WaterSpawner::OnDestroy() {
    // The emitter lives in the world (see PourSpout); it goes with its button, taking its drops along.
    if (Brimflow::Brimflow_Spawner* spawner = _spawner.get())
        if (engine::SceneObject* emitter = spawner->gameObject();
            emitter && emitter != gameObject() && !emitter->IsChildOf(gameObject()))
            engine::Object::Destroy(emitter);
}
