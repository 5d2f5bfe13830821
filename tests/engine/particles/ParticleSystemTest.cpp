// Particle effects: emission by rate and bursts, lifetime, looping, play / stop / clear, the fixed store
// of particles, bad settings, and drawing through the renderer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/PixelImage.h"
#include "engine/render/Renderer.h"

using namespace engine;

namespace {

// Steps particle systems at 1/60 s a frame and compares their counts, states and pixels with
// values worked out from the settings. Apart from the first test, which checks the defaults, each
// takes a silent system from Make, sets its rate, bursts or look, and starts it with Play or Emit.
// Time passes only when the engine is stepped, so a count can be derived from the number of
// frames. The engine is a fixture member, so each test gets a new one.
class ParticleSystemTest : public ::testing::Test {
protected:
    // SetUp runs after the engine member is built, so each test body starts from this seed
    // whatever the construction did.
    void SetUp() override { Random::InitState(7); }

    // A system that does not play by itself, with a lifetime and a store of `max` particles.
    ParticleSystem* Make(float lifetime = 1.0f, int max = 100) {
        // The bad settings test looks for this name in the logged warnings.
        auto* o = SceneObject::Create("Sparks");
        auto* ps = o->AddComponent<ParticleSystem>();
        // Adding the component already starts it, as the first test shows, so it is stopped and
        // emptied here; clearing playOnAwake afterwards would be too late to prevent that start.
        ps->Stop(ParticleSystemStopBehavior::StopEmittingAndClear);
        ps->main.playOnAwake = false;
        ps->main.startLifetime = lifetime;
        ps->main.maxParticles = max;
        // With no rate, particles come only from what a test asks for.
        ps->emission.rateOverTime = 0.0f;
        return ps;
    }
    void Frames(int n) { engine.RunFrames(n); }

    Engine engine; // fixed 1/60 s frames
};

TEST_F(ParticleSystemTest, AddedSystemBringsItsRendererAndPlaysOnAwake) {
    auto* o = SceneObject::Create("Smoke");
    auto* ps = o->AddComponent<ParticleSystem>();
    EXPECT_NE(o->GetComponent<ParticleSystemRenderer>(), nullptr);
    EXPECT_TRUE(ps->isPlaying());
    Frames(12); // 10 a second by default: one by 0.1 s, two by 0.2 s
    EXPECT_EQ(ps->particleCount(), 2);
}

TEST_F(ParticleSystemTest, ParticlesLiveForTheirLifetimeThenTheSystemIsDone) {
    ParticleSystem* ps = Make(1.0f);
    ps->main.loop = false;
    ps->main.duration = 0.5f;
    ps->emission.bursts = {{0.0f, 10}};
    ps->Play();
    Frames(1);
    EXPECT_EQ(ps->particleCount(), 10);
    // The checks stay clear of the 1 s lifetime on both sides, at 51 and 63 frames, so rounding in
    // the summed frame times cannot tip them.
    Frames(50); // 0.85 s
    EXPECT_EQ(ps->particleCount(), 10);
    EXPECT_FALSE(ps->isEmitting()); // the 0.5 s cycle is over
    EXPECT_TRUE(ps->IsAlive());     // but its particles are not
    Frames(12);                     // 1.05 s
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
    // Nobody called Stop: a system that does not loop stops by itself once its last particle is
    // gone.
    EXPECT_TRUE(ps->isStopped());
}

TEST_F(ParticleSystemTest, RateEmitsEvenlyAndParticlesMove) {
    ParticleSystem* ps = Make(10.0f);
    ps->main.loop = false;
    ps->main.duration = 1.0f;
    // Equal ends take the random spread out of the speed, so the distance travelled can be
    // predicted.
    ps->main.startSpeedMin = ps->main.startSpeedMax = 2.0f;
    ps->shape.angle = 0.0f; // straight up
    ps->emission.rateOverTime = 30.0f;
    ps->Play();
    // 20 frames are 1/3 s, and 30 a second gives 10. The 10 s lifetime keeps deaths out of the
    // count.
    Frames(20);
    EXPECT_EQ(ps->particleCount(), 10);
    Frames(50);
    EXPECT_EQ(ps->particleCount(), 30); // one second's worth, then no more
    // Nothing has died, so index 0 is taken as the oldest particle. Emitted at about 0.03 s and
    // seen at 70 frames (1.17 s), it has risen about 2.27 units.
    const Particle& first = ps->particles()[0];
    EXPECT_NEAR(first.position.x, 0.0f, 1e-4f);
    EXPECT_GT(first.position.y, 2.0f); // about 1.1 s at 2 units a second
}

TEST_F(ParticleSystemTest, LoopingRepeatsTheBurstsOfEachCycle) {
    ParticleSystem* ps = Make(100.0f);
    ps->main.loop = true;
    ps->main.duration = 0.5f;
    // Burst times count from the start of each cycle, so a whole cycle adds 6. The 100 s lifetime
    // lets them add up: 5, then 6 + 5 = 11, then 6 + 6 + 6 = 18.
    ps->emission.bursts = {{0.0f, 5}, {0.25f, 1}};
    ps->Play();
    Frames(10); // 0.17 s: first burst only
    EXPECT_EQ(ps->particleCount(), 5);
    Frames(30); // 0.67 s: cycle 1 whole, the first burst of cycle 2
    EXPECT_EQ(ps->particleCount(), 11);
    Frames(40); // 1.33 s: the rest of cycle 2, cycle 3 past its second burst
    EXPECT_EQ(ps->particleCount(), 18);
    EXPECT_TRUE(ps->isEmitting());
}

TEST_F(ParticleSystemTest, StopPauseAndClear) {
    ParticleSystem* ps = Make(5.0f);
    // One particle a frame, so the count equals the number of frames spent playing.
    ps->emission.rateOverTime = 60.0f;
    ps->Play();
    Frames(10);
    const int before = ps->particleCount();
    EXPECT_EQ(before, 10);

    ps->Pause();
    Frames(10);
    EXPECT_EQ(ps->particleCount(), before); // nothing emitted, nothing aged
    EXPECT_TRUE(ps->IsAlive());
    // Play after Pause carries on with the 10 particles it had; a restart from empty would show 5
    // below, not 15.
    ps->Play(); // resumes
    Frames(5);
    EXPECT_EQ(ps->particleCount(), 15);

    ps->Stop(); // stops emitting; the particles live on
    Frames(5);
    EXPECT_EQ(ps->particleCount(), 15);
    EXPECT_FALSE(ps->isPlaying());

    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());

    ps->Play();
    Frames(3);
    // Checked with no frame in between: the particles must go within the call itself.
    ps->Stop(ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, TheStoreIsFixedAndNeverOverflows) {
    ParticleSystem* ps = Make(10.0f, 8);
    // 10 particles a frame overfill the store of 8 in the first frame, and the 10 s lifetime frees
    // no slot during the test.
    ps->emission.rateOverTime = 600.0f;
    ps->Play();
    // Taken after Play and before the first frame, so the store must have its final place by then.
    const Particle* store = ps->particles();
    Frames(30);
    EXPECT_EQ(ps->particleCount(), 8);
    EXPECT_EQ(ps->capacity(), 8u);
    EXPECT_EQ(ps->particles(), store); // no reallocation while playing
    ps->Emit(20);
    EXPECT_EQ(ps->particleCount(), 8);
}

TEST_F(ParticleSystemTest, ColourOverLifetimeMultipliesTheStartColour) {
    ParticleSystem* ps = Make(1.0f);
    ps->main.startColor = {1.0f, 0.5f, 1.0f, 1.0f};
    ps->colorOverLifetime.colorOverLifetimeEnabled = true;
    ps->colorOverLifetime.start = {1, 1, 1, 1};
    ps->colorOverLifetime.end = {0, 1, 1, 0};
    // Emit works on a system that is not playing, and its particle still ages in the frames that
    // follow.
    ps->Emit(1);
    Frames(30); // half its life
    ASSERT_EQ(ps->particleCount(), 1);
    // Halfway the gradient is (0.5, 1, 1, 0.5), and times the start colour that gives (0.5, 0.5,
    // 1, 0.5). Red and alpha change by 1/60 a frame, hence their wider tolerance; green's factor
    // stays at 1.
    const Color c = ps->ColorOf(ps->particles()[0]);
    EXPECT_NEAR(c.r, 0.5f, 0.02f);
    EXPECT_NEAR(c.g, 0.5f, 1e-4f);
    EXPECT_NEAR(c.a, 0.5f, 0.02f);
}

TEST_F(ParticleSystemTest, NonsenseSettingsAreLoggedOnceAndReadSafely) {
    struct Case {
        const char* name;
        float duration, lifetime, rate;
        int burst;
        const char* logged;
        int particlesAfter;
    } cases[] = {
        // A duration of nothing plays for 0.05 s: 3 frames at 60 a second.
        {"zero duration", 0.0f, 5.0f, 600.0f, 0, "duration must be above zero", 30},
        {"negative duration", -2.0f, 5.0f, 600.0f, 0, "duration must be above zero", 30},
        {"zero lifetime", 1.0f, 0.0f, 60.0f, 0, "start lifetime must be above zero", 0},
        {"negative lifetime", 1.0f, -1.0f, 60.0f, 4, "start lifetime must be above zero", 0},
        {"negative rate", 1.0f, 1.0f, -5.0f, 0, "emission rate must not be negative", 0},
        {"negative burst", 1.0f, 1.0f, 0.0f, -3, "negative count", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The warnings are counted below, so those of the previous case must be gone.
        Debug::ClearRecent();
        ParticleSystem* ps = Make(c.lifetime);
        ps->main.loop = false;
        ps->main.duration = c.duration;
        ps->emission.rateOverTime = c.rate;
        if (c.burst != 0) ps->emission.bursts = {{0.0f, c.burst}};
        ps->Play();
        Frames(70); // past every cycle
        // The tolerance is an integer division: 3 for the expected 30, and 0 where no particle is
        // expected, which makes those cases exact.
        EXPECT_NEAR(ps->particleCount(), c.particlesAfter, c.particlesAfter / 10);
        EXPECT_FALSE(ps->isEmitting());
        bool found = false;
        for (const auto& e : Debug::Recent())
            if (e.level == LogLevel::Warning && e.text.find(c.logged) != std::string::npos &&
                e.text.find("'Sparks'") != std::string::npos)
                found = true;
        EXPECT_TRUE(found);
        ps->Stop();
        ps->Play(); // a second play logs nothing new
        std::size_t warnings = 0;
        for (const auto& e : Debug::Recent())
            if (e.level == LogLevel::Warning) ++warnings;
        // Counts every warning since the case began, over both plays, so an unrelated one would
        // fail it too.
        EXPECT_EQ(warnings, 1u);
        // Removed at once, or this system would go on being stepped beside the next case's.
        Object::DestroyImmediate(ps->gameObject());
    }
}

TEST_F(ParticleSystemTest, DrawnAsSpritesThroughTheRenderer) {
    auto& renderer = engine.Module<Renderer>();
    ASSERT_TRUE(renderer.Init(nullptr, 270, 480));
    auto* camObj = SceneObject::Create("Main Camera");
    camObj->setTag("MainCamera");
    camObj->transform()->setPosition({0, 0, -10});
    auto* cam = camObj->AddComponent<Camera>();
    cam->orthographicSize = 5.0f;
    cam->backgroundColor = Color::black();

    ParticleSystem* ps = Make(10.0f);
    // Without speed the three particles stay stacked on the system's position, where the centre
    // pixel is read.
    ps->main.startSpeedMin = ps->main.startSpeedMax = 0.0f;
    ps->main.startSizeMin = ps->main.startSizeMax = 2.0f;
    ps->main.startColor = {1.0f, 0.2f, 0.2f, 1.0f};
    ps->Emit(3);
    engine.Step();
    auto* pr = ps->GetComponent<ParticleSystemRenderer>();
    EXPECT_EQ(pr->drawnParticles(), 3);
    EXPECT_TRUE(pr->isVisible());
    PixelImage img;
    ASSERT_TRUE(renderer.ReadScreen(img));
    const Color32 centre = img.at(img.width() / 2, img.height() / 2);
    // Loose bounds around the start colour: its red is 255 and its green 0.2 * 255 = 51. The
    // corner must show the black background.
    EXPECT_GT(centre.r, 200);
    EXPECT_LT(centre.g, 120);
    const Color32 corner = img.at(5, 5);
    EXPECT_LT(corner.r, 10);

    // Out of view: not drawn, and the renderer reads invisible.
    ps->transform()->setPosition({50, 0, 0});
    engine.Step();
    EXPECT_FALSE(pr->isVisible());

    // Runs only when the variable names a folder, and saves a livelier effect as a picture to look
    // at; it holds no expectations.
    if (const char* dir = std::getenv("BRIMFUL_SHOT_DIR")) {
        // The system was moved out of view above, and its three large particles would still be in
        // the picture without the Clear.
        ps->transform()->setPosition({0, 0, 0});
        ps->Clear();
        ps->main.startSpeedMin = 1.0f;
        ps->main.startSpeedMax = 3.0f;
        ps->main.startSizeMin = 0.3f;
        ps->main.startSizeMax = 0.8f;
        ps->main.gravityModifier = 0.3f;
        ps->shape.angle = 60.0f;
        ps->main.startColor = Color::white();
        ps->colorOverLifetime.colorOverLifetimeEnabled = true;
        ps->colorOverLifetime.start = {1, 1, 0.6f, 1};
        ps->colorOverLifetime.end = {1, 0.3f, 0.1f, 0};
        ps->main.startLifetime = 1.5f;
        ps->emission.rateOverTime = 80.0f;
        ps->Play();
        // One second at 80 a second gives about 80 particles, inside Make's default store of 100,
        // and none reaches its 1.5 s lifetime.
        engine.RunFrames(60);
        renderer.SaveScreenshot(std::string(dir) + "/particles.png");
    }
}

} // namespace
