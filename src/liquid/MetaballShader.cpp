#include "liquid/MetaballShader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/PixelImage.h"

using namespace engine;

namespace Brimflow {

namespace {

constexpr int kSlots = 10;
// Half width of the soft step at the cut-off, in alpha: keeps the blob edge crisp but not jagged.
constexpr float kEdgeSoftness = 0.04f;

enum Style { Regular = 0, Refracting = 1, Toon = 2, Glossy = 3, RefractGlossy = 4 };

struct Slot {
    float r, g, b;    // fill colour, display space
    float sr, sg, sb; // stroke colour, display space
    float cutoff;
    float multiplier;
    int style;
    float lens, mag, speed, gloss;
};

struct Params {
    Slot slots[kSlots];
    int count = 0;
    bool multipleStyles = false;
    int sceneStyle = 0;
    bool flip = false;
    float time = 0.0f;
    float minCutoff = 1.0f;
};

bool operator==(const Slot& a, const Slot& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.sr == b.sr && a.sg == b.sg && a.sb == b.sb &&
           a.cutoff == b.cutoff && a.multiplier == b.multiplier && a.style == b.style && a.lens == b.lens &&
           a.mag == b.mag && a.speed == b.speed && a.gloss == b.gloss;
}

// Everything but the time, which only refraction reads.
bool SameLook(const Params& a, const Params& b) {
    if (a.count != b.count || a.multipleStyles != b.multipleStyles || a.sceneStyle != b.sceneStyle ||
        a.flip != b.flip || a.minCutoff != b.minCutoff)
        return false;
    for (int i = 0; i < a.count; ++i)
        if (!(a.slots[i] == b.slots[i])) return false;
    return true;
}

inline float Smooth(float e0, float e1, float x) {
    float t = Mathf::Clamp01((x - e0) / (e1 - e0));
    return t * t * (3.0f - 2.0f * t);
}

inline uint8_t Byte(float v) {
    return static_cast<uint8_t>(Mathf::Clamp01(v) * 255.0f + 0.5f);
}

float At(const std::vector<float>& v, int i, float fallback) {
    return i < static_cast<int>(v.size()) ? v[static_cast<std::size_t>(i)] : fallback;
}

Params ReadParams(const Material& m) {
    Params p;
    const auto& colors = m.GetColorArray("_colors");
    const auto& fresnels = m.GetColorArray("_fresnels");
    const auto& cutoffs = m.GetFloatArray("_cutoffs");
    const auto& mults = m.GetFloatArray("_multipliers");
    const auto& styles = m.GetFloatArray("_styles");
    const auto& lens = m.GetFloatArray("_lens");
    const auto& mags = m.GetFloatArray("_mags");
    const auto& speeds = m.GetFloatArray("_speeds");
    const auto& gloss = m.GetFloatArray("_glossOffset");
    const bool gammaColors = m.GetFloat("isGammaColor", 1.0f) != 0.0f;
    auto display = [&](Color c) {
        return gammaColors ? c : Color(Color::ToGamma(c.r), Color::ToGamma(c.g), Color::ToGamma(c.b), c.a);
    };
    p.multipleStyles = m.GetFloat("useMultipleStylesPerScene", 0.0f) != 0.0f;
    p.sceneStyle = static_cast<int>(m.GetFloat("_toon", 0.0f));
    p.flip = m.GetFloat("_FlipTex", 0.0f) != 0.0f;
    p.time = Time::time();
    // Entries past the registered emitters hold -1 as their style: they are not emitters.
    for (int i = 0; i < kSlots && i < static_cast<int>(colors.size()); ++i) {
        const float style = At(styles, i, -1.0f);
        if (style < 0.0f) continue;
        Slot& s = p.slots[p.count++];
        const Color fill = display(colors[static_cast<std::size_t>(i)]);
        const Color stroke = display(
            i < static_cast<int>(fresnels.size()) ? fresnels[static_cast<std::size_t>(i)] : Color::white());
        s = {fill.r,
             fill.g,
             fill.b,
             stroke.r,
             stroke.g,
             stroke.b,
             Mathf::Clamp(At(cutoffs, i, 0.2f), 0.01f, 0.99f),
             At(mults, i, 0.2f),
             static_cast<int>(style),
             At(lens, i, 1.0f),
             At(mags, i, 0.0f),
             At(speeds, i, 0.0f),
             At(gloss, i, 1.0f)};
        p.minCutoff = std::min(p.minCutoff, s.cutoff);
    }
    if (p.count == 0) {
        // No registered emitter: draw the blobs in their own colours with the default style values.
        p.slots[0] = {0, 0.44f, 1, 0.0157f, 0.61f, 1, 0.2f, 0.2f, p.sceneStyle, 1.2f, 3, 4, 1};
        p.count = 1;
        p.minCutoff = 0.2f;
    }
    return p;
}

// The effect texture's alpha with clamped coordinates (rows from the top of the grid).
struct Field {
    PixelView tex;
    bool flip;
    int Row(int y) const {
        y = std::clamp(y, 0, tex.height - 1);
        return flip ? tex.height - 1 - y : y;
    }
    const Color32& Texel(int x, int y) const { return tex.row(Row(y))[std::clamp(x, 0, tex.width - 1)]; }
    float A(int x, int y) const { return Texel(x, y).a * (1.0f / 255.0f); }
};

// The output is scaled up with bilinear filtering, which mixes colour and alpha separately: a clear
// texel's colour bleeds into the edge texels next to it. A clear texel left black would darken every
// edge it touches. Give each clear texel the colour of its most opaque neighbour (what filtering
// premultiplied colours would show), so an edge fades into the background and not through black.
void BleedIntoClear(PixelView out) {
    const int w = out.width, h = out.height;
    for (int y = 0; y < h; ++y) {
        Color32* row = out.row(y);
        const Color32* up = y > 0 ? out.row(y - 1) : nullptr;
        const Color32* down = y + 1 < h ? out.row(y + 1) : nullptr;
        for (int x = 0; x < w; ++x) {
            if (row[x].a != 0) continue;
            const Color32* best = nullptr;
            auto consider = [&](const Color32* r, int i) {
                if (r && i >= 0 && i < w && r[i].a > 0 && (!best || r[i].a > best->a)) best = &r[i];
            };
            for (const Color32* r : {up, static_cast<const Color32*>(row), down}) {
                consider(r, x - 1);
                consider(r, x);
                consider(r, x + 1);
            }
            // Only opaque texels' colours are read, and only clear ones written: the order does not matter.
            if (best) row[x] = {best->r, best->g, best->b, 0};
        }
    }
}

// Shades the cells of `rect` (grid cells) into `output` (row 0 is the rect's top row; starts
// transparent). (cx, cy): the middle of the whole drawn area, about which the lens magnifies.
void ShadeRect(const Params& p, const Field& field, const PixelView& bg, const RectInt& rect,
               const PixelView& output, float cx, float cy) {
    const PixelView& fx = field.tex;
    const int minA8 = std::max(1, static_cast<int>((p.minCutoff - kEdgeSoftness) * 255.0f));
    // Colour to slot, remembered for runs of the same texel colour.
    uint32_t lastKey = 0xFFFFFFFFu;
    int lastSlot = 0;

    for (int y = 0; y < rect.height; ++y) {
        const int gy = rect.y + y;
        Color32* out = output.row(y);
        const Color32* src = fx.row(field.Row(gy));
        for (int x = 0; x < rect.width; ++x) {
            const int gx = rect.x + x;
            const Color32 e = src[std::clamp(gx, 0, fx.width - 1)];
            if (e.a == 0) continue;
            // The drawn colour carries the coverage: divide it out to get the drops' merged colour.
            const float inv = 1.0f / e.a;
            const float r = std::min(1.0f, e.r * inv), g = std::min(1.0f, e.g * inv),
                        b = std::min(1.0f, e.b * inv);
            if (e.a < minA8) {
                // Outside every blob, but the output is scaled up with filtering: give the transparent
                // texel the liquid's colour so the edge does not darken.
                out[x] = {Byte(r), Byte(g), Byte(b), 0};
                continue;
            }
            const float alpha = e.a * (1.0f / 255.0f);

            const uint32_t key = (uint32_t(Byte(r)) << 16) | (uint32_t(Byte(g)) << 8) | Byte(b);
            if (key != lastKey) {
                lastKey = key;
                float best = 1e9f;
                for (int i = 0; i < p.count; ++i) {
                    const Slot& s = p.slots[i];
                    float d = (s.r - r) * (s.r - r) + (s.g - g) * (s.g - g) + (s.b - b) * (s.b - b);
                    if (d < best) best = d, lastSlot = i;
                }
            }
            const Slot& s = p.slots[lastSlot];
            const float cov = Smooth(s.cutoff - kEdgeSoftness, s.cutoff + kEdgeSoftness, alpha);
            if (cov <= 0.0f) {
                out[x] = {Byte(r), Byte(g), Byte(b), 0};
                continue;
            }
            const int style = p.multipleStyles ? s.style : p.sceneStyle;

            // The field two texels away: its slope gives the outward normal (screen up is a smaller row),
            // its lowest value how near the blob's rim this texel is.
            const float aL = field.A(gx - 2, gy), aR = field.A(gx + 2, gy);
            const float aU = field.A(gx, gy - 2), aD = field.A(gx, gy + 2);
            const float nx = aL - aR;
            const float ny = aD - aU;
            const float nearest = std::min(std::min(aL, aR), std::min(aU, aD));
            const float band = Mathf::Clamp(s.multiplier, 0.05f, 0.6f);
            // 1 on the blob's rim, 0 inside.
            const float rim = 1.0f - Smooth(s.cutoff - 0.05f, s.cutoff + band, nearest);
            float cr = r, cg = g, cb = b;
            float outA = cov;

            if (style == Toon) {
                // Flat bands that follow the surface: a light one under the top edge, a shadow along the
                // bottom and the right-hand side, the plain fill between, and a dark outline.
                float k = 1.0f, add = 0.0f;
                if (field.A(gx, gy - 7) < s.cutoff) {
                    k = 0.55f, add = 0.45f;
                } else if (field.A(gx, gy + 5) < s.cutoff || field.A(gx + 5, gy) < s.cutoff) {
                    k = 0.62f;
                } else if (field.A(gx, gy - 24) >= s.cutoff) {
                    k = 0.8f; // deeper down
                }
                cr = cr * k + add, cg = cg * k + add, cb = cb * k + add;
                if (rim > 0.5f) cr = r * 0.22f, cg = g * 0.22f, cb = b * 0.22f + 0.04f;
            } else if (style == Refracting || style == RefractGlossy) {
                float br = r * 0.8f, bgc = g * 0.8f, bb = b * 0.8f;
                if (!bg.empty()) {
                    const float lensMag = std::max(0.1f, s.lens);
                    const float phase = p.time * s.speed;
                    float sx =
                        cx + (gx - cx) / lensMag + std::sin(gy * 0.21f + phase) * s.mag * 0.35f - nx * 3.0f;
                    float sy = cy + (gy - cy) / lensMag +
                               std::cos(gx * 0.17f + phase * 0.8f) * s.mag * 0.35f + ny * 3.0f;
                    const int ix = std::clamp(static_cast<int>(sx * bg.width / fx.width), 0, bg.width - 1);
                    const int iy = std::clamp(static_cast<int>(sy * bg.height / fx.height), 0, bg.height - 1);
                    const Color32 t = bg.row(iy)[ix];
                    br = t.r * (1.0f / 255.0f), bgc = t.g * (1.0f / 255.0f), bb = t.b * (1.0f / 255.0f);
                }
                const float tint = Mathf::Clamp01(s.multiplier * 1.1f);
                cr = br + (r - br) * tint, cg = bgc + (g - bgc) * tint, cb = bb + (b - bb) * tint;
                cr += (s.sr - cr) * rim * 0.8f, cg += (s.sg - cg) * rim * 0.8f,
                    cb += (s.sb - cb) * rim * 0.8f;
            } else {
                // Regular and Glossy: fill with an outline in the stroke colour.
                const float w = style == Glossy ? 0.5f : 0.95f;
                cr += (s.sr - cr) * rim * w, cg += (s.sg - cg) * rim * w, cb += (s.sb - cb) * rim * w;
                // A slight darkening toward the lower rim gives the body some depth.
                const float shade = 1.0f - Mathf::Clamp01(-ny) * 0.25f;
                cr *= shade, cg *= shade, cb *= shade;
            }

            if (style == Glossy || style == RefractGlossy) {
                // The highlight sits where the field drops away toward the light, further in as the
                // gloss offset grows.
                const int off = std::max(1, static_cast<int>(std::lround(s.gloss * 3.0f)));
                const float h = alpha - field.A(gx - off, gy - off);
                // A broad soft sheen further in, under a thin bright streak on the rim.
                const float broad = alpha - field.A(gx - off * 3, gy - off * 3);
                const float shine =
                    std::max(Smooth(0.18f, 0.55f, h) * 0.85f, Smooth(0.2f, 0.8f, broad) * 0.4f);
                cr += (1.0f - cr) * shine, cg += (1.0f - cg) * shine, cb += (1.0f - cb) * shine;
                const float dark = Smooth(0.25f, 0.7f, alpha - field.A(gx + off, gy + off)) * 0.3f;
                cr *= 1.0f - dark, cg *= 1.0f - dark, cb *= 1.0f - dark;
            }

            out[x] = {Byte(cr), Byte(cg), Byte(cb), Byte(outA)};
        }
    }
}

bool Refracts(const Params& p) {
    if (!p.multipleStyles) return p.sceneStyle == Refracting || p.sceneStyle == RefractGlossy;
    for (int i = 0; i < p.count; ++i)
        if (p.slots[i].style == Refracting || p.slots[i].style == RefractGlossy) return true;
    return false;
}

// How far (in cells) a cell's colour reaches for the effect texture; -1: further than frames are
// worth keeping for.
int Reach(const Params& p) {
    int reach = 2; // the slope and the rim
    for (int i = 0; i < p.count; ++i) {
        const int style = p.multipleStyles ? p.slots[i].style : p.sceneStyle;
        if (style == Toon) reach = std::max(reach, 24);
        if (style == Glossy || style == RefractGlossy)
            reach = std::max(reach, 3 * std::max(1, static_cast<int>(std::lround(p.slots[i].gloss * 3.0f))));
    }
    return reach <= 64 ? reach : -1;
}

// The last frame of one material: its effect texture and its shaded cells. A settled pile changes a
// few tiles of the effect texture a frame; only cells near those are shaded again. Each cell's colour
// depends only on the effect texture within `reach` cells of it, the look (Params) and the drawn
// area's edges, which the blur of clear texels stops at; all of those are compared, so a kept frame is
// the picture a full shading would give, whichever material it was kept for.
struct KeptFrame {
    const Material* material = nullptr;
    int width = 0, height = 0;
    RectInt region;
    Params look;
    std::vector<Color32> input;  // the effect texture, grid rows from the top
    std::vector<Color32> output; // the shaded cells of `region`, on the whole grid
    std::vector<uint8_t> changed, dirty;
    PixelImage scratch;
};

constexpr int kTile = 4;
constexpr int kKeptFrames = 4;

std::vector<std::unique_ptr<KeptFrame>>& KeptFrames() {
    static std::vector<std::unique_ptr<KeptFrame>> frames;
    return frames;
}

KeptFrame& FrameFor(const Material* m) {
    auto& frames = KeptFrames();
    for (std::size_t i = 0; i < frames.size(); ++i)
        if (frames[i]->material == m) {
            std::rotate(frames.begin(), frames.begin() + static_cast<std::ptrdiff_t>(i),
                        frames.begin() + static_cast<std::ptrdiff_t>(i) + 1);
            return *frames.front();
        }
    if (frames.size() >= kKeptFrames) frames.pop_back();
    frames.insert(frames.begin(), std::make_unique<KeptFrame>());
    frames.front()->material = m;
    return *frames.front();
}

void CopyRows(const Color32* from, int fromPitch, Color32* to, int toPitch, int w, int h) {
    for (int y = 0; y < h; ++y)
        std::memcpy(to + static_cast<std::ptrdiff_t>(y) * toPitch,
                    from + static_cast<std::ptrdiff_t>(y) * fromPitch, static_cast<std::size_t>(w) * 4);
}

} // namespace

std::shared_ptr<Shader> MetaballShader::Get() {
    static std::shared_ptr<Shader> shader = [] {
        auto s = Shader::Create(kName, &MetaballShader::Shade);
        // One output cell per texel of the effect texture, which covers the camera's whole view.
        s->gridTexture = "_MainTex";
        s->blend = BlendMode::Alpha;
        Shader::Register(s);
        return s;
    }();
    return shader;
}

bool MetaballShader::reuseUnchangedTiles = true;

void MetaballShader::ForgetKeptFrames() {
    KeptFrames().clear();
}

void MetaballShader::Shade(ShaderPass& pass) {
    if (!pass.material) return;
    const Material& mat = *pass.material;
    PixelView fx = pass.Texture("_MainTex");
    if (fx.empty()) fx = pass.Texture("_EffectTex");
    if (fx.empty()) return;
    const Params p = ReadParams(mat);
    const Field field{fx, p.flip};

    // The background, read only when some style refracts.
    const bool refracts = Refracts(p);
    PixelView bg;
    if (refracts) bg = pass.Texture("_BackgroundTex");

    // The lens magnifies about the middle of the drawn area.
    const RectInt& region = pass.region;
    const float cx = region.x + region.width * 0.5f;
    const float cy = region.y + region.height * 0.5f;

    // Refraction moves with the time and the background: every frame is new.
    const int reach = Reach(p);
    const bool keep = reuseUnchangedTiles && !refracts && reach >= 0 && pass.gridWidth == fx.width &&
                      pass.gridHeight == fx.height && region.x >= 0 && region.y >= 0 &&
                      region.x + region.width <= fx.width && region.y + region.height <= fx.height;
    if (!keep) {
        ShadeRect(p, field, bg, region, pass.output, cx, cy);
        BleedIntoClear(pass.output);
        return;
    }

    KeptFrame& kept = FrameFor(&mat);
    const int w = fx.width, h = fx.height;
    const int tilesX = (w + kTile - 1) / kTile, tilesY = (h + kTile - 1) / kTile;
    const bool fresh =
        kept.width != w || kept.height != h || !(kept.region == region) || !SameLook(kept.look, p);
    if (fresh) {
        kept.width = w, kept.height = h;
        kept.region = region;
        kept.look = p;
        kept.input.resize(static_cast<std::size_t>(w) * h);
        kept.output.resize(static_cast<std::size_t>(w) * h);
        for (int y = 0; y < h; ++y)
            std::memcpy(&kept.input[static_cast<std::size_t>(y) * w], fx.row(field.Row(y)),
                        static_cast<std::size_t>(w) * 4);
        ShadeRect(p, field, bg, region, pass.output, cx, cy);
        BleedIntoClear(pass.output);
        CopyRows(pass.output.pixels, pass.output.pitch,
                 &kept.output[static_cast<std::size_t>(region.y) * w + region.x], w, region.width,
                 region.height);
        return;
    }

    // Tiles whose effect texels changed since the last frame (the kept copy brought up to date).
    kept.changed.assign(static_cast<std::size_t>(tilesX) * tilesY, 0);
    bool any = false;
    for (int y = 0; y < h; ++y) {
        const Color32* now = fx.row(field.Row(y));
        Color32* was = &kept.input[static_cast<std::size_t>(y) * w];
        if (std::memcmp(now, was, static_cast<std::size_t>(w) * 4) == 0) continue;
        uint8_t* flags = &kept.changed[static_cast<std::size_t>(y / kTile) * tilesX];
        for (int tx = 0; tx < tilesX; ++tx) {
            const int x0 = tx * kTile, n = std::min(kTile, w - x0);
            if (std::memcmp(now + x0, was + x0, static_cast<std::size_t>(n) * 4) != 0) flags[tx] = 1;
        }
        std::memcpy(was, now, static_cast<std::size_t>(w) * 4);
        any = true;
    }

    if (any) {
        // A cell changes when a texel within its reach did, or one within reach of a clear neighbour
        // whose colour it takes: tiles that near a changed one are shaded again.
        const int grow = (reach + 1 + kTile - 1) / kTile;
        kept.dirty.assign(kept.changed.size(), 0);
        for (int ty = 0; ty < tilesY; ++ty)
            for (int tx = 0; tx < tilesX; ++tx) {
                if (!kept.changed[static_cast<std::size_t>(ty) * tilesX + tx]) continue;
                for (int dy = std::max(0, ty - grow); dy <= std::min(tilesY - 1, ty + grow); ++dy)
                    for (int dx = std::max(0, tx - grow); dx <= std::min(tilesX - 1, tx + grow); ++dx)
                        kept.dirty[static_cast<std::size_t>(dy) * tilesX + dx] = 1;
            }
        // Rectangles of dirty tiles (a run along a tile row, grown down over the rows below that are
        // dirty all along it), each shaded with a one-cell border so the blur into clear cells sees the
        // same neighbours as a full shading does, then kept without the border.
        const int rx0 = region.x, ry0 = region.y, rx1 = region.x + region.width,
                  ry1 = region.y + region.height;
        auto dirtyAt = [&](int tx, int ty) -> uint8_t& {
            return kept.dirty[static_cast<std::size_t>(ty) * tilesX + tx];
        };
        for (int ty = 0; ty < tilesY; ++ty) {
            for (int tx = 0; tx < tilesX;) {
                if (!dirtyAt(tx, ty)) {
                    ++tx;
                    continue;
                }
                int end = tx;
                while (end < tilesX && dirtyAt(end, ty))
                    ++end;
                int below = ty + 1;
                while (below < tilesY && std::all_of(&dirtyAt(tx, below), &dirtyAt(tx, below) + (end - tx),
                                                     [](uint8_t d) { return d != 0; }))
                    ++below;
                for (int y = ty; y < below; ++y)
                    std::fill(&dirtyAt(tx, y), &dirtyAt(tx, y) + (end - tx), uint8_t{0});
                const int x0 = std::max(rx0, tx * kTile), x1 = std::min(rx1, end * kTile);
                const int y0 = std::max(ry0, ty * kTile), y1 = std::min(ry1, below * kTile);
                tx = end;
                if (x0 >= x1 || y0 >= y1) continue;
                const RectInt shaded{std::max(rx0, x0 - 1), std::max(ry0, y0 - 1),
                                     std::min(rx1, x1 + 1) - std::max(rx0, x0 - 1),
                                     std::min(ry1, y1 + 1) - std::max(ry0, y0 - 1)};
                kept.scratch.Resize(shaded.width, shaded.height);
                PixelView out = kept.scratch.view();
                ShadeRect(p, field, bg, shaded, out, cx, cy);
                BleedIntoClear(out);
                CopyRows(out.row(y0 - shaded.y) + (x0 - shaded.x), out.pitch,
                         &kept.output[static_cast<std::size_t>(y0) * w + x0], w, x1 - x0, y1 - y0);
            }
        }
    }
    CopyRows(&kept.output[static_cast<std::size_t>(region.y) * w + region.x], w, pass.output.pixels,
             pass.output.pitch, region.width, region.height);
}

} // namespace Brimflow
