#pragma once
// One animated element of a screen: an entrance (Show) and an exit (Hide) tween of its own object.
// An element plays nothing while its object is inactive, but its duration still counts towards its
// panel's timing. It keeps the handle of its latest tween only; a new Show or Hide does not stop the
// previous tween. When the element is destroyed, every tween of its transform is killed where it stands.
#include "engine/core/Behaviour.h"
#include "engine/tween/TweenHandle.h"

class UIElementAnim : public engine::Behaviour {
public:
    // Scene data: seconds.
    float m_duration = 0.2f;
    engine::TweenHandle m_tweener;

    float Duration() const { return m_duration; }
    void setDuration(float duration) { m_duration = duration; }
    engine::TweenHandle Tweener() const { return m_tweener; }
    void setTweener(engine::TweenHandle tweener) { m_tweener = tweener; }

    virtual void Show() = 0;
    virtual void Hide() = 0;
    void OnDestroy() override;

protected:
    // The element's object is active itself and in the hierarchy.
    bool CanPlay() const;
};
