// The drop's per-frame steps: ageing, the ground zone, the speed clamp, shrinking, blending and the
// report to the effect quad; and what switching a drop on and off does.
#include "LiquidTestSupport.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

using namespace liquid_test;

namespace {

// Checks what one pooled drop does in its frame steps and when it is switched on or off. Tests
// make a fresh emitter, take a drop from its pool through PourOne or a real Spawn, set the fields
// under test, and then step the engine or call the drop's own step directly. Frames last 1/60 s,
// and the expected frame numbers and shares follow from that. Some tests set a lifetime of -1,
// which never runs out, so that ageing cannot return the drop first.
class DropTest : public LiquidTest {
protected:
    // A pooled drop of a fresh emitter, switched on by hand at `at`.
    MetaballParticleClass* PourOne(Brimflow_Spawner* e, Vector2 at, Vector2 velocity = {}) {
        // The pool is built only when it is empty, so a test may call SetupParticles first and
        // change the drops, as the camera test does with their sprites, without losing those
        // changes here.
        if (e->WaterDropsObjects.empty()) e->SetupParticles(false);
        for (auto& d : e->WaterDropsObjects)
            if (!d->Active()) {
                d->transform()->setPosition(at);
                d->setActive(true);
                d->body()->setGravityScale(e->GravityScale);
                d->body()->setVelocity(velocity);
                return d.get();
            }
        return nullptr;
    }
};

} // namespace

// Update n sees an age of (n - 1) / 60. For a lifetime of 0.04, update 3 sees 0.033 and keeps the
// drop, while update 4 sees 0.05 and returns it. For 0, update 1 sees an age of 0, which is not
// above it, so update 2 returns the drop.
TEST_F(DropTest, LifetimeDecidesWhenADropGoesBack) {
    struct Case {
        float life;
        int returnedOnUpdate; // 0: never within the run
    };
    // Ages are the frame durations added by earlier updates; a drop goes back in the first update that
    // finds its age above its lifetime.
    for (Case c : {Case{1.0f, 62}, Case{0.0f, 2}, Case{-1.0f, 0}, Case{0.04f, 4}}) {
        Brimflow_Spawner* e = MakeEmitter({0, 0, 0}, 1);
        MetaballParticleClass* d = PourOne(e, {0, 0});
        d->LifeTime = c.life;
        int returned = 0;
        for (int f = 1; f <= 90 && !returned; ++f) {
            engine.Step();
            if (!d->Active()) returned = f;
        }
        EXPECT_EQ(returned, c.returnedOnUpdate) << "lifetime " << c.life;
        Object::DestroyImmediate(e->gameObject());
    }
}

// The zone reaches from y -2.5 to -1.5 and is a trigger, so it does not hold the drop up: the drop
// goes back on touching it or falls through. The run's limit of -2.6 lies just below the zone.
TEST_F(DropTest, TheGroundZoneReturnsDropsThatTouchIt) {
    for (const char* tag : {"Ground", "Untagged"}) {
        SceneObject* zone = SceneObject::Create(std::string("Zone") + tag);
        zone->setTag(tag);
        zone->transform()->setPosition({0, -2, 0});
        auto* box = zone->AddComponent<BoxCollider2D>();
        box->setSize({10, 1});
        box->setIsTrigger(true);
        Brimflow_Spawner* e = MakeEmitter({0, 0, 0}, 1);
        e->GravityScale = 1.0f;
        MetaballParticleClass* d = PourOne(e, {0, 0});
        d->LifeTime = -1;
        d->body()->setGravityScale(1.0f);
        engine.RunUntil([&] { return !d->Active() || d->transform()->position().y < -2.6f; }, 300);
        EXPECT_EQ(!d->Active(), std::string(tag) == "Ground") << tag;
        Object::DestroyImmediate(zone);
        Object::DestroyImmediate(e->gameObject());
    }
}

// Each limit holds the minimum in x and the maximum in y. The third case has them the wrong way
// round to show the order: in x, 0 is raised to 5 and then cut to 1; in y, 0 is above -1 and is
// cut to -2. Applying the maximum first would give (5, -1).
TEST_F(DropTest, SpeedClampAppliesTheMaximumLast) {
    struct Case {
        Vector2 v, limX, limY, expected;
    };
    for (Case c :
         {Case{{500, -500}, {-300, 300}, {-300, 300}, {300, -300}},
          Case{{10, 2}, {-300, 300}, {-300, 300}, {10, 2}}, Case{{0, 0}, {5, 1}, {-1, -2}, {1, -2}}}) {
        Brimflow_Spawner* e = MakeEmitter({0, 0, 0}, 1);
        MetaballParticleClass* d = PourOne(e, {0, 0}, c.v);
        d->Velocity_Limiter_X = c.limX;
        d->Velocity_Limiter_Y = c.limY;
        d->VelocityLimiter();
        EXPECT_EQ(d->body()->velocity(), c.expected);
        Object::DestroyImmediate(e->gameObject());
    }
}

TEST_F(DropTest, ShrinkingClosesAGrowingShareOfTheGap) {
    Brimflow_Spawner* e = MakeEmitter({0, 0, 0}, 1);
    e->ScaleDown = true;
    e->LifeTime = 2.0f;
    e->DelayBetweenParticles = 0.0005f;
    // Set on the template before the set-up, because the pool's drops are copies of it.
    dropTemplate->GetComponent<MetaballParticleClass>()->endSize = 0.1f;
    e->SetupParticles(false);
    e->Spawn();
    Frames(1); // poured: scale (0.5, 0.5, 1)
    MetaballParticleClass* d = e->WaterDropsObjects[0].get();
    ASSERT_TRUE(d->Active());
    EXPECT_TRUE(d->ScaleDown);
    Frames(30);
    // Check one step against the rule: t = clamp01(age / LifeTime x dt x 0.8).
    const float age = d->age();
    // Age and scale are both read before the step, since the step works from the values it finds.
    // At age 0.5 the share is 0.5 / 2 / 60 x 0.8 = 0.0033 of the gap to 0.1, and it grows with the
    // age.
    const float s = d->transform()->localScale().x;
    Frames(1);
    const float t = age / 2.0f * (1.0f / 60.0f) * 0.8f;
    EXPECT_NEAR(d->transform()->localScale().x, s + (0.1f - s) * t, 1e-6f);
    EXPECT_FLOAT_EQ(d->transform()->localScale().z, 0.0f);
    EXPECT_TRUE(d->scaleDownIsPerforming());

    // A negative lifetime never shrinks.
    d->LifeTime = -1.0f;
    const Vector3 before = d->transform()->localScale();
    d->ScaleDownPerform();
    EXPECT_EQ(d->transform()->localScale(), Vector3(before.x, before.y, 0));
}

// The share is 0.045. The calling drop changes first: its red becomes 1 - 0.045 = 0.955. The
// neighbour then moves towards that new colour, not the old one, so its red is 0.955 x 0.045 =
// 0.042975 and its blue 1 - 0.042975 = 0.957025.
TEST_F(DropTest, BlendingMovesBothColoursByTheSameShareOnEverySeventhCall) {
    Brimflow_Spawner* red = MakeEmitter({0, 0, 0}, 1, "Red");
    Brimflow_Spawner* blue = MakeEmitter({0, 0, 0}, 1, "Blue");
    red->FillColor = Color(1, 0, 0, 1);
    blue->FillColor = Color(0, 0, 1, 1);
    red->Blending = blue->Blending = true;
    MetaballParticleClass* a = PourOne(red, {0, 0}, {0.5f, 0});
    MetaballParticleClass* b = PourOne(blue, {0.1f, 0}, {0.5f, 0});
    a->BlendingColor = false; // the test drives the blending step itself
    b->BlendingColor = false;
    Frames(1); // bodies in the world
    a->SetColor(Color(1, 0, 0, 1));
    b->SetColor(Color(0, 0, 1, 1));
    // A drop at rest does not blend, so the speed is given again just before the calls.
    a->body()->setVelocity({0.5f, 0});

    for (int i = 0; i < 6; ++i)
        a->Blend();
    EXPECT_EQ(a->sprite()->color, Color(1, 0, 0, 1));
    a->Blend();
    Color ca = a->sprite()->color, cb = b->sprite()->color;
    EXPECT_FLOAT_EQ(ca.r, 0.955f);
    EXPECT_FLOAT_EQ(ca.b, 0.045f);
    EXPECT_FLOAT_EQ(ca.a, 1.0f);
    EXPECT_FLOAT_EQ(cb.r, 0.042975f);
    EXPECT_FLOAT_EQ(cb.b, 0.957025f);

    // The neighbour's own emitter decides whether the neighbour changes too.
    blue->Blending = false;
    for (int i = 0; i < 7; ++i)
        a->Blend();
    EXPECT_EQ(b->sprite()->color, cb);
    EXPECT_NE(a->sprite()->color, ca);
}

// Each pass takes away one condition: first the calling drop is at rest, then it moves but the
// neighbour carries another tag. Fourteen calls cover two blending turns of seven.
TEST_F(DropTest, DropsAtRestOrTaggedOtherwiseAreNeverBlended) {
    for (bool moving : {false, true}) {
        Brimflow_Spawner* red = MakeEmitter({0, 0, 0}, 1, "Red");
        Brimflow_Spawner* blue = MakeEmitter({0, 0, 0}, 1, "Blue");
        red->FillColor = Color(1, 0, 0, 1);
        blue->FillColor = Color(0, 0, 1, 1);
        red->Blending = blue->Blending = true;
        // Set before PourOne, as building the pool is what writes the tag to the drops.
        if (moving) blue->ParticlesTag = "Water";
        MetaballParticleClass* a = PourOne(red, {0, 0});
        MetaballParticleClass* b = PourOne(blue, {0.1f, 0});
        Frames(1);
        a->body()->setVelocity(moving ? Vector2{0.5f, 0} : Vector2{0, 0});
        for (int i = 0; i < 14; ++i)
            a->Blend();
        EXPECT_EQ(a->sprite()->color, Color(1, 0, 0, 1)) << moving;
        EXPECT_EQ(b->sprite()->color, Color(0, 0, 1, 1)) << moving;
        Object::DestroyImmediate(red->gameObject());
        Object::DestroyImmediate(blue->gameObject());
    }
}

// Switching off is itself the return to the pool: it lowers DropsUsed and clears speed,
// constraints, freeze and trail, so code that returns a drop must not lower the count again.
TEST_F(DropTest, SwitchingOffReturnsTheDropToThePool) {
    Brimflow_Spawner* e = MakeEmitter({0, 0, 0}, 2);
    e->GlowEffect = true;
    e->DelayBetweenParticles = 0.0005f;
    e->SetupParticles(false);
    e->Spawn();
    Frames(2);
    MetaballParticleClass* d = e->WaterDropsObjects[0].get();
    ASSERT_EQ(e->DropsUsed, 2);
    // The glow child is found on the drop's first frame in use.
    ASSERT_TRUE(d->glowSP);
    d->trail()->AddPosition({1, 1, 0});
    d->SetFreeze(true);
    d->body()->setVelocity({1, 1});

    d->setActive(false);
    EXPECT_FALSE(d->gameObject()->activeSelf());
    EXPECT_EQ(e->DropsUsed, 1);
    EXPECT_EQ(d->body()->velocity(), Vector2(0, 0));
    EXPECT_EQ(d->body()->constraints(), RigidbodyConstraints2D::None);
    EXPECT_FALSE(d->GetFreeze());
    EXPECT_EQ(d->trail()->positionCount(), 0);

    // The glow is taken away while the drop is out of use, to show that switching on brings it
    // back and starts the age at 0.
    d->removeGlow();
    d->setActive(true);
    EXPECT_TRUE(d->glowSP->enabled());
    EXPECT_FLOAT_EQ(d->age(), 0.0f);
}

// The floor is solid and its top lies at y -0.5, so a drop sent down at speed 3 soon hits it. The
// run stops at the first collision heard, which must name the drop first and the floor second.
TEST_F(DropTest, CollisionsAreRaisedOnTheEmitterWithTheOtherObject) {
    SceneObject* floor = SceneObject::Create("Floor");
    floor->transform()->setPosition({0, -1, 0});
    floor->AddComponent<BoxCollider2D>()->setSize({10, 1});
    Brimflow_Spawner* e = MakeEmitter({0, 0, 0}, 1);
    Record(e);
    MetaballParticleClass* d = PourOne(e, {0, 0}, {0, -3});
    d->LifeTime = -1;
    engine.RunUntil([&] { return CountHeard("collision") > 0; }, 120);
    ASSERT_EQ(CountHeard("collision"), 1);
    EXPECT_EQ(heard.back().first, d->gameObject());
    EXPECT_EQ(heard.back().second, floor);
}

TEST_F(DropTest, OnlyDropsSomeCameraSeesReportToTheEffectQuad) {
    engine.Module<Renderer>();
    SceneObject* rig = SceneObject::Create("1-EffectCamera");
    auto* cam = rig->AddComponent<Camera>();
    cam->orthographicSize = 5;
    rig->transform()->setPosition({0, 0, -10});
    SceneObject* quad = SceneObject::Create("EffectQuad", rig);
    auto* ctrl = quad->AddComponent<ResizeQuadEffectController>();
    ctrl->sampleSize = 32;

    Brimflow_Spawner* e = MakeEmitter({0, 0, 0}, 2);
    e->SetupParticles(false);
    for (auto& d : e->WaterDropsObjects)
        d->sprite()->sprite = Sprite::FromSvg("<svg xmlns='http://www.w3.org/2000/svg' width='20' "
                                              "height='20'><circle cx='10' cy='10' r='10'/></svg>",
                                              "dot");
    MetaballParticleClass* seen = PourOne(e, {1, 2});
    // Far outside the camera's view, which ends at y 5. Had this drop reported too, the box would
    // reach to 40 instead of staying a single point.
    MetaballParticleClass* hidden = PourOne(e, {40, 40});
    (void)seen;
    Frames(3);
    EXPECT_FALSE(hidden->sprite()->isVisible());
    // Only the visible drop widened the box: it is a single point at (1, 2) grown by 0.12 x scale.
    EXPECT_FLOAT_EQ(ctrl->lminX, 1.0f);
    EXPECT_FLOAT_EQ(ctrl->lmaxX, 1.0f);
    EXPECT_FLOAT_EQ(ctrl->lminY, 2.0f);
    EXPECT_FLOAT_EQ(ctrl->radius, 0.5f * 0.12f);
}
