// The style registry: slots, the 10-entry shader arrays and flags, the near-colour rule, removal and
// the reload.
#include "LiquidTestSupport.h"

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Screen.h"

using namespace liquid_test;
using Type = Brimflow_Spawner::EnumTypes;

namespace {

// Emitters made through Registered share one material, so each registration writes into the same
// shader arrays and a test can read several slots back from one place. Tests that call MakeEmitter
// directly do the registration step themselves.
class StyleRegistryTest : public LiquidTest {
protected:
    // An emitter registered at once (as its start would), with distinct colours per index.
    Brimflow_Spawner* Registered(int i, Type type = Type::Regular) {
        Brimflow_Spawner* e = MakeEmitter({0, 0, 0}, 1, std::string("E").append(std::to_string(i)));
        // Red rises by 0.1 per index, from 0 for emitter 0 to 1.0 for emitter 10. That is well
        // beyond the near-colour rule, so the registry leaves FillColor alone and tests can
        // compare against it.
        e->FillColor = Color(0.1f * i, 0.5f, 0.2f, 1);
        e->BrimflowType = type;
        e->WaterMaterial = material;
        // Must come after the fields are set: the push carries the values of that moment, and a
        // later change needs another call.
        SpawnersManager::ChangeSpawnerValues(e);
        return e;
    }
    // GoogleTest builds a new fixture for each test, so no arrays carry over from one test to the
    // next.
    std::shared_ptr<Material> material = std::make_shared<Material>();
};

} // namespace

TEST_F(StyleRegistryTest, ArraysHoldTheSlotsThenFillValues) {
    Brimflow_Spawner* a = Registered(0);
    Brimflow_Spawner* b = Registered(1, Type::Refract_Glossy);
    Brimflow_Spawner* c = Registered(2, Type::Glossy);
    // Both fields get the same pair of values on b and c, so the 0.5 or 0.2 found in _multipliers
    // shows which field each style took.
    b->Intensity = 0.5f;
    b->AlphaStroke = 0.2f;
    c->Intensity = 0.5f;
    c->AlphaStroke = 0.2f;
    c->LensMag = 2.0f;
    // Pushing an emitter that already has a slot updates it in place, which is why the slots stay
    // 1 and 2.
    SpawnersManager::ChangeSpawnerValues(b);
    // c goes last because _toon is a single float, not an array: it keeps the style of the latest
    // push, here 3 for Glossy, while _styles keeps one value per slot.
    SpawnersManager::ChangeSpawnerValues(c);
    EXPECT_EQ(a->HashID, 0);
    EXPECT_EQ(b->HashID, 1);
    EXPECT_EQ(c->HashID, 2);
    EXPECT_EQ(SpawnersManager::instance->gameObject()->name(), "Brimflow_SpawnersManager");

    // Three emitters take entries 0 to 2, so 3 to 9 must hold the fill value, -1 here and opaque
    // black in the colour arrays.
    for (const char* name :
         {"_cutoffs", "_multipliers", "_styles", "_lens", "_mags", "_speeds", "_glossOffset"}) {
        const auto& arr = material->GetFloatArray(name);
        ASSERT_EQ(arr.size(), 10u) << name;
        for (int i = 3; i < 10; ++i)
            EXPECT_FLOAT_EQ(arr[static_cast<std::size_t>(i)], -1.0f) << name;
    }
    for (const char* name : {"_colors", "_fresnels"}) {
        const auto& arr = material->GetColorArray(name);
        ASSERT_EQ(arr.size(), 10u) << name;
        for (int i = 3; i < 10; ++i)
            EXPECT_EQ(arr[static_cast<std::size_t>(i)], Color(0, 0, 0, 1)) << name;
    }
    const auto& mult = material->GetFloatArray("_multipliers");
    EXPECT_FLOAT_EQ(mult[1], 0.5f); // refracting styles take Intensity
    EXPECT_FLOAT_EQ(mult[2], 0.2f); // the others AlphaStroke
    EXPECT_FLOAT_EQ(material->GetFloatArray("_styles")[1], 4.0f);
    EXPECT_FLOAT_EQ(material->GetFloatArray("_lens")[2], 2.0f);
    EXPECT_EQ(material->GetColorArray("_colors")[1], b->FillColor);
    EXPECT_EQ(material->GetColorArray("_fresnels")[0], a->StrokeColor);
    EXPECT_FLOAT_EQ(material->GetFloatArray("_cutoffs")[0], 0.2f);
    EXPECT_FLOAT_EQ(material->GetFloatArray("_mags")[0], 3.0f);
    EXPECT_FLOAT_EQ(material->GetFloatArray("_speeds")[0], 4.0f);
    EXPECT_FLOAT_EQ(material->GetFloatArray("_glossOffset")[0], 1.0f);
    // The flags: the pushed emitter's style, the registry's flag, the colour space.
    EXPECT_FLOAT_EQ(material->GetFloat("_toon", -1), 3.0f);
    // The -1 fallback is neither 0 nor 1, so a flag that was never set fails the check.
    EXPECT_FLOAT_EQ(material->GetFloat("useMultipleStylesPerScene", -1), 1.0f);
    EXPECT_FLOAT_EQ(material->GetFloat("isGammaColor", -1),
                    QualitySettings::activeColorSpace() == ColorSpace::Gamma ? 1.0f : 0.0f);
}

TEST_F(StyleRegistryTest, NearColoursGetARandomFillColour) {
    // A fixed seed makes the replacement colour repeatable from run to run.
    SpawnersManager::random().seed(7);
    Brimflow_Spawner* first = MakeEmitter({0, 0, 0}, 1, "First");
    SpawnersManager::ChangeSpawnerValues(first);
    ASSERT_EQ(first->FillColor, Color(0, 0.4392157f, 1, 1));

    Brimflow_Spawner* near = MakeEmitter({0, 0, 0}, 1, "Near");
    // Against First this differs by 0.005 in red, under 0.001 in green and nothing in blue, which
    // counts as the same colour.
    near->FillColor = Color(0.005f, 0.44f, 1.0f, 1);
    SpawnersManager::ChangeSpawnerValues(near);
    EXPECT_NE(near->FillColor, Color(0.005f, 0.44f, 1.0f, 1));
    EXPECT_FLOAT_EQ(near->FillColor.a, 0.9f);
    for (float ch : {near->FillColor.r, near->FillColor.g, near->FillColor.b}) {
        EXPECT_GE(ch, -0.01f);
        EXPECT_LE(ch, 1.01f);
    }
    // The replacement has to reach both the emitter and the registry's list, or the two would
    // disagree about slot 1.
    EXPECT_EQ(SpawnersManager::instance->FillColorByID[1], near->FillColor);

    // Alpha is not compared, and 0.02 apart in red is far enough.
    Brimflow_Spawner* apart = MakeEmitter({0, 0, 0}, 1, "Apart");
    apart->FillColor = Color(0.02f, 0.4392157f, 1.0f, 0.3f);
    SpawnersManager::ChangeSpawnerValues(apart);
    EXPECT_EQ(apart->FillColor, Color(0.02f, 0.4392157f, 1.0f, 0.3f));
}

TEST_F(StyleRegistryTest, DeletingASlotMovesTheLaterOnesDown) {
    Brimflow_Spawner* a = Registered(0);
    Brimflow_Spawner* b = Registered(1);
    Brimflow_Spawner* c = Registered(2);
    // Plain auto takes a copy, so the comparison after the deletion is with the old contents and
    // not with the live array.
    const auto colorsBefore = material->GetColorArray("_colors");
    SpawnersManager::DeleteSpawnerValues(a);
    auto& m = *SpawnersManager::instance;
    // Slots are positions in this list of hash codes. Removing a shifts b from 1 to 0 and c from 2
    // to 1, and the per-slot value lists shrink with it.
    EXPECT_EQ(m.spawnersID, (std::vector<int>{b->GetHashCode(), c->GetHashCode()}));
    EXPECT_EQ(m.FillColorByID.size(), 2u);
    EXPECT_EQ(m.GlossOffsetByID.size(), 2u);
    // Stale until each one's next change; the material keeps the old arrays until the next push.
    EXPECT_EQ(b->HashID, 1);
    EXPECT_EQ(c->HashID, 2);
    EXPECT_EQ(material->GetColorArray("_colors"), colorsBefore);
    SpawnersManager::ChangeSpawnerValues(c);
    EXPECT_EQ(c->HashID, 1);
    EXPECT_EQ(material->GetColorArray("_colors")[1], c->FillColor);
    // An emitter without a slot: nothing happens.
    SpawnersManager::DeleteSpawnerValues(a);
    EXPECT_EQ(m.spawnersID.size(), 2u);
}

TEST_F(StyleRegistryTest, TheEleventhEmitterHasASlotButNoShaderEntry) {
    std::vector<Brimflow_Spawner*> all;
    for (int i = 0; i < 11; ++i)
        all.push_back(Registered(i));
    // Slot 10 lies past the last shader index, 9. The arrays stay at 10 entries, and the tenth
    // emitter keeps the last one.
    EXPECT_EQ(all[10]->HashID, 10);
    EXPECT_EQ(SpawnersManager::instance->spawnersID.size(), 11u);
    EXPECT_EQ(material->GetColorArray("_colors").size(), 10u);
    EXPECT_EQ(material->GetColorArray("_colors")[9], all[9]->FillColor);
}

// Each case changes at most one thing about the second emitter: nothing, its type, or its
// Distortion (5 against 3).
TEST_F(StyleRegistryTest, TheReloadDecidesWhetherStylesDiffer) {
    struct Case {
        Type second;
        float distortion;
        bool multiple;
    };
    for (Case c :
         {Case{Type::Regular, 3.0f, false}, Case{Type::Toon, 3.0f, true}, Case{Type::Regular, 5.0f, true}}) {
        Brimflow_Spawner* a = MakeEmitter({0, 0, 0}, 1, "A");
        Brimflow_Spawner* b = MakeEmitter({0, 0, 0}, 1, "B");
        // Red keeps b clear of the near-colour rule. The first case still expects false, so a
        // different fill colour alone does not count as a different style.
        b->FillColor = Color(1, 0, 0, 1);
        b->BrimflowType = c.second;
        b->Distortion = c.distortion;
        SpawnersManager::ReloadAllSpawners();
        Frames(1); // the registry's step clears its slots and reloads
        auto& m = *SpawnersManager::instance;
        EXPECT_EQ(m.useMultipleStylesPerScene, c.multiple);
        // Slots follow the engine's order of the emitters.
        ASSERT_GE(m.spawnersID.size(), 1u);
        EXPECT_EQ(m.spawnersID[0], a->GetHashCode());
        // Both emitters and the registry go at once, so the next case starts with a new registry
        // and no leftover slots. The reference m must not be used after this.
        Object::DestroyImmediate(a->gameObject());
        Object::DestroyImmediate(b->gameObject());
        Object::DestroyImmediate(m.gameObject());
    }
}

// b is created first but a registers first, so the two orders disagree: a holds slot 0 until the
// first frame, then the rebuild puts b at 0 and a at 1.
TEST_F(StyleRegistryTest, ANewRegistryRebuildsItsSlotsOnItsFirstFrame) {
    Brimflow_Spawner* b = MakeEmitter({0, 0, 0}, 1, "B");
    Brimflow_Spawner* a = MakeEmitter({0, 0, 0}, 1, "A");
    a->FillColor = Color(1, 0, 0, 1);
    SpawnersManager::ChangeSpawnerValues(a); // slot 0 before the first frame
    Frames(1);
    auto& m = *SpawnersManager::instance;
    EXPECT_EQ(m.spawnersID, (std::vector<int>{b->GetHashCode(), a->GetHashCode()}));
    EXPECT_EQ(b->HashID, 0);
    EXPECT_EQ(a->HashID, 1);
    EXPECT_FALSE(m.forceToClearColorBuffers);
}

TEST_F(StyleRegistryTest, DropListingAndOutlineColourForAll) {
    Brimflow_Spawner* e = MakeEmitter({0, 0, 0}, 3);
    e->SetupParticles(false);
    e->WaterDropsObjects[0]->setActive(true);
    // The pool has three drops but one is active, and only that one is listed.
    EXPECT_EQ(SpawnersManager::GetAllParticles().size(), 1u);

    SceneObject* camObj = SceneObject::Create("1-EffectCamera");
    auto* cam = camObj->AddComponent<Camera>();
    SpawnersManager::SetFresnelColor(Color(0.1f, 0.2f, 0.3f, 1));
    EXPECT_EQ(e->StrokeColor, Color(0.1f, 0.2f, 0.3f, 1));
    // The outline colour goes in with alpha 1. The emitter keeps that alpha, while the camera
    // background takes the same red, green and blue with alpha 0.
    EXPECT_EQ(cam->backgroundColor, Color(0.1f, 0.2f, 0.3f, 0));

    SpawnersManager::CleanSceneCache();
    // The object's name ends in the emitter's instance ID, so the lookup is for this emitter's own
    // object, which must be gone after the clean-up.
    EXPECT_EQ(SceneObject::Find("BrimflowParticlesID_" + std::to_string(e->GetInstanceID())), nullptr);
}
