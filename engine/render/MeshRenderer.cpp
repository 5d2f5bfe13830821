/*
 * Projects the mesh's vertices to pixels through the object's matrix and draws them in one of two
 * ways. A supported CPU shader gets only the rectangle around the projected vertices; otherwise
 * the triangles go to SDL with texture, tint and vertex colours. Meshes that are missing, empty or
 * badly indexed are skipped before either path.
 */
#include "engine/render/MeshRenderer.h"

#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace engine {

Bounds MeshRenderer::bounds() const {
    auto* mf = GetComponent<MeshFilter>();
    const Transform* t = transform();
    if (!mf || !mf->sharedMesh || mf->sharedMesh->vertices().empty()) return {t->position(), {}};
    Bounds local = mf->sharedMesh->bounds();
    const Matrix4x4& m = t->localToWorldMatrix();
    Vector3 lo = local.min(), hi = local.max();
    Vector3 mn{}, mx{};
    // Transforms all eight corners, since rotation can make any of them the extreme one. Each bit
    // of i picks the high or low side of an axis: i = 5 gives hi.x, lo.y, hi.z.
    for (int i = 0; i < 8; ++i) {
        Vector3 p = m.MultiplyPoint({(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z});
        if (i == 0) mn = mx = p;
        mn = {std::min(mn.x, p.x), std::min(mn.y, p.y), std::min(mn.z, p.z)};
        mx = {std::max(mx.x, p.x), std::max(mx.y, p.y), std::max(mx.z, p.z)};
    }
    return Bounds::FromMinMax(mn, mx);
}

void MeshRenderer::Draw(const DrawContext& ctx) {
    auto* mf = GetComponent<MeshFilter>();
    if (!ctx.sdl || !mf || !mf->sharedMesh) return;
    const Mesh& mesh = *mf->sharedMesh;
    if (mesh.vertices().empty() || mesh.triangles().empty()) return;
    // Must come before the drawing below, which hands the indices on as they are. The flag limits
    // the error to one per renderer, even if the mesh is replaced later.
    if (!mesh.Valid()) {
        if (!reportedBadMesh_) {
            Debug::LogError("Mesh " + (mesh.name.empty() ? gameObject()->name() : mesh.name) +
                            " has triangle indices outside its vertices; not drawn");
            reportedBadMesh_ = true;
        }
        return;
    }
    const Matrix4x4& m = transform()->localToWorldMatrix();
    const Material* mat = sharedMaterial.get();
    if (mat && mat->shader && mat->shader->isSupported()) {
        // Inverted start values, so the first vertex sets all four sides.
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        for (const Vector3& v : mesh.vertices()) {
            Vector2 p = ctx.WorldToPixel(m.MultiplyPoint(v));
            x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        }
        if (ctx.renderer) ctx.renderer->DrawShaderRect(*mat, ctx, x0, y0, x1, y1);
        return;
    }
    SDL_Texture* tex = nullptr;
    Color tint = Color::white();
    if (mat) {
        if (Texture* t = mat->FindTexture("_MainTex")) tex = t->DrawTexture();
        tint = mat->color();
    }
    const auto& uv = mesh.uv();
    const auto& colors = mesh.colors();
    std::vector<SDL_Vertex> verts(mesh.vertices().size());
    for (std::size_t i = 0; i < verts.size(); ++i) {
        Vector2 p = ctx.WorldToPixel(m.MultiplyPoint(mesh.vertices()[i]));
        // Colour and coordinate arrays may be shorter than the vertex array: vertices past their
        // end take the plain tint and coordinate (0, 0).
        Color c = i < colors.size() ? colors[i] * tint : tint;
        Vector2 t = i < uv.size() ? uv[i] : Vector2{};
        // Mesh v runs upwards and SDL's downwards, hence 1 - v.
        verts[i] = {{p.x, p.y}, draw::ToSDL(c), {t.x, 1.0f - t.y}};
    }
    SDL_SetRenderDrawBlendMode(ctx.sdl, SDL_BLENDMODE_BLEND);
    draw::Triangles(ctx.sdl, tex, verts, mesh.triangles());
}

} // namespace engine
