#pragma once
// Forwards every raise of a void channel to a scene-wired event, while enabled.
#include "engine/core/Behaviour.h"
#include "foundation/EditorEvent.h"
#include "foundation/VoidEventChannelSO.h"

class VoidEventListener : public engine::Behaviour {
    ENGINE_COMPONENT(VoidEventListener)
public:
    VoidEventListener() = default;
    // A copy starts unsubscribed; it subscribes when it is enabled.
    VoidEventListener(const VoidEventListener& other);

    EditorEvent<> OnEventRaised;

    VoidEventChannelSO* channel() const { return _channel; }
    // Scene data. Changing it while enabled moves the subscription to the new channel.
    void setChannel(VoidEventChannelSO* channel);

    void Respond();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    VoidEventChannelSO* _channel = nullptr;
    void Subscribe();
    void Unsubscribe();

    // The channel Respond is currently added to.
    VoidEventChannelSO* subscribed_ = nullptr;
    // Between OnEnable and OnDisable.
    bool listening_ = false;
};
