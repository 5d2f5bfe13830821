#pragma once
// The haptics facade: a short pulse on the player's device, only while haptics are on in the save
// record. Reached as HapticManager::I(); every caller asks for the light-impact preset.
#include "engine/haptics/Haptics.h"
#include "foundation/Singleton.h"

class HapticManager : public Singleton<HapticManager> {
    ENGINE_COMPONENT(HapticManager)
public:
    void PlayHaptic(engine::HapticPreset preset);

protected:
    void OnRegisterInstance() override;
};
