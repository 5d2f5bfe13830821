// Rendering cost: one headless 540 x 960 frame with 300 sprites, 5 trails, a run-time mesh and a UI of
// 60 elements (images, labels, buttons, a masked scroll view), drawn by the software renderer.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

using namespace engine;

namespace {

using Clock = std::chrono::steady_clock;

// Adds one UI object under the parent and returns its RectTransform, so a caller can go on to
// gameObject() and hang an Image, Text or Button on it in the same expression. Anchors and pivot
// stay at their defaults; the scroll content and its rows, which hang from a top edge, change
// theirs afterwards.
RectTransform* Element(SceneObject* parent, Vector2 pos, Vector2 size) {
    auto* o = SceneObject::Create("ui", parent);
    auto* rt = o->AddComponent<RectTransform>();
    rt->sizeDelta = size;
    rt->setAnchoredPosition(pos);
    return rt;
}

} // namespace

// Builds the whole scene once, then runs 330 frames in which sprites, trails, mesh and fills all
// change, timing only engine.Step(). If the renderer cannot start, it returns 1 and prints no
// METRIC line.
int main() {
    Debug::SetEchoToStderr(false);
    Engine engine;
    auto& renderer = engine.Module<Renderer>();
    engine.Module<UISystem>();
    if (!renderer.Init(nullptr, 540, 960)) {
        std::fprintf(stderr, "bench_render: no renderer\n");
        return 1;
    }
    auto* camObj = SceneObject::Create("Main Camera");
    camObj->setTag("MainCamera");
    camObj->transform()->setPosition({0, 0, -10});
    auto* cam = camObj->AddComponent<Camera>();
    cam->backgroundColor = Color::FromBytes(0x8e, 0xd6, 0xf0);

    // 300 sprites of three pictures and several sizes, in six colours (as drops of six emitters).
    const Color dropColors[] = {Color::FromBytes(255, 90, 122),  Color::FromBytes(255, 170, 60),
                                Color::FromBytes(120, 90, 255),  Color::FromBytes(90, 200, 120),
                                Color::FromBytes(250, 240, 220), Color::FromBytes(60, 160, 255)};
    const char* pictures[] = {"sprites/circle.svg", "sprites/lemon.svg", "sprites/star.svg"};
    std::vector<Transform*> sprites;
    for (int i = 0; i < 300; ++i) {
        auto* o = SceneObject::Create("sprite");
        auto* sr = o->AddComponent<SpriteRenderer>();
        // Circles always load with 320; the other two pictures run through 200, 220, 240, 260 and
        // 280, so 300 sprites use 11 combinations of picture and size. For example, i = 4 is a
        // lemon at 280.
        sr->sprite = Sprite::Load(pictures[i % 3], i % 3 == 0 ? 320.0f : 200.0f + 20.0f * (i % 5));
        sr->color = dropColors[i % 6];
        // 4 and 3 share no factor, so every sorting order holds all three pictures instead of one
        // order per picture.
        sr->sortingOrder = i % 4;
        // A fixed scatter that needs no random numbers, so every run draws the same layout. The x
        // pattern repeats after 100 sprites and the y pattern after 97, so no two of the 300
        // coincide. For i = 1, x = -2.5 + 5 * 0.37 = -0.65 and y = -4.5 + 9 * 53 / 97, about 0.42.
        o->transform()->setPosition(
            {-2.5f + 5.0f * ((i * 37) % 100) / 100.0f, -4.5f + 9.0f * ((i * 53) % 97) / 97.0f, 0});
        sprites.push_back(o->transform());
    }
    std::vector<Transform*> trails;
    for (int i = 0; i < 5; ++i) {
        auto* o = SceneObject::Create("trail");
        auto* t = o->AddComponent<TrailRenderer>();
        t->time = 0.6f;
        t->startWidth = 0.25f;
        t->endWidth = 0.02f;
        t->endColor = {1, 1, 1, 0};
        trails.push_back(o->transform());
    }
    auto* meshObj = SceneObject::Create("mesh");
    // The mesh has no geometry yet; the pointer is kept because the frame loop fills it anew each
    // frame.
    Mesh* mesh = meshObj->AddComponent<MeshFilter>()->mesh();
    meshObj->AddComponent<MeshRenderer>();

    // UI: 60 elements.
    auto* canvasObj = SceneObject::Create("Canvas");
    canvasObj->AddComponent<Canvas>();
    SceneObject::Create("EventSystem")->AddComponent<EventSystem>();
    // Counted by hand as elements are added, since the loops further down use it to stop at 60.
    // The canvas and event system objects are not counted.
    int elements = 0;
    auto* top = Element(canvasObj, {0, 820}, {1000, 200});
    top->gameObject()->AddComponent<Image>()->color = {1, 1, 1, 0.6f};
    ++elements;
    auto* title = Element(top->gameObject(), {0, 0}, {900, 160})->gameObject()->AddComponent<Text>();
    title->setText("Brimful");
    title->fontSize = 100;
    title->alignment = TextAnchor::MiddleCenter;
    ++elements;
    auto* view = Element(canvasObj, {0, -500}, {900, 700});
    view->gameObject()->AddComponent<Image>()->color = {1, 1, 1, 0.8f};
    view->gameObject()->AddComponent<RectMask>();
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    ++elements;
    // Twelve rows of 150 make 1800 units of content in a view 700 high, so most rows lie outside
    // the mask.
    auto* content = Element(view->gameObject(), {0, 0}, {900, 12 * 150.0f});
    content->anchorMin = content->anchorMax = {0.5f, 1};
    content->pivot = {0.5f, 1};
    content->setAnchoredPosition({0, 0});
    scroll->content = content;
    ++elements;
    auto panel = Sprite::Load("sprites/rounded_panel.svg");
    for (int i = 0; i < 12; ++i) {
        // Rows are 150 apart and 130 high, which leaves gaps of 20. Measured from the content's
        // top edge, row 0 is at -75 and row 11 at -1725, inside the 1800.
        auto* row = Element(content->gameObject(), {0, -75.0f - i * 150}, {860, 130});
        row->anchorMin = row->anchorMax = {0.5f, 1};
        auto* img = row->gameObject()->AddComponent<Image>();
        img->sprite = panel;
        row->gameObject()->AddComponent<Button>();
        auto* label = Element(row->gameObject(), {0, 0}, {800, 130})->gameObject()->AddComponent<Text>();
        label->setText("Recipe " + std::to_string(i + 1));
        label->fontSize = 56;
        label->alignment = TextAnchor::MiddleLeft;
        label->color = Color::FromBytes(60, 40, 70);
        auto* icon = Element(row->gameObject(), {340, 0}, {100, 100})->gameObject()->AddComponent<Image>();
        icon->sprite = Sprite::Load(pictures[i % 3]);
        elements += 3;
    }
    // A loading bar and a countdown ring that fill over time.
    std::vector<Image*> fills;
    auto* barBack = Element(canvasObj, {0, 620}, {800, 40});
    barBack->gameObject()->AddComponent<Image>()->color = {0, 0, 0, 0.3f};
    auto* bar = Element(barBack->gameObject(), {0, 0}, {800, 40})->gameObject()->AddComponent<Image>();
    bar->type = Image::Type::Filled;
    bar->fillMethod = Image::FillMethod::Horizontal;
    bar->color = Color::FromBytes(90, 200, 120);
    fills.push_back(bar);
    auto* ring = Element(canvasObj, {420, 620}, {120, 120})->gameObject()->AddComponent<Image>();
    ring->sprite = Sprite::Load("sprites/circle.svg");
    ring->type = Image::Type::Filled;
    ring->color = Color::FromBytes(255, 170, 60);
    fills.push_back(ring);
    elements += 3;
    // Round buttons with an icon and a caption (colour buttons, mode buttons).
    for (int i = 0; elements + 3 <= 60; ++i) {
        auto* b = Element(canvasObj, {-400.0f + (i % 5) * 200, 420.0f - (i / 5) * 220}, {150, 150});
        auto* face = b->gameObject()->AddComponent<Image>();
        face->sprite = Sprite::Load("sprites/circle.svg");
        face->color = dropColors[i % 6];
        b->gameObject()->AddComponent<Button>();
        auto* icon = Element(b->gameObject(), {0, 10}, {80, 80})->gameObject()->AddComponent<Image>();
        // Skips entry 0, the circle, because the button's face is already that picture.
        icon->sprite = Sprite::Load(pictures[1 + i % 2]);
        auto* caption = Element(b->gameObject(), {0, -60}, {200, 50})->gameObject()->AddComponent<Text>();
        // Appended rather than "x" + ..., which GCC 12 wrongly warns about (-Wrestrict) in Release.
        std::string label = "x";
        label += std::to_string(i + 1);
        caption->setText(label);
        caption->fontSize = 36;
        caption->alignment = TextAnchor::MiddleCenter;
        elements += 3;
    }
    // Thin strips bring the count to exactly 60 whatever the loops above left over; here that is
    // two, at y = -158 and -159.
    while (elements < 60) {
        Element(canvasObj, {0, -100.0f - elements}, {300, 4})->gameObject()->AddComponent<Image>()->color = {
            1, 1, 1, 0.5f};
        ++elements;
    }

    std::vector<double> times;
    const int warmup = 30, frames = 300;
    for (int f = 0; f < warmup + frames; ++f) {
        // Animation time comes from the frame number, not the clock, so a slow machine draws the
        // same pictures as a fast one.
        float t = f / 60.0f;
        for (std::size_t i = 0; i < sprites.size(); ++i) {
            Vector3 p = sprites[i]->position();
            // The offset is added to the last position, but the sine cancels itself out over a
            // cycle: each sprite sways about 0.2 units either side of a centre, out of phase with
            // its neighbours.
            p.x += 0.01f * std::sin(t * 3 + i);
            sprites[i]->setPosition(p);
        }
        for (std::size_t i = 0; i < trails.size(); ++i)
            trails[i]->setPosition({2.0f * std::cos(t * 2 + i), 3.0f * std::sin(t * 2.5f + i), 0});
        float s = 1.5f + 0.3f * std::sin(t);
        // Rewritten every frame so that the mesh is never unchanged between two frames. The
        // half-size s moves between 1.2 and 1.8, and the two triangles share the diagonal from
        // corner 0 to corner 2.
        mesh->setVertices({{-s, -s, 0}, {-s, s, 0}, {s, s, 0}, {s, -s, 0}});
        mesh->setColors({{1, 0, 0, 0.5f}, {0, 1, 0, 0.5f}, {0, 0, 1, 0.5f}, {1, 1, 0, 0.5f}});
        mesh->setTriangles({0, 1, 2, 2, 3, 0});
        // The last frame, 329, reaches about 0.91, so the fill grows by 1/360 each frame and does
        // not wrap in this run.
        for (Image* img : fills)
            img->setFillAmount(std::fmod(f / 360.0f, 1.0f));
        // The clock starts after the scene changes above, so the setter calls are left out and
        // only the engine's own frame is measured.
        auto t0 = Clock::now();
        engine.Step();
        double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        // Frames 0 to 29 are run but not recorded, which keeps start-up costs out of the figures
        // and leaves 300 samples.
        if (f >= warmup) times.push_back(ms);
    }
    // BRIMFUL_BENCH_SCREENSHOT=file.png keeps a picture of the last frame, to see what was measured.
    if (const char* shot = std::getenv("BRIMFUL_BENCH_SCREENSHOT")) renderer.SaveScreenshot(shot);
    // Sorting makes the indexes below percentiles: 150 is the upper median of the 300 times, and
    // 270 has 29 samples after it.
    std::sort(times.begin(), times.end());
    std::printf("METRIC frame_reference_ms %.3f ms\n", times[times.size() / 2]);
    std::printf("METRIC frame_reference_p90_ms %.3f ms\n", times[times.size() * 9 / 10]);
    return 0;
}
