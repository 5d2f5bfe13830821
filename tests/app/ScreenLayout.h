#pragma once
// What covers what on the screen as it is drawn now, for the whole-game picture tests.
//
// Taken from the UI layout in drawing order. An interactive element is what a press lands on: the object
// with a selectable, an event trigger or a pointer target above a raycast target (its box is the union of
// its raycast targets, clipped by masks and the screen). A strip is a message bar: the toast or the
// loop-ad warning. A raycast target with no such object above it is a blocker (a modal's dim layer):
// whatever it covers whole, drawn before it, is out of play and left out. Every other graphic is a
// picture.
//
// Two rules:
// - two interactive elements whose boxes overlap must be one inside the other in the hierarchy;
// - nothing drawn after a strip may overlap it, neither a picture nor a button nor another strip (a strip
//   is drawn over what it passes in front of, never under it); a blocker that covers it whole takes it out
//   of play with the rest of the screen below.
// Overlaps the layout means to have are named in `allowed` as "A|B" (object names, earlier drawn first).
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/UISystem.h"
#include "services/AdsWarning.h"
#include "ui/UIToast.h"

namespace screenlayout {

// Screen pixels, SDL style (y down).
struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    Box Cut(const Box& o) const {
        Box r{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
        if (r.Empty()) r = {};
        return r;
    }
    Box Join(const Box& o) const {
        if (Empty()) return o;
        if (o.Empty()) return *this;
        return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
    }
    bool Contains(const Box& o) const { return o.x0 >= x0 && o.y0 >= y0 && o.x1 <= x1 && o.y1 <= y1; }
    std::string Text() const {
        auto n = [](float v) { return std::to_string(static_cast<int>(v + 0.5f)); };
        return "x " + n(x0) + "-" + n(x1) + ", y " + n(y0) + "-" + n(y1);
    }
};

enum class Role { Interactive, Strip, Blocker, Picture };

struct Piece {
    engine::SceneObject* object;
    Role role;
    Box box;
    std::size_t order; // drawing order of its first graphic
};

inline bool IsHandler(const engine::SceneObject* o) {
    for (const auto& c : o->components()) {
        if (c->destroyed()) continue;
        engine::Component* raw = c.get();
        if (dynamic_cast<engine::Selectable*>(raw) || dynamic_cast<engine::EventTrigger*>(raw) ||
            dynamic_cast<engine::PointerTarget*>(raw))
            return true;
    }
    return false;
}

inline engine::SceneObject* HandlerOf(engine::SceneObject* hit) {
    for (engine::SceneObject* o = hit; o; o = o->parent()) {
        if (IsHandler(o)) return o;
        if (o->GetComponent<engine::Canvas>()) break;
    }
    return nullptr;
}

inline engine::SceneObject* StripOf(engine::SceneObject* o) {
    for (; o; o = o->parent())
        if (o->GetComponent<UIToast>() || o->GetComponent<AdsWarning>()) return o;
    return nullptr;
}

inline bool Below(const engine::SceneObject* child, const engine::SceneObject* parent) {
    for (const engine::SceneObject* o = child; o; o = o->parent())
        if (o == parent) return true;
    return false;
}

// The screen's strips, interactive elements, blockers and pictures in play as drawn now, each once, in
// drawing order.
inline std::vector<Piece> Pieces() {
    std::vector<Piece> pieces;
    engine::UISystem* ui = engine::UISystem::Find();
    if (!ui) return pieces;
    ui->Layout();
    const Box screen{0.0f, 0.0f, static_cast<float>(engine::Screen::width()),
                     static_cast<float>(engine::Screen::height())};
    const auto& elements = ui->elements();
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const engine::UISystem::Element& e = elements[i];
        if (e.alpha <= 0.01f || e.graphic->color.a <= 0.01f) continue;
        const engine::PixelAffine m = engine::ui::CanvasToPixels(*e.canvas) * e.toCanvas;
        const engine::Rect& r = e.rect;
        const engine::Vector2 p[4] = {m.Apply({r.x, r.y}), m.Apply({r.xMax(), r.y}), m.Apply({r.x, r.yMax()}),
                                      m.Apply({r.xMax(), r.yMax()})};
        Box box{p[0].x, p[0].y, p[0].x, p[0].y};
        for (const auto& q : p)
            box = {std::min(box.x0, q.x), std::min(box.y0, q.y), std::max(box.x1, q.x),
                   std::max(box.y1, q.y)};
        box = box.Cut(screen);
        if (e.clipped) box = box.Cut({e.clip.x, e.clip.y, e.clip.xMax(), e.clip.yMax()});
        if (box.Empty()) continue;

        engine::SceneObject* owner = nullptr;
        Role role = Role::Blocker;
        engine::SceneObject* self = e.graphic->gameObject();
        if (engine::SceneObject* strip = StripOf(self)) {
            // The strip's own picture is its box; its label lies within.
            if (strip != self) continue;
            owner = strip;
            role = Role::Strip;
        } else if (e.graphic->raycastTarget && e.blocksRaycasts) {
            owner = HandlerOf(self);
            role = owner ? Role::Interactive : Role::Blocker;
            if (!owner) owner = self;
        } else {
            owner = self;
            role = Role::Picture;
        }
        auto same = std::find_if(pieces.begin(), pieces.end(),
                                 [&](const Piece& x) { return x.object == owner && x.role == role; });
        if (same != pieces.end())
            same->box = same->box.Join(box);
        else
            pieces.push_back({owner, role, box, i});
    }
    // A blocker takes whatever it covers whole, drawn before it and not its own, out of play.
    std::vector<Piece> live;
    for (const Piece& p : pieces) {
        bool covered = false;
        for (const Piece& b : pieces)
            if (b.role == Role::Blocker && b.order > p.order && !Below(b.object, p.object) &&
                b.box.Contains(p.box))
                covered = true;
        if (!covered) live.push_back(p);
    }
    return live;
}

// Every overlap the rules forbid, one line each; empty when the screen is laid out as it should be.
// Boxes touching along an edge or overlapping by less than `slack` pixels either way do not count.
inline std::vector<std::string> Overlaps(const std::set<std::string>& allowed = {}, float slack = 2.0f) {
    std::vector<std::string> faults;
    const std::vector<Piece> pieces = Pieces();
    for (std::size_t i = 0; i < pieces.size(); ++i)
        for (std::size_t j = i + 1; j < pieces.size(); ++j) {
            const Piece& a = pieces[i]; // drawn first
            const Piece& b = pieces[j];
            const Box both = a.box.Cut(b.box);
            if (both.Empty() || both.x1 - both.x0 < slack || both.y1 - both.y0 < slack) continue;
            if (Below(a.object, b.object) || Below(b.object, a.object)) continue;
            const bool twoButtons = a.role == Role::Interactive && b.role == Role::Interactive;
            const bool stripCovered = a.role == Role::Strip;
            if (!twoButtons && !stripCovered) continue;
            if (allowed.count(a.object->name() + "|" + b.object->name())) continue;
            faults.push_back((stripCovered ? "the strip " : "") + a.object->name() + " (" + a.box.Text() +
                             ") is covered by " + b.object->name() + " (" + b.box.Text() + ")");
        }
    return faults;
}

} // namespace screenlayout
