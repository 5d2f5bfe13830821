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

GameplayRig BuildGameplayRig(engine::Scene& scene) {
    GameplayRig rig;
    const Color wall = Color::FromBytes(0xFF, 0xE8, 0xD6);

    // The main camera sees everything but the drops.
    SceneObject* mainObj = scene.CreateObject("Main Camera");
    mainObj->setTag("MainCamera");
    mainObj->transform()->setPosition({0, 0, -10});
    rig.mainCamera = mainObj->AddComponent<engine::Camera>();
    rig.mainCamera->orthographicSize = kCameraSize;
    rig.mainCamera->cullingMask = ~(1u << kDropLayer);
    rig.mainCamera->backgroundColor = wall;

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
    SceneObject* fxObj = SceneObject::Create("1-EffectCamera", fx);
    fxObj->transform()->setPosition({0, 0, -10});
    rig.effectCamera = fxObj->AddComponent<engine::Camera>();
    rig.effectCamera->orthographicSize = kCameraSize;
    rig.effectCamera->cullingMask = 1u << kDropLayer;
    rig.effectCamera->backgroundColor = Color(0, 0, 0, 0);
    rig.effectCamera->depth = -1;

    rig.metaballMaterial = std::make_shared<engine::Material>(Brimflow::MetaballShader::Get());
    rig.metaballMaterial->name = "Metaball";
    SceneObject* quad = SceneObject::Create("EffectQuad", fxObj);
    quad->AddComponent<engine::MeshFilter>();
    quad->AddComponent<engine::MeshRenderer>()->sharedMaterial = rig.metaballMaterial;
    // The effect texture is 270 pixels wide: a quarter of the reference width, which the CPU shader
    // handles in about a millisecond.
    quad->AddComponent<ResizeQuadEffectController>()->sampleSize = 270;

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
