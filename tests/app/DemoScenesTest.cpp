// The liquid demonstrations as development scenes: each builds, is listed among the development scenes
// and runs without an error; played by its autopilot, the generator lights its lamp and the shape fill
// scores every cup; the jets lift their pod, each cup fills and scores when poured into, and the
// screenshot key saves a picture twice the screen's size, with Box2D and with the drop solver moving the
// drops; a demo missing a required reference says so and keeps running.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <tuple>

#include "DemoScenes.h"
#include "DevScenes.h"
#include "debug/ActionDispatcher.h"
#include "debug/ApplyPhysicsForceManager.h"
#include "debug/GeneratorController.h"
#include "debug/PlaySoundOnEverySpawn.h"
#include "debug/screenshot.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/ScriptedInput.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "support/RenderedImages.h"

using namespace engine;

namespace {

class DemoScenesTest : public ::testing::Test {
protected:
    // The build list holds just this one scene. The builder keeps its own copies of the name and
    // options, as it is registered first and called later by the scene manager. With the echo to
    // stderr off, log lines are still kept for Debug::Recent and Debug::Contains.
    void Load(const std::string& name, app::DemoSceneOptions o) {
        Debug::SetEchoToStderr(false);
        ASSERT_TRUE(engine.Module<Renderer>().Init(nullptr, 270, 480));
        SceneManager::SetBuildList({{name}});
        SceneManager::RegisterBuilder(name, [name, o](Scene& s) { app::BuildDemoScene(name, s, o); });
        ASSERT_NE(SceneManager::LoadScene(name), nullptr);
    }
    Engine engine;
};

// The count of 7 matches the names listed for EachDemo below: a new demo has to be added there
// too, or that test never runs it.
TEST_F(DemoScenesTest, EveryDemoIsADevelopmentSceneAndRunsCleanly) {
    const auto names = app::DemoSceneNames();
    ASSERT_EQ(names.size(), 7u);
    const auto dev = app::DevSceneNames();
    for (const std::string& n : names)
        EXPECT_NE(std::find(dev.begin(), dev.end(), n), dev.end()) << n;
    Load("demo-jet", {});
    EXPECT_FALSE(app::BuildDemoScene("demo-nowhere", *SceneManager::GetActiveScene(), {}));
}

class EachDemo : public DemoScenesTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(EachDemo, RunsAutoplayedWithoutErrorsOrMissingReferences) {
    app::DemoSceneOptions o;
    o.autoplay = true;
    o.overlay = true;
    // Cleared before Load, so what is logged while the scene is being built counts as well.
    Debug::ClearRecent();
    Load(GetParam(), o);
    engine.RunFrames(120);
    for (const LogEntry& e : Debug::Recent()) {
        EXPECT_NE(e.level, LogLevel::Error) << e.text;
        // A missing reference is logged as a warning, which the level check above lets through, so
        // its wording is looked for too.
        EXPECT_EQ(e.text.find("is not set"), std::string::npos) << e.text;
    }
}

INSTANTIATE_TEST_SUITE_P(Demos, EachDemo,
                         ::testing::Values("demo-jet", "demo-generator", "demo-lava", "demo-pointer",
                                           "demo-plates", "demo-shapefill", "demo-screenshot"));

TEST_F(DemoScenesTest, GeneratorWheelTurnsAndLightsTheLamp) {
    app::DemoSceneOptions o;
    o.autoplay = true;
    Load("demo-generator", o);
    engine.RunFrames(360);
    auto gens = FindObjectsOfType<GeneratorController>();
    ASSERT_EQ(gens.size(), 1u);
    EXPECT_GT(gens[0]->rb->angularVelocity(), 0.0f);
    EXPECT_GT(gens[0]->battery, 0.1f);
    EXPECT_GT(gens[0]->lamp->color.a, 0.0f);
    EXPECT_NE(gens[0]->_text->text().find("Volts \n"), std::string::npos);
}

// The same play with Box2D and with the drop solver moving the drops.
class WithEachSolver : public DemoScenesTest, public ::testing::WithParamInterface<bool> {
protected:
    // The solver choice is static, so it outlives the test: it is set before Load builds the
    // scene, and TearDown puts back true for the tests that follow.
    void SetUp() override { Physics2D::setDropSolver(GetParam()); }
    void TearDown() override { Physics2D::setDropSolver(true); }
};

INSTANTIATE_TEST_SUITE_P(Solvers, WithEachSolver, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& i) {
                             return i.param ? "DropSolver" : "Box2D";
                         });

TEST_P(WithEachSolver, JetsLiftThePodWhichTurnsGentlyAndFallsWhenTheyStop) {
    Load("demo-jet", {});
    SceneObject* pod = SceneObject::Find("JetBody");
    ASSERT_NE(pod, nullptr);
    auto* rb = pod->GetComponent<Rigidbody2D>();
    engine.RunFrames(30);
    // The height after 30 frames of settling is what both lift checks measure from; the 2 s of the
    // second are the 30 + 90 frames with Up held.
    const float rest = rb->position().y;
    ScriptedInput::KeyDown(KeyCode::UpArrow);
    engine.RunFrames(30);
    EXPECT_GT(rb->position().y, rest + 0.15f) << "lifts off within half a second";
    engine.RunFrames(90);
    EXPECT_GT(rb->position().y, rest + 2.5f) << "rises well up the screen in 2 s";
    EXPECT_LT(std::fabs(rb->rotation()), 10.0f) << "the two jets keep it level";
    ScriptedInput::KeyUp(KeyCode::UpArrow);
    // The pod may coast upwards after the key is let go, so the fall is measured from the highest
    // point of the next 120 frames, not from the height at release.
    float peak = rb->position().y;
    for (int i = 0; i < 120; ++i) {
        engine.Step();
        peak = std::max(peak, rb->position().y);
    }
    EXPECT_LT(rb->position().y, peak - 1.5f) << "falls without the jets";
    // Back where it started, lifted again: in the air, a fifth of a second of Left leans it, it does not flip
    // it.
    ScriptedInput::KeyDown(KeyCode::R);
    // One frame with R down has to be enough for the press to be seen. rb is read again further
    // down, so the reset must move the existing body rather than make a new one.
    engine.Step();
    ScriptedInput::KeyUp(KeyCode::R);
    engine.RunFrames(30);
    ScriptedInput::KeyDown(KeyCode::UpArrow);
    engine.RunFrames(45);
    ScriptedInput::KeyDown(KeyCode::LeftArrow);
    engine.RunFrames(12);
    ScriptedInput::KeyUp(KeyCode::LeftArrow);
    engine.RunFrames(5);
    EXPECT_GT(rb->rotation(), 5.0f);
    EXPECT_LT(rb->rotation(), 60.0f);
}

// Each cup with each solver: holding the pointer over the cup fills it, and only it scores, once.
class EachCup : public DemoScenesTest, public ::testing::WithParamInterface<std::tuple<bool, int>> {
protected:
    void SetUp() override { Physics2D::setDropSolver(std::get<0>(GetParam())); }
    void TearDown() override { Physics2D::setDropSolver(true); }
};

INSTANTIATE_TEST_SUITE_P(Solvers, EachCup, ::testing::Combine(::testing::Bool(), ::testing::Values(0, 1, 2)),
                         [](const ::testing::TestParamInfo<std::tuple<bool, int>>& i) {
                             // The parameter holds solver and cup, so (true, 2) becomes
                             // DropSolver_Cup2; two solvers and three cups make 6 cases.
                             return std::string(std::get<0>(i.param) ? "DropSolver" : "Box2D") + "_Cup" +
                                    std::to_string(std::get<1>(i.param));
                         });

TEST_P(EachCup, FillsAndScoresOnceWhenPouredInto) {
    const int cup = std::get<1>(GetParam());
    Load("demo-shapefill", {});
    auto d = FindObjectsOfType<ActionDispatcher>();
    ASSERT_EQ(d.size(), 1u);
    SceneObject* shape = SceneObject::Find("Shape" + std::to_string(cup));
    ASSERT_NE(shape, nullptr);
    engine.Step();
    // ScriptedInput takes screen positions, so the point 2 units above the cup's origin is put
    // through the camera.
    const Vector3 over =
        Camera::main()->WorldToScreenPoint(shape->transform()->position() + Vector3{0, 2, 0});
    // The button is never released: pouring goes on through the last 120 frames, which is what
    // puts the final score check to the test.
    ScriptedInput::MouseDown(0, {over.x, over.y});
    engine.RunUntil([&] { return d[0]->score > 0; }, 600);
    ASSERT_EQ(d[0]->score, 1);
    EXPECT_EQ(d[0]->TextScore->text(), "1");
    EXPECT_FALSE(shape->GetComponent<BoxCollider2D>()->enabled()) << "the filled cup is closed";
    for (int other = 0; other < 3; ++other) {
        if (other == cup) continue;
        SceneObject* o = SceneObject::Find("Shape" + std::to_string(other));
        EXPECT_TRUE(o->GetComponent<BoxCollider2D>()->enabled()) << other;
    }
    // The confetti goes off over the cup that scored.
    EXPECT_NEAR(d[0]->confetti->transform()->position().x, shape->transform()->position().x, 0.01f);
    EXPECT_TRUE(d[0]->confetti->isPlaying());
    engine.RunFrames(120);
    EXPECT_EQ(d[0]->score, 1) << "a cup scores once";
}

TEST_P(WithEachSolver, AutoplayFillsAndScoresAllThreeCups) {
    app::DemoSceneOptions o;
    o.autoplay = true;
    Load("demo-shapefill", o);
    auto d = FindObjectsOfType<ActionDispatcher>();
    ASSERT_EQ(d.size(), 1u);
    // Stops at 3 or after 1500 frames, 25 s at 60 frames a second. A jump from 2 to 4 would end
    // the wait too, but fail the exact check after it.
    engine.RunUntil([&] { return d[0]->score >= 3; }, 1500);
    EXPECT_EQ(d[0]->score, 3);
    EXPECT_EQ(d[0]->TextScore->text(), "3");
}

TEST_F(DemoScenesTest, SpaceSavesAShotTwiceTheScreenSizeAndTheScreenGoesOn) {
    const std::string folder = test_support::OutputPath("demo-shots");
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    app::DemoSceneOptions o;
    o.autoplay = true;
    Load("demo-screenshot", o);
    auto shots = FindObjectsOfType<screenshot>();
    ASSERT_EQ(shots.size(), 1u);
    shots[0]->folder = folder;
    engine.RunFrames(90);
    ScriptedInput::KeyDown(KeyCode::Space);
    engine.Step();
    ScriptedInput::KeyUp(KeyCode::Space);
    engine.Step();
    ASSERT_FALSE(shots[0]->lastShot().empty());
    PixelImage shot, screen;
    ASSERT_TRUE(test_support::LoadPng(shots[0]->lastShot(), shot)) << shots[0]->lastShot();
    // Twice the 270 x 480 that Load gives the renderer; the screen itself has to keep its size
    // after the shot.
    EXPECT_EQ(shot.width(), 540);
    EXPECT_EQ(shot.height(), 960);
    auto& renderer = engine.Module<Renderer>();
    ASSERT_TRUE(renderer.ReadScreen(screen));
    EXPECT_EQ(screen.width(), 270);
    EXPECT_EQ(screen.height(), 480);
    // The same picture: the shot shrunk by half matches the screen but for the drops that moved since.
    PixelImage half(270, 480);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 270; ++x) {
            // Each screen pixel becomes the mean of a 2 x 2 block of the shot: k & 1 picks the
            // column and k >> 1 the row, so (10, 20) takes (20, 40), (21, 40), (20, 41) and (21,
            // 41). The sums are ints because four channels of 255 make 1020, too much for a byte.
            int sum[4] = {};
            for (int k = 0; k < 4; ++k) {
                const Color32 c = shot.at(2 * x + (k & 1), 2 * y + (k >> 1));
                sum[0] += c.r;
                sum[1] += c.g;
                sum[2] += c.b;
                sum[3] += c.a;
            }
            half.at(x, y) = Color32(static_cast<uint8_t>(sum[0] / 4), static_cast<uint8_t>(sum[1] / 4),
                                    static_cast<uint8_t>(sum[2] / 4), static_cast<uint8_t>(sum[3] / 4));
        }
    const test_support::ImageDifference diff = test_support::Compare(half, screen, 48);
    EXPECT_LT(diff.mean, 6.0);
    EXPECT_LT(diff.shareOver, 0.03);
    engine.RunFrames(5);
    EXPECT_FALSE(Debug::Contains(LogLevel::Error, "Screenshot failed"));
}

// Counts the plays of a set of sources, frame by frame: a source that starts, or starts over.
struct PlayCounter {
    // The sources are borrowed pointers: they have to outlive the counter, and their order must
    // not change once Watch has run, as last goes by index.
    explicit PlayCounter(std::vector<AudioSource*> s = {}) : sources(std::move(s)) {}
    std::vector<AudioSource*> sources;
    std::vector<int> last;
    int plays = 0;
    // Call it after every step, since two restarts between calls count as one. -1 stands for not
    // playing: positions -1, 0, 735, 300 give two plays, one when 0 follows -1 and one when 300 is
    // below 735.
    void Watch() {
        last.resize(sources.size(), -1);
        for (std::size_t i = 0; i < sources.size(); ++i) {
            const int now = sources[i]->isPlaying() ? sources[i]->timeSamples() : -1;
            if (now >= 0 && (last[i] < 0 || now < last[i])) ++plays;
            last[i] = now;
        }
    }
};

// Root mean square, the level of a stretch of samples: 0.6 and 0.8 give sqrt(1.0 / 2), about 0.71.
// An empty stretch gives 0, which avoids dividing by zero.
float Rms(const std::vector<float>& samples) {
    double sum = 0;
    for (float v : samples)
        sum += double(v) * v;
    return samples.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / samples.size()));
}

class DemoSoundsTest : public DemoScenesTest {
protected:
    // The mixed samples are kept for TakeCapturedOutput, which is how these tests measure
    // loudness. SetUp runs before the test body loads its scene, so the sources find the audio
    // engine started.
    void SetUp() override {
        AudioSettings s;
        s.captureOutput = true;
        ASSERT_TRUE(AudioEngine::Start(AudioBackendKind::Silent, s));
    }
    void TearDown() override { AudioEngine::Shutdown(); }
};

TEST_F(DemoSoundsTest, TheJetPuffsWhileItFliesAndTheJetsPopWhenTheyOpen) {
    app::DemoSceneOptions o;
    o.autoplay = true;
    Load("demo-jet", o);
    engine.Step(); // started: the puff's source is copied
    auto force = FindObjectsOfType<ApplyPhysicsForceManager>();
    auto spawn = FindObjectsOfType<PlaySoundOnEverySpawn>();
    ASSERT_EQ(force.size(), 1u);
    ASSERT_EQ(spawn.size(), 1u);
    ASSERT_GE(force[0]->fx.size(), 2u);
    ASSERT_TRUE(spawn[0]->sfx);
    PlayCounter puffs;
    for (auto& s : force[0]->fx) {
        ASSERT_TRUE(s);
        ASSERT_TRUE(s->clip());
        EXPECT_FALSE(s->clip()->isFallback());
        puffs.sources.push_back(s.get());
    }
    // unique compares neighbours only, so equal pointers have to be sorted together first. Sorting
    // is still possible here because Watch has not run yet.
    std::sort(puffs.sources.begin(), puffs.sources.end());
    EXPECT_EQ(std::unique(puffs.sources.begin(), puffs.sources.end()), puffs.sources.end())
        << "every entry is a source of its own";
    PlayCounter pops({spawn[0]->sfx.get()});
    // Drops what was captured so far, so that the level measured after the loop covers these 400
    // frames alone.
    AudioEngine::TakeCapturedOutput();
    float lowest = 10;
    // The autopilot flies from frame 20 to 420 of each 600.
    for (int f = 0; f < 400; ++f) {
        engine.Step();
        puffs.Watch();
        pops.Watch();
        for (AudioSource* s : puffs.sources)
            if (s->isPlaying()) lowest = std::min(lowest, s->pitch());
    }
    const float flying = Rms(AudioEngine::TakeCapturedOutput());
    // A puff about every 0.05 s and a frame while Up is held: dozens in the flight.
    EXPECT_GT(puffs.plays, 40);
    EXPECT_GE(pops.plays, 1);
    EXPECT_GE(lowest, 0.5f);
    EXPECT_GT(flying, 0.01f) << "the mixer plays them";
    // The jets shut at frame 420: the puffs die away before the next flight at 620.
    engine.RunFrames(130);
    AudioEngine::TakeCapturedOutput();
    // These are frames 532 to 561: well after the jets shut at 420 and short of 620.
    for (int f = 0; f < 30; ++f)
        engine.Step();
    const int before = puffs.plays;
    // Compared with the positions left at frame 401, a source that has stopped adds nothing, while
    // one found at an earlier position adds a play.
    puffs.Watch();
    EXPECT_EQ(puffs.plays, before);
    EXPECT_LT(Rms(AudioEngine::TakeCapturedOutput()), flying * 0.1f);
}

TEST_F(DemoSoundsTest, EveryFilledCupRingsTheScoreSound) {
    app::DemoSceneOptions o;
    o.autoplay = true;
    Load("demo-shapefill", o);
    auto d = FindObjectsOfType<ActionDispatcher>();
    ASSERT_EQ(d.size(), 1u);
    ASSERT_TRUE(d[0]->audio);
    ASSERT_TRUE(d[0]->audio->clip());
    EXPECT_FALSE(d[0]->audio->clip()->isFallback());
    PlayCounter rings({d[0]->audio.get()});
    float loudest = 0;
    int scoredAt = -1;
    for (int f = 0; f < 1500 && d[0]->score < 3; ++f) {
        // Read before the step, so a change afterwards belongs to this frame; the ring has to
        // start in that same frame.
        const int score = d[0]->score;
        // Emptied every frame, so loudest holds the level of the single loudest frame; a mean over
        // the whole run would sink with the silence between rings.
        AudioEngine::TakeCapturedOutput();
        engine.Step();
        rings.Watch();
        if (d[0]->score != score) {
            EXPECT_EQ(rings.plays, d[0]->score) << "rings as the cup scores";
            scoredAt = f;
        }
        loudest = std::max(loudest, Rms(AudioEngine::TakeCapturedOutput()));
    }
    ASSERT_EQ(d[0]->score, 3);
    EXPECT_EQ(rings.plays, 3);
    EXPECT_GT(scoredAt, 0);
    EXPECT_GT(loudest, 0.02f);
}

TEST_F(DemoScenesTest, MissingReferencesAreLoggedAndTheSceneKeepsRunning) {
    Load("demo-generator", {});
    engine.Step();
    auto gens = FindObjectsOfType<GeneratorController>();
    ASSERT_EQ(gens.size(), 1u);
    // The components have started with their references set; these are taken away only now, so the
    // code that runs every frame has to cope with the nulls.
    gens[0]->brimflow = nullptr;
    gens[0]->lamp = nullptr;
    Debug::ClearRecent();
    EXPECT_EQ(app::ReportMissingDemoReferences(), 2);
    EXPECT_TRUE(Debug::Contains(LogLevel::Warning, "WaterWheel: GeneratorController.brimflow is not set"));
    // A crash on a null reference would end the test program here. The battery check also fails on
    // NaN, which is not at or above zero.
    engine.RunFrames(60);
    EXPECT_GE(gens[0]->battery, 0.0f);
}

} // namespace
