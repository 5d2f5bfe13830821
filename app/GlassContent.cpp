#include "GlassContent.h"

#include <cmath>
#include <string>
#include <vector>

#include "GameplayDrops.h"
#include "GameplayWorld.h"
#include "GlassShapes.h"
#include "RimSpill.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/Tag.h"
#include "gameplay/CheckFillIn.h"
#include "gameplay/GlassBase.h"
#include "gameplay/GlassConfig.h"
#include "gameplay/GlassController.h"
#include "gameplay/GlassDecor.h"
#include "gameplay/GlassInfoSO.h"
#include "gameplay/GlassMouth.h"

namespace app {

namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;

constexpr float kRadToDeg = 57.2957795f;
// Sorting, the same for every glass and every piece: the glass's back, then the straws and umbrellas
// standing in the drink, then the liquid, then the glass's front and, over it, the rim garnishes.
constexpr int kBackOrder = kLiquidSortingOrder - 5;
constexpr int kInDrinkOrder = kLiquidSortingOrder - 3;
constexpr int kFrontOrder = kLiquidSortingOrder + 5;
constexpr int kOnRimOrder = kLiquidSortingOrder + 7;
// Decor art sizes: straws are drawn 5 units long.
constexpr float kStrawArtLength = 5.0f;
// The drawn glass's thickness (tools/make_glass_art.py).
constexpr float kGlassArtWall = 0.15f;
// How far the rim's top falls from its inner edge to its outer one.
constexpr float kRimFall = 0.9f;
// How far each end of a floor sits above or below its middle.
constexpr float kFloorLean = 0.03f;

SceneObject* Child(const std::string& name, SceneObject* parent, Vector2 at) {
    SceneObject* o = SceneObject::Create(name, parent);
    o->setLayer(kGlassLayer);
    o->transform()->setLocalPosition({at.x, at.y, 0.0f});
    return o;
}

engine::SpriteRenderer* Picture(SceneObject* o, const std::string& path, int order) {
    auto* sr = o->AddComponent<engine::SpriteRenderer>();
    sr->sprite = engine::Sprite::Load(path, 100.0f);
    sr->sortingOrder = order;
    return sr;
}

// The wall colliders: one convex quad per outline segment and side, reaching kGlassWallThickness
// outward from the cavity, and a slab under the floor. The mouth stays open.
void BuildWalls(SceneObject* glass, const GlassShape& g) {
    SceneObject* walls = Child("Walls", glass, {0, 0});
    walls->setTag(Tag::Glass);
    const float t = kGlassWallThickness;
    auto* poly = walls->AddComponent<engine::PolygonCollider2D>();
    std::vector<std::vector<Vector2>> paths;
    for (int side : {-1, 1}) {
        for (std::size_t i = 1; i < g.inner.size(); ++i) {
            const GlassProfilePoint a = g.inner[i - 1];
            const GlassProfilePoint b = g.inner[i];
            const Vector2 p0{g.centreX + side * a.halfWidth, a.y};
            const Vector2 p1{g.centreX + side * b.halfWidth, b.y};
            Vector2 n{side * (b.y - a.y), -(b.halfWidth - a.halfWidth)};
            const float len = std::sqrt(n.x * n.x + n.y * n.y);
            n = {n.x / len * t, n.y / len * t};
            Vector2 top{p1.x + n.x, p1.y + n.y};
            if (i + 1 == g.inner.size()) {
                // The rim's top falls away outward, so liquid that rises over it runs off the glass
                // instead of resting on a ledge wider than the drawn rim.
                const float segment =
                    std::sqrt((p1.x - p0.x) * (p1.x - p0.x) + (p1.y - p0.y) * (p1.y - p0.y));
                top.y -= std::min(kRimFall, 0.8f * segment);
            }
            paths.push_back({p0, {p0.x + n.x, p0.y + n.y}, top, p1});
        }
    }
    poly->setPathCount(static_cast<int>(paths.size()));
    for (std::size_t i = 0; i < paths.size(); ++i)
        poly->SetPath(static_cast<int>(i), std::move(paths[i]));
    // The floor leans a little (too little to see): a stream poured straight down would otherwise stack
    // drop on drop in one perfectly balanced column instead of spreading out.
    const GlassProfilePoint floor = g.inner.front();
    const float left = g.centreX - floor.halfWidth - t;
    const float right = g.centreX + floor.halfWidth + t;
    auto* slab = walls->AddComponent<engine::PolygonCollider2D>();
    slab->setPoints({{left, floor.y + kFloorLean},
                     {left, floor.y - t},
                     {right, floor.y - t},
                     {right, floor.y - kFloorLean}});
    // The corners where the walls meet the floor, filled.
    for (int side : {-1, 1}) {
        auto* corner = walls->AddComponent<engine::BoxCollider2D>();
        corner->setSize({t, t});
        corner->setOffset({g.centreX + side * (floor.halfWidth + t * 0.5f), floor.y - t * 0.5f});
    }
}

// Two or three sensors side by side across the glass at its fill line.
std::vector<engine::Ref<CheckFillIn>> BuildFillSensors(SceneObject* glass, const GlassShape& g) {
    const float y = g.inner.front().y + g.fillLine;
    const float span = 2.0f * HalfWidthAt(g, y) * 0.8f;
    const int n = span > 1.5f ? 3 : 2;
    const float cell = span / n;
    std::vector<engine::Ref<CheckFillIn>> sensors;
    for (int i = 0; i < n; ++i) {
        const float x = g.centreX - span * 0.5f + cell * (i + 0.5f);
        SceneObject* o = Child("FillSensor_" + std::to_string(i), glass, {x, y});
        auto* box = o->AddComponent<engine::BoxCollider2D>();
        box->setSize({cell - 0.08f, 0.1f});
        box->setIsTrigger(true);
        sensors.push_back(o->AddComponent<CheckFillIn>());
    }
    return sensors;
}

void BuildMouth(SceneObject* glass, const GlassShape& g) {
    const GlassProfilePoint rim = g.inner.back();
    SceneObject* o = Child("Mouth", glass, {g.centreX, rim.y + 0.05f});
    auto* box = o->AddComponent<engine::BoxCollider2D>();
    box->setSize({2 * (rim.halfWidth + kGlassWallThickness), 0.3f});
    box->setIsTrigger(true);
    o->AddComponent<GlassMouth>();
    auto* spill = glass->AddComponent<RimSpill>();
    spill->rimCentre = {g.centreX, rim.y};
    spill->rimHalfWidth = rim.halfWidth;
    spill->dropDiameter = 2.0f * kDropRadius;
}

enum class DecorKind { Straw, Garnish, Umbrella };

DecorKind KindOf(TypeStraws type) {
    const int v = static_cast<int>(type);
    if (v <= static_cast<int>(TypeStraws::_10)) return DecorKind::Straw;
    if (type == TypeStraws::straws1 || type == TypeStraws::straws2 || type == TypeStraws::straws3 ||
        type == TypeStraws::straws4)
        return DecorKind::Straw;
    if (type == TypeStraws::umbrela1 || type == TypeStraws::umbrela2 || type == TypeStraws::umbrela3)
        return DecorKind::Umbrella;
    return DecorKind::Garnish;
}

// Every decor object of one glass, placed for its shape: straws stand from the floor and lean on the
// far rim, garnishes sit on the right rim by their slot, umbrellas stick out of the drink on the left.
void BuildDecor(SceneObject* glass, const GlassShape& g) {
    SceneObject* root = Child("Decor", glass, {0, 0});
    auto* decor = root->AddComponent<GlassDecor>();
    const GlassProfilePoint floor = g.inner.front();
    const GlassProfilePoint rim = g.inner.back();
    for (const auto& [name, type] : TypeStrawsNames()) {
        SceneObject* o = Child(name, root, {0, 0});
        engine::Transform* tf = o->transform();
        switch (KindOf(type)) {
        case DecorKind::Straw: {
            const Vector2 b{g.centreX - 0.45f * floor.halfWidth, floor.y + 0.12f};
            const Vector2 r{g.centreX + 0.55f * rim.halfWidth, rim.y};
            Vector2 d{r.x - b.x, r.y - b.y};
            const float reach = std::sqrt(d.x * d.x + d.y * d.y);
            d = {d.x / reach, d.y / reach};
            const float length = reach + 1.5f;
            tf->setLocalPosition({b.x + d.x * length * 0.5f, b.y + d.y * length * 0.5f, 0});
            tf->setLocalEulerAngles({0, 0, -std::atan2(d.x, d.y) * kRadToDeg});
            tf->setLocalScale({1, length / kStrawArtLength, 1});
            Picture(o, DecorSpritePath(type), kInDrinkOrder);
            break;
        }
        case DecorKind::Garnish: {
            // The garnish's slot (its picture's centre) sits on the right rim, along the wall there.
            const GlassProfilePoint below = g.inner[g.inner.size() - 2];
            const float lean = std::atan2(rim.halfWidth - below.halfWidth, rim.y - below.y);
            tf->setLocalPosition({g.centreX + rim.halfWidth + kGlassArtWall * 0.5f, rim.y, 0});
            tf->setLocalEulerAngles({0, 0, -lean * kRadToDeg});
            Picture(o, DecorSpritePath(type), kOnRimOrder);
            break;
        }
        case DecorKind::Umbrella: {
            const float lean = 20.0f / kRadToDeg;
            const Vector2 base{g.centreX - 0.4f * rim.halfWidth, rim.y - 0.8f};
            tf->setLocalPosition({base.x - std::sin(lean) * 0.7f, base.y + std::cos(lean) * 0.7f, 0});
            tf->setLocalEulerAngles({0, 0, 20});
            Picture(o, DecorSpritePath(type), kInDrinkOrder);
            break;
        }
        }
        o->SetActive(false);
        decor->_goDecors.push_back(o);
    }
}

// The first entry for that glass; an entry whose Type could not be read names no glass (it would read as
// Glass_0). FillGlassTable hands each glass the entry its table accepts.
GlassInfoSO* InfoFor(TypeGlass type) {
    for (GlassInfoSO* info : engine::Assets::All<GlassInfoSO>())
        if (!info->typeUnreadable && info->Type == type) return info;
    const std::string name = "Glass_" + std::to_string(static_cast<int>(type));
    engine::Debug::LogWarning("Glasses: no glass entry for '" + name +
                              "' in the item assets; it gets a locked one");
    GlassInfoSO* info = engine::Assets::Create<GlassInfoSO>(name);
    info->Type = type;
    return info;
}

SceneObject* BuildGlass(SceneObject* parent, TypeGlass type, const GlassShape& g) {
    const int index = static_cast<int>(type);
    SceneObject* glass = Child("Glass_" + std::to_string(index), parent, {0, 0});
    auto* base = glass->AddComponent<GlassBase>();
    base->_infoSO = InfoFor(type);

    SceneObject* back = Child("Back", glass, {g.artCentreX, g.artCentreY});
    base->_renders.push_back(Picture(back, GlassArtPath(type, "back"), kBackOrder));
    SceneObject* front = Child("Front", glass, {g.artCentreX, g.artCentreY});
    Picture(front, GlassArtPath(type, "front"), kFrontOrder);

    BuildWalls(glass, g);
    base->_fillInCheckers = BuildFillSensors(glass, g);
    BuildMouth(glass, g);
    BuildDecor(glass, g);
    glass->SetActive(false);
    return glass;
}

// The ground zone under everything takes spilt drops back to their pools. Drops thrown sideways or
// upward (the phone turned over to drink) would never reach it, so it runs round the whole world,
// outside the widest view (zoomed out for the conveyor) and the conveyor's path. Its top lies above the
// automatic fill's highest spout (PourSpout), whose streams fall in from above the view.
void BuildGroundZone(SceneObject* world) {
    struct Zone {
        const char* name;
        Vector2 at;
        Vector2 size;
    };
    const Zone zones[] = {{"GroundZone", {0, kGroundZoneY}, {40, 1}},
                          {"GroundZoneLeft", {-7.0f, 2.0f}, {1, 26}},
                          {"GroundZoneRight", {7.0f, 2.0f}, {1, 26}},
                          {"GroundZoneTop", {0, kGroundZoneTopY}, {40, 1}}};
    for (const Zone& z : zones) {
        SceneObject* o = SceneObject::Create(z.name, world);
        o->setTag(Tag::Ground);
        o->transform()->setPosition({z.at.x, z.at.y, 0});
        auto* box = o->AddComponent<engine::BoxCollider2D>();
        box->setSize(z.size);
        box->setIsTrigger(true);
    }
}

} // namespace

std::string DecorSpritePath(TypeStraws type) {
    for (const auto& [name, t] : TypeStrawsNames())
        if (t == type) return "sprites/gameplay/decor/" + name + ".svg";
    return "sprites/gameplay/decor/unknown.svg";
}

std::string GlassArtPath(TypeGlass type, const char* layer) {
    return "sprites/gameplay/glass/glass_" + std::to_string(static_cast<int>(type)) + "_" + layer + ".svg";
}

GlassController* BuildGlasses(engine::Scene& scene, GameplayRig& rig) {
    SceneObject* world = rig.world ? rig.world : scene.CreateObject("World");
    SceneObject* mover = SceneObject::Create("GlassMover", world);
    mover->transform()->setPosition({0, 0, 0});
    SceneObject* holder = SceneObject::Create("GlassController", mover);
    auto* controller = holder->AddComponent<GlassController>();
    controller->_glassMoveParent = mover->transform();
    controller->_gradient = ColorGradient({{0.0f, Color::white()},
                                           {0.17f, Color::FromBytes(0xB8, 0xF0, 0xFF)},
                                           {0.34f, Color::FromBytes(0xB5, 0xF5, 0xC8)},
                                           {0.5f, Color::FromBytes(0xFF, 0xF1, 0x9E)},
                                           {0.67f, Color::FromBytes(0xFF, 0xC9, 0xA3)},
                                           {0.84f, Color::FromBytes(0xFF, 0xB3, 0xD1)},
                                           {1.0f, Color::FromBytes(0xD4, 0xB8, 0xFF)}});
    const auto& shapes = GlassShapes();
    for (const auto& [name, type] : TypeGlassNames()) {
        SceneObject* glass = BuildGlass(holder, type, shapes[static_cast<int>(type)]);
        controller->_glassDict.keyData.push_back(type);
        controller->_glassDict.valueData.push_back(glass->GetComponent<GlassBase>());
    }
    controller->_glassDict.OnAfterDeserialize();
    BuildGroundZone(world);
    return controller;
}

void FillGlassTable(GlassConfig& config, const GlassController& glasses) {
    for (GlassInfoSO* info : engine::Assets::All<GlassInfoSO>()) {
        const std::string where =
            "Glass table '" + (info->sourceFile.empty() ? std::string("(made in code)") : info->sourceFile) +
            "', entry '" + info->name() + "'";
        if (info->typeUnreadable) {
            engine::Debug::LogError(where + ": its Type is missing or names no glass; entry skipped");
            continue;
        }
        auto it = glasses._glassDict.find(info->Type);
        GlassBase* glass = it == glasses._glassDict.end() ? nullptr : it->second.get();
        if (!glass) {
            engine::Debug::LogError(where + ": no glass object of type " +
                                    std::to_string(static_cast<int>(info->Type)) +
                                    " in the scene; entry skipped");
            continue;
        }
        if (!info->Icon || info->Icon->isPlaceholder()) {
            engine::Debug::LogError(where + ": its icon is missing; entry skipped");
            continue;
        }
        if (config._glassDict.ContainsKey(info->Type)) {
            engine::Debug::LogError(where + ": a second entry for the same glass; entry skipped");
            continue;
        }
        // The glass object's own info is the one the pickers read: the entry accepted here, not one
        // skipped before it.
        glass->_infoSO = info;
        config._glassDict.keyData.push_back(info->Type);
        config._glassDict.valueData.push_back(glass);
    }
    config._glassDict.OnAfterDeserialize();
}

} // namespace app
