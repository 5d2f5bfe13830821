#include "engine/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <typeinfo>

#include <fcntl.h>
#include <unistd.h>

#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Font.h"
#include "engine/render/Material.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/RendererComponent.h"
#include "engine/render/RetainedPass.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TrailRenderer.h"

namespace engine {

RenderRegistry& Registry() {
    static RenderRegistry registry;
    return registry;
}

namespace {

struct DrawItem {
    int layerValue;
    int order;
    float distance;
    uint64_t sequence;
    RendererComponent* renderer;
};

bool Overlaps2D(const Bounds& b, const Rect& view) {
    Vector3 mn = b.min(), mx = b.max();
    return mx.x >= view.x && mn.x <= view.xMax() && mx.y >= view.y && mn.y <= view.yMax();
}

SDL_Rect ToSDLRect(const Rect& r) {
    int x0 = static_cast<int>(std::lround(r.x)), y0 = static_cast<int>(std::lround(r.y));
    int x1 = static_cast<int>(std::lround(r.xMax())), y1 = static_cast<int>(std::lround(r.yMax()));
    return {x0, y0, x1 - x0, y1 - y0};
}

} // namespace

Renderer::Renderer() : shaderScratch_(std::make_unique<GpuTexture>()) {
    // A new engine's renderer starts on the default screen: a size an earlier engine of the process
    // resized to does not carry over.
    RenderDevice& d = Device();
    const RenderDevice fresh;
    d.screenWidth = fresh.screenWidth;
    d.screenHeight = fresh.screenHeight;
    d.directOffsetX = fresh.directOffsetX;
    d.directOffsetY = fresh.directOffsetY;
}

Renderer::~Renderer() {
    Shutdown();
}

Renderer* Renderer::Find() {
    Engine* e = Engine::Current();
    return e ? e->FindModule<Renderer>() : nullptr;
}

bool Renderer::Init(SDL_Window* window, int width, int height, bool vsync) {
    if (sdl_) Shutdown();
    window_ = window;
    if (window_) {
        SDL_GetWindowSize(window_, &width, &height);
        // SDL's software renderer, as headless runs draw (what the tests check pixel for pixel). The
        // liquid's shader runs on the processor and reads the drops' texture back every frame, so a GPU
        // renderer buys little; and SDL's OpenGL renderers lose the drawing into render textures in
        // the frame after one left out unchanged (the liquid vanished from such frames in a window).
        sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
        if (!sdl_) {
            Debug::LogWarning(std::string("Renderer: no software renderer for the window (") +
                              SDL_GetError() + "); using an accelerated one");
            Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
            if (vsync) flags |= SDL_RENDERER_PRESENTVSYNC;
            sdl_ = SDL_CreateRenderer(window_, -1, flags);
        }
    } else {
        width = std::max(1, width);
        height = std::max(1, height);
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (surface_) sdl_ = SDL_CreateSoftwareRenderer(surface_);
    }
    if (!sdl_) {
        Debug::LogError(std::string("Renderer: cannot create the SDL renderer: ") + SDL_GetError());
        if (surface_) SDL_FreeSurface(surface_);
        surface_ = nullptr;
        window_ = nullptr;
        return false;
    }
    RenderDevice& d = Device();
    d.generation++;
    d.sdl = sdl_;
    SDL_RendererInfo info{};
    d.software = SDL_GetRendererInfo(sdl_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    d.directScreen = direct_ ? surface_ : nullptr;
    windowWidth_ = width;
    windowHeight_ = height;
    keptValid_ = false;
    UpdateContent();
    SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
    SDL_RenderClear(sdl_);
    return true;
}

void Renderer::Shutdown() {
    Font::CloseAll();
    temps_.clear();
    retained_.clear();
    for (const OpaqueCheck& c : opaqueChecks_)
        SDL_FreeSurface(c.surface);
    opaqueChecks_.clear();
    shaderScratch_->Reset();
    if (sdl_) {
        RenderDevice& d = Device();
        if (d.sdl == sdl_) {
            d.sdl = nullptr;
            d.directScreen = nullptr;
            d.software = false;
            d.generation++;
        }
        SDL_DestroyRenderer(sdl_);
        sdl_ = nullptr;
    }
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = nullptr;
    window_ = nullptr;
}

void Renderer::setDirectDrawing(bool on) {
    direct_ = on;
    keptValid_ = false;
    if (sdl_ && Device().sdl == sdl_) Device().directScreen = direct_ ? surface_ : nullptr;
}

void Renderer::setSkipUnchangedFrames(bool on) {
    skipSetting_ = on ? 1 : 0;
    keptValid_ = false;
}

void Renderer::setLetterbox(bool on) {
    letterbox_ = on;
    keptValid_ = false;
    UpdateContent();
}

void Renderer::Resize(int w, int h) {
    w = std::max(1, w);
    h = std::max(1, h);
    if (sdl_ && headless() && (w != windowWidth_ || h != windowHeight_)) {
        // The software renderer draws into one fixed image: make a new one of the new size.
        Shutdown();
        Init(nullptr, w, h);
        return;
    }
    windowWidth_ = w;
    windowHeight_ = h;
    keptValid_ = false;
    UpdateContent();
}

void Renderer::UpdateContent() {
    float cw = static_cast<float>(windowWidth_), ch = static_cast<float>(windowHeight_);
    if (letterbox_ && referenceResolution.x > 0 && referenceResolution.y > 0) {
        float s = std::min(cw / referenceResolution.x, ch / referenceResolution.y);
        cw = std::max(1.0f, std::round(referenceResolution.x * s));
        ch = std::max(1.0f, std::round(referenceResolution.y * s));
    }
    content_ = {std::floor((windowWidth_ - cw) / 2), std::floor((windowHeight_ - ch) / 2), cw, ch};
    RenderDevice& d = Device();
    d.screenWidth = static_cast<int>(cw);
    d.screenHeight = static_cast<int>(ch);
    d.directOffsetX = static_cast<int>(content_.x);
    d.directOffsetY = static_cast<int>(content_.y);
    if (sdl_) SDL_RenderSetLogicalSize(sdl_, d.screenWidth, d.screenHeight);
}

Vector2 Renderer::WindowToScreenPoint(Vector2 p) const {
    return {p.x - content_.x, content_.height - (p.y - content_.y)};
}

RenderTexture* Renderer::GetTemporary(int w, int h) {
    for (auto& t : temps_)
        if (!t.inUse && t.rt->width() == w && t.rt->height() == h) {
            t.inUse = true;
            return t.rt.get();
        }
    temps_.push_back({std::make_unique<RenderTexture>(w, h), true});
    temps_.back().rt->Create();
    return temps_.back().rt.get();
}

void Renderer::ReleaseTemporary(RenderTexture* rt) {
    for (auto& t : temps_)
        if (t.rt.get() == rt) t.inUse = false;
}

void Renderer::OnRender() {
    RenderRegistry& reg = Registry();
    const int64_t pass = reg.renderCount + 1;
    drawnRenderers_ = 0;

    std::vector<RendererComponent*> renderers = reg.renderers;
    for (RendererComponent* r : renderers)
        if (r->isActiveAndEnabled()) r->PrepareFrame();

    std::vector<Camera*> cams;
    for (Camera* c : reg.cameras)
        if (c->isActiveAndEnabled()) cams.push_back(c);
    std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });

    auto finish = [&] {
        reg.current = nullptr;
        reg.renderCount = pass;
        for (RendererComponent* r : std::vector<RendererComponent*>(reg.renderers))
            r->FinishPass(pass);
    };
    notedShades_.clear();
    notedShadesUsed_ = 0;

    if (MaySkip(cams)) {
        // The cameras that draw into textures come first (as their depth orders them anyway); then
        // what the screen would show is noted without drawing it, and drawn only when (and, headless,
        // only where) it differs from what the screen shows now.
        auto firstOnScreen =
            std::find_if(cams.begin(), cams.end(), [](Camera* c) { return !c->targetTexture; });
        for (auto it = cams.begin(); it != firstOnScreen; ++it)
            RenderCamera(**it, pass);
        const bool partial =
            redrawChangesOnly && surface_ && Device().directScreen == surface_ &&
            content_ == Rect{0, 0, static_cast<float>(surface_->w), static_cast<float>(surface_->h)};
        std::vector<draw::NotedDraw> notes;
        draw::FrameProbe probe;
        if (partial) probe.draws = &notes;
        probe.Add(content_);
        const int size[] = {windowWidth_, windowHeight_};
        probe.Add(size);
        probe.hash ^= probe.drawing;
        probe.drawing = draw::FrameProbe::kSeed;
        Device().probe = &probe;
        ClearScreen(cams);
        for (auto it = firstOnScreen; it != cams.end(); ++it)
            RenderCamera(**it, pass);
        // The overlays draw after the pass is complete (what they keep per frame counts on it).
        const int64_t completed = reg.renderCount;
        reg.current = nullptr;
        reg.renderCount = pass;
        DrawOverlays();
        reg.renderCount = completed;
        Device().probe = nullptr;
        const int noted = drawnRenderers_;
        const bool same = keptValid_ && !probe.unknown && probe.hash == keptHash_ && ShadesAsKept();
        if (same && (skipUnchangedFrames() || partial) && pendingScreenshot_.empty()) {
            finish();
            drawnRenderers_ = noted;
            if (skipUnchangedFrames()) ++skippedFrames_;
            lastFrameDrawn_ = !skipUnchangedFrames();
            notedShades_.clear();
            return;
        }
        const bool masked = partial && keptValid_ && !probe.unknown && MarkChanges(notes);
        auto drawScreen = [&] {
            drawnRenderers_ = 0;
            notedShadesUsed_ = 0;
            ClearScreen(cams);
            for (auto it = firstOnScreen; it != cams.end(); ++it)
                RenderCamera(**it, pass);
        };
        RenderDevice& device = Device();
        if (masked) {
            device.writeMask = changedTiles_.get();
            device.maskMissed = false;
        }
        drawScreen();
        finish();
        DrawOverlays(true);
        if (masked) {
            device.writeMask = nullptr;
            // Something went through SDL, which draws past the tiles: the whole frame again.
            if (device.maskMissed) {
                drawScreen();
                DrawOverlays(true);
            }
        }
        keptHash_ = probe.hash;
        keptValid_ = !probe.unknown;
        keptNotes_ = std::move(notes);
        keptShades_ = std::move(notedShades_);
    } else {
        keptValid_ = false;
        if (sdl_) ClearScreen(cams);
        for (Camera* c : cams)
            RenderCamera(*c, pass);
        finish();
        if (!sdl_) return;
        DrawOverlays();
    }
    notedShades_.clear();
    lastFrameDrawn_ = true;

    if (!pendingScreenshot_.empty()) {
        WriteScreenshot(pendingScreenshot_);
        pendingScreenshot_.clear();
    }
    if (window_) SDL_RenderPresent(sdl_);
}

bool Renderer::redrawChangesOnly = true;

namespace {

// Whether two noted shader outputs can be compared cell by cell: the same size at the same place.
template <class Shade> bool Comparable(const Shade& a, const Shade& b) {
    return std::equal(a.dst, a.dst + 4, b.dst) && a.output.width() == b.output.width() &&
           a.output.height() == b.output.height();
}

} // namespace

bool Renderer::ShadesAsKept() const {
    if (notedShades_.size() != keptShades_.size()) return false;
    for (std::size_t i = 0; i < notedShades_.size(); ++i) {
        const PixelImage& a = notedShades_[i].output;
        const PixelImage& b = keptShades_[i].output;
        if (!Comparable(notedShades_[i], keptShades_[i])) return false;
        if (std::memcmp(a.data(), b.data(), static_cast<std::size_t>(a.width()) * a.height() * 4) != 0)
            return false;
    }
    return true;
}

bool Renderer::MarkChanges(const std::vector<draw::NotedDraw>& notes) {
    if (notes.size() != keptNotes_.size() || !surface_) return false;
    if (!changedTiles_) changedTiles_ = std::make_unique<draw::TileMask>();
    draw::TileMask& mask = *changedTiles_;
    constexpr int kTile = 16;
    mask.Reset(surface_->w, surface_->h, kTile);
    std::size_t shade = 0;
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const draw::NotedDraw& now = notes[i];
        const draw::NotedDraw& was = keptNotes_[i];
        if (now.kind != was.kind) return false;
        if (now.kind == 'M' && now.hash == was.hash && shade < notedShades_.size() &&
            shade < keptShades_.size() && Comparable(notedShades_[shade], keptShades_[shade])) {
            // The same shader at the same place and size: only around the cells whose output changed,
            // in runs of cells about a tile wide (the scaling reads each cell's neighbours).
            const NotedShade& a = notedShades_[shade++];
            const NotedShade& b = keptShades_[shade - 1];
            const int w = a.output.width();
            const float cw = a.dst[2] / std::max(1, w), ch = a.dst[3] / std::max(1, a.output.height());
            const int chunk = std::max(1, static_cast<int>(kTile / std::max(1.0f, cw)));
            for (int y = 0; y < a.output.height(); ++y) {
                const Color32* ra = a.output.view().row(y);
                const Color32* rb = b.output.view().row(y);
                if (std::memcmp(ra, rb, static_cast<std::size_t>(w) * 4) == 0) continue;
                for (int c = 0; c < w; c += chunk) {
                    const int n = std::min(chunk, w - c);
                    if (std::memcmp(ra + c, rb + c, static_cast<std::size_t>(n) * 4) == 0) continue;
                    const int x0 = static_cast<int>(std::floor(a.dst[0] + (c - 1) * cw)) - 2;
                    const int y0 = static_cast<int>(std::floor(a.dst[1] + (y - 1) * ch)) - 2;
                    const int x1 = static_cast<int>(std::ceil(a.dst[0] + (c + n + 1) * cw)) + 2;
                    const int y1 = static_cast<int>(std::ceil(a.dst[1] + (y + 2) * ch)) + 2;
                    mask.Mark({x0, y0, x1 - x0, y1 - y0});
                }
            }
            continue;
        }
        if (now.kind == 'M')
            ++shade; // moved, resized or another material: all of it, as any other draw
        else if (now.hash == was.hash)
            continue;
        mask.Mark(now.bounds);
        mask.Mark(was.bounds);
    }
    return true;
}

bool Renderer::MaySkip(const std::vector<Camera*>& cams) const {
    if (!sdl_) return false;
    if (!skipUnchangedFrames() && !(redrawChangesOnly && surface_ && Device().directScreen == surface_))
        return false;
    // Texture cameras all before the screen's, and no screen camera whose image goes through steps
    // (those draw into textures the steps then read).
    bool onScreen = false;
    for (Camera* c : cams) {
        if (c->targetTexture) {
            if (onScreen) return false;
        } else {
            onScreen = true;
            if (c->hasImageSteps()) return false;
        }
    }
    for (OverlayPass* o : Registry().overlays)
        if (!o->drawsTwiceSafely()) return false;
    return true;
}

void Renderer::ClearScreen(const std::vector<Camera*>& cams) {
    SDL_SetRenderTarget(sdl_, nullptr);
    SDL_RenderSetClipRect(sdl_, nullptr);
    // The window's bars (and anything no camera covers) are black; skipped when the first camera
    // that draws on the screen clears all of a window-filling content anyway (cameras with a
    // target texture leave the screen alone).
    auto onScreen = std::find_if(cams.begin(), cams.end(), [](Camera* c) { return !c->targetTexture; });
    const bool filling = content_.x == 0 && content_.y == 0 && content_.width == windowWidth_ &&
                         content_.height == windowHeight_;
    bool covered = filling && onScreen != cams.end() &&
                   (*onScreen)->clearFlags == CameraClearFlags::SolidColor &&
                   (*onScreen)->rect == Rect{0, 0, 1, 1};
    if (covered) return;
    if (draw::ProbeSkips(sdl_, 'C')) return;
    if (!(filling && draw::DirectClear(sdl_, {0, 0, windowWidth_, windowHeight_}, {0, 0, 0, 255}))) {
        if (Device().writeMask) Device().maskMissed = true; // SDL clears past the tiles
        SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
        SDL_RenderClear(sdl_);
    }
}

void Renderer::DrawOverlays(bool again) {
    SDL_SetRenderTarget(sdl_, nullptr);
    SDL_RenderSetClipRect(sdl_, nullptr);
    std::vector<OverlayPass*> overlays = Registry().overlays;
    std::stable_sort(overlays.begin(), overlays.end(),
                     [](OverlayPass* a, OverlayPass* b) { return a->overlayOrder() < b->overlayOrder(); });
    for (OverlayPass* o : overlays)
        if (again)
            o->DrawOverlayAgain();
        else
            o->DrawOverlay();
    SDL_RenderSetClipRect(sdl_, nullptr);
}

void Renderer::RenderCamera(Camera& cam, int64_t pass) {
    RenderRegistry& reg = Registry();
    reg.current = &cam;
    Transform* ct = cam.transform();
    const Vector3 camPos = ct->position();
    const Vector3 forward = ct->forward();
    const Rect view = cam.worldViewRect();

    // Culling: layer mask, the view's area and the near and far planes.
    std::vector<DrawItem> items;
    for (RendererComponent* r : reg.renderers) {
        if (!r->isActiveAndEnabled()) continue;
        SceneObject* o = r->gameObject();
        int layer = o ? o->layer() : 0;
        if (!(cam.cullingMask & (1u << (layer & 31)))) continue;
        Bounds b = r->bounds();
        if (!Overlaps2D(b, view)) continue;
        float dist = Vector3::Dot(b.center - camPos, forward);
        float ext = std::fabs(b.extents.z);
        if (dist + ext < cam.nearClipPlane || dist - ext > cam.farClipPlane) continue;
        r->MarkSeen(pass);
        items.push_back({SortingLayer::GetLayerValueFromID(r->sortingLayerID()), r->sortingOrder, dist,
                         r->sequence(), r});
    }
    if (!sdl_) return;
    std::sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.layerValue != b.layerValue) return a.layerValue < b.layerValue;
        if (a.order != b.order) return a.order < b.order;
        if (a.distance != b.distance) return a.distance > b.distance; // farther first
        return a.sequence < b.sequence;
    });

    // Where to draw: the camera's target texture or the screen; with post-image steps, first into a
    // temporary image of the camera's size.
    Rect pr = cam.pixelRect();
    Vector2Int ts = cam.targetSize();
    // Headless with direct drawing, renderers draw into a render texture's CPU copy as they do into the
    // screen image; the SDL texture stays the render target for what has to go through SDL.
    RenderDevice& device = Device();
    const bool direct = device.directScreen != nullptr;
    RenderTexture* targetTexture = cam.targetTexture.get();
    SDL_Texture* finalTarget = nullptr;
    if (targetTexture) {
        finalTarget = direct ? targetTexture->DirectTarget() : targetTexture->BeginRenderTarget();
        if (!finalTarget) return;
    }
    SDL_Rect finalRect = ToSDLRect({pr.x, ts.y - pr.yMax(), pr.width, pr.height});
    if (finalRect.w <= 0 || finalRect.h <= 0) return;
    const bool steps = cam.hasImageSteps();
    RenderTexture* source = nullptr;
    SDL_Rect vp = finalRect;
    SDL_Texture* drawTarget = finalTarget;
    if (steps) {
        source = GetTemporary(finalRect.w, finalRect.h);
        drawTarget = direct ? source->DirectTarget() : source->BeginRenderTarget();
        vp = {0, 0, finalRect.w, finalRect.h};
    }
    SDL_SetRenderTarget(sdl_, drawTarget);
    RenderTexture* drawTexture = steps ? source : targetTexture;
    struct DirectTextureScope {
        RenderDevice& d;
        ~DirectTextureScope() {
            d.directTexture = nullptr;
            d.directTextureTarget = nullptr;
        }
    } directScope{device};
    if (direct && drawTexture && drawTarget) {
        device.directTexture = drawTexture;
        device.directTextureTarget = drawTarget;
        device.directSwitches = 0;
    }
    SDL_RenderSetClipRect(sdl_, &vp);
    const bool clears =
        cam.clearFlags == CameraClearFlags::SolidColor || cam.clearFlags == CameraClearFlags::Skybox || steps;
    const SDL_Color bg = draw::ToSDL(cam.clearFlags == CameraClearFlags::SolidColor ||
                                             cam.clearFlags == CameraClearFlags::Skybox
                                         ? cam.backgroundColor
                                         : Color::clear());
    // A texture camera that sees only sprites and trails may keep its last pass and redraw what changed
    // (a trail that draws makes the pass a full one).
    RetainedPass* retained = nullptr;
    std::vector<RendererComponent*> sprites;
    if (RetainedPass::enabled && direct && targetTexture && !steps && clears &&
        std::all_of(items.begin(), items.end(), [](const DrawItem& it) {
            const std::type_info& t = typeid(*it.renderer);
            return t == typeid(SpriteRenderer) || t == typeid(TrailRenderer);
        })) {
        retained = RetainedFor(cam);
        sprites.reserve(items.size());
        for (const DrawItem& it : items)
            sprites.push_back(it.renderer);
    }
    // The clear waits until the draws are set up: a first sprite that hides it may make it unneeded.
    const bool clearFirst = clears && !retained;

    DrawContext ctx;
    ctx.camera = &cam;
    ctx.sdl = sdl_;
    ctx.renderer = this;
    ctx.viewport = vp;
    float halfH = cam.orthographicSize, halfW = cam.orthographicSize * cam.aspect();
    if (halfH == 0 || halfW == 0) {
        if (clears) FillTarget(drawTarget, vp, bg);
        return;
    }
    Vector3 right = ct->right(), up = ct->up();
    float kx = vp.w / (2.0f * halfW), ky = vp.h / (2.0f * halfH);
    ctx.wx = {kx * right.x, kx * right.y, kx * right.z,
              vp.x + vp.w * 0.5f - kx * Vector3::Dot(right, camPos)};
    ctx.wy = {-ky * up.x, -ky * up.y, -ky * up.z, vp.y + vp.h * 0.5f + ky * Vector3::Dot(up, camPos)};
    ctx.pixelsPerUnit = ky;

    // A backdrop: the first sprite covers the viewport with opaque pixels, so the clear would not show.
    // It is drawn at once in place of the clear.
    std::size_t first = 0;
    if (clearFirst && direct && !items.empty() && typeid(*items[0].renderer) == typeid(SpriteRenderer)) {
        draw::BlitRecorder backdrop;
        device.recorder = &backdrop;
        items[0].renderer->Draw(ctx);
        device.recorder = nullptr;
        if (!backdrop.failed && backdrop.blits.size() == 1 && CoversOpaque(backdrop.blits[0], vp) &&
            draw::DirectBlitAll(sdl_, backdrop.blits, nullptr, true)) {
            first = 1;
            ++drawnRenderers_;
        }
    }
    if (clearFirst && first == 0) FillTarget(drawTarget, vp, bg);

    if (retained && retained->Draw(ctx, sprites, *targetTexture, bg)) {
        drawnRenderers_ += static_cast<int>(items.size());
    } else {
        if (retained) FillTarget(drawTarget, vp, bg);
        for (std::size_t i = first; i < items.size(); ++i) {
            items[i].renderer->Draw(ctx);
            ++drawnRenderers_;
        }
    }
    // From here on the texture's copies are kept in step by their own bookkeeping.
    device.directTexture = nullptr;
    device.directTextureTarget = nullptr;

    if (steps) {
        // The camera's image goes through each step; the last output lands on the camera's target.
        std::vector<Camera::ImageStep> chain;
        if (SceneObject* o = cam.gameObject())
            for (const auto& c : o->components()) {
                if (c->destroyed()) continue;
                auto* fx = dynamic_cast<ImageEffect*>(c.get());
                auto* b = dynamic_cast<Behaviour*>(c.get());
                if (fx && (!b || b->enabled()))
                    chain.push_back([fx](RenderTexture& s, RenderTexture& d) { fx->OnRenderImage(s, d); });
            }
        for (const auto& s : cam.imageSteps())
            chain.push_back(s.second);
        RenderTexture* src = source;
        for (auto& step : chain) {
            RenderTexture* dst = GetTemporary(finalRect.w, finalRect.h);
            dst->Clear({});
            SDL_SetRenderTarget(sdl_, nullptr);
            step(*src, *dst);
            ReleaseTemporary(src);
            src = dst;
        }
        // The camera's texture may hold newer pixels on the CPU side from direct drawing.
        if (targetTexture && direct) targetTexture->BeginRenderTarget();
        SDL_SetRenderTarget(sdl_, finalTarget);
        SDL_RenderSetClipRect(sdl_, &finalRect);
        if (SDL_Texture* t = src->DrawTexture()) {
            bool replace =
                cam.clearFlags == CameraClearFlags::SolidColor || cam.clearFlags == CameraClearFlags::Skybox;
            SDL_SetTextureBlendMode(t, replace ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetTextureColorMod(t, 255, 255, 255);
            SDL_SetTextureAlphaMod(t, 255);
            SDL_RenderCopy(sdl_, t, nullptr, &finalRect);
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        }
        ReleaseTemporary(src);
    }
    SDL_RenderSetClipRect(sdl_, nullptr);
    SDL_SetRenderTarget(sdl_, nullptr);
}

bool Renderer::CoversOpaque(const draw::BlitRecord& b, const SDL_Rect& area) {
    if (area.w <= 0 || area.h <= 0 || b.x > area.x || b.y > area.y || b.x + b.src.w < area.x + area.w ||
        b.y + b.src.h < area.y + area.h)
        return false;
    const SDL_Rect part{b.src.x + (area.x - b.x), b.src.y + (area.y - b.y), area.w, area.h};
    for (std::size_t i = 0; i < opaqueChecks_.size(); ++i) {
        const OpaqueCheck& c = opaqueChecks_[i];
        if (c.surface == b.surface && c.part[0] == part.x && c.part[1] == part.y && c.part[2] == part.w &&
            c.part[3] == part.h) {
            const bool opaque = c.opaque;
            std::rotate(opaqueChecks_.begin(), opaqueChecks_.begin() + static_cast<std::ptrdiff_t>(i),
                        opaqueChecks_.begin() + static_cast<std::ptrdiff_t>(i) + 1);
            return opaque;
        }
    }
    // A few surfaces are remembered, the most recent first (held, so that their addresses are not
    // reused): a drawn surface's pixels never change once it is made.
    constexpr std::size_t kRemembered = 4;
    if (opaqueChecks_.size() >= kRemembered) {
        SDL_FreeSurface(opaqueChecks_.back().surface);
        opaqueChecks_.pop_back();
    }
    bool opaque = true;
    for (int y = 0; y < part.h && opaque; ++y) {
        const uint32_t* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(b.surface->pixels) +
                                              (part.y + y) * b.surface->pitch) +
            part.x;
        for (int x = 0; x < part.w; ++x)
            if ((row[x] >> 24) != 255) {
                opaque = false;
                break;
            }
    }
    ++b.surface->refcount;
    opaqueChecks_.insert(opaqueChecks_.begin(), {b.surface, {part.x, part.y, part.w, part.h}, opaque});
    return opaque;
}

RetainedPass* Renderer::RetainedFor(Camera& cam) {
    // Passes of cameras that are gone are dropped.
    std::erase_if(retained_, [](const std::unique_ptr<RetainedPass>& p) { return !p->camera(); });
    for (auto& p : retained_)
        if (p->camera() == &cam) return p.get();
    retained_.push_back(std::make_unique<RetainedPass>(&cam));
    return retained_.back().get();
}

void Renderer::FillTarget(SDL_Texture* target, const SDL_Rect& rect, const SDL_Color& c) {
    if (draw::FrameProbe* probe = Device().probe) {
        probe->Add(rect);
        probe->Add(c);
        const SDL_Rect bounds{rect.x - 1, rect.y - 1, rect.w + 2, rect.h + 2};
        if (draw::ProbeSkips(sdl_, 'F', &bounds)) return;
    }
    // Headless screen or the render texture being drawn directly: fill the image directly. SDL's own
    // fill uses streaming stores that leave the image out of the cache just before everything is
    // blended onto it.
    if ((target || (content_.x == 0 && content_.y == 0)) && draw::DirectClear(sdl_, rect, c)) return;
    draw::BeforeSdlDraw(sdl_);
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRect(sdl_, &rect);
}

void Renderer::DrawShaderRect(const Material& mat, const DrawContext& ctx, float x0, float y0, float x1,
                              float y1) {
    const Shader& shader = *mat.shader;
    const SDL_Rect& vp = ctx.viewport;
    x0 = std::max(x0, static_cast<float>(vp.x));
    y0 = std::max(y0, static_cast<float>(vp.y));
    x1 = std::min(x1, static_cast<float>(vp.x + vp.w));
    y1 = std::min(y1, static_cast<float>(vp.y + vp.h));
    if (x1 <= x0 || y1 <= y0) return;
    int gw = 0, gh = 0;
    if (!shader.gridTexture.empty())
        if (Texture* t = mat.FindTexture(shader.gridTexture)) {
            gw = t->width();
            gh = t->height();
        }
    if (gw <= 0 || gh <= 0) {
        float s = shader.resolutionScale > 0 ? shader.resolutionScale : 1.0f;
        gw = std::max(1, static_cast<int>(std::lround(vp.w * s)));
        gh = std::max(1, static_cast<int>(std::lround(vp.h * s)));
    }
    float cw = static_cast<float>(vp.w) / gw, ch = static_cast<float>(vp.h) / gh;
    int cx0 = std::clamp(static_cast<int>(std::floor((x0 - vp.x) / cw)), 0, gw);
    int cx1 = std::clamp(static_cast<int>(std::ceil((x1 - vp.x) / cw)), 0, gw);
    int cy0 = std::clamp(static_cast<int>(std::floor((y0 - vp.y) / ch)), 0, gh);
    int cy1 = std::clamp(static_cast<int>(std::ceil((y1 - vp.y) / ch)), 0, gh);
    if (cx1 <= cx0 || cy1 <= cy0) return;

    ShaderPass p;
    p.material = &mat;
    p.gridWidth = gw;
    p.gridHeight = gh;
    p.region = {cx0, cy0, cx1 - cx0, cy1 - cy0};
    p.viewPixelWidth = vp.w;
    p.viewPixelHeight = vp.h;
    SDL_FRect dst{vp.x + cx0 * cw, vp.y + cy0 * ch, p.region.width * cw, p.region.height * ch};
    // A frame that was only noted worked this output out already: the shader runs once a frame.
    const int region[4] = {p.region.x, p.region.y, p.region.width, p.region.height};
    NotedShade* noted = notedShadesUsed_ < notedShades_.size() ? &notedShades_[notedShadesUsed_] : nullptr;
    draw::FrameProbe* probe = Device().probe;
    const PixelImage* shown = &shaderOutput_;
    if (!probe && noted && noted->material == &mat && std::equal(region, region + 4, noted->region) &&
        noted->grid[0] == gw && noted->grid[1] == gh) {
        ++notedShadesUsed_;
        shown = &noted->output;
    } else {
        shaderOutput_.Resize(p.region.width, p.region.height);
        p.output = shaderOutput_.view();
        shader.function(p);
    }
    if (probe) {
        probe->Add(dst);
        probe->Add(static_cast<int>(shader.blend));
        probe->Add(region);
        // Noting the output's pixels: compared with the kept frame's output, not hashed.
        probe->Add(reinterpret_cast<uintptr_t>(&mat));
        const SDL_Rect bounds{static_cast<int>(std::floor(dst.x)) - 2,
                              static_cast<int>(std::floor(dst.y)) - 2, static_cast<int>(std::ceil(dst.w)) + 4,
                              static_cast<int>(std::ceil(dst.h)) + 4};
        if (draw::ProbeSkips(sdl_, 'M', &bounds)) {
            NotedShade n;
            n.material = &mat;
            std::copy(region, region + 4, n.region);
            n.grid[0] = gw;
            n.grid[1] = gh;
            n.dst[0] = dst.x, n.dst[1] = dst.y, n.dst[2] = dst.w, n.dst[3] = dst.h;
            std::swap(n.output, shaderOutput_);
            notedShades_.push_back(std::move(n));
            return;
        }
    }
    // Headless: blend the output straight into the target image, scaled as SDL would.
    if (shader.blend == BlendMode::Alpha) {
        // Reading textures may have switched the render target and back, which resets the clip.
        SDL_RenderSetClipRect(sdl_, &vp);
        if (draw::DirectImageBlend(sdl_, shown->view(), dst, shaderScaled_)) return;
    }

    SDL_Texture* tex = shaderScratch_->get();
    if (!tex || shaderScratch_->width() < p.region.width || shaderScratch_->height() < p.region.height) {
        int w = std::max(p.region.width, tex ? shaderScratch_->width() : 0);
        int h = std::max(p.region.height, tex ? shaderScratch_->height() : 0);
        tex = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, w, h);
        if (!tex) return;
        shaderScratch_->Set(tex);
    }
    SDL_Rect src{0, 0, p.region.width, p.region.height};
    SDL_UpdateTexture(tex, &src, shown->data(), p.region.width * 4);
    // The scratch texture may be larger than this output and hold an older one past its edges; a GPU's
    // linear filter reads half a texel past the source rect, so the last column and row are repeated
    // there (what the software path's clamped filter does) lest the older output show as a seam.
    draw::PadEdges(tex, shown->view(), shaderScratch_->width(), shaderScratch_->height());
    // Reading textures may have switched the render target and back, which resets the clip.
    SDL_RenderSetClipRect(sdl_, &vp);
    SDL_SetTextureBlendMode(tex, draw::ToSDLBlend(static_cast<int>(shader.blend)));
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    draw::BeforeSdlDraw(sdl_);
    SDL_RenderCopyF(sdl_, tex, &src, &dst);
}

bool Renderer::ReadScreen(PixelImage& out) {
    if (!sdl_) return false;
    SDL_SetRenderTarget(sdl_, nullptr);
    const RenderDevice& d = Device();
    out.Resize(d.screenWidth, d.screenHeight);
    return SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_RGBA32, out.data(), d.screenWidth * 4) == 0;
}

namespace {

// An SDL stream that appends what is written to a string, so that the PNG is made in memory and the file
// written with every step checked (SDL_image does not report a failed close of its own file).
SDL_RWops* StringStream(std::string& out) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &out;
    rw->hidden.unknown.data2 = nullptr; // the position, as an offset
    rw->size = [](SDL_RWops* c) -> Sint64 {
        return static_cast<Sint64>(static_cast<std::string*>(c->hidden.unknown.data1)->size());
    };
    rw->seek = [](SDL_RWops* c, Sint64 offset, int whence) -> Sint64 {
        const auto size = static_cast<Sint64>(static_cast<std::string*>(c->hidden.unknown.data1)->size());
        const auto at = static_cast<Sint64>(reinterpret_cast<std::uintptr_t>(c->hidden.unknown.data2));
        Sint64 next = whence == RW_SEEK_SET ? offset : whence == RW_SEEK_CUR ? at + offset : size + offset;
        if (next < 0 || next > size) return SDL_SetError("seek outside the image");
        c->hidden.unknown.data2 = reinterpret_cast<void*>(static_cast<std::uintptr_t>(next));
        return next;
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* c, const void* data, size_t size, size_t count) -> size_t {
        auto& text = *static_cast<std::string*>(c->hidden.unknown.data1);
        const auto at = static_cast<std::size_t>(reinterpret_cast<std::uintptr_t>(c->hidden.unknown.data2));
        const std::size_t n = size * count;
        if (text.size() < at + n) text.resize(at + n);
        text.replace(at, n, static_cast<const char*>(data), n);
        c->hidden.unknown.data2 = reinterpret_cast<void*>(static_cast<std::uintptr_t>(at + n));
        return count;
    };
    rw->close = [](SDL_RWops* c) -> int {
        SDL_FreeRW(c);
        return 0;
    };
    return rw;
}

// Writes the bytes to the file, every step checked (a full disk shows at the write or at the close).
bool WriteWholeFile(const std::string& path, const std::string& bytes, std::string& why) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            why = n < 0 ? std::strerror(errno) : "nothing could be written";
            ::close(fd);
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    if (::close(fd) != 0) {
        why = std::strerror(errno);
        return false;
    }
    return true;
}

} // namespace

bool Renderer::WriteScreenshot(const std::string& path) {
    lastScreenshotSaved_ = false;
    PixelImage img;
    if (!ReadScreen(img)) {
        Debug::LogError("Screenshot failed: " + path + ": " + SDL_GetError());
        return false;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(img.data(), img.width(), img.height(), 32,
                                                        img.width() * 4, SDL_PIXELFORMAT_RGBA32);
    std::string png;
    SDL_RWops* stream = s ? StringStream(png) : nullptr;
    const bool encoded = stream && IMG_SavePNG_RW(s, stream, 0) == 0;
    std::string why = encoded ? "" : SDL_GetError();
    if (stream) SDL_RWclose(stream);
    if (s) SDL_FreeSurface(s);
    if (!encoded || !WriteWholeFile(path, png, why)) {
        Debug::LogError("Screenshot failed: " + path + ": " + why);
        return false;
    }
    Debug::Log("Screenshot saved: " + path);
    lastScreenshotSaved_ = true;
    return true;
}

bool Renderer::SaveScreenshot(const std::string& path) {
    if (!sdl_) {
        Debug::LogError("Screenshot failed: " + path + ": no renderer");
        return false;
    }
    if (headless()) return WriteScreenshot(path);
    lastScreenshotSaved_ = false; // until the next frame has written it
    pendingScreenshot_ = path;
    return true;
}

bool Renderer::HandleEvent(const SDL_Event& e) {
    // Whatever happens to the window (shown, exposed, resized, moved between screens) or the device,
    // the next frame is drawn in full.
    if (e.type == SDL_WINDOWEVENT || e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET)
        keptValid_ = false;
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && window_ &&
        e.window.windowID == SDL_GetWindowID(window_)) {
        Resize(e.window.data1, e.window.data2);
        return true;
    }
    if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F12 && !e.key.repeat) {
        SaveScreenshot(screenshotFolder + "/screenshot-" + std::to_string(Time::frameCount()) + ".png");
        return true;
    }
    return false;
}

} // namespace engine
