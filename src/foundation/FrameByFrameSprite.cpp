/*
 * Counts a timer down in physics steps and moves to the next sprite, wrapping at the end, whenever
 * it runs out.
 */
#include "foundation/FrameByFrameSprite.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

Vector3 FrameByFrameSprite::Position() const {
    return transform()->position();
}

void FrameByFrameSprite::Awake() {
    if (!m_spriteRenderer) m_spriteRenderer = GetComponent<engine::SpriteRenderer>();
}

void FrameByFrameSprite::FixedUpdate() {
    if (!gameObject()->activeSelf()) return;
    if (m_time > 0.0f) m_time -= Time::fixedDeltaTime();
    if (m_time > 0.0f) return;
    m_index += 1;
    // Any overshoot is dropped: a wait of 0.1 with steps of 0.03 changes the sprite every fourth
    // step, 0.12 s apart.
    m_time = m_timeWait;
    if (m_index >= static_cast<int>(m_sprites.size())) m_index = 0;
    // With no sprites there is nothing to show.
    if (m_spriteRenderer && !m_sprites.empty())
        m_spriteRenderer->sprite = m_sprites[static_cast<std::size_t>(m_index)];
}
