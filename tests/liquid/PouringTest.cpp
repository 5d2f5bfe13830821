// The pouring routine frame by frame, stop requests, the instant path and the emitter events.
#include <algorithm>
#include <cmath>
#include <set>

#include "LiquidTestSupport.h"

using namespace liquid_test;

namespace {

class PouringTest : public LiquidTest {
protected:
    // Frames on which each drop of the pool was found newly active.
    std::vector<int64_t> EmissionFrames(Brimflow_Spawner* e, int frames) {
        std::vector<int64_t> out;
        std::vector<bool> was;
        for (const auto& d : e->WaterDropsObjects)
            was.push_back(d->Active());
        for (int f = 0; f < frames; ++f) {
            engine.Step();
            for (std::size_t i = 0; i < was.size(); ++i) {
                bool now = e->WaterDropsObjects[i]->Active();
                if (now && !was[i]) out.push_back(Time::frameCount());
                was[i] = now;
            }
        }
        return out;
    }
};

} // namespace

TEST_F(PouringTest, TimelineOfAPourFrameByFrame) {
    Brimflow_Spawner* e = MakeEmitter({1, 4, 0}, 5);
    e->Speed = 6.0f;
    e->SetupParticles(false);
    Record(e);
    e->Spawn(); // between frames 0 and 1

    // The first pass starts one frame later; then one drop every 0.05 s (3 frames).
    std::vector<int64_t> frames = EmissionFrames(e, 13);
    EXPECT_EQ(frames, (std::vector<int64_t>{1, 4, 7, 10, 13}));
    ASSERT_GE(heard.size(), 1u);
    EXPECT_EQ(heard[0].event, "start");
    EXPECT_EQ(heard[0].frame, 1);
    EXPECT_EQ(heard[0].first, e->gameObject());
    EXPECT_EQ(heard[0].second, nullptr);
    // Each drop's event follows the wait after its emission: drop 0's on frame 4, before drop 1 leaves.
    std::vector<int64_t> emitFrames;
    for (const auto& h : heard)
        if (h.event == "emit") emitFrames.push_back(h.frame);
    EXPECT_EQ(emitFrames, (std::vector<int64_t>{4, 7, 10, 13}));
    EXPECT_EQ(heard[1].second, e->WaterDropsObjects[0]->gameObject());
    EXPECT_TRUE(e->IsSpawning());
    EXPECT_EQ(e->DropsUsed, 5);
    EXPECT_EQ(e->spawnedDrops(), 5);

    // Drops leave at the emitter's position, at Speed straight down, with the pour's settings.
    MetaballParticleClass* d = e->WaterDropsObjects[4].get();
    EXPECT_EQ(d->transform()->position(), Vector3(1, 4, 0));
    EXPECT_EQ(d->body()->velocity(), Vector2(0, -6));
    EXPECT_FLOAT_EQ(d->LifeTime, 5.0f);
    EXPECT_EQ(d->Velocity_Limiter_X, e->SpeedLimiterX);
    EXPECT_FLOAT_EQ(d->circle()->radius(), e->ColliderSize);
}

TEST_F(PouringTest, SpreadsGiveEachDropItsOwnSizeAndASidewaysSpeedWithinThem) {
    Brimflow_Spawner* e = MakeEmitter({0, 4, 0}, 12);
    e->Speed = 6.0f;
    e->DelayBetweenParticles = 0.0005f; // a drop a frame
    e->ColliderSizeSpread = 0.1f;
    e->SpeedSpread = 0.5f;
    e->SetupParticles(false);
    e->Spawn();
    std::vector<float> radii, across;
    for (int f = 0; f < 13; ++f) {
        Frames(1);
        for (const auto& d : e->WaterDropsObjects)
            if (d->Active() && d->age() == 0.0f) across.push_back(d->body()->velocity().x);
    }
    ASSERT_EQ(ActiveCount(e), 12);
    for (const auto& d : e->WaterDropsObjects)
        radii.push_back(d->circle()->radius());
    // Sizes within 10% of ColliderSize, no two alike, and each drop keeps its own over later frames.
    for (float r : radii) {
        EXPECT_GE(r, 0.9f * e->ColliderSize);
        EXPECT_LE(r, 1.1f * e->ColliderSize);
    }
    EXPECT_EQ(std::set<float>(radii.begin(), radii.end()).size(), radii.size());
    Frames(5);
    for (std::size_t i = 0; i < radii.size(); ++i)
        EXPECT_EQ(e->WaterDropsObjects[i]->circle()->radius(), radii[i]);
    // Each drop leaves with its own sideways speed of at most SpeedSpread, some to each side.
    ASSERT_EQ(across.size(), 12u);
    for (float vx : across)
        EXPECT_LE(std::fabs(vx), 0.5f);
    EXPECT_TRUE(std::any_of(across.begin(), across.end(), [](float vx) { return vx < -0.1f; }));
    EXPECT_TRUE(std::any_of(across.begin(), across.end(), [](float vx) { return vx > 0.1f; }));
}

TEST_F(PouringTest, ReleaseAndPressAgainWithinTheDelay) {
    Brimflow_Spawner* e = MakeEmitter({0, 0, 0}, 10);
    e->SetupParticles(false);
    Record(e);
    e->Spawn();
    Frames(7); // drops 0, 1, 2 left on frames 1, 4, 7
    ASSERT_EQ(ActiveCount(e), 3);
    Frames(1); // frame 8: the first routine waits until frame 10
    e->StopSpawning();
    e->Spawn();
    std::vector<int64_t> frames = EmissionFrames(e, 6); // frames 9..14
    // The new routine starts one frame after the press and pours from the first free slot; the old
    // one emits nothing more, so no two drops ever leave in one frame.
    EXPECT_EQ(frames, (std::vector<int64_t>{9, 12}));
    EXPECT_TRUE(e->WaterDropsObjects[3]->Active());
    EXPECT_EQ(CountHeard("start"), 2);
    // The stopped routine still reports the drop it was waiting after (drop 2, on frame 10).
    bool reported = false;
    for (const auto& h : heard)
        if (h.event == "emit" && h.second == e->WaterDropsObjects[2]->gameObject()) reported = h.frame == 10;
    EXPECT_TRUE(reported);
}

TEST_F(PouringTest, StopsAndDoublePressesAreSeenAtTheRoutinesNextStep) {
    {
        Brimflow_Spawner* e = MakeEmitter({0, 0, 0}, 4, "PressRelease");
        e->SetupParticles(false);
        Record(e);
        e->Spawn();
        e->StopSpawning();
        Frames(5);
        EXPECT_EQ(ActiveCount(e), 0);
        EXPECT_EQ(CountHeard("start"), 0);
    }
    heard.clear();
    {
        Brimflow_Spawner* e = MakeEmitter({0, 0, 0}, 4, "Twice");
        e->SetupParticles(false);
        Record(e);
        e->Spawn();
        e->Spawn();
        Frames(1);
        EXPECT_EQ(CountHeard("start"), 1);
        EXPECT_EQ(ActiveCount(e), 1);
    }
}

TEST_F(PouringTest, DelayBelowAMillisecondPoursOneDropAFrame) {
    Brimflow_Spawner* e = MakeEmitter({0, 0, 0}, 6);
    e->DelayBetweenParticles = 0.0005f;
    e->SetupParticles(false);
    e->Spawn();
    EXPECT_EQ(EmissionFrames(e, 5), (std::vector<int64_t>{1, 2, 3, 4, 5}));
}

TEST_F(PouringTest, ZeroDelayTakesTheInstantPath) {
    Brimflow_Spawner* e = MakeEmitter({2, 2, 0}, 6);
    e->DelayBetweenParticles = 0.0f;
    e->initSpeed = {1.5f, -2.0f};
    e->LifeTime = 0.0f;
    e->SetupParticles(false);
    Record(e);
    e->WaterDropsObjects[1]->setActive(true);
    e->Spawn();
    EXPECT_EQ(ActiveCount(e), 6);
    EXPECT_TRUE(e->IsSpawning());
    EXPECT_EQ(e->DropsUsed, 0);
    for (std::size_t i = 0; i < 6; ++i) {
        if (i == 1) continue;
        const auto& d = e->WaterDropsObjects[i];
        EXPECT_EQ(d->body()->velocity(), Vector2(1.5f, -2.0f));
        EXPECT_EQ(d->transform()->position(), Vector3(2, 2, 0));
        // Copied as it is: a zero lifetime is not turned into "never".
        EXPECT_FLOAT_EQ(d->LifeTime, 0.0f);
    }
    Frames(2);
    EXPECT_EQ(CountHeard("start") + CountHeard("emit") + CountHeard("end"), 0);
    EXPECT_EQ(e->spawnedDrops(), 0);

    // With Loop off the instant path stops after `count` drops.
    Brimflow_Spawner* f = MakeEmitter({0, 0, 0}, 6, "Counted");
    f->DelayBetweenParticles = 0.0f;
    f->Loop = false;
    f->SetupParticles(false);
    f->SpawnAllParticles({}, {}, 2, 0.0f);
    EXPECT_EQ(ActiveCount(f), 2);
}

TEST_F(PouringTest, WithoutLoopARunEndsAndTheEmitterStaysBusyUntilStopped) {
    Brimflow_Spawner* e = MakeEmitter({0, 0, 0}, 4);
    e->Loop = false;
    e->DelayBetweenParticles = 0.0005f;
    e->SetupParticles(false);
    Record(e);
    e->Spawn();
    Frames(4);
    EXPECT_EQ(CountHeard("end"), 0);
    Frames(1); // the pass ends at the end of the frame after the last wait
    EXPECT_EQ(CountHeard("end"), 1);
    EXPECT_TRUE(e->IsSpawning());
    EXPECT_FALSE(e->HasLiveRoutine());

    // Restore returns it to idle; a busy flag set by hand keeps the next press from pouring.
    e->Restore();
    EXPECT_FALSE(e->IsSpawning());
    e->setIsSpawning(true);
    e->Spawn();
    Frames(3);
    EXPECT_EQ(ActiveCount(e), 0);
    EXPECT_EQ(CountHeard("start"), 1);
    e->StopSpawning();
    e->Spawn();
    Frames(2);
    EXPECT_EQ(CountHeard("start"), 2);
    EXPECT_EQ(ActiveCount(e), 2);
}

TEST_F(PouringTest, WithLoopARunEndsEveryDropCountEmissionsAcrossPresses) {
    Brimflow_Spawner* e = MakeEmitter({0, 0, 0}, 4);
    e->DelayBetweenParticles = 0.0005f;
    e->SetupParticles(false);
    Record(e);
    e->Spawn();
    Frames(3); // drops 0, 1, 2
    e->StopSpawning();
    Frames(1);
    EXPECT_EQ(e->spawnedDrops(), 3);
    EXPECT_EQ(CountHeard("end"), 0);

    // The count carries over to the next press: its first drop completes the run of four.
    e->Spawn();
    Frames(1);
    EXPECT_TRUE(e->WaterDropsObjects[3]->Active());
    EXPECT_EQ(CountHeard("end"), 0);
    Frames(1);
    EXPECT_EQ(CountHeard("end"), 1);
    EXPECT_EQ(e->spawnedDrops(), 0);
    EXPECT_TRUE(e->HasLiveRoutine());

    // Two returned drops are poured again and count toward the next run, which two more complete.
    e->WaterDropsObjects[0]->setActive(false);
    e->WaterDropsObjects[1]->setActive(false);
    Frames(3);
    EXPECT_EQ(e->spawnedDrops(), 2);
    e->WaterDropsObjects[2]->setActive(false);
    e->WaterDropsObjects[3]->setActive(false);
    Frames(4);
    EXPECT_EQ(CountHeard("end"), 2);
}

TEST_F(PouringTest, EveryDropInUseIsPouredAgainTheMomentItReturns) {
    Brimflow_Spawner* e = MakeEmitter({0, 0, 0}, 2);
    e->DelayBetweenParticles = 0.0005f;
    e->SetupParticles(false);
    e->Spawn();
    Frames(4);
    ASSERT_EQ(ActiveCount(e), 2);
    e->WaterDropsObjects[0]->setActive(false);
    EXPECT_EQ(ActiveCount(e), 1);
    Frames(1);
    EXPECT_EQ(ActiveCount(e), 2);
}

TEST_F(PouringTest, RotatedEmitterPoursAlongItsDownDirection) {
    Brimflow_Spawner* e = MakeEmitter({0, 0, 0}, 2);
    e->transform()->setRotation(Quaternion::Euler(0, 0, 90));
    e->SetupParticles(false);
    e->Spawn();
    Frames(1);
    Vector2 v = e->WaterDropsObjects[0]->body()->velocity();
    EXPECT_NEAR(v.x, 20.0f, 1e-4f);
    EXPECT_NEAR(v.y, 0.0f, 1e-4f);
}

TEST_F(PouringTest, ZeroLifetimeMeansDropsPouredByTheRoutineNeverExpire) {
    Brimflow_Spawner* e = MakeEmitter({0, 0, 0}, 2);
    e->LifeTime = 0.0f;
    e->SetupParticles(false);
    e->Spawn();
    Frames(120);
    EXPECT_FLOAT_EQ(e->WaterDropsObjects[0]->LifeTime, -1.0f);
    EXPECT_EQ(ActiveCount(e), 2);
}

TEST_F(PouringTest, FillerEmittersRefuseToPour) {
    Brimflow_Spawner* e = MakeEmitter({0, 0, 0}, 3);
    e->BrimflowEmissionType = Brimflow_Spawner::EmissionType::FillerCollider;
    e->SetupParticles(false);
    Record(e);
    e->Spawn();
    Frames(5);
    EXPECT_TRUE(Debug::Contains(LogLevel::Error,
                                "You're trying spawn particles in a Filler type. You should create a water "
                                "spawner instead"));
    EXPECT_EQ(ActiveCount(e), 0);
    EXPECT_TRUE(heard.empty());
}

TEST_F(PouringTest, APourWithoutAPoolBuildsItFirst) {
    Brimflow_Spawner* e = MakeEmitter({0, 0, 0}, 3);
    Record(e);
    e->Spawn();
    ASSERT_EQ(e->WaterDropsObjects.size(), 3u);
    Frames(1);
    EXPECT_EQ(CountHeard("start"), 1);
    EXPECT_EQ(ActiveCount(e), 1);
}

TEST_F(PouringTest, AnEmptyPoolCompletesARunAtOnce) {
    Brimflow_Spawner* e = MakeEmitter({0, 0, 0}, 0);
    e->Loop = false;
    e->SetupParticles(false);
    Record(e);
    e->Spawn();
    Frames(1);
    EXPECT_EQ(CountHeard("start"), 1);
    EXPECT_EQ(CountHeard("end"), 1);
    EXPECT_FALSE(e->HasLiveRoutine());
}

TEST_F(PouringTest, ACopyMadeWhileTheOriginalPoursStartsAsANewEmitterAndPoursItsOwnDrops) {
    // The colour buttons copy one emitter template; a copy taken from an emitter in mid-pour must not
    // inherit its pour (nor think one is running) nor its pool.
    Brimflow_Spawner* original = MakeEmitter({0, 0, 0}, 6, "Original");
    original->DelayBetweenParticles = 0.0005f;
    original->Loop = false;
    original->SetupParticles(false);
    original->Restore(); // DefaultCount = 6
    original->Spawn();
    Frames(3);
    ASSERT_TRUE(original->IsSpawning());
    ASSERT_TRUE(original->HasLiveRoutine());
    ASSERT_EQ(original->spawnedDrops(), 3);
    ASSERT_EQ(original->defaultCount(), 6);
    std::vector<MetaballParticleClass*> originalDrops;
    for (const auto& d : original->WaterDropsObjects)
        originalDrops.push_back(d.get());

    SceneObject* copyObject = Instantiate(original->gameObject(), {3, 0, 0}, Quaternion::identity());
    auto* copy = copyObject->GetComponent<Brimflow_Spawner>();
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->IsSpawning());
    EXPECT_FALSE(copy->HasLiveRoutine());
    EXPECT_EQ(copy->spawnedDrops(), 0);
    EXPECT_EQ(copy->defaultCount(), 0);
    EXPECT_EQ(copy->AllBallsCount(), 0);
    EXPECT_EQ(copy->Parent(), nullptr);
    EXPECT_TRUE(copy->WaterDropsObjects.empty()); // the pool stays the original's
    EXPECT_EQ(copy->instance.get(), copy);
    // Its settings are the original's.
    EXPECT_EQ(copy->DropCount, 6);
    EXPECT_FLOAT_EQ(copy->DelayBetweenParticles, 0.0005f);
    EXPECT_FALSE(copy->Loop);

    // The copy builds and pours a pool of its own; the original's pool and pour carry on untouched.
    copy->SetupParticles(false);
    Record(copy);
    copy->Spawn();
    Frames(2);
    EXPECT_EQ(CountHeard("start"), 1);
    EXPECT_EQ(ActiveCount(copy), 2);
    EXPECT_TRUE(copy->IsSpawning());
    for (const auto& d : copy->WaterDropsObjects) {
        EXPECT_EQ(d->SpawnerParent.get(), copy);
        EXPECT_EQ(std::count(originalDrops.begin(), originalDrops.end(), d.get()), 0);
    }
    ASSERT_EQ(original->WaterDropsObjects.size(), originalDrops.size());
    for (std::size_t i = 0; i < originalDrops.size(); ++i)
        EXPECT_EQ(original->WaterDropsObjects[i].get(), originalDrops[i]) << "drop " << i;
    EXPECT_EQ(ActiveCount(original), 5);
    EXPECT_NE(original->Parent(), copy->Parent());
}

TEST_F(PouringTest, AnInitialDelayHoldsThePourAndAStopInItCancelsThePour) {
    // Spawn(count, pos, velocity, delay): nothing happens for `delay` seconds (0.1 s: six frames at
    // 60 a second), then the pour starts as any other, from the emitter's mouth.
    Brimflow_Spawner* e = MakeEmitter({1, 2, 0}, 4, "Delayed");
    e->Speed = 6.0f;
    e->SetupParticles(false);
    Record(e);
    e->Spawn(4, {9, 9, 0}, {5, 5}, 0.1f);
    std::vector<int64_t> frames = EmissionFrames(e, 6);
    EXPECT_EQ(frames, (std::vector<int64_t>{6}));
    ASSERT_EQ(CountHeard("start"), 1);
    EXPECT_EQ(heard.front().frame, 6);
    // The position and velocity given are not used.
    EXPECT_EQ(e->WaterDropsObjects[0]->transform()->position(), Vector3(1, 2, 0));
    EXPECT_EQ(e->WaterDropsObjects[0]->body()->velocity(), Vector2(0, -6));
    // Then one drop every 0.05 s, as without a delay.
    EXPECT_EQ(EmissionFrames(e, 6), (std::vector<int64_t>{9, 12}));
    e->StopSpawning();
    Frames(5);

    // Released during the delay: the pour never starts.
    heard.clear();
    Brimflow_Spawner* f = MakeEmitter({0, 0, 0}, 4, "Cancelled");
    f->SetupParticles(false);
    Record(f);
    f->Spawn(4, {0, 0, 0}, {0, 0}, 0.1f);
    Frames(3);
    f->StopSpawning();
    Frames(10);
    EXPECT_EQ(ActiveCount(f), 0);
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(f->IsSpawning());
    EXPECT_FALSE(f->HasLiveRoutine());
}

TEST_F(PouringTest, SpawnAtAPositionKeepsTheDropsInUseAndNeverTakesTheInstantPath) {
    const struct {
        bool atPosition;
        int dropsUsedAfterOne;
    } cases[] = {{false, 1}, {true, 8}};
    for (const auto& c : cases) {
        Brimflow_Spawner* e = MakeEmitter({0, 0, 0}, 6, c.atPosition ? "AtPosition" : "Plain");
        e->DelayBetweenParticles = 0.05f;
        e->SetupParticles(false);
        e->DropsUsed = 7; // drops still in use from an earlier pour, as far as the emitter knows
        if (c.atPosition)
            e->Spawn(6, {0, 0, 0});
        else
            e->Spawn(6);
        Frames(1);
        EXPECT_EQ(e->DropsUsed, c.dropsUsedAfterOne) << (c.atPosition ? "Spawn(count, pos)" : "Spawn(count)");
    }
    // With no pause between drops Spawn(count) pours everything at once; Spawn(count, pos) still pours
    // through the routine, one drop a frame.
    Brimflow_Spawner* e = MakeEmitter({0, 0, 0}, 6, "NoPause");
    e->DelayBetweenParticles = 0.0f;
    e->SetupParticles(false);
    e->Spawn(6, {0, 0, 0});
    EXPECT_EQ(ActiveCount(e), 0);
    EXPECT_FALSE(e->IsSpawning());
    Frames(1);
    EXPECT_EQ(ActiveCount(e), 1);
    Frames(1);
    EXPECT_EQ(ActiveCount(e), 2);
}

TEST_F(PouringTest, ADropDestroyedByARebuiltPoolDuringTheWaitIsNotReported) {
    // A stop during the wait after an emission still reports that drop; a rebuilt pool, which destroys
    // the drop, reports nothing for it.
    Brimflow_Spawner* stopped = MakeEmitter({0, 0, 0}, 4, "Stopped");
    stopped->SetupParticles(false);
    Record(stopped);
    stopped->Spawn();
    Frames(1); // drop 0 leaves on frame 1; its event is due after the wait, on frame 4
    stopped->StopSpawning();
    Frames(5);
    ASSERT_EQ(CountHeard("emit"), 1);
    EXPECT_EQ(heard.back().second, stopped->WaterDropsObjects[0]->gameObject());

    heard.clear();
    Brimflow_Spawner* rebuilt = MakeEmitter({0, 0, 0}, 4, "Rebuilt");
    rebuilt->SetupParticles(false);
    Record(rebuilt);
    rebuilt->Spawn();
    Frames(1);
    Ref<MetaballParticleClass> first = rebuilt->WaterDropsObjects[0];
    ASSERT_TRUE(first && first->Active());
    rebuilt->SetupParticles(false);
    EXPECT_FALSE(first); // destroyed with the old pool
    Frames(5);
    EXPECT_EQ(CountHeard("emit"), 0);
    EXPECT_EQ(CountHeard("start"), 1);
    EXPECT_EQ(ActiveCount(rebuilt), 0); // the rebuild stopped the pour
    EXPECT_FALSE(rebuilt->HasLiveRoutine());
}
