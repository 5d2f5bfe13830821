#include "WaterContent.h"

#include <algorithm>
#include <memory>

#include "GameplayDrops.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/AccelerationController.h"
#include "gameplay/BGController.h"
#include "gameplay/CameraManager.h"
#include "gameplay/PourSpout.h"
#include "gameplay/UIWaterContain.h"
#include "gameplay/WaterController.h"
#include "gameplay/WaterSpawner.h"
#include "liquid/Brimflow_Spawner.h"

namespace app {

namespace {

using engine::Color;
using engine::Image;
using engine::RectTransform;
using engine::SceneObject;
using engine::Vector2;

// Keeps what the colour buttons are copied from alive for as long as the scene: the button template
// (with its emitter), the drop template its emitter pours and the drops' physics material.
class ColourButtonTemplates : public engine::Behaviour {
    ENGINE_COMPONENT(ColourButtonTemplates)
public:
    std::shared_ptr<SceneObject> buttonTemplate;
    std::shared_ptr<SceneObject> dropTemplate;
    std::shared_ptr<engine::PhysicsMaterial2D> liquidMaterial;
};

RectTransform* Rect(SceneObject* o, Vector2 position, Vector2 size) {
    auto* rt = o->AddComponent<RectTransform>();
    rt->sizeDelta = size;
    rt->setAnchoredPosition(position);
    return rt;
}

Image* Picture(SceneObject* o, const char* sprite, bool takesPresses) {
    auto* image = o->AddComponent<Image>();
    image->sprite = engine::Sprite::Load(sprite);
    image->raycastTarget = takesPresses;
    return image;
}

// A round button: the white face tinted with the colour (it takes the presses), the rim and highlight
// over it, and the emitter that the button's first Init moves out into the world above the glass.
std::shared_ptr<SceneObject> MakeColourButtonTemplate(GameplayRig& rig, SceneObject* emitterParent,
                                                      SceneObject* dropTemplate,
                                                      engine::PhysicsMaterial2D* liquidMaterial) {
    std::shared_ptr<SceneObject> button = SceneObject::CreateDetached("ColourButton");
    button->setLayer(kUILayer);
    Rect(button.get(), {0.0f, UIWaterContain::kButtonY}, {kColourButtonSize, kColourButtonSize});
    Image* face = Picture(button.get(), "sprites/ui/colour_button.svg", true);
    auto* press = button->AddComponent<engine::Button>();
    press->targetGraphic = face;
    press->colors.pressedColor = Color(0.82f, 0.82f, 0.82f, 1.0f);

    SceneObject* rim = button->AdoptChild(SceneObject::CreateDetached("Rim"));
    rim->setLayer(kUILayer);
    rim->AddComponent<RectTransform>()->Stretch();
    Picture(rim, "sprites/ui/colour_button_rim.svg", false);

    SceneObject* emitterObject = button->AdoptChild(SceneObject::CreateDetached("Emitter"));
    auto* spout = emitterObject->AddComponent<PourSpout>();
    spout->_worldParent = emitterParent;
    spout->_mouth = {0.0f, kEmitterY, 0.0f};
    spout->_spacing = kSpoutSpacing;
    spout->_halfWidth = kSpoutHalfWidth;
    auto* emitter = emitterObject->AddComponent<Brimflow::Brimflow_Spawner>();
    ConfigureGameEmitter(*emitter, dropTemplate, liquidMaterial, rig.metaballMaterial);

    auto* water = button->AddComponent<WaterSpawner>();
    water->_spawner = emitter;
    water->_imgColor = face;
    // Handles captured here are copied with the button, so every copy drives its own spawner.
    engine::Ref<WaterSpawner> self = water;
    press->onPress.AddListener([self] {
        if (self) self->OnPointerDown();
    });
    press->onRelease.AddListener([self] {
        if (self) self->OnPointerUp();
    });
    return button;
}

engine::Button* PagerButton(SceneObject* parent, const char* name, const char* sprite, float x) {
    SceneObject* o = SceneObject::Create(name, parent);
    o->setLayer(kUILayer);
    Rect(o, {x, 0.0f}, {84.0f, 98.0f});
    Image* image = Picture(o, sprite, true);
    auto* button = o->AddComponent<engine::Button>();
    button->targetGraphic = image;
    return button;
}

} // namespace

const std::vector<Color>& DrinkPalette() {
    static const std::vector<Color> palette = {
        Color::FromBytes(0xE8, 0x2A, 0x3C), // strawberry red
        Color::FromBytes(0xFF, 0x8A, 0x1C), // orange
        Color::FromBytes(0xFF, 0xD8, 0x2E), // lemon yellow
        Color::FromBytes(0x7C, 0xD3, 0x22), // lime green
        Color::FromBytes(0x1E, 0x9B, 0xFF), // blue curacao
        Color::FromBytes(0x8B, 0x3F, 0xD6), // grape purple
        Color::FromBytes(0x7A, 0x3B, 0x1A), // cola brown
        Color::FromBytes(0xFF, 0xF6, 0xE8), // milk white
        Color::FromBytes(0xFF, 0x6B, 0xB0), // pink
        Color::FromBytes(0x35, 0xE0, 0xB0), // mint
    };
    return palette;
}

void BuildColourButtons(engine::Scene& scene, GameplayRig& rig) {
    // The emitters' home in the world, above the glass.
    SceneObject* emitters =
        rig.world ? SceneObject::Create("ColourEmitters", rig.world) : scene.CreateObject("ColourEmitters");

    // The pager: a shelf along the bottom of the screen; its viewport shows the three slots and clips
    // the buttons paged out of view.
    SceneObject* pager =
        rig.canvas ? SceneObject::Create("WaterPager", rig.canvas) : scene.CreateObject("WaterPager");
    pager->setLayer(kUILayer);
    RectTransform* pagerRect = pager->AddComponent<RectTransform>();
    pagerRect->anchorMin = pagerRect->anchorMax = {0.5f, 0.0f};
    pagerRect->pivot = {0.5f, 0.0f};
    pagerRect->sizeDelta = {1080.0f, kPagerHeight};
    pagerRect->setAnchoredPosition({0.0f, kPagerBottom});

    SceneObject* tray = SceneObject::Create("Tray", pager);
    tray->setLayer(kUILayer);
    Rect(tray, {0.0f, 0.0f}, {3.0f * kPagerSpace + 40.0f, kPagerHeight});
    Picture(tray, "sprites/ui/pager_tray.svg", false);

    SceneObject* viewport = SceneObject::Create("Viewport", pager);
    viewport->setLayer(kUILayer);
    Rect(viewport, {0.0f, 0.0f}, {3.0f * kPagerSpace, kPagerHeight});
    viewport->AddComponent<engine::RectMask>();

    // The buttons' parent: a line just below the viewport's top edge, so a button's y of -125 centres
    // it on the shelf.
    SceneObject* contain = SceneObject::Create("Contain", viewport);
    contain->setLayer(kUILayer);
    RectTransform* containRect = contain->AddComponent<RectTransform>();
    containRect->anchorMin = containRect->anchorMax = {0.5f, 1.0f};
    containRect->sizeDelta = {3.0f * kPagerSpace, 0.0f};
    containRect->setAnchoredPosition({0.0f, -0.5f * kPagerHeight - UIWaterContain::kButtonY});

    auto* pagerComponent = pager->AddComponent<UIWaterContain>();
    pagerComponent->_space = kPagerSpace;
    pagerComponent->_cointain = contain->transform();
    const float arrowX = 1.5f * kPagerSpace + 44.0f;
    pagerComponent->_btnPrevious = PagerButton(pager, "Previous", "sprites/ui/pager_previous.svg", -arrowX);
    pagerComponent->_btnNext = PagerButton(pager, "Next", "sprites/ui/pager_next.svg", arrowX);
    engine::Ref<UIWaterContain> pagerRef = pagerComponent;
    pagerComponent->_btnNext->onClick.AddListener([pagerRef] {
        if (pagerRef) pagerRef->Next_OnClick();
    });
    pagerComponent->_btnPrevious->onClick.AddListener([pagerRef] {
        if (pagerRef) pagerRef->Previous_OnClick();
    });
    pagerComponent->_btnNext->gameObject()->SetActive(false);
    pagerComponent->_btnPrevious->gameObject()->SetActive(false);

    SceneObject* controllerObject = scene.CreateObject("WaterController");
    auto* templates = controllerObject->AddComponent<ColourButtonTemplates>();
    templates->dropTemplate = MakeGameDropTemplate();
    templates->liquidMaterial = MakeGameLiquidMaterial();
    templates->buttonTemplate = MakeColourButtonTemplate(rig, emitters, templates->dropTemplate.get(),
                                                         templates->liquidMaterial.get());

    auto* controller = controllerObject->AddComponent<WaterController>();
    controller->_waterSpawmerTemplate = templates->buttonTemplate->GetComponent<WaterSpawner>();
    controller->_waterContain = pagerComponent;
    controller->_allColors = DrinkPalette();
}

void BuildCameraUtilities(engine::Scene& scene, GameplayRig& rig) {
    auto* cameras = scene.CreateObject("CameraManager")->AddComponent<CameraManager>();
    cameras->_mainCam = rig.mainCamera;
    cameras->_effectCam = rig.effectCamera;

    // The background picture is a world sprite, not a canvas image: the canvas is drawn over every
    // camera, and the picture must stay behind the glass and the liquid. It covers the view at every
    // zoom the game uses (size 6.75 raised by 0.5 in the buffet's conveyor step) on 9:16 to 3:4 screens.
    SceneObject* picture = rig.world ? SceneObject::Create("BackgroundPicture", rig.world)
                                     : scene.CreateObject("BackgroundPicture");
    picture->setLayer(kBackdropLayer);
    picture->transform()->setPosition({0.0f, 0.5f, 4.0f});
    auto* sr = picture->AddComponent<engine::SpriteRenderer>();
    sr->sprite = engine::Sprite::Load("sprites/gameplay/background_alt.svg");
    sr->sortingOrder = kBackgroundPictureOrder;
    if (sr->sprite) {
        const Vector2 size = sr->sprite->size();
        const float cover = size.x > 0.0f && size.y > 0.0f ? std::max(10.5f / size.x, 14.5f / size.y) : 1.0f;
        picture->transform()->setLocalScale({cover, cover, 1.0f});
    }
    picture->SetActive(false);
    scene.CreateObject("BGController")->AddComponent<BGController>()->_rawImage = picture;

    scene.CreateObject("AccelerationController")->AddComponent<AccelerationController>();
}

} // namespace app
