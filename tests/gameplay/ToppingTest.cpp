// A topping's own behaviour: where it falls and comes to rest in a glass of liquid, its two first-contact
// sounds, the moment liquid landing on top of it passes through (fruit sinks on, ice rises), the ground
// zone, and the controller that drops toppings into the glass and clears them.
#include <algorithm>
#include <set>

#include "ToppingWorld.h"

using namespace topping_test;

namespace {

// Each test starts from a newly built scene that has already run one frame, and shares the
// emitter, the controller and the list of heard sounds that the base fixture sets up.
class ToppingTest : public ToppingWorld {
protected:
    // Runs frames until the topping is at least `seconds` old.
    void AgeTo(ToppingBase* t, float seconds) {
        // Age is game time since creation, sampled once a frame, so it overshoots by less than
        // 1/60 s. The ages 2.45 and 2.55 used below therefore stay clearly on their own side of
        // the 2.5 s limit.
        engine.RunUntil([&] { return Time::time() - t->timeCreate() >= seconds; }, 100000);
    }
    // The angle of the local right axis lies within -180 to 180, the same span the spawn turn is
    // drawn from, so the two compare directly without unwrapping.
    static float TurnDegrees(const Transform* t) {
        const Vector3 r = t->right();
        return std::atan2(r.y, r.x) * Mathf::Rad2Deg;
    }
    // Passing the size `heard` had earlier as `from` counts just what was played since then, so
    // one list can serve several toppings in a row.
    int CountHeard(const std::string& sound, std::size_t from = 0) const {
        int n = 0;
        for (std::size_t i = from; i < heard.size(); ++i)
            n += heard[i].sound == sound;
        return n;
    }
};

TEST_F(ToppingTest, FruitSettlesAtTheBottomAndIceAtTheTopOfAFullGlass) {
    // Rows reach up to y -0.4. The count is kept because the last check measures the liquid left
    // in the glass against it.
    const int drops = FillGlass(-0.4f);
    ASSERT_GT(drops, 100);
    Frames(120);
    // Measured after two seconds of settling and before any topping goes in, this height is the
    // reference for where ice must float in every case.
    const float surface = SurfaceY();
    ASSERT_GT(surface, -1.2f);
    // Reseeding here fixes the x and the turn of the four spawns below, whatever draws came
    // before.
    ToppingController::Random().seed(3);
    struct Case {
        TypeTopping type;
        bool ice;
    };
    for (Case c : {Case{TypeTopping::cherry, false}, Case{TypeTopping::ice, true},
                   Case{TypeTopping::watermelon_piece, false}, Case{TypeTopping::ice_heart, true}}) {
        SCOPED_TRACE(app::ToppingTemplateName(c.type));
        ToppingController::I()->Spawn(c.type);
        // Spawn appends to the controller's list, so the newest topping is at the back. The raw
        // pointer is used only until ClearTopping at the end of the case.
        ToppingBase* t = ToppingController::I()->toppings().back().get();
        ASSERT_NE(t, nullptr);
        const std::size_t before = heard.size();
        // Six seconds is well past the 2.5 s age from which liquid on top is let through, so a
        // topping held up by drops at first still has time to sink or rise.
        Frames(360);
        // A topping that slipped out of the glass would have been taken by the ground zone, and
        // reading its position would then be invalid.
        ASSERT_FALSE(IsNone(t));
        const Vector3 p = t->transform()->position();
        EXPECT_LT(std::fabs(p.x), kInnerHalfWidth);
        if (c.ice) {
            EXPECT_GT(p.y, surface - 0.35f) << "surface " << surface;
            EXPECT_LT(p.y, kRimY);
        } else {
            EXPECT_LT(p.y, kBottomY + 0.6f) << "surface " << surface;
            EXPECT_GT(p.y, kBottomY);
        }
        // Each first-contact sound once: the liquid always; the glass's bottom for fruit.
        EXPECT_EQ(CountHeard("SFX_Drop", before), 1);
        // Ice may or may not brush a wall before it floats, so silence is accepted too; fruit has
        // to reach the bottom and must be heard exactly once.
        if (c.ice)
            EXPECT_LE(CountHeard("SFX_Ice", before), 1);
        else
            EXPECT_EQ(CountHeard("SFX_Fruit", before), 1);
        // The next case needs a glass without this topping, and a second for the liquid to close
        // over the gap.
        ToppingController::I()->ClearTopping();
        Frames(60);
    }
    // The splashes keep the liquid in the glass.
    int inGlass = 0, active = 0;
    for (const auto& d : emitter->WaterDropsObjects)
        if (d && d->Active()) {
            ++active;
            const Vector3 p = d->transform()->position();
            inGlass += std::fabs(p.x) < kInnerHalfWidth && p.y > kBottomY && p.y < kRimY;
        }
    // Two drops in a hundred may be lost. The sum is in whole numbers: 150 drops placed would need
    // 147 still inside.
    EXPECT_GE(inGlass, drops * 98 / 100);
}

TEST_F(ToppingTest, LiquidPassesOnlyAfterTwoAndAHalfSecondsAndOnlyFromAQuarterUnitAbove) {
    // Nothing moves: only the contacts handed over below count.
    Physics2D::setSimulationMode(SimulationMode2D::Script);
    struct Case {
        float age;
        float dy;
        const char* tag;
        bool passes;
    };
    // The rows sit on both sides of each limit: age 2.45 against 2.55, height 0.25 against 0.2499.
    // Exactly 0.25 must pass, and 1.5 + 0.25 is exact in a float, so rounding cannot tip that row.
    for (Case c : {Case{1.0f, 0.5f, Tag::Water, false}, Case{2.45f, 0.5f, Tag::Water, false},
                   Case{2.55f, 0.5f, Tag::Water, true}, Case{2.55f, 0.25f, Tag::Water, true},
                   Case{2.55f, 0.2499f, Tag::Water, false}, Case{2.55f, 0.0f, Tag::Water, false},
                   Case{2.55f, -0.5f, Tag::Water, false}, Case{2.55f, 0.5f, Tag::Glass, false},
                   Case{30.0f, 0.3f, Tag::Water, true}}) {
        SCOPED_TRACE(testing::Message() << "age " << c.age << " dy " << c.dy << " " << c.tag);
        // At x 6 the topping is far outside the glass, whose walls end at 1.8.
        ToppingBase* t = MakeTopping(TypeTopping::orange, {6, 1.5f});
        ASSERT_NE(t, nullptr);
        Frames(1);
        AgeTo(t, c.age);
        SceneObject* other = WaterAt({6.1f, 1.5f + c.dy});
        other->setTag(c.tag);
        // Taken before the contact, since the topping must return to this same layer when the pass
        // ends.
        const int layer = t->gameObject()->layer();
        Touch(t, other);
        EXPECT_EQ(t->isWaterInUp(), c.passes);
        EXPECT_EQ(t->isPassingLiquid(), c.passes);
        // It passes the liquid on its own layer (which ignores the drops) and stays solid for the glass.
        EXPECT_EQ(t->gameObject()->layer(), c.passes ? app::kToppingPassLayer : layer);
        EXPECT_FALSE(t->collider2D()->isTrigger());
        // The pass lasts half a second, 30 frames; one more leaves room for rounding in the timer.
        Frames(31);
        EXPECT_FALSE(t->isWaterInUp());
        EXPECT_EQ(t->gameObject()->layer(), layer);
        Object::DestroyImmediate(t->gameObject());
        Object::DestroyImmediate(other);
    }
    // The layer pair is what makes the pass work: drops are ignored while the glass still
    // collides, so a passing topping cannot fall through the bottom.
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(app::kToppingPassLayer, app::kDropLayer));
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(app::kToppingPassLayer, app::kGlassLayer));
}

TEST_F(ToppingTest, WithoutAPassLayerTheColliderTurnsIntoATrigger) {
    Physics2D::setSimulationMode(SimulationMode2D::Script);
    ToppingBase* t = MakeTopping(TypeTopping::kivi, {6, 1.5f});
    // A layer of -1 selects the fallback, in which the collider itself becomes a trigger for the
    // length of the pass and then turns solid again.
    t->_layerPassLiquid = -1;
    Frames(1);
    AgeTo(t, 3.0f);
    Touch(t, WaterAt({6, 2.0f}));
    EXPECT_TRUE(t->collider2D()->isTrigger());
    EXPECT_TRUE(t->isPassingLiquid());
    Frames(30);
    EXPECT_FALSE(t->collider2D()->isTrigger());
    EXPECT_FALSE(t->isWaterInUp());
}

TEST_F(ToppingTest, IceRisesAtOneUnitASecondForHalfASecondAfterTheLastDropFromAbove) {
    // Without gravity, any velocity seen below comes from the lift itself, and the fruit must stay
    // at exactly zero.
    Physics2D::setGravity({0, 0});
    ToppingBase* ice = MakeTopping(TypeTopping::ice_4, {6, 0});
    ToppingBase* fruit = MakeTopping(TypeTopping::peaches, {-6, 0});
    Frames(1);
    AgeTo(ice, 3.0f);
    SceneObject* water = WaterAt({6, 1});
    Touch(ice, water);
    Touch(fruit, WaterAt({-6, 1}));
    // Half of the first pass is used up here. If the second touch did not restart the timer, the
    // pass would end 15 frames later and the loop below would fail.
    Frames(15);
    // A second drop from above starts the half second again.
    water->transform()->setPosition({6, ice->transform()->position().y + 0.3f, 0});
    Touch(ice, water);
    const float y0 = ice->transform()->position().y;
    for (int f = 1; f <= 30; ++f) {
        engine.Step();
        ASSERT_TRUE(ice->isWaterInUp()) << "frame " << f;
        EXPECT_EQ(ice->rigidbody2D()->velocity(), (Vector2{0, 1})) << "frame " << f;
        EXPECT_EQ(fruit->rigidbody2D()->velocity(), (Vector2{0, 0})) << "fruit is not lifted, frame " << f;
        // The loop stops after 29 frames with the ice still rising; the step after it is the 30th,
        // on which the pass must end.
        if (f == 29) break;
    }
    engine.Step();
    EXPECT_FALSE(ice->isWaterInUp());
    EXPECT_FALSE(ice->isPassingLiquid());
    // 0.5 s at 1 unit a second, to within one physics step.
    EXPECT_NEAR(ice->transform()->position().y - y0, 0.5f, 0.021f);
    // With the speed set to zero by hand, ten quiet frames show that the lift is no longer written
    // once the pass is over.
    ice->rigidbody2D()->setVelocity({0, 0});
    Frames(10);
    EXPECT_EQ(ice->rigidbody2D()->velocity(), (Vector2{0, 0}));
}

// Rising, ice passes the fruit in its way as it passes the liquid (in a round glass it goes by in front
// or behind), however heavy the fruit: a slice lying over a cube does not hold it under. Other ice it
// still pushes, and fruit resting on ice still rests on it.
TEST_F(ToppingTest, RisingIcePassesFruitButNotOtherIce) {
    Physics2D::setGravity({0, 0});
    // `passes` tells whether the rising ice should go through the topping above it; if not, it has
    // to push that topping up.
    struct Case {
        TypeTopping above;
        const char* name;
        bool passes;
    };
    for (Case c : {Case{TypeTopping::lemon1, "lemon1", true}, Case{TypeTopping::peaches, "peaches", true},
                   Case{TypeTopping::ice, "ice", false}}) {
        SCOPED_TRACE(testing::Message() << "under " << c.name);
        ToppingBase* ice = MakeTopping(TypeTopping::ice_4, {6, 0});
        // The second topping lies 0.65 above the ice, in its path, and gets no water contact, so
        // it has no lift of its own.
        ToppingBase* other = MakeTopping(c.above, {6, 0.65f});
        Frames(1);
        const float otherY = other->transform()->position().y;
        // Before the pass the two layers do collide, which shows that going through depends on the
        // ice changing layer and not on its usual one.
        EXPECT_FALSE(
            Physics2D::GetIgnoreLayerCollision(ice->gameObject()->layer(), other->gameObject()->layer()));
        AgeTo(ice, 3.0f);
        SceneObject* water = WaterAt({6, 1});
        Touch(ice, water);
        const float y0 = ice->transform()->position().y;
        // 25 frames end the measurement inside the 30-frame pass. Unhindered ice covers 25/60,
        // about 0.417 units, in that time.
        Frames(25);
        ASSERT_TRUE(ice->isWaterInUp());
        const float rose = ice->transform()->position().y - y0;
        const float pushed = other->transform()->position().y - otherY;
        if (c.passes) {
            EXPECT_NEAR(rose, 25.0f / 60.0f, 0.021f);
            EXPECT_NEAR(pushed, 0.0f, 1e-4f) << "the fruit stays where it was";
        } else {
            // The other ice was never lifted by liquid, so a rise of more than 0.1 can only come
            // from being pushed.
            EXPECT_GT(pushed, 0.1f) << "the ice above is pushed up";
        }
        Object::DestroyImmediate(ice->gameObject());
        Object::DestroyImmediate(other->gameObject());
        Object::DestroyImmediate(water);
        Frames(1);
    }
    // Rising ice ignores drops and fruit, including fruit that is itself passing liquid, but still
    // meets the glass and ice on either ice layer. The last two lines hold ice at rest to ordinary
    // contact with drops and fruit.
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(app::kIcePassLayer, app::kDropLayer));
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(app::kIcePassLayer, app::kToppingLayer));
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(app::kIcePassLayer, app::kToppingPassLayer));
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(app::kIcePassLayer, app::kGlassLayer));
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(app::kIcePassLayer, app::kIceLayer));
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(app::kIcePassLayer, app::kIcePassLayer));
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(app::kIceLayer, app::kDropLayer));
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(app::kIceLayer, app::kToppingLayer));
}

TEST_F(ToppingTest, RealDropsLandingOnARestingToppingPassOnlyOnceItIsOldEnough) {
    ToppingController* controller = ToppingController::I();
    controller->Spawn(TypeTopping::apple1);
    ToppingBase* t = controller->toppings().back().get();
    // Two seconds lets the topping fall to the bottom of the empty glass while it is still too
    // young to let liquid through.
    AgeTo(t, 2.0f);
    ASSERT_LT(t->transform()->position().y, kBottomY + 0.5f) << "resting on the glass's bottom";
    emitter->SetupParticles(false);
    auto dropAbove = [&](std::size_t i) {
        MetaballParticleClass* d = emitter->WaterDropsObjects[i].get();
        const Vector3 p = t->transform()->position();
        // Just above its top, so it lands gently and its centre stays more than a quarter unit above.
        const float top = t->collider2D()->bounds().max().y;
        // The sum is the height of the drop's centre above the topping's when it touches the top.
        // It must clear the 0.25 limit, or the second drop would be refused for its height and not
        // tell anything about age.
        ASSERT_GT(top - p.y + app::kDropRadius, 0.26f);
        d->transform()->setPosition({p.x, top + app::kDropRadius + 0.03f, 0});
        d->LifeTime = -1.0f;
        d->setActive(true);
    };
    dropAbove(0);
    Frames(30);
    EXPECT_FALSE(t->isWaterInUp()) << "too young";
    emitter->WaterDropsObjects[0]->setActive(false);
    // A different drop is used for the second try, so its landing is a new contact; the first one,
    // now inactive, plays no part.
    AgeTo(t, 3.0f);
    dropAbove(1);
    ASSERT_TRUE(engine.RunUntil([&] { return t->isWaterInUp(); }, 60));
    // A second outlasts the half-second pass, so the position is checked after the topping is
    // solid for drops again.
    Frames(60);
    EXPECT_GT(t->transform()->position().y, kBottomY) << "the glass still holds it";
    EXPECT_FALSE(IsNone(t));
}

TEST_F(ToppingTest, FirstContactSoundsPlayOnceEachInEitherOrder) {
    Physics2D::setSimulationMode(SimulationMode2D::Script);
    struct Case {
        TypeTopping type;
        std::vector<const char*> touches;
        std::vector<std::string> sounds;
    };
    // `sounds` lists the expected cues in the order of first contact. Four touches in the first
    // row give two sounds because repeats are silent, and in the last row the untagged and ground
    // touches add nothing.
    const std::vector<Case> cases = {
        {TypeTopping::cherry, {"Glass", "Water", "Glass", "Water"}, {"SFX_Fruit", "SFX_Drop"}},
        {TypeTopping::cherry, {"Water", "Water", "Glass", "Glass"}, {"SFX_Drop", "SFX_Fruit"}},
        {TypeTopping::ice, {"Glass", "Water"}, {"SFX_Ice", "SFX_Drop"}},
        {TypeTopping::ice_heart, {"Water", "Glass"}, {"SFX_Drop", "SFX_Ice"}},
        {TypeTopping::grapefruit_piece, {"Glass"}, {"SFX_Fruit"}},
        {TypeTopping::kivi, {"Glass"}, {"SFX_Fruit"}},
        {TypeTopping::ice_5, {"Untagged", "Ground", "Glass"}, {"SFX_Ice"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(app::ToppingTemplateName(c.type));
        ToppingBase* t = MakeTopping(c.type, {6, 0});
        Frames(1);
        // Cleared after the topping's first frame, so that only the touches below are counted.
        heard.clear();
        SceneObject* other = WaterAt({6, -1});
        for (const char* tag : c.touches) {
            other->setTag(tag);
            Touch(t, other);
        }
        EXPECT_EQ(Sounds(), c.sounds);
        Object::DestroyImmediate(t->gameObject());
        Object::DestroyImmediate(other);
    }
    // On the belt it hears nothing.
    ToppingBase* riding = MakeTopping(TypeTopping::cherry, {6, 0});
    // From here the topping counts as riding the belt. Touches there must not use up its first
    // glass contact either, which is why the flag is checked as well as the sounds.
    riding->SpawnInConveyor();
    Frames(1);
    heard.clear();
    Touch(riding, GlassPiece());
    Touch(riding, WaterAt({6, 1}));
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(riding->isPlayedSoundGlass());
}

TEST_F(ToppingTest, TheGroundZoneTakesFallenToppingsAway) {
    ToppingController* controller = ToppingController::I();
    // A range with equal ends fixes x at 5, beyond the glass's outer wall, so the topping falls
    // straight past it to the ground zone.
    controller->_rangeXSpawn = {5, 5};
    controller->Spawn(TypeTopping::lemon1);
    Ref<ToppingBase> listed = controller->toppings().back();
    // One dropped from the belt is in no list.
    Ref<ToppingBase> loose = MakeTopping(TypeTopping::ice, {-5, 0});
    loose->Drop();
    // Both references turn false once their objects are destroyed. The listed topping must also
    // leave the controller's list, or a dead entry would stay there.
    ASSERT_TRUE(engine.RunUntil([&] { return !listed && !loose; }, 300));
    EXPECT_TRUE(controller->toppings().empty());
}

TEST_F(ToppingTest, SpawnDrawsXWithinTheRangeThenATurnWithinAHalfCircleEachWay) {
    Physics2D::setSimulationMode(SimulationMode2D::Script);
    ToppingController* controller = ToppingController::I();
    // The point supplies y and z only. Its x of 0.3 must not be added to the draw, which would
    // carry x up to 0.8, past the 0.5 checked below.
    controller->_pointSpawn->setPosition({0.3f, app::kToppingSpawnY, 0.25f});
    float minX = 1e9f, maxX = -1e9f, minR = 1e9f, maxR = -1e9f;
    for (int i = 0; i < 400; ++i) {
        controller->Spawn(static_cast<TypeTopping>(i % 20));
        ToppingBase* t = controller->toppings().back().get();
        const Vector3 p = t->transform()->position();
        ASSERT_GE(p.x, -0.5f);
        ASSERT_LE(p.x, 0.5f);
        ASSERT_FLOAT_EQ(p.y, app::kToppingSpawnY);
        ASSERT_FLOAT_EQ(p.z, 0.25f);
        ASSERT_EQ(t->gameObject()->parent(), controller->gameObject());
        const float r = TurnDegrees(t->transform());
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minR = std::min(minR, r);
        maxR = std::max(maxR, r);
    }
    // The outer 0.05 on each side is a twentieth of the range, about 20 of 400 draws, so a
    // full-width draw reaches it practically every time. The turn limits work the same way, with
    // about 22 draws in each outer 20 degrees.
    EXPECT_LT(minX, -0.45f);
    EXPECT_GT(maxX, 0.45f);
    EXPECT_LT(minR, -160.0f);
    EXPECT_GT(maxR, 160.0f);
    EXPECT_EQ(controller->toppings().size(), 400u);

    // The x is drawn first, the turn second.
    controller->Random().seed(11);
    controller->Spawn(TypeTopping::cherry);
    std::mt19937 replay(11);
    // The standard distribution leaves out its upper end, so the next double above 1.0 is given as
    // the bound to let 1.0 itself be drawn.
    std::uniform_real_distribution<double> unit(0.0, std::nextafter(1.0, 2.0));
    // These two draws must stay in this order, since they replay the controller's sequence. A
    // first draw of 0.25 would give x -0.25, and a second of 0.25 a turn of -90.
    const double x = -0.5 + unit(replay);
    const double r = -180.0 + 360.0 * unit(replay);
    ToppingBase* t = controller->toppings().back().get();
    EXPECT_NEAR(t->transform()->position().x, x, 1e-6);
    // The tolerance is wider than for x because the angle is recovered from a float axis through
    // atan2.
    EXPECT_NEAR(TurnDegrees(t->transform()), r, 1e-3);
}

TEST_F(ToppingTest, ClearToppingTakesOnlyTheListedOnesAndDestroyToppingAnyOne) {
    ToppingController* controller = ToppingController::I();
    for (TypeTopping type : {TypeTopping::ananas, TypeTopping::ice, TypeTopping::blueberry_1})
        controller->Spawn(type);
    // Copied before anything is removed, because the controller's own list shrinks and could no
    // longer show whether each object is gone.
    std::vector<Ref<ToppingBase>> listed(controller->toppings().begin(), controller->toppings().end());
    Ref<ToppingBase> fromBelt = MakeTopping(TypeTopping::orange, {0.5f, 3.0f});
    fromBelt->Drop();
    // One of them has already gone (the ground zone, say): clearing skips it.
    controller->DestroyTopping(listed[1].get());
    // The entry leaves the list at once, while the object is checked a frame later, after its
    // destruction has been carried out.
    EXPECT_EQ(controller->toppings().size(), 2u);
    Frames(1);
    EXPECT_FALSE(listed[1]);
    controller->ClearTopping();
    EXPECT_TRUE(controller->toppings().empty());
    Frames(1);
    EXPECT_FALSE(listed[0]);
    EXPECT_FALSE(listed[2]);
    // The belt's topping was never in the list, so clearing must leave it alive.
    ASSERT_TRUE(fromBelt);
    // An unlisted topping is destroyed too, and the list is left as it is.
    controller->Spawn(TypeTopping::kivi);
    controller->DestroyTopping(fromBelt.get());
    Frames(1);
    EXPECT_FALSE(fromBelt);
    EXPECT_EQ(controller->toppings().size(), 1u);
    // A null topping is accepted and changes nothing in the list.
    controller->DestroyTopping(nullptr);
    EXPECT_EQ(controller->toppings().size(), 1u);
}

} // namespace
