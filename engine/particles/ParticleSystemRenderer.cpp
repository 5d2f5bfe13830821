/*
 * Draws the particles of the system on the same object as upright sprite quads and gives their
 * world box. The system is looked up on each call and not kept, so both paths cope with an object
 * that has none. Draw takes positions and colours from the system, so the choice between local and
 * world space stays there, apart from the size, which is scaled here.
 */
#include "engine/particles/ParticleSystemRenderer.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Sprite.h"

namespace engine {

namespace {
// A soft round dot, for systems without a sprite of their own.
std::shared_ptr<Sprite> DefaultDot() {
    // A weak pointer, so the cache does not keep the dot alive: it is shared while somebody holds
    // it and built again after the last holder lets go.
    static std::weak_ptr<Sprite> cached;
    if (auto s = cached.lock()) return s;
    auto s = Sprite::FromSvg("<svg xmlns='http://www.w3.org/2000/svg' width='64' height='64'>"
                             "<defs><radialGradient id='g'><stop offset='0' stop-color='#fff'/>"
                             "<stop offset='0.6' stop-color='#fff' stop-opacity='0.85'/>"
                             "<stop offset='1' stop-color='#fff' stop-opacity='0'/></radialGradient></defs>"
                             "<circle cx='32' cy='32' r='32' fill='url(#g)'/></svg>",
                             "particle-dot", 64.0f);
    cached = s;
    return s;
}
} // namespace

ParticleSystem* ParticleSystemRenderer::System() const {
    return GetComponent<ParticleSystem>();
}

Bounds ParticleSystemRenderer::bounds() const {
    if (const ParticleSystem* ps = System()) return ps->ParticleBounds();
    return {transform()->position(), {}};
}

void ParticleSystemRenderer::Draw(const DrawContext& ctx) {
    // Reset before the early return, so that drawnParticles() gives 0 and not the count of an
    // earlier call.
    drawn_ = 0;
    ParticleSystem* ps = System();
    if (!ps || !ctx.sdl || ps->particleCount() == 0) return;
    std::shared_ptr<Sprite> sp = ps->sprite ? ps->sprite : DefaultDot();
    const bool local = ps->main.simulationSpace == ParticleSystemSimulationSpace::Local;
    // Local particles grow with the object's x scale, world ones ignore it. The absolute value
    // keeps a mirrored object from turning the quads inside out: size 2 at scale -3 gives a half
    // height of 3.
    const float scale = local ? std::fabs(transform()->lossyScale().x) : 1.0f;
    const Vector2 spriteSize = sp->size();
    // A particle's size is its height; the width follows the picture. A 128 by 64 sprite gives 2,
    // so a half height of 3 has a half width of 6. A sprite without height counts as square.
    const float aspect = spriteSize.y > 0 ? spriteSize.x / spriteSize.y : 1.0f;
    for (int i = 0; i < ps->particleCount(); ++i) {
        const Particle& p = ps->particles()[i];
        const Vector3 w = ps->WorldPosition(p);
        const float h = p.size * scale * 0.5f;
        const float hx = h * aspect;
        // An upright quad in world units around the particle.
        PixelAffine m = ctx.LocalToPixel(Matrix4x4::TRS(w, Quaternion::identity(), Vector3::one()));
        const Vector2 p0 = m.Apply({-hx, -h}), p1 = m.Apply({hx, h});
        const float pw = std::fabs(p1.x - p0.x), ph = std::fabs(p1.y - p0.y);
        // Quads under half a pixel in either direction are skipped and not counted in drawn_.
        if (pw < 0.5f || ph < 0.5f) continue;
        const Color c = ps->ColorOf(p);
        draw::DrawImage img = sp->Image(pw, ph, Color32::From(c));
        draw::ImageQuad(ctx.sdl, img, m, -hx, -h, hx, h, c);
        ++drawn_;
    }
}

} // namespace engine
