// The full-screen alternative to the effect quad: its background target and its composition.
#include "LiquidTestSupport.h"

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/render/Shader.h"
#include "liquid/MetaballCameraEffect.h"

using namespace liquid_test;
using Brimflow::MetaballCameraEffect;

TEST_F(LiquidTest, CameraEffectGivesTheBackgroundCameraAScreenSizedTarget) {
    SceneObject* bgObj = SceneObject::Create("Background");
    auto* bg = bgObj->AddComponent<Camera>();
    SceneObject* fxObj = SceneObject::Create("Effect");
    // The object stays inactive until bgCamera and the cut-out material are set, so the one frame
    // run after activation sees both.
    fxObj->SetActive(false);
    fxObj->AddComponent<Camera>();
    auto* effect = fxObj->AddComponent<MetaballCameraEffect>();
    effect->bgCamera = bg;
    // A shader the device supports keeps the component on.
    effect->cutOutMaterial = std::make_shared<Material>(Shader::Create("Cut", [](ShaderPass&) {}));
    fxObj->SetActive(true);
    Frames(1);
    ASSERT_TRUE(effect->bgTargetTexture);
    EXPECT_EQ(effect->bgTargetTexture->width(), Screen::width());
    EXPECT_EQ(effect->bgTargetTexture->height(), Screen::height());
    // Both must hold the same texture object, not merely two of equal size, so that what the
    // camera draws is what the effect reads.
    EXPECT_EQ(bg->targetTexture, effect->bgTargetTexture);
    EXPECT_TRUE(effect->enabled());

    // Restart makes a new target.
    auto first = effect->bgTargetTexture;
    // Holding the old target in `first` keeps it alive, so the new one can't reuse its address and
    // pass for the same object.
    effect->Restart();
    EXPECT_NE(effect->bgTargetTexture, first);
}

TEST_F(LiquidTest, CameraEffectSwitchesItselfOffWithoutAUsableShader) {
    SceneObject* fxObj = SceneObject::Create("Effect");
    auto* effect = fxObj->AddComponent<MetaballCameraEffect>();
    // This shader is built from a name alone, with no shading function, unlike the one made by
    // Shader::Create above.
    effect->cutOutMaterial = std::make_shared<Material>(std::make_shared<Shader>("NoFunction"));
    Frames(1);
    EXPECT_FALSE(effect->enabled());
}

TEST_F(LiquidTest, CameraEffectDrawsTheLiquidOverTheBackgroundPicture) {
    SceneObject* fxObj = SceneObject::Create("Effect");
    auto* effect = fxObj->AddComponent<MetaballCameraEffect>();
    // The cut-out keeps the source's opaque texels only.
    auto cut = Shader::Create("Cut", [](ShaderPass& p) {
        PixelView src = p.Texture("_MainTex");
        for (int y = 0; y < p.region.height; ++y)
            for (int x = 0; x < p.region.width; ++x) {
                // Source texels are addressed on the whole grid and output texels from the
                // region's corner: with region.x = 2, output column 0 reads source column 2.
                Color32 s = src.at(p.region.x + x, p.region.y + y);
                // The comparison is strict: alpha 128 turns clear, while 129 is kept and raised to
                // 255.
                p.output.at(x, y) = s.a > 128 ? Color32(s.r, s.g, s.b, 255) : Color32{};
            }
    });
    cut->gridTexture = "_MainTex";
    effect->cutOutMaterial = std::make_shared<Material>(cut);
    effect->bgTargetTexture = std::make_shared<RenderTexture>(4, 4);
    effect->bgTargetTexture->Clear(Color32(0, 0, 255, 255));
    RenderTexture source(4, 4), destination(4, 4);
    source.Clear({});
    source.WritablePixels().at(1, 1) = Color32(255, 0, 0, 255);
    destination.Clear({});
    // Called directly with no frame run, so the hand-made 4x4 background is the one composed.
    effect->OnRenderImage(source, destination);
    PixelView out = destination.ReadPixels();
    EXPECT_EQ(out.at(1, 1), Color32(255, 0, 0, 255));
    // The source is clear here, so the cut-out gives alpha 0; the destination was cleared too, so
    // blue can only come from the background target.
    EXPECT_EQ(out.at(3, 3), Color32(0, 0, 255, 255));
}
