// Headless runs on the disk audio backend: nothing is heard until scene-ready, then what reaches the
// output file is the music track at full level once its fade-in is over.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "ManagersSceneFixture.h"
#include "audio/SoundEmitter.h"
#include "engine/audio/AudioEngine.h"

using namespace engine;

namespace {

std::vector<float> ReadFloats(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<float> out;
    float v;
    while (in.read(reinterpret_cast<char*>(&v), sizeof v))
        out.push_back(v);
    return out;
}

// What a run mixed: the frame counts at scene-ready and at the end, and where the music emitter was.
struct MixedRun {
    std::uint64_t mixedAtReady = 0;
    std::uint64_t mixedAtEnd = 0;
    std::shared_ptr<const AudioClip> clip;
    int endSample = 0;
};

// Checks the file against the run: silence up to scene-ready, the fade starting there, and the last
// half second equal to the track where its emitter had got to.
void ExpectMusicHeardFromSceneReady(const std::string& file, const MixedRun& run) {
    const std::vector<float> raw = ReadFloats(file);
    const std::size_t frames = raw.size() / 2;
    ASSERT_GE(frames, run.mixedAtEnd);
    ASSERT_NE(run.clip, nullptr);
    ASSERT_EQ(run.clip->frequency(), 44100);
    const int channels = run.clip->channels();
    const std::size_t tail = 22050;
    ASSERT_GE(run.endSample, static_cast<int>(tail));
    ASSERT_GE(run.mixedAtEnd - run.mixedAtReady, tail);

    // Largest difference between the last half second mixed, found at `lead` in the file, and the track.
    auto tailError = [&](std::size_t lead) {
        double error = 0.0;
        for (std::size_t k = 0; k < tail; ++k) {
            const std::size_t outFrame = lead + run.mixedAtEnd - tail + k;
            const int clipFrame = run.endSample - static_cast<int>(tail) + static_cast<int>(k);
            for (int c = 0; c < 2; ++c) {
                const auto at = static_cast<std::size_t>(clipFrame * channels + (channels == 2 ? c : 0));
                error = std::max(
                    error, static_cast<double>(std::fabs(raw[outFrame * 2 + c] - run.clip->data()[at])));
            }
        }
        return error;
    };
    // SDL writes whole device buffers, and may write silent ones before the mix starts and after it ends;
    // the mix sits in the file at the lead where the track lines up.
    const std::size_t buffer = 1024;
    std::size_t lead = 0;
    double best = tailError(0);
    for (std::size_t l = buffer; l + run.mixedAtEnd <= frames; l += buffer)
        if (double e = tailError(l); e < best) {
            best = e;
            lead = l;
        }
    EXPECT_LT(best, 1e-4);

    const std::size_t readyAt = lead + run.mixedAtReady;
    std::size_t firstHeard = 0;
    while (firstHeard < frames && raw[firstHeard * 2] == 0.0f && raw[firstHeard * 2 + 1] == 0.0f)
        ++firstHeard;
    EXPECT_GE(firstHeard, readyAt);
    EXPECT_LT(firstHeard, readyAt + 2 * 735);

    double level = 0.0;
    for (std::size_t i = (lead + run.mixedAtEnd - tail) * 2; i < (lead + run.mixedAtEnd) * 2; ++i)
        level = std::max(level, static_cast<double>(std::fabs(raw[i])));
    EXPECT_GT(level, 0.05);
}

// The disk backend runs only when chosen through the environment, before the engine starts its audio.
class MusicHeardTest : public audio_test::ManagersSceneFixture {
protected:
    static void SetUpTestSuite() {
        const std::string tag = std::to_string(getpid());
        file_ = (std::filesystem::temp_directory_path() / ("brimful_music_" + tag + ".raw")).string();
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", file_.c_str(), 1);
    }
    static void TearDownTestSuite() {
        std::filesystem::remove(file_);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    // Notes the mix position, then plays on for two seconds: one of fade-in, one at full level.
    void Capture(MixedRun& run) {
        SoundEmitter* music = manager->musicSoundEmitter();
        ASSERT_NE(music, nullptr);
        engine.RunFrames(120);
        EXPECT_TRUE(music->IsPlaying());
        run.clip = music->GetClip();
        ASSERT_NE(run.clip, nullptr);
        EXPECT_EQ(run.clip->name(), "music");
        run.endSample = music->audioSource()->timeSamples();
        run.mixedAtEnd = AudioEngine::framesMixed();
    }
    static inline std::string file_;
};

TEST_F(MusicHeardTest, InTheManagersSceneTheMusicIsHeardFromSceneReady) {
    MixedRun run;
    LoadManagers();
    ASSERT_EQ(AudioEngine::backend(), AudioBackendKind::Disk);
    engine.RunFrames(30);
    EXPECT_EQ(manager->musicSoundEmitter(), nullptr);
    run.mixedAtReady = AudioEngine::framesMixed();
    sceneReady->RaiseEvent();
    Capture(run);
    AudioEngine::Shutdown(); // hands the rest of the mix to the file
    ExpectMusicHeardFromSceneReady(file_, run);
}

} // namespace
