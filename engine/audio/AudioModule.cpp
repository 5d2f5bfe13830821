#include "engine/audio/AudioModule.h"

#include "engine/audio/AudioEngine.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Time.h"

namespace engine {

AudioModule::AudioModule() {
    AudioMixer::RegisterAssetType();
    if (!AudioEngine::running()) {
        const Engine* engine = Engine::Current();
        AudioEngine::Start(AudioEngine::ChooseBackend(engine ? engine->headless() : true));
        ownsOutput_ = true;
    }
}

AudioModule::~AudioModule() {
    if (ownsOutput_) AudioEngine::Shutdown();
}

void AudioModule::OnFrameEnd() {
    // Sound runs on unscaled time: a paused game (time scale 0) still hears its music.
    AudioEngine::AdvanceTicks(SecondsToTicks(Time::unscaledDeltaTime()));
}

} // namespace engine
