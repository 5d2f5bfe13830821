// SDL's audio device in real time. SDL calls the callback on its own thread; the mixing core's mutex is
// the only thing shared with the game thread.
#include <SDL.h>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/MixCore.h"

namespace engine::detail {
namespace {

class DeviceAudioBackend final : public AudioBackend {
public:
    ~DeviceAudioBackend() override { Close(); }

    bool Open(const AudioSettings& settings, std::string& reason) override {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            reason = SDL_GetError();
            return false;
        }
        initialised_ = true;
        SDL_AudioSpec want = FloatStereoSpec(settings, &DeviceAudioBackend::Callback, this);
        SDL_AudioSpec have{};
        // No changes allowed: SDL converts to whatever the hardware wants, the mix stays float stereo.
        device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (device_ == 0) {
            reason = SDL_GetError();
            Close();
            return false;
        }
        SDL_PauseAudioDevice(device_, 0);
        return true;
    }

    void Close() override {
        if (device_ != 0) SDL_CloseAudioDevice(device_);
        device_ = 0;
        if (initialised_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        initialised_ = false;
    }

    void Advance(int) override {}
    bool frameClocked() const override { return false; }

private:
    static void SDLCALL Callback(void*, Uint8* stream, int len) {
        const int frames = len / static_cast<int>(sizeof(float) * MixCore::Channels);
        MixCore::Instance().Render(reinterpret_cast<float*>(stream), frames);
    }

    SDL_AudioDeviceID device_ = 0;
    bool initialised_ = false;
};

} // namespace

SDL_AudioSpec FloatStereoSpec(const AudioSettings& settings, SDL_AudioCallback callback, void* userdata) {
    SDL_AudioSpec want{};
    want.freq = settings.sampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = MixCore::Channels;
    want.samples = static_cast<Uint16>(settings.deviceBufferFrames);
    want.callback = callback;
    want.userdata = userdata;
    return want;
}

std::unique_ptr<AudioBackend> MakeDeviceBackend() {
    return std::make_unique<DeviceAudioBackend>();
}

} // namespace engine::detail
