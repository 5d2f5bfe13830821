/*
 * Keeps Respond added to at most one channel, remembered in subscribed_, while the component is
 * enabled.
 */
#include "foundation/IntEventListener.h"

// The subscription state is not copied, because the channel holds the other object's handler, not
// this one's.
IntEventListener::IntEventListener(const IntEventListener& other)
    : engine::Behaviour(other), OnEventRaised(other.OnEventRaised), _channel(other._channel) {}

void IntEventListener::setChannel(IntEventChannelSO* channel) {
    Unsubscribe();
    _channel = channel;
    if (listening_) Subscribe();
}

void IntEventListener::OnEnable() {
    listening_ = true;
    Subscribe();
}

void IntEventListener::OnDisable() {
    listening_ = false;
    Unsubscribe();
}

void IntEventListener::Subscribe() {
    if (!_channel || subscribed_) return;
    _channel->OnEventRaised.Add<&IntEventListener::Respond>(this);
    subscribed_ = _channel;
}

void IntEventListener::Unsubscribe() {
    if (!subscribed_) return;
    // Removes from the remembered channel, which stays right even when _channel changes.
    subscribed_->OnEventRaised.Remove<&IntEventListener::Respond>(this);
    subscribed_ = nullptr;
}

void IntEventListener::Respond(int value) {
    OnEventRaised.Invoke(value);
}
