/*
 * Turns the topping types into physics templates and sets up the part of the world that drops and
 * carries them. RegisterToppingTemplates reads the collision shapes once and registers a builder
 * for each type; it has to run before BuildToppings, which loads those templates into the
 * ToppingConfig table and then creates the drop controller and the conveyor. The names from
 * TypeToppingNames tie everything together, as they form the template name, the sprite path and
 * the key in the shapes file. Bad data is logged and worked around: a bad shape becomes a circle,
 * and a type without info or template is left out of the table.
 */
#include "ToppingContent.h"

#include "GameplayWorld.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/core/DataAsset.h"
#include "engine/core/Debug.h"
#include "engine/core/GameFile.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/Tweens.h"
#include "gameplay/ConveyorController.h"
#include "gameplay/ToppingBase.h"
#include "gameplay/ToppingConfig.h"
#include "gameplay/ToppingController.h"
#include "gameplay/ToppingInfoSO.h"

namespace app {

namespace {

using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;

// Used when the sprite is missing, is a placeholder or is too small to measure a circle from.
constexpr float kFallbackRadius = 0.22f;
// Box2D keeps at most 8 vertices to a convex piece.
constexpr std::size_t kMaxPolygonPoints = 8;

// Returns a reference, which is why the "?" for an unnamed type is static: a local string would be
// gone by the time the caller reads it.
const std::string& MemberName(TypeTopping type) {
    static const std::string unknown = "?";
    for (const auto& [name, t] : TypeToppingNames())
        if (t == type) return name;
    return unknown;
}

// Relies on the ice types standing together in the enumeration, from ice to ice_heart. One added
// outside that range would get the layers, density and grip of fruit.
bool IsIceType(TypeTopping type) {
    const int v = static_cast<int>(type);
    return v >= static_cast<int>(TypeTopping::ice) && v <= static_cast<int>(TypeTopping::ice_heart);
}

// Only logs. The circle itself comes about because the caller leaves the type out of the list, and
// BuildTemplate then receives no shape.
void ShapeError(const std::string& path, const std::string& entry, const std::string& what) {
    engine::Debug::LogError("Topping shapes file '" + path + "', entry '" + entry + "': " + what +
                            "; the topping gets a circle fitting its sprite");
}

// Twice the signed area; positive for counter-clockwise points.
float TwiceArea(const std::vector<Vector2>& p) {
    // The shoelace sum. The square (0,0), (1,0), (1,1), (0,1) adds 0 + 1 + 1 + 0 = 2, twice its
    // area of 1; the same points in reverse order give -2.
    float a = 0.0f;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Vector2& u = p[i];
        // The modulo joins the last point back to the first, closing the outline.
        const Vector2& v = p[(i + 1) % p.size()];
        a += u.x * v.y - v.x * u.y;
    }
    return a;
}

bool IsConvex(const std::vector<Vector2>& p) {
    // Corners are compared with the winding of the whole outline, so both directions are accepted.
    // In a clockwise unit square the sign is -1 and each corner's cross product is -1, which
    // multiply to 1 and pass.
    const float sign = TwiceArea(p) > 0.0f ? 1.0f : -1.0f;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Vector2& a = p[i];
        const Vector2& b = p[(i + 1) % p.size()];
        const Vector2& c = p[(i + 2) % p.size()];
        const float cross = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
        // The small tolerance lets points on a straight edge through, where rounding can turn a
        // zero slightly negative.
        if (cross * sign < -1e-6f) return false;
    }
    return true;
}

// One entry; false (logged) when it is malformed.
bool ReadShape(const nlohmann::json& j, const std::string& path, const std::string& entry,
               ToppingShape& out) {
    // The result is written only after every check has passed, so a rejected entry leaves it
    // untouched.
    if (!j.is_object()) {
        ShapeError(path, entry, "expected {\"circle\": r} or {\"polygon\": [[x, y], ...]}");
        return false;
    }
    // The circle is looked for first, so an entry with both keys becomes a circle and its polygon
    // is not read.
    if (auto c = j.find("circle"); c != j.end()) {
        // Written as "not greater than zero" so that NaN fails as well; the finite test stops a
        // number that became infinite as a float.
        if (!c->is_number() || !(c->get<float>() > 0.0f) || !std::isfinite(c->get<float>())) {
            ShapeError(path, entry, "the circle's radius must be a positive number");
            return false;
        }
        out = ToppingShape{true, c->get<float>(), {}};
        return true;
    }
    if (auto p = j.find("polygon"); p != j.end()) {
        // The message spells out the 8, so change it together with kMaxPolygonPoints.
        if (!p->is_array() || p->size() < 3 || p->size() > kMaxPolygonPoints) {
            ShapeError(path, entry, "a polygon needs 3 to 8 points");
            return false;
        }
        std::vector<Vector2> points;
        for (const auto& v : *p) {
            if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) {
                ShapeError(path, entry, "a polygon point must be [x, y]");
                return false;
            }
            const Vector2 pt{v[0].get<float>(), v[1].get<float>()};
            if (!std::isfinite(pt.x) || !std::isfinite(pt.y)) {
                ShapeError(path, entry, "a polygon point is not a finite number");
                return false;
            }
            points.push_back(pt);
        }
        // The area test comes first because IsConvex takes its winding from the sign of the area,
        // which means nothing when the area is close to zero.
        if (std::fabs(TwiceArea(points)) < 1e-4f || !IsConvex(points)) {
            ShapeError(path, entry, "the polygon is not convex or has no area");
            return false;
        }
        out = ToppingShape{false, 0.0f, std::move(points)};
        return true;
    }
    ShapeError(path, entry, "expected {\"circle\": r} or {\"polygon\": [[x, y], ...]}");
    return false;
}

// The fallback: a circle inside the sprite.
ToppingShape FittingCircle(const std::shared_ptr<engine::Sprite>& sprite) {
    ToppingShape s;
    s.radius = kFallbackRadius;
    if (sprite && !sprite->isPlaceholder()) {
        const Vector2 size = sprite->size();
        // The radius is 90 percent of half the shorter side, so the circle stays inside the
        // picture: a sprite of 0.6 by 0.5 gives 0.225. A result of 0.05 or less is ignored and the
        // fixed radius stays.
        const float r = 0.45f * std::min(size.x, size.y);
        if (r > 0.05f) s.radius = r;
    }
    return s;
}

void BuildTemplate(SceneObject& root, TypeTopping type, const ToppingShape* shape) {
    root.setLayer(IsIceType(type) ? kIceLayer : kToppingLayer);
    auto* sr = root.AddComponent<engine::SpriteRenderer>();
    sr->sprite = engine::Sprite::Load(ToppingSpritePath(type), kToppingPixelsPerUnit);
    sr->sortingOrder = kToppingSortingOrder;

    auto* rb = root.AddComponent<engine::Rigidbody2D>();
    rb->setBodyType(engine::RigidbodyType2D::Dynamic);
    // With automatic mass the weight follows from the collider's area and the density set below,
    // so a larger shape also makes a heavier topping.
    rb->setUseAutoMass(true);
    rb->setAngularDrag(0.5f);

    // A null shape means the file had no usable entry for this type. The sprite must already be
    // loaded here, since the fallback circle is measured from it.
    const ToppingShape s = shape ? *shape : FittingCircle(sr->sprite);
    engine::Collider2D* collider = nullptr;
    if (s.isCircle) {
        auto* circle = root.AddComponent<engine::CircleCollider2D>();
        circle->setRadius(s.radius);
        collider = circle;
    } else {
        auto* polygon = root.AddComponent<engine::PolygonCollider2D>();
        polygon->setPoints(s.points);
        collider = polygon;
    }
    collider->setDensity(IsIceType(type) ? kIceDensity : kFruitDensity);
    // Wet ice is slippery: a cube that slides into the glass under a slice of fruit slips out from under
    // it and rises, where the fruit's grip would hold it down at the bottom.
    if (IsIceType(type)) {
        // One material serves all the ice. The collider is handed a bare pointer, so the static
        // owner is what keeps the material alive.
        static const std::shared_ptr<engine::PhysicsMaterial2D> wetIce =
            std::make_shared<engine::PhysicsMaterial2D>(kIceFriction, 0.0f);
        collider->setSharedMaterial(wetIce.get());
    }

    auto* topping = root.AddComponent<ToppingBase>();
    // Null when no info asset matches the type. BuildToppings makes the same lookup and keeps such
    // a type out of its table.
    topping->_infoSO = ToppingInfoOf(type);
    // The collision rules for these pass layers are set in BuildToppings; without them a topping
    // moved to its pass layer would still hit the drops.
    topping->_layerPassLiquid = IsIceType(type) ? kIcePassLayer : kToppingPassLayer;
}

// Takes the first config found under any root object and makes one only when there is none, so the
// scene does not end up with two tables.
ToppingConfig* FindOrMakeConfig(engine::Scene& scene) {
    for (SceneObject* r : scene.GetRootGameObjects())
        if (auto* c = r->GetComponentInChildren<ToppingConfig>(true)) return c;
    return scene.CreateObject("ToppingConfig")->AddComponent<ToppingConfig>();
}

SceneObject* SpriteChild(SceneObject* parent, const char* name, const char* path, int order, Vector3 local) {
    SceneObject* o = SceneObject::Create(name, parent);
    o->transform()->setLocalPosition(local);
    auto* sr = o->AddComponent<engine::SpriteRenderer>();
    sr->sprite = engine::Sprite::Load(path, kConveyorPixelsPerUnit);
    sr->sortingOrder = order;
    return o;
}

// The belt picture with its tread: a row of tread pieces over the belt's top strip, under a holder that
// slides one piece to the right and starts over, for ever. The belt's ends lie outside the view (it is
// 9.6 units long; the view at most 7.6 wide), so the wrap is never seen.
SceneObject* BuildBeltPicture(SceneObject* parent) {
    SceneObject* render = SpriteChild(parent, "ConveyorRender", "sprites/gameplay/conveyor.svg",
                                      kConveyorSortingOrder, {0.0f, 3.65f, 0.0f});
    render->setLayer(kGlassLayer);
    // The belt art's top strip runs between its rollers, 0.07 units above its middle.
    const float stripY = 0.07f;
    // The row has to cover 8.8 units, a little less than the belt picture's 9.6.
    const float stripHalf = 4.4f;
    SceneObject* tread = SceneObject::Create("Tread", render);
    std::shared_ptr<engine::Sprite> piece =
        engine::Sprite::Load("sprites/gameplay/conveyor_tread.svg", kConveyorPixelsPerUnit);
    float width = piece ? piece->size().x : 0.0f;
    // A missing sprite has width 0, so the first test already holds and the null pointer is not
    // followed. The substitute width also keeps the division below away from zero.
    if (!(width > 0.05f) || piece->isPlaceholder()) width = 0.6f;
    // One piece more than the strip needs, to fill the gap the slide opens on the left. With a
    // width of 0.6, 8.8 / 0.6 rounds up to 15, plus 1 makes 16. At rest they cover -5.0 to 4.6 and
    // after a full slide -4.4 to 5.2, so the strip from -4.4 to 4.4 is covered throughout.
    const int count = static_cast<int>(std::ceil(2.0f * stripHalf / width)) + 1;
    for (int i = 0; i < count; ++i) {
        SceneObject* o = SceneObject::Create("TreadPiece" + std::to_string(i), tread);
        o->transform()->setLocalPosition(
            {-stripHalf - width * 0.5f + width * static_cast<float>(i), stripY, 0});
        auto* sr = o->AddComponent<engine::SpriteRenderer>();
        sr->sprite = piece;
        sr->sortingOrder = kConveyorTreadSortingOrder;
    }
    // The distance must be exactly one piece width, so that the jump back lands on an identical
    // picture. Dividing by the speed keeps the pace the same for any width, and linear easing
    // avoids a pulse at each restart.
    engine::Tweens::LocalMoveX(tread->transform(), width, width / kTreadSpeed)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Restart);
    // Starts hidden; the conveyor receives this object as its _render.
    render->SetActive(false);
    return render;
}

} // namespace

// Registration and lookup both build the name here, so the two cannot drift apart.
std::string ToppingTemplateName(TypeTopping type) {
    return "Topping_" + MemberName(type);
}

std::string ToppingSpritePath(TypeTopping type) {
    return "sprites/gameplay/toppings/" + MemberName(type) + ".svg";
}

// The first matching asset wins. Assets flagged typeUnreadable are skipped, so whatever their Type
// holds cannot match by accident. Returns null when nothing fits.
ToppingInfoSO* ToppingInfoOf(TypeTopping type) {
    for (ToppingInfoSO* info : engine::Assets::All<ToppingInfoSO>())
        if (info && !info->typeUnreadable && info->Type == type) return info;
    return nullptr;
}

std::string ToppingShapesPath() {
    return engine::Assets::DefaultFolder() + "/gameplay/ToppingShapes.json";
}

// Returns only the types with a valid shape, and an empty list when the file as a whole is
// unusable. A type missing from the result is the sign for the fallback circle.
std::vector<std::pair<TypeTopping, ToppingShape>> ReadToppingShapes(const std::string& path) {
    std::vector<std::pair<TypeTopping, ToppingShape>> out;
    std::string text, why;
    if (!engine::GameFile::Read(path, text, &why)) {
        engine::Debug::LogError("Topping shapes file '" + path + "' cannot be read (" + why +
                                "); every topping gets a circle fitting its sprite");
        return out;
    }
    nlohmann::json doc;
    if (!engine::GameFile::ParseJson(text, doc) || !doc.is_object()) {
        engine::Debug::LogError("Topping shapes file '" + path +
                                "' is not a JSON object; every topping gets a circle fitting its sprite");
        return out;
    }
    // The shapes may also sit in a "shapes" field next to the file's own "type" and "name".
    const nlohmann::json& table = doc.contains("shapes") ? doc["shapes"] : doc;
    // Without a "shapes" field the document is its own table, so this can fail only when the field
    // exists and holds something else.
    if (!table.is_object()) {
        engine::Debug::LogError(
            "Topping shapes file '" + path +
            "': \"shapes\" is not an object; every topping gets a circle fitting its sprite");
        return out;
    }
    // Goes through the known types and not the file's keys, so every missing type is reported,
    // while extra keys such as "type" and "name" are ignored.
    for (const auto& [name, type] : TypeToppingNames()) {
        auto it = table.find(name);
        if (it == table.end()) {
            ShapeError(path, name, "missing");
            continue;
        }
        ToppingShape shape;
        if (ReadShape(*it, path, name, shape)) out.emplace_back(type, std::move(shape));
    }
    return out;
}

void RegisterToppingTemplates() {
    // The file is read once, here. The builders can run after this function has returned, so they
    // share ownership of the list to keep it alive.
    auto shapes = std::make_shared<std::vector<std::pair<TypeTopping, ToppingShape>>>(
        ReadToppingShapes(ToppingShapesPath()));
    for (const auto& [name, type] : TypeToppingNames()) {
        // A plain copy, because C++17 does not allow a lambda to capture a structured binding.
        const TypeTopping t = type;
        engine::Resources::RegisterTemplate(ToppingTemplateName(t), [t, shapes](SceneObject& root) {
            const ToppingShape* shape = nullptr;
            for (const auto& [k, s] : *shapes)
                if (k == t) shape = &s;
            BuildTemplate(root, t, shape);
        });
    }
}

void BuildToppings(engine::Scene& scene, GameplayRig& rig) {
    SceneObject* world = rig.world ? rig.world : scene.CreateObject("World");
    // Liquid passing through a topping: the topping's pass layer ignores the drops, nothing else.
    engine::Physics2D::IgnoreLayerCollision(kToppingPassLayer, kDropLayer, true);
    // Ice passing the liquid passes the fruit too (see kIcePassLayer), and stays solid for the glass
    // and the other ice.
    for (int other : {kDropLayer, kToppingLayer, kToppingPassLayer})
        engine::Physics2D::IgnoreLayerCollision(kIcePassLayer, other, true);

    // The table: one template per topping type, in the order of the enumeration.
    ToppingConfig* config = FindOrMakeConfig(scene);
    // The config may have been in the scene already with entries of its own, which would otherwise
    // stay in front of the new ones.
    config->_toppingDict.keyData.clear();
    config->_toppingDict.valueData.clear();
    for (const auto& [name, type] : TypeToppingNames()) {
        if (!ToppingInfoOf(type)) {
            engine::Debug::LogError(
                "Toppings: no ToppingInfoSO of type '" + name +
                "' in assets/gameplay/Toppings.json; the topping is left out of the table");
            continue;
        }
        // The table points at the ToppingBase on the template itself; no instance is created here.
        const SceneObject* original = engine::Resources::LoadTemplate(ToppingTemplateName(type));
        ToppingBase* topping = original ? original->GetComponent<ToppingBase>() : nullptr;
        if (!topping) {
            engine::Debug::LogError("Toppings: no template '" + ToppingTemplateName(type) +
                                    "'; the topping is left out of the table");
            continue;
        }
        // Keys and values are parallel lists matched by position. Both checks above come before
        // either push, so a skipped type cannot shift one list against the other.
        config->_toppingDict.keyData.push_back(type);
        config->_toppingDict.valueData.push_back(topping);
    }
    // Has to come after the loop, since the table takes its content from the two finished lists.
    config->_toppingDict.OnAfterDeserialize();

    // The controller that drops toppings into the glass.
    SceneObject* controllerObject = SceneObject::Create("ToppingController", world);
    auto* controller = controllerObject->AddComponent<ToppingController>();
    SceneObject* point = SceneObject::Create("PointSpawn", controllerObject);
    point->transform()->setPosition({0.0f, kToppingSpawnY, 0.0f});
    controller->_pointSpawn = point->transform();
    controller->_rangeXSpawn = {-kToppingSpawnHalfRange, kToppingSpawnHalfRange};

    // The belt.
    SceneObject* conveyorObject = SceneObject::Create("Conveyor", world);
    auto* conveyor = conveyorObject->AddComponent<ConveyorController>();
    // A mask with one bit for each layer. Toppings and ice each have a normal and a pass layer,
    // and all four are needed for the mask to match them in either state.
    conveyor->_layerTopping =
        (1 << kToppingLayer) | (1 << kToppingPassLayer) | (1 << kIceLayer) | (1 << kIcePassLayer);
    conveyor->_render = BuildBeltPicture(conveyorObject);
    conveyor->_contain = SceneObject::Create("Contain", conveyorObject)->transform();
    SceneObject* start = SceneObject::Create("StartPos", conveyorObject);
    // Start and end lie at -4.5 and 4.5, beyond the 3.8 that half of the widest view reaches but
    // still on the belt, whose ends are at 4.8. Going from left to right agrees with the slide of
    // the tread.
    start->transform()->setPosition({-4.5f, 3.9f, 0.0f});
    SceneObject* end = SceneObject::Create("EndPos", conveyorObject);
    end->transform()->setPosition({4.5f, 3.9f, 0.0f});
    conveyor->_startPos = start->transform();
    conveyor->_endPos = end->transform();
}

} // namespace app
