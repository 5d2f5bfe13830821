// No device at all: each frame mixes its share of samples on the game thread and drops them (or keeps
// them for a test). Playing positions therefore follow the frame clock exactly.
#include <utility>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/MixCore.h"

namespace engine::detail {
namespace {

class SilentAudioBackend final : public AudioBackend {
public:
    bool Open(const AudioSettings& settings, std::string&) override {
        capture_ = settings.captureOutput;
        return true;
    }
    void Close() override { captured_.clear(); }
    void Advance(int frames) override {
        scratch_.resize(static_cast<std::size_t>(frames) * MixCore::Channels);
        MixCore::Instance().Render(scratch_.data(), frames);
        if (capture_) captured_.insert(captured_.end(), scratch_.begin(), scratch_.end());
    }
    bool frameClocked() const override { return true; }
    std::vector<float> TakeCaptured() override { return std::exchange(captured_, {}); }

private:
    bool capture_ = false;
    std::vector<float> scratch_;
    std::vector<float> captured_;
};

} // namespace

std::unique_ptr<AudioBackend> MakeSilentBackend() {
    return std::make_unique<SilentAudioBackend>();
}

} // namespace engine::detail
