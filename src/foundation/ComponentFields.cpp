/*
 * Ties names to member pointers, one description per behaviour, for code that handles components
 * without knowing their class. CopyComponent walks these descriptions to copy field by field onto
 * a component of the same class. FollowTransformY and HideByTime supply theirs through their own
 * static functions, called from here.
 */
#include "foundation/ComponentFields.h"

#include "engine/core/FieldInfo.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/AddRandomForceAtStart.h"
#include "foundation/Button3D.h"
#include "foundation/DelaySetActiveInStart.h"
#include "foundation/DestroyByTime.h"
#include "foundation/FollowTransformY.h"
#include "foundation/FrameByFrameSprite.h"
#include "foundation/HideByTime.h"
#include "foundation/HideByTouchScreen.h"
#include "foundation/SetActiveRandomInStart.h"
#include "foundation/StaticBatchingInStart.h"

// Run this before the first copy: CopyComponent finds no description for an unregistered class and
// adds a whole clone, even beside an existing component.
void DescribeComponentFields() {
    using engine::TypeDescription;
    // The names are plain strings that the compiler doesn't check against the members, so a rename
    // has to change both.
    TypeDescription::Describe<AddRandomForceAtStart>("AddRandomForceAtStart", "Behaviour")
        .Field("_dirRandom1", &AddRandomForceAtStart::_dirRandom1, false)
        .Field("_dirRandom2", &AddRandomForceAtStart::_dirRandom2, false)
        .Field("_forceValue", &AddRandomForceAtStart::_forceValue, false)
        .Field("_rigidbody", &AddRandomForceAtStart::_rigidbody, false);
    // pressed_ isn't listed, so a field copy leaves the target's own press state alone.
    TypeDescription::Describe<Button3D>("Button3D", "Behaviour").Field("_event", &Button3D::_event, false);
    TypeDescription::Describe<DelaySetActiveInStart>("DelaySetActiveInStart", "Behaviour")
        .Field("_go", &DelaySetActiveInStart::_go, false)
        .Field("_delay", &DelaySetActiveInStart::_delay, false);
    TypeDescription::Describe<DestroyByTime>("DestroyByTime", "Behaviour")
        .Field("_timeDelay", &DestroyByTime::_timeDelay, false);
    FollowTransformY::DescribeFields();
    // CopyComponent handles fields before properties, so the sprite fields are already in place
    // when IsVisible is copied.
    TypeDescription::Describe<FrameByFrameSprite>("FrameByFrameSprite", "Behaviour")
        .Field("m_spriteRenderer", &FrameByFrameSprite::m_spriteRenderer, false)
        .Field("m_timeWait", &FrameByFrameSprite::m_timeWait, false)
        .Field("m_sprites", &FrameByFrameSprite::m_sprites, false)
        .Field("m_index", &FrameByFrameSprite::m_index, false)
        .Field("m_time", &FrameByFrameSprite::m_time, false)
        .Property("IsVisible", &FrameByFrameSprite::IsVisible, &FrameByFrameSprite::setIsVisible);
    HideByTime::DescribeFields();
    TypeDescription::Describe<HideByTouchScreen>("HideByTouchScreen", "Behaviour")
        .Field("_timeCheckAfterEnable", &HideByTouchScreen::_timeCheckAfterEnable, false)
        .Field("_timeActive", &HideByTouchScreen::_timeActive, false);
    TypeDescription::Describe<SetActiveRandomInStart>("SetActiveRandomInStart", "Behaviour")
        .Field("_objects", &SetActiveRandomInStart::_objects, false);
    TypeDescription::Describe<StaticBatchingInStart>("StaticBatchingInStart", "Behaviour")
        .Field("_delayStart", &StaticBatchingInStart::_delayStart, false);
}
