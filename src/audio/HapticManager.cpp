#include "audio/HapticManager.h"

#include "startup/DataManager.h"

void HapticManager::OnRegisterInstance() {
    Singleton::OnRegisterInstance();
    engine::Haptics::Init();
}

void HapticManager::PlayHaptic(engine::HapticPreset preset) {
    // Without a save record there is no player choice to honour; the record's default is haptics on.
    DataManager* data = DataManager::I();
    if (data && !data->saveData().IsHaptic) return;
    engine::Haptics::Play(preset);
}
