/*
 * Flattens the canvas trees into one list of graphics in paint order and uses it both to draw and
 * to find what a pointer hits. Layout rebuilds elements_ through Visit, which carries transform,
 * alpha, raycast blocking and clip from parent to child; DrawOverlayAgain walks the list forwards,
 * Raycast backwards. OnPollInput feeds samples to Process, which tracks a press per pointer id and
 * sends the down and drag calls, while Release ends the press. Handlers may destroy objects, so
 * life tokens are tested before a stored target is called.
 */
#include "engine/ui/UISystem.h"
#include "engine/ui/OverlayGUI.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UILayout.h"

namespace engine {

// The default pointer source (InputPointers.cpp).
void CollectInputPointers(std::vector<PointerSample>& out);

namespace {

// What Visit hands from a parent to its children. A child starts from a copy, so a field it leaves
// alone is inherited; `clip` has meaning only while `clipped` is set.
struct Frame {
    PixelAffine m; // local to canvas space
    Rect rect;
    Rect rectAbove; // what RectTransform::parentRect() gives the children: the nearest canvas or rect
    float alpha = 1.0f;
    bool blocks = true;
    bool clipped = false;
    Rect clip; // SDL pixels
};

Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return Rect::MinMax(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

bool SameRect(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// Maps all four corners, since a rotation or the y flip can make any of them the extreme. The
// result is the upright box around the shape, so a rotated mask clips to that larger box.
Rect PixelBox(const PixelAffine& m, const Rect& r) {
    Vector2 p[4] = {m.Apply({r.x, r.y}), m.Apply({r.xMax(), r.y}), m.Apply({r.x, r.yMax()}),
                    m.Apply({r.xMax(), r.yMax()})};
    Vector2 mn = p[0], mx = p[0];
    for (auto& q : p) {
        mn = Vector2::Min(mn, q);
        mx = Vector2::Max(mx, q);
    }
    return Rect::MinMax(mn.x, mn.y, mx.x, mx.y);
}

// What a component is to the layout, looked up once per component.
enum UiKind : unsigned {
    // Set on each component looked up, so one of no interest still gets a nonzero mask and is not
    // cast again; 0 means not looked up yet.
    kKnown = 1u << 0,
    kRectTransform = 1u << 1,
    kCanvas = 1u << 2,
    kCanvasGroup = 1u << 3,
    kRectMask = 1u << 4,
    kSelectable = 1u << 5,
    kSlider = 1u << 6,
    kGraphic = 1u << 7,
    kBehaviour = 1u << 8,
};

unsigned Kinds(const Component* c) {
    unsigned k = c->uiKinds();
    if (k) return k;
    k = kKnown;
    if (dynamic_cast<const RectTransform*>(c)) k |= kRectTransform;
    if (dynamic_cast<const Canvas*>(c)) k |= kCanvas;
    if (dynamic_cast<const CanvasGroup*>(c)) k |= kCanvasGroup;
    if (dynamic_cast<const RectMask*>(c)) k |= kRectMask;
    if (dynamic_cast<const Selectable*>(c)) k |= kSelectable;
    if (dynamic_cast<const Slider*>(c)) k |= kSlider;
    if (dynamic_cast<const Graphic*>(c)) k |= kGraphic;
    if (c->isBehaviour()) k |= kBehaviour;
    c->setUiKinds(k);
    return k;
}

bool SwitchedOn(const Component* c, unsigned kinds) {
    // A component that is not a behaviour has no switch and counts as on.
    return !(kinds & kBehaviour) || static_cast<const Behaviour*>(c)->enabled();
}

// The first live component of each kind the layout cares about (groups and masks: the first enabled).
struct Parts {
    RectTransform* rect = nullptr;
    Canvas* canvas = nullptr;
    CanvasGroup* group = nullptr;
    RectMask* mask = nullptr;
    Selectable* selectable = nullptr;
    Slider* slider = nullptr;
};

Parts FindParts(const SceneObject* o) {
    Parts p;
    for (const auto& c : o->components()) {
        if (c->destroyed()) continue;
        Component* raw = c.get();
        unsigned k = Kinds(raw);
        if ((k & kRectTransform) && !p.rect) p.rect = static_cast<RectTransform*>(raw);
        if ((k & kCanvas) && !p.canvas) p.canvas = static_cast<Canvas*>(raw);
        if ((k & kCanvasGroup) && !p.group && SwitchedOn(raw, k)) p.group = static_cast<CanvasGroup*>(raw);
        if ((k & kRectMask) && !p.mask && SwitchedOn(raw, k)) p.mask = static_cast<RectMask*>(raw);
        if ((k & kSelectable) && !p.selectable) p.selectable = static_cast<Selectable*>(raw);
        if ((k & kSlider) && !p.slider) p.slider = static_cast<Slider*>(raw);
    }
    return p;
}

// An object's graphics go into the list before its children's, so children paint over their parent
// and later siblings over earlier ones. An inactive object drops its whole subtree.
void Visit(SceneObject* o, const Frame& parent, Canvas* canvas, const PixelAffine& toPx,
           std::vector<UISystem::Element>& out) {
    if (!o->activeInHierarchy() || o->destroyed()) return;
    Frame f = parent;
    Parts parts = FindParts(o);
    if (o == canvas->gameObject()) {
        f.m = {};
        f.rect = f.rectAbove = canvas->rect();
    } else {
        Vector2 pivotPos;
        if (RectTransform* rt = parts.rect) {
            rt->Layout(parent.rect, f.rect, pivotPos);
            // The Transform takes the pivot place against the rect parentRect() gives: the frame's rect,
            // except below a nested canvas, whose children lay out against the canvas's own rect.
            Vector2 synced = pivotPos;
            if (parts.canvas) {
                synced = {};
                f.rectAbove = parts.canvas->rect();
            } else if (SameRect(parent.rect, parent.rectAbove)) {
                // Both parent rects agree, so a second layout would give the same result and is
                // skipped.
                f.rectAbove = f.rect;
            } else {
                rt->Layout(parent.rectAbove, f.rectAbove, synced);
            }
            rt->SyncTransformTo(synced);
        } else {
            // Without a RectTransform the object adds no rect of its own: its children lay out
            // against the inherited one, and its Transform position serves as the pivot place.
            pivotPos = o->transform()->localPosition();
            if (parts.canvas) f.rectAbove = parts.canvas->rect();
        }
        PixelAffine local = ui::LocalAffine(o, pivotPos);
        // The right-hand map applies first: a local point goes through the object's own map, then
        // the parent's.
        f.m = parent.m * local;
    }
    if (CanvasGroup* g = parts.group) {
        // Alpha multiplies down the tree: a group at 0.5 inside another at 0.5 draws at 0.25, or
        // at 0.5 with ignoreParentGroups.
        f.alpha = (g->ignoreParentGroups ? 1.0f : parent.alpha) * g->alpha;
        f.blocks = (g->ignoreParentGroups ? true : parent.blocks) && g->blocksRaycasts;
    }
    if (RectMask* mask = parts.mask) {
        Rect box = PixelBox(toPx * f.m, mask->clipRect());
        f.clip = parent.clipped ? Intersect(parent.clip, box) : box;
        f.clipped = true;
    }
    // Comes before the walk into the children, so a fill and handle below the slider are laid out
    // with the anchors for the current value.
    if (parts.slider) parts.slider->UpdateVisuals();
    if (parts.selectable) parts.selectable->UpdateVisual();
    for (const auto& c : o->components()) {
        Component* raw = c.get();
        unsigned k = Kinds(raw);
        if (!(k & kGraphic) || raw->destroyed()) continue;
        auto* g = static_cast<Graphic*>(raw);
        if (g->enabled()) out.push_back({g, canvas, f.m, f.rect, f.alpha, f.blocks, f.clipped, f.clip});
    }
    // Children may be added or removed by the layout's own callbacks: walk a copy.
    std::vector<SceneObject*> children;
    children.reserve(o->children().size());
    for (const auto& ch : o->children())
        children.push_back(ch.get());
    for (SceneObject* ch : children)
        Visit(ch, f, canvas, toPx, out);
}

// Finds the nearest object, from the hit upwards, that takes presses, so a label inside a button
// resolves to the button. The search ends at the first Canvas, whose own components are still
// examined, and falls back to the hit itself; null comes back just for a null hit.
SceneObject* FindHandler(SceneObject* hit) {
    for (SceneObject* o = hit; o; o = o->parent()) {
        for (const auto& c : o->components()) {
            if (c->destroyed()) continue;
            if (dynamic_cast<Selectable*>(c.get()) || dynamic_cast<EventTrigger*>(c.get()) ||
                dynamic_cast<PointerTarget*>(c.get()))
                return o;
        }
        if (o->GetComponent<Canvas>()) break;
    }
    return hit;
}

// Searched apart from FindHandler, so a press can go to a button while the drag goes to the scroll
// view around it. The token in `life` is the component's, not the object's, because a component
// can be destroyed alone; it is left untouched when nothing is found.
DragHandler* FindDrag(SceneObject* hit, SceneObject*& owner, std::shared_ptr<ObjectLife>& life) {
    for (SceneObject* o = hit; o; o = o->parent()) {
        for (const auto& c : o->components()) {
            if (c->destroyed()) continue;
            auto* b = dynamic_cast<Behaviour*>(c.get());
            if (b && !b->enabled()) continue;
            if (auto* d = dynamic_cast<DragHandler*>(c.get())) {
                owner = o;
                life = c->life();
                return d;
            }
        }
        if (o->GetComponent<Canvas>()) break;
    }
    owner = nullptr;
    return nullptr;
}

enum class Kind { Down, Up, Click };

void Send(SceneObject* o, Kind kind, const PointerEventData& e) {
    if (!o || o->destroyed()) return;
    // A snapshot with life tokens: a handler may add, remove or destroy components, which would
    // upset a loop over the live list.
    std::vector<std::pair<Component*, std::shared_ptr<ObjectLife>>> list;
    for (const auto& c : o->components())
        if (!c->destroyed()) list.emplace_back(c.get(), c->life());
    for (auto& [c, life] : list) {
        if (!life->target) continue;
        // Tested at the moment of sending, as an earlier handler in the list may have switched
        // this one off.
        if (c->isBehaviour() && !static_cast<Behaviour*>(c)->isActiveAndEnabled()) continue;
        switch (kind) {
        case Kind::Down:
            c->OnPointerDown(e);
            break;
        case Kind::Up:
            c->OnPointerUp(e);
            break;
        case Kind::Click:
            c->OnPointerClick(e);
            break;
        }
    }
}

} // namespace

UISystem::UISystem() {
    Registry().overlays.push_back(this);
}
UISystem::~UISystem() {
    // Without this the shared overlay list would keep a dangling pointer.
    EraseValue<OverlayPass>(Registry().overlays, this);
}

UISystem* UISystem::Find() {
    Engine* e = Engine::Current();
    return e ? e->FindModule<UISystem>() : nullptr;
}

void UISystem::Layout() {
    elements_.clear();
    std::vector<Canvas*> canvases;
    for (Canvas* c : Canvas::all()) {
        if (!c->isActiveAndEnabled()) continue;
        SceneObject* o = c->gameObject();
        if (o->parent() && ui::FindCanvas(o->parent())) continue; // nested: drawn with its root
        canvases.push_back(c);
    }
    // Stable, so canvases with equal sortingOrder keep their order from Canvas::all(); higher
    // orders land later, which paints them on top and hits them first.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    for (Canvas* c : canvases) {
        Frame root;
        root.rect = c->rect();
        Visit(c->gameObject(), root, c, ui::CanvasToPixels(*c), elements_);
    }
}

Graphic* UISystem::Raycast(Vector2 screen) {
    // Laid out afresh, because handlers may have moved or destroyed objects since the list was
    // built.
    Layout();
    // Clips are in y-down pixels while the pointer is y-up: on a screen 1920 high, y = 1900
    // becomes 20.
    const float sdlY = Screen::height() - screen.y;
    for (auto it = elements_.rbegin(); it != elements_.rend(); ++it) {
        const Element& e = *it;
        if (!e.graphic->raycastTarget || !e.blocksRaycasts) continue;
        if (e.clipped &&
            !(screen.x >= e.clip.x && screen.x <= e.clip.xMax() && sdlY >= e.clip.y && sdlY <= e.clip.yMax()))
            continue;
        // Shrunk to nothing on an axis: no area, so nothing lands on it (it has no inverse either).
        if (std::fabs(e.toCanvas.a * e.toCanvas.d - e.toCanvas.b * e.toCanvas.c) < 1e-12f) continue;
        Vector2 local = ui::Inverse(e.toCanvas).Apply(e.canvas->ScreenToCanvas(screen));
        const Rect& r = e.rect;
        if (local.x >= r.x && local.x <= r.xMax() && local.y >= r.y && local.y <= r.yMax() &&
            e.graphic->IsRaycastLocationValid(local))
            return e.graphic;
    }
    return nullptr;
}

bool UISystem::PointerPosition(int id, Vector2& out) const {
    auto it = positions_.find(id);
    if (it == positions_.end()) return false;
    out = it->second;
    return true;
}

void UISystem::OnPollInput() {
    EventSystem* es = EventSystem::current();
    samples_.clear();
    if (es) {
        if (PointerSource* src = es->pointerSource())
            src->Collect(samples_);
        else
            CollectInputPointers(samples_);
    }
    for (const PointerSample& s : samples_)
        Process(s);
    // Pointers that went away while held (a lost touch, no event system any more) are released.
    for (auto& [id, st] : pointers_) {
        if (!st.held) continue;
        const auto pointerId = id; // clang 14 cannot capture a structured binding
        bool seen = std::any_of(samples_.begin(), samples_.end(),
                                [&](const PointerSample& s) { return s.id == pointerId; });
        // No sample exists for this pointer any more, so its last known position is used.
        if (!seen) Release(st, st.data.position);
    }
}

void UISystem::Process(const PointerSample& s) {
    // A press on a button of the development overlay belongs to the overlay alone.
    if (s.pressed && OverlayGUI::BlocksPointer(s.position)) return;
    positions_[s.id] = s.position;
    PointerState& st = pointers_[s.id];
    PointerEventData& d = st.data;
    d.pointerId = s.id;
    d.button = PointerButton::Left;
    // Needs the old d.position, so it has to come before the next line overwrites it.
    d.delta = s.position - d.position;
    d.position = s.position;
    if (s.pressed) {
        // A second press with no release between: the old one is finished first, so its target
        // still gets its Up.
        if (st.held) Release(st, s.position);
        Graphic* hit = Raycast(s.position);
        SceneObject* hitObj = hit ? hit->gameObject() : nullptr;
        d.pressPosition = s.position;
        d.delta = {};
        d.pointerPressRaycast = d.pointerCurrentRaycast = hitObj;
        d.pointerPress = FindHandler(hitObj);
        st.pressLife = d.pointerPress ? d.pointerPress->life() : nullptr;
        d.eligibleForClick = d.pointerPress != nullptr;
        d.dragging = false;
        SceneObject* dragObj = nullptr;
        st.drag = FindDrag(hitObj, dragObj, st.dragLife);
        d.pointerDrag = dragObj;
        st.held = true;
        if (d.pointerPress) Send(d.pointerPress, Kind::Down, d);
    }
    // A pointer that moved and lifted in one sample still drags first: a flick past the threshold is
    // a drag (the pressed object gets no click), not a tap where it ended.
    if (st.held && (s.held || s.released) && !s.pressed) {
        // The pressed object was destroyed meanwhile; the pointer is dropped before anything below
        // can use it.
        if (d.pointerPress && !(st.pressLife && st.pressLife->target)) d.pointerPress = nullptr;
        bool dragAlive = st.drag && st.dragLife && st.dragLife->target;
        if (dragAlive) {
            float threshold = EventSystem::current() ? EventSystem::current()->pixelDragThreshold : 10.0f;
            // With a threshold of 10, a move of (6, 8) from the press point is exactly 10 long and
            // starts the drag. Once dragging, the distance is not tested again.
            if (!d.dragging && (s.position - d.pressPosition).magnitude() >= threshold) {
                // The drag takes over from the press: a button in a scroll view gets its Up here
                // and no click later. Where one object is both targets, as a slider can be, it
                // keeps its press.
                if (d.pointerPress && d.pointerPress != d.pointerDrag) {
                    Send(d.pointerPress, Kind::Up, d);
                    d.eligibleForClick = false;
                    d.pointerPress = nullptr;
                }
                d.dragging = true;
                st.drag->OnBeginDrag(d);
            }
            // The life is tested again because OnBeginDrag may have destroyed the handler. The
            // sample that starts a drag also delivers its own movement.
            if (d.dragging && st.dragLife->target && d.delta != Vector2{}) st.drag->OnDrag(d);
        }
    }
    if (s.released && st.held) Release(st, s.position);
}

// Sends Up, then Click if it is due, then the end of the drag, and clears the state last so that
// handlers can still read it. A click needs the release to resolve to the pressed object, so
// sliding off a button before lifting cancels it.
void UISystem::Release(PointerState& st, Vector2 position) {
    PointerEventData& d = st.data;
    d.position = position;
    Graphic* hit = Raycast(position);
    SceneObject* hitObj = hit ? hit->gameObject() : nullptr;
    d.pointerCurrentRaycast = hitObj;
    auto alive = [&] { return st.pressLife && st.pressLife->target; };
    SceneObject* press = d.pointerPress && alive() ? d.pointerPress : nullptr;
    if (press) Send(press, Kind::Up, d);
    // alive() is asked again since the Up handler may have destroyed the object.
    if (press && d.eligibleForClick && alive() && FindHandler(hitObj) == press) {
        ++d.clickCount;
        Send(press, Kind::Click, d);
    }
    if (d.dragging && st.drag && st.dragLife && st.dragLife->target) st.drag->OnEndDrag(d);
    st.held = false;
    st.drag = nullptr;
    st.dragLife.reset();
    st.pressLife.reset();
    d.pointerPress = d.pointerDrag = nullptr;
    d.pointerPressRaycast = d.pointerCurrentRaycast = nullptr;
    d.dragging = false;
    d.eligibleForClick = false;
}

void UISystem::DrawOverlay() {
    if (!Device().sdl) return;
    Layout();
    DrawOverlayAgain();
}

// Paints the list left by the last Layout without rebuilding it, so the graphics in it must still
// exist.
void UISystem::DrawOverlayAgain() {
    SDL_Renderer* r = Device().sdl;
    if (!r) return;
    const Rect screen{0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    bool clipOn = false;
    for (const Element& e : elements_) {
        PixelAffine toPx = ui::CanvasToPixels(*e.canvas) * e.toCanvas;
        Rect box = PixelBox(toPx, e.rect);
        Rect visible = e.clipped ? e.clip : screen;
        if (box.xMax() < visible.x || box.x > visible.xMax() || box.yMax() < visible.y ||
            box.y > visible.yMax())
            continue;
        if (e.clipped) {
            if (e.clip.width <= 0 || e.clip.height <= 0) continue;
            // Both edges are rounded and the size is taken from them, so masks that share an edge
            // meet on the same pixel: 10.4 to 20.6 gives x = 10 and width 11.
            int x0 = static_cast<int>(std::lround(e.clip.x)), y0 = static_cast<int>(std::lround(e.clip.y));
            SDL_Rect cr{x0, y0, static_cast<int>(std::lround(e.clip.xMax())) - x0,
                        static_cast<int>(std::lround(e.clip.yMax())) - y0};
            SDL_RenderSetClipRect(r, &cr);
            clipOn = true;
        } else if (clipOn) {
            // The renderer keeps its clip between draws, so an unclipped element after a clipped
            // one has to lift it.
            SDL_RenderSetClipRect(r, nullptr);
            clipOn = false;
        }
        UIDrawContext ctx;
        ctx.sdl = r;
        ctx.toPixels = toPx;
        ctx.rect = e.rect;
        ctx.alpha = e.alpha;
        // The root of the area scale: scaling by 2 on both axes has determinant 4 and gives 2
        // pixels per unit. The fabs is needed because the y flip makes the determinant negative.
        ctx.pixelsPerUnit = std::sqrt(std::fabs(toPx.a * toPx.d - toPx.b * toPx.c));
        e.graphic->DrawGraphic(ctx);
    }
    SDL_RenderSetClipRect(r, nullptr);
}

} // namespace engine
