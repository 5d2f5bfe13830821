#pragma once
// Forwards every raise of an int channel, with its value, to a scene-wired event, while enabled.
#include "engine/core/Behaviour.h"
#include "foundation/IntEvent.h"
#include "foundation/IntEventChannelSO.h"

class IntEventListener : public engine::Behaviour {
    ENGINE_COMPONENT(IntEventListener)
public:
    IntEventListener() = default;
    // A copy starts unsubscribed; it subscribes when it is enabled.
    IntEventListener(const IntEventListener& other);

    IntEvent OnEventRaised;

    IntEventChannelSO* channel() const { return _channel; }
    // Scene data. Changing it while enabled moves the subscription to the new channel.
    void setChannel(IntEventChannelSO* channel);

    void Respond(int value);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    IntEventChannelSO* _channel = nullptr;
    void Subscribe();
    void Unsubscribe();

    // The channel Respond is currently added to.
    IntEventChannelSO* subscribed_ = nullptr;
    // Between OnEnable and OnDisable.
    bool listening_ = false;
};
