#pragma once
// The gameplay world's glasses in a headless engine at the game's 1/60 s frame, without a test framework
// (the glass tests and the liquid benchmark both drive it): the rig, the glasses, emitters set up as the
// colour buttons set theirs, the pours the liquid is judged by (an amount poured upright and settled, then
// gravity turned; a pour into a brim-full glass) and the readings of the liquid's surface.
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/GameplayDrops.h"
#include "app/GameplayWorld.h"
#include "app/GlassContent.h"
#include "app/GlassShapes.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "gameplay/CheckFillIn.h"
#include "gameplay/GlassBase.h"
#include "gameplay/GlassController.h"
#include "gameplay/ItemAssetTypes.h"
#include "liquid/Brimflow_Spawner.h"
#include "liquid/MetaballParticleClass.h"

namespace glass_test {

using namespace engine;
using Brimflow::Brimflow_Spawner;

constexpr float kGravity = 9.81f;
constexpr float kDegToRad = 0.017453293f;
// One drop across, in world units: the unit the surface's steps and a heap above the rim are told in.
constexpr float kDropDiameter = 2.0f * app::kDropRadius;
// Up against gravity turned by `degrees` (as TurnGravity turns it).
inline Vector2 UpAgainstGravity(float degrees) {
    const float a = degrees * kDegToRad;
    return {-std::sin(a), std::cos(a)};
}
// A drop with another this near above it (more than 30 degrees above level) is not at the surface.
constexpr float kCoverReach = 2.0f * kDropDiameter;
// Drops outside the glass that mean it is running over.
constexpr int kRunOverDrops = 8;

// How far gravity turns for the level checks: 60 degrees, but the coupe's shallow bowl pours out over its
// rim well before that (and at 30 degrees its fullest pour still runs along the bowl after 2 s), so it
// is turned by 20.
constexpr float kTurnDegrees[11] = {60, 60, 60, 60, 20, 60, 60, 60, 60, 60, 60};

// The amounts poured for the level and surface checks: a quarter to a half of what a glass holds, and
// the glass filled to its brim (kBrimFull: poured until it runs over).
constexpr int kBrimFull = 0;
constexpr int kPourAmounts[4] = {80, 110, 140, kBrimFull};

inline std::string AmountName(int amount) {
    return amount == kBrimFull ? std::string("brim-full") : std::to_string(amount) + " drops";
}

// What one pour shows: the surface's steps upright before the turn, its slope 1 s and 2 s after it.
struct TurnReading {
    int dropsInGlass = 0; // in the cavity, settled upright
    float stepDiameters = 0;
    // The upright surface's slope, read as the turned one is (90 when the surface is too narrow): what
    // the reading makes of a pile at rest, the bumps of its top drops or a slope it still holds.
    float angleUpright = 0;
    float angle1s = 0, angle2s = 0;   // degrees off level, the sign as SurfaceAngle's
    int dropsIn1s = 0, dropsIn2s = 0; // still in the cavity then (a full glass pours out over its rim)
};

class GlassWorld {
public:
    GlassWorld() {
        Debug::ClearRecent();
        Debug::SetEchoToStderr(false);
    }

    // Loads the glass table's assets and builds the world (rig, glasses, ground zone) as the gameplay
    // scene does. False when the scene or its glasses did not build.
    bool BuildWorld() {
        RegisterItemAssetTypes();
        Assets::LoadDirectory(Assets::DefaultFolder() + "/gameplay");
        SceneManager::SetBuildList({{"GlassWorld"}});
        SceneManager::RegisterBuilder("GlassWorld", [this](Scene& s) {
            rig = app::BuildGameplayRig(s);
            controller = app::BuildGlasses(s, rig);
        });
        if (SceneManager::LoadScene("GlassWorld") == nullptr || controller == nullptr) return false;
        dropTemplate = app::MakeGameDropTemplate();
        liquidMaterial = app::MakeGameLiquidMaterial();
        return true;
    }

    // A colour button's emitter, as the buttons set theirs up, pouring from above the glass.
    Brimflow_Spawner* MakeEmitter(float x, int dropCount, const std::string& name = "Emitter") {
        SceneObject* o = SceneObject::Create(name, rig.world);
        o->transform()->setPosition({x, app::kEmitterY, 0});
        auto* e = o->AddComponent<Brimflow_Spawner>();
        app::ConfigureGameEmitter(*e, dropTemplate.get(), liquidMaterial.get(), rig.metaballMaterial);
        e->DropCount = dropCount;
        e->FillColor = Color::FromBytes(0xff, 0x5a, 0x7a);
        e->StrokeColor = Color::FromBytes(0xd9, 0x2b, 0x55);
        emitters.push_back(e);
        return e;
    }

    // A fruit-like stand-in for a topping: a dynamic body denser than the liquid.
    SceneObject* DropStandInTopping(Vector2 at, bool round, float across) {
        SceneObject* o = SceneObject::Create(round ? "ToppingRound" : "ToppingBox", rig.world);
        o->setLayer(app::kToppingLayer);
        o->transform()->setPosition({at.x, at.y, 0});
        auto* rb = o->AddComponent<Rigidbody2D>();
        (void)rb;
        if (round) {
            auto* c = o->AddComponent<CircleCollider2D>();
            c->setRadius(across * 0.5f);
            c->setDensity(3.0f);
        } else {
            auto* c = o->AddComponent<BoxCollider2D>();
            c->setSize({across, across * 0.8f});
            c->setDensity(3.0f);
        }
        return o;
    }

    GlassBase* Show(TypeGlass type) {
        controller->Init(type);
        return controller->curGlass();
    }

    std::vector<MetaballParticleClass*> ActiveDrops() const {
        std::vector<MetaballParticleClass*> out;
        for (Brimflow_Spawner* e : emitters)
            for (const auto& d : e->WaterDropsObjects)
                if (d && d->Active()) out.push_back(d.get());
        return out;
    }

    // Drops inside the glass's cavity (below the rim, between the walls), in the glass's own frame.
    int DropsInCavity(const app::GlassShape& g) const {
        int n = 0;
        for (MetaballParticleClass* d : ActiveDrops()) {
            const Vector3 p = d->transform()->position();
            if (p.y < g.inner.back().y && p.y > g.inner.front().y - 0.2f && std::abs(p.x - g.centreX) < 2.6f)
                ++n;
        }
        return n;
    }

    // Drops that left the glass: below the rim and outside its outer walls.
    int SpiltDrops(const app::GlassShape& g) const {
        int n = 0;
        for (MetaballParticleClass* d : ActiveDrops()) {
            const Vector3 p = d->transform()->position();
            n += p.y < g.inner.back().y - 0.3f && std::abs(p.x - g.centreX) > HalfWidthAt(g, p.y) + 0.7f;
        }
        return n;
    }

    void Frames(int n) { engine.RunFrames(n); }

    // Gravity turned by `degrees` from straight down (counter-clockwise is positive: the liquid runs
    // to the right).
    static void TurnGravity(float degrees) {
        const Vector2 up = UpAgainstGravity(degrees);
        Physics2D::setGravity({-kGravity * up.x, -kGravity * up.y});
    }

    // Pours `drops` drops with one emitter (a drop a frame) and lets them settle upright for 2 s.
    Brimflow_Spawner* PourAndSettle(const app::GlassShape& g, int drops) {
        Brimflow_Spawner* e = MakeEmitter(g.centreX, 1000);
        e->SetupParticles(false);
        e->Spawn();
        Frames(drops);
        e->StopSpawning();
        Frames(120);
        return e;
    }

    // Pours with one emitter until the glass runs over (kRunOverDrops drops outside it, at most 12 s), then
    // lets it settle upright for 2 s.
    Brimflow_Spawner* FillToBrimAndSettle(const app::GlassShape& g) {
        Brimflow_Spawner* e = MakeEmitter(g.centreX, 1000);
        e->SetupParticles(false);
        e->Spawn();
        for (int frames = 0; frames < 60 * 12 && SpiltDrops(g) < kRunOverDrops; ++frames)
            Frames(1);
        e->StopSpawning();
        Frames(120);
        return e;
    }

    // One of kPourAmounts, poured upright and settled.
    Brimflow_Spawner* PourAmountAndSettle(const app::GlassShape& g, int amount) {
        return amount == kBrimFull ? FillToBrimAndSettle(g) : PourAndSettle(g, amount);
    }

    // Empties the glass and takes the emitter away, ready for the next pour (gravity straight down).
    void Clear(Brimflow_Spawner* e) {
        e->Restore();
        emitters.erase(std::remove(emitters.begin(), emitters.end(), e), emitters.end());
        Object::Destroy(e->gameObject());
        Frames(1);
        Physics2D::setGravity({0, -kGravity});
    }

    // The drops inside the glass, below its rim and between its walls.
    std::vector<Vector2> DropsInside(const app::GlassShape& g) const {
        std::vector<Vector2> out;
        for (MetaballParticleClass* d : ActiveDrops()) {
            const Vector3 p = d->transform()->position();
            if (p.y > g.inner.back().y || std::abs(p.x - g.centreX) > HalfWidthAt(g, p.y) + 0.05f) continue;
            out.push_back({p.x, p.y});
        }
        return out;
    }

    // Slope of the surface against level, in degrees: a least-squares line through every drop at the
    // liquid's free surface, in gravity's frame (u along the level, h up against gravity). A drop is at
    // the free surface when no other drop lies within kCoverReach of it more than 30 degrees above
    // level, and the glass's wall is not right above it (in a glass tipped far over, the liquid still
    // fills it up to the far wall, which overhangs it there: those drops would read the wall's slope).
    // Every surface drop counts, so the line follows the surface and not the bumps of a few top drops.
    // 90 when fewer than three drops are at the surface.
    float SurfaceAngle(const app::GlassShape& g, float gravityDegrees) const {
        return SurfaceAngleOf(g, gravityDegrees, DropsInside(g));
    }
    // The same reading of any drop centres inside the glass.
    static float SurfaceAngleOf(const app::GlassShape& g, float gravityDegrees,
                                const std::vector<Vector2>& drops) {
        const Vector2 up = UpAgainstGravity(gravityDegrees);
        const Vector2 along{up.y, -up.x};
        struct Placed {
            float u, h;
            Vector2 at;
        };
        std::vector<Placed> placed;
        placed.reserve(drops.size());
        for (Vector2 p : drops)
            placed.push_back({p.x * along.x + p.y * along.y, p.x * up.x + p.y * up.y, p});
        std::sort(placed.begin(), placed.end(), [](const Placed& l, const Placed& r) { return l.u < r.u; });
        double su = 0, sh = 0, suu = 0, suh = 0;
        int n = 0;
        std::size_t from = 0; // the first drop within reach along the level
        for (std::size_t i = 0; i < placed.size(); ++i) {
            const Placed& d = placed[i];
            while (placed[from].u < d.u - kCoverReach)
                ++from;
            bool covered = false;
            for (std::size_t j = from; j < placed.size() && placed[j].u <= d.u + kCoverReach && !covered;
                 ++j) {
                const float du = placed[j].u - d.u, dh = placed[j].h - d.h;
                const float r2 = du * du + dh * dh;
                covered = j != i && dh > 0 && r2 < kCoverReach * kCoverReach && 4 * dh * dh > r2;
            }
            if (covered) continue;
            const Vector2 q{d.at.x + kDropDiameter * up.x, d.at.y + kDropDiameter * up.y};
            if (q.y < g.inner.back().y && std::abs(q.x - g.centreX) > HalfWidthAt(g, q.y)) continue;
            const double u = d.u, h = d.h;
            su += u, sh += h, suu += u * u, suh += u * h;
            ++n;
        }
        const double spread = n * suu - su * su;
        if (n < 3 || !(spread > 1e-9)) return 90.0f;
        return static_cast<float>(std::atan((n * suh - su * sh) / spread) / kDegToRad);
    }

    // The surface's slope around a moment: the mean of five readings 3 frames apart, the moment the
    // middle one, so the moment itself is reached after the third (a pile of drops jiggles). Runs 12
    // frames; `atMoment` is called right after the middle reading.
    float SurfaceAngleAround(const app::GlassShape& g, float gravityDegrees,
                             const std::function<void()>& atMoment = {}) {
        float sum = 0;
        for (int i = 0; i < 5; ++i) {
            if (i > 0) Frames(3);
            sum += SurfaceAngle(g, gravityDegrees);
            if (i == 2 && atMoment) atMoment();
        }
        return sum / 5;
    }

    // The largest step of the upright surface between neighbouring columns, in drop diameters: the
    // drops inside the glass in columns a drop wide (from the glass's centre line), the highest drop of
    // each, the largest height difference between two side by side. Only columns whose middle lies
    // inside the glass at the surface's height (the median of the columns' tops) count: where a glass
    // narrows above a bulge, the bulge's outer columns are not the surface. 0 with fewer than two columns.
    float SurfaceStepDiameters(const app::GlassShape& g) const {
        std::map<int, float> top;
        for (Vector2 p : DropsInside(g)) {
            const int column = static_cast<int>(std::floor((p.x - g.centreX) / kDropDiameter));
            auto it = top.find(column);
            if (it == top.end() || p.y > it->second) top[column] = p.y;
        }
        if (top.size() < 2) return 0;
        std::vector<float> heights;
        for (const auto& [column, h] : top)
            heights.push_back(h);
        std::nth_element(heights.begin(), heights.begin() + heights.size() / 2, heights.end());
        const float halfWidth = HalfWidthAt(g, heights[heights.size() / 2]);
        float worst = 0;
        for (auto it = top.begin(); it != top.end(); ++it) {
            auto next = std::next(it);
            if (next == top.end() || next->first != it->first + 1) continue;
            const auto inside = [&](int column) {
                return std::abs((column + 0.5f) * kDropDiameter) <= halfWidth;
            };
            if (inside(it->first) && inside(next->first))
                worst = std::max(worst, std::abs(next->second - it->second));
        }
        return worst / kDropDiameter;
    }

    // How high the liquid stands over the rim line, in drop diameters: the highest drop centre over the
    // glass's mouth (its rim's width and a drop either side), less the rim's height. Negative when every
    // drop there is below the rim.
    float HeapDiameters(const app::GlassShape& g) const {
        const float rim = g.inner.back().y;
        const float reach = g.inner.back().halfWidth + kDropDiameter;
        float highest = -1e9f;
        for (MetaballParticleClass* d : ActiveDrops()) {
            const Vector3 p = d->transform()->position();
            if (std::abs(p.x - g.centreX) <= reach) highest = std::max(highest, p.y);
        }
        return highest < -1e8f ? -1e9f : (highest - rim) / kDropDiameter;
    }

    // A pour of `amount` (one of kPourAmounts) upright and settled, its surface steps read, then gravity
    // turned by the glass's kTurnDegrees and the surface's slope read around 1 s and 2 s after the turn.
    // `shot` is called with "upright" (settled, just before the turn), "1s" and "2s" at those moments. The
    // glass is emptied afterwards.
    TurnReading PourTurnAndRead(int index, int amount, const std::function<void(const char*)>& shot = {}) {
        const app::GlassShape& g = app::GlassShapes()[index];
        const float turn = kTurnDegrees[index];
        Physics2D::setGravity({0, -kGravity});
        Brimflow_Spawner* e = PourAmountAndSettle(g, amount);
        TurnReading r;
        r.dropsInGlass = DropsInCavity(g);
        r.stepDiameters = SurfaceStepDiameters(g);
        r.angleUpright = SurfaceAngle(g, 0.0f);
        if (shot) shot("upright");
        TurnGravity(turn);
        Frames(60 - 6);
        r.angle1s = SurfaceAngleAround(g, turn, [&] {
            r.dropsIn1s = DropsInCavity(g);
            if (shot) shot("1s");
        });
        Frames(120 - 6 - 66);
        r.angle2s = SurfaceAngleAround(g, turn, [&] {
            r.dropsIn2s = DropsInCavity(g);
            if (shot) shot("2s");
        });
        Clear(e);
        return r;
    }

    // How far the liquid above the rim line reaches out past the rim's edge, in drop diameters: the
    // drops less than three diameters above the rim, the farthest of them beyond either edge (0 when
    // none is past it).
    float OverhangDiameters(const app::GlassShape& g) const {
        const float rim = g.inner.back().y;
        float farthest = 0;
        for (MetaballParticleClass* d : ActiveDrops()) {
            const Vector3 p = d->transform()->position();
            if (p.y > rim && p.y < rim + 3 * kDropDiameter)
                farthest = std::max(farthest, std::abs(p.x - g.centreX) - g.inner.back().halfWidth);
        }
        return farthest / kDropDiameter;
    }

    // A brim-full glass, settled, poured into for 2 s more with a second emitter, then left 1 s: how
    // high the liquid stands over the rim then (HeapDiameters; `overhang` gets OverhangDiameters).
    // `shot` is called at that moment. The glass
    // is emptied afterwards.
    float OverflowHeap(int index, const std::function<void()>& shot = {}, float* overhang = nullptr) {
        const app::GlassShape& g = app::GlassShapes()[index];
        Physics2D::setGravity({0, -kGravity});
        Brimflow_Spawner* e = FillToBrimAndSettle(g);
        e->Spawn();
        Frames(120);
        e->StopSpawning();
        Frames(60);
        const float heap = HeapDiameters(g);
        if (overhang) *overhang = OverhangDiameters(g);
        if (shot) shot();
        Clear(e);
        return heap;
    }

    Engine engine;
    app::GameplayRig rig;
    GlassController* controller = nullptr;
    std::shared_ptr<SceneObject> dropTemplate;
    std::shared_ptr<PhysicsMaterial2D> liquidMaterial;
    std::vector<Brimflow_Spawner*> emitters;
};

} // namespace glass_test
