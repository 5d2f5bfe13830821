#include "GameplayWorld.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "liquid/MetaballShader.h"
#include "liquid/ResizeQuadEffectController.h"

namespace app {

using engine::Color;
using engine::SceneObject;

engine::Camera* BuildMainCamera(engine::Scene& scene, Color background) {
    SceneObject* o = scene.CreateObject("Main Camera");
    o->setTag("MainCamera");
    o->transform()->setPosition({0, 0, -10});
    auto* camera = o->AddComponent<engine::Camera>();
    camera->orthographicSize = kCameraSize;
    camera->cullingMask = ~(1u << kDropLayer);
    camera->backgroundColor = background;
    return camera;
}

LiquidEffect BuildLiquidEffect(engine::Scene& scene, SceneObject* parent, const char* name, int sampleSize) {
    LiquidEffect fx;
    SceneObject* o = parent ? SceneObject::Create(name, parent) : scene.CreateObject(name);
    o->transform()->setPosition({0, 0, -10});
    fx.camera = o->AddComponent<engine::Camera>();
    fx.camera->orthographicSize = kCameraSize;
    fx.camera->cullingMask = 1u << kDropLayer;
    fx.camera->backgroundColor = Color(0, 0, 0, 0);
    fx.camera->depth = -1;
    fx.material = std::make_shared<engine::Material>(Brimflow::MetaballShader::Get());
    fx.material->name = "Metaball";
    SceneObject* quad = SceneObject::Create("EffectQuad", o);
    quad->AddComponent<engine::MeshFilter>();
    auto* quadRenderer = quad->AddComponent<engine::MeshRenderer>();
    quadRenderer->sharedMaterial = fx.material;
    quadRenderer->sortingOrder = kLiquidSortingOrder;
    quad->AddComponent<ResizeQuadEffectController>()->sampleSize = sampleSize;
    return fx;
}

GameplayRig BuildGameplayRig(engine::Scene& scene) {
    GameplayRig rig;
    const Color wall = Color::FromBytes(0xFF, 0xE8, 0xD6);

    // The main camera sees everything but the drops.
    rig.mainCamera = BuildMainCamera(scene, wall);

    // The liquid's rig: the background camera (backdrop only, for the refracting styles) and the effect
    // camera that draws the drops into the low-resolution texture shown through the effect quad.
    SceneObject* fx = scene.CreateObject("BrimflowRig");
    SceneObject* bgObj = SceneObject::Create("0-BGCamera", fx);
    bgObj->transform()->setPosition({0, 0, -10});
    rig.backgroundCamera = bgObj->AddComponent<engine::Camera>();
    rig.backgroundCamera->orthographicSize = kCameraSize;
    rig.backgroundCamera->cullingMask = 1u << kBackdropLayer;
    rig.backgroundCamera->backgroundColor = wall;
    rig.backgroundCamera->depth = -2;
    rig.backgroundCamera->setEnabled(false); // the game's style does not refract
    // The effect texture is 270 pixels wide: a quarter of the reference width, which the CPU shader
    // handles in about a millisecond.
    LiquidEffect effect = BuildLiquidEffect(scene, fx, "1-EffectCamera", 270);
    rig.effectCamera = effect.camera;
    rig.metaballMaterial = effect.material;

    rig.world = scene.CreateObject("World");

    // The bar behind the glass: the wall and the counter top the glasses stand on. It covers the view of
    // the zoomed-out conveyor step too (x -3.9..3.9, y -6.3..7.3).
    SceneObject* backdrop = SceneObject::Create("Backdrop", rig.world);
    backdrop->setLayer(kBackdropLayer);
    backdrop->transform()->setPosition({0.0f, 0.5f, 5.0f});
    auto* backdropSprite = backdrop->AddComponent<engine::SpriteRenderer>();
    backdropSprite->sprite = engine::Sprite::Load("sprites/gameplay/backdrop.svg", 100.0f);
    backdropSprite->sortingOrder = -10;

    // The in-game canvas: the screens and the colour-button pager go below it.
    SceneObject* canvasObject = scene.CreateObject("Canvas");
    canvasObject->setLayer(kUILayer);
    canvasObject->AddComponent<engine::Canvas>()->sortingOrder = 10;
    // Pointer presses and clicks reach the screens' buttons through it.
    scene.CreateObject("EventSystem")->AddComponent<engine::EventSystem>();
    rig.canvas = canvasObject;
    return rig;
}

} // namespace app
