// Straws and decor against the liquid: every straw and umbrella of every glass is drawn between the
// glass's back and the liquid, every rim garnish over the glass's front, all on one sorting layer; and in
// the drawn picture a straw never shows over a pixel the liquid covers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "GameDriver.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Preferences.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PixelImage.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/services/Services.h"
#include "gameplay/GlassBase.h"
#include "gameplay/GlassController.h"
#include "gameplay/GlassDecor.h"
#include "gameplay/TypeGlass.h"
#include "gameplay/TypeStraws.h"

using namespace engine;

namespace {

// Each rfind with position 0 can match only at the very start, so this is a starts-with test:
// "straws1" passes, "big_straws" does not. Both tests depend on the answer: a piece with another
// prefix is held to the rim garnish rule and left out of the picture test.
bool InTheDrink(const std::string& name) {
    return name.rfind("_", 0) == 0 || name.rfind("straws", 0) == 0 || name.rfind("umbrela", 0) == 0;
}

class GlassDecorSortingTest : public GameDriver {
protected:
    void SetUp() override {
        Services::Reset();
        Preferences::Unload(); // this case's own data folder: no app-open ad left from an earlier case
        ASSERT_NO_FATAL_FAILURE(Launch());
        ASSERT_NO_FATAL_FAILURE(Tap("BtnDIY"));
        ASSERT_NO_FATAL_FAILURE(Tap("Recipe2"));
    }
    // Null when the quad or its renderer is missing, so callers assert on the result before using
    // it.
    static MeshRenderer* Liquid() {
        SceneObject* quad = SceneObject::Find("EffectQuad");
        return quad ? quad->GetComponent<MeshRenderer>() : nullptr;
    }
    // A frame is run before reading, so that a SetActive or setEnabled made just before is in the
    // picture. The read is checked with EXPECT because gtest's ASSERT macros cannot be used in a
    // function that returns a value.
    PixelImage Frame() {
        engine.RunFrames(1);
        PixelImage out;
        EXPECT_TRUE(engine.Module<Renderer>().ReadScreen(out));
        return out;
    }
    // Sums the three colour differences and ignores alpha: (200,100,50) against (180,130,50) gives
    // 20 + 30 + 0 = 50.
    static int Diff(const Color32& a, const Color32& b) {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    }
};

TEST_F(GlassDecorSortingTest, EveryDecorPieceOfEveryGlassHasOnePlaceAgainstTheGlassAndTheLiquid) {
    ASSERT_NO_FATAL_FAILURE(Hold(0, 60)); // the emitters have passed on their sorting
    MeshRenderer* liquid = Liquid();
    ASSERT_NE(liquid, nullptr);
    GlassController* glasses = GlassController::I();
    ASSERT_NE(glasses, nullptr);
    SceneObject* shelf = glasses->curGlass()->gameObject()->parent();
    int seen = 0;
    // The glasses are siblings under the current glass's parent, so one walk reaches them all,
    // chosen or not. Children without a GlassBase are passed over.
    for (const auto& child : shelf->children()) {
        auto* glass = child->GetComponent<GlassBase>();
        if (!glass) continue;
        ++seen;
        SCOPED_TRACE(child->name());
        auto* back =
            glass->gameObject()->transform()->Find("Back")->gameObject()->GetComponent<SpriteRenderer>();
        auto* front =
            glass->gameObject()->transform()->Find("Front")->gameObject()->GetComponent<SpriteRenderer>();
        ASSERT_TRUE(back && front);
        EXPECT_LT(back->sortingOrder, liquid->sortingOrder);
        EXPECT_GT(front->sortingOrder, liquid->sortingOrder);
        auto* decor = glass->gameObject()->FindChild("Decor")->GetComponent<GlassDecor>();
        ASSERT_NE(decor, nullptr);
        const auto& decors = decor->_goDecors;
        // One piece per straw type; the picture test uses the type's value as an index into this
        // list.
        ASSERT_EQ(decors.size(), TypeStrawsNames().size());
        for (const auto& o : decors) {
            SCOPED_TRACE(o->name());
            auto* sr = o->GetComponent<SpriteRenderer>();
            ASSERT_NE(sr, nullptr);
            // Sorting orders can be compared only within one sorting layer, so the layers must
            // match before the order checks below mean anything.
            EXPECT_EQ(sr->sortingLayerID(), liquid->sortingLayerID());
            EXPECT_EQ(sr->sortingLayerID(), back->sortingLayerID());
            EXPECT_EQ(o->layer(), back->gameObject()->layer());
            // Orders of back 1, straw 2, liquid 3, front 4 and garnish 5 would pass. Equal orders
            // fail, since they settle nothing about which is drawn on top.
            if (InTheDrink(o->name())) {
                EXPECT_GT(sr->sortingOrder, back->sortingOrder);
                EXPECT_LT(sr->sortingOrder, liquid->sortingOrder);
            } else {
                EXPECT_GT(sr->sortingOrder, front->sortingOrder);
            }
        }
    }
    // Guards against a walk that found too few glasses and so checked too little.
    EXPECT_EQ(seen, static_cast<int>(TypeGlassNames().size()));
}

TEST_F(GlassDecorSortingTest, NoStrawShowsOverTheLiquidInThePicture) {
    ASSERT_NO_FATAL_FAILURE(Hold(0, 90));
    ASSERT_NO_FATAL_FAILURE(Hold(1, 90));
    engine.RunFrames(120);
    Time::setTimeScale(0.0f); // the liquid holds still between pictures
    MeshRenderer* liquid = Liquid();
    ASSERT_NE(liquid, nullptr);
    GlassController* glasses = GlassController::I();
    for (const auto& [name, type] : TypeStrawsNames()) {
        if (!InTheDrink(name)) continue;
        SCOPED_TRACE(name);
        glasses->ChangeStraw(type);
        SceneObject* piece = glasses->curGlass()
                                 ->gameObject()
                                 ->FindChild("Decor")
                                 ->GetComponent<GlassDecor>()
                                 ->_goDecors[static_cast<std::size_t>(type)]
                                 .get();
        // Checked before the piece is toggled by hand, because the SetActive(true) below would
        // hide a ChangeStraw that had not shown it.
        ASSERT_TRUE(piece->activeSelf());
        // Three pictures, each one change from the last: neither liquid nor piece, liquid alone,
        // then both. The middle one is the reference for both differences below.
        piece->SetActive(false);
        liquid->setEnabled(false);
        const PixelImage empty = Frame();
        liquid->setEnabled(true);
        const PixelImage filled = Frame();
        piece->SetActive(true);
        const PixelImage withStraw = Frame();
        int covered = 0, shown = 0, overLiquid = 0;
        for (int y = 0; y < filled.height(); ++y)
            for (int x = 0; x < filled.width(); ++x) {
                // Liquid changing a pixel from (90,130,150) to (40,120,200) differs by 110 and
                // counts; a piece that shifts a pixel by only 30 stays under its limit of 45 and
                // does not.
                const bool isLiquid = Diff(filled.at(x, y), empty.at(x, y)) > 90;
                const bool strawHere = Diff(withStraw.at(x, y), filled.at(x, y)) > 45;
                covered += isLiquid;
                shown += strawHere;
                overLiquid += isLiquid && strawHere;
            }
        // Without these two minimums, a picture with no liquid or no visible piece would pass the
        // last check with zero overlap.
        EXPECT_GT(covered, 10000) << "the glass holds liquid";
        EXPECT_GT(shown, 100) << "the piece shows above the liquid";
        // Allows an overlap of about 2%, rounded down by integer division: 1030 shown pixels allow
        // 20.
        EXPECT_LE(overLiquid, shown / 50) << "drawn over the liquid";
    }
    Time::setTimeScale(1.0f);
}

} // namespace
