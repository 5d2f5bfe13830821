// SDL's "disk" driver, fed by the frame clock. The game thread mixes each frame's samples into a queue;
// SDL's thread takes whole device buffers from it and writes them to the file, waiting for the game when
// the queue runs dry. The file therefore holds exactly the mixed stream, however fast the frames run.
// It may start with whole buffers of silence that SDL writes before the device is unpaused.
#include <SDL.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/MixCore.h"
#include "engine/core/Debug.h"

namespace engine::detail {
namespace {

class DiskAudioBackend final : public AudioBackend {
public:
    ~DiskAudioBackend() override { Close(); }

    bool Open(const AudioSettings& settings, std::string& reason) override {
        file_ = settings.diskFile;
        if (file_.empty()) {
            const char* env = SDL_getenv("SDL_DISKAUDIOFILE");
            file_ = env && *env ? env : "sdlaudio.raw";
        }
        SDL_setenv("SDL_DISKAUDIOFILE", file_.c_str(), 1);
        // The queue paces the writer; SDL's own real-time delay would only slow the run down.
        SDL_setenv("SDL_DISKAUDIODELAY", "0", 1);
        const char* current = SDL_GetCurrentAudioDriver();
        if (!current || SDL_strcmp(current, "disk") != 0) {
            if (SDL_AudioInit("disk") != 0) {
                reason = SDL_GetError();
                return false;
            }
            ownsDriver_ = true;
        }
        SDL_AudioSpec want = FloatStereoSpec(settings, &DiskAudioBackend::Callback, this);
        SDL_AudioSpec have{};
        closing_ = false;
        device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (device_ == 0) {
            reason = SDL_GetError();
            Close();
            return false;
        }
        bufferValues_ = static_cast<std::size_t>(have.samples) * MixCore::Channels;
        SDL_PauseAudioDevice(device_, 0);
        return true;
    }

    void Close() override {
        if (device_ != 0) {
            Drain();
            {
                std::lock_guard lock(mutex_);
                closing_ = true;
            }
            changed_.notify_all();
            SDL_CloseAudioDevice(device_);
            device_ = 0;
        }
        if (ownsDriver_) SDL_AudioQuit();
        ownsDriver_ = false;
        queue_.clear();
        read_ = 0;
    }

    void Advance(int frames) override {
        scratch_.resize(static_cast<std::size_t>(frames) * MixCore::Channels);
        MixCore::Instance().Render(scratch_.data(), frames);
        {
            std::lock_guard lock(mutex_);
            if (read_ > 0 && read_ * 2 > queue_.size()) { // keep the queue from growing without end
                queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(read_));
                read_ = 0;
            }
            queue_.insert(queue_.end(), scratch_.begin(), scratch_.end());
        }
        changed_.notify_all();
    }

    bool frameClocked() const override { return true; }
    std::string file() const override { return file_; }

private:
    // Pads the queue to a whole device buffer and waits until SDL has taken all of it and asked for more,
    // which means the last buffer has been handed to the file writer.
    void Drain() {
        std::unique_lock lock(mutex_);
        const std::size_t pending = queue_.size() - read_;
        if (bufferValues_ > 0 && pending % bufferValues_ != 0)
            queue_.resize(queue_.size() + bufferValues_ - pending % bufferValues_, 0.0f);
        changed_.notify_all();
        const bool done = changed_.wait_for(lock, std::chrono::seconds(10),
                                            [&] { return read_ == queue_.size() && waiting_; });
        if (!done) Debug::LogWarning("Audio: the disk writer did not take the last samples in time");
    }

    static void SDLCALL Callback(void* self, Uint8* stream, int len) {
        static_cast<DiskAudioBackend*>(self)->Fill(reinterpret_cast<float*>(stream),
                                                   static_cast<std::size_t>(len) / sizeof(float));
    }

    void Fill(float* out, std::size_t count) {
        std::unique_lock lock(mutex_);
        waiting_ = true;
        changed_.notify_all();
        changed_.wait(lock, [&] { return closing_ || queue_.size() - read_ >= count; });
        waiting_ = false;
        const std::size_t take = std::min(count, queue_.size() - read_);
        std::copy(queue_.begin() + static_cast<std::ptrdiff_t>(read_),
                  queue_.begin() + static_cast<std::ptrdiff_t>(read_ + take), out);
        std::fill(out + take, out + count, 0.0f);
        read_ += take;
    }

    SDL_AudioDeviceID device_ = 0;
    bool ownsDriver_ = false;
    std::string file_;
    std::vector<float> scratch_;
    std::size_t bufferValues_ = 0;

    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<float> queue_;
    std::size_t read_ = 0;
    bool waiting_ = false;
    bool closing_ = false;
};

} // namespace

std::unique_ptr<AudioBackend> MakeDiskBackend() {
    return std::make_unique<DiskAudioBackend>();
}

} // namespace engine::detail
