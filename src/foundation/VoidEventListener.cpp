/*
 * Relays a channel's raise to the listener's own event. The channel it is added to is tracked
 * apart from the configured one, so a removal reaches the right channel.
 */
#include "foundation/VoidEventListener.h"

VoidEventListener::VoidEventListener(const VoidEventListener& other)
    : engine::Behaviour(other), OnEventRaised(other.OnEventRaised), _channel(other._channel) {}

void VoidEventListener::setChannel(VoidEventChannelSO* channel) {
    // Must come before subscribing again: Subscribe returns early while subscribed_ is still set.
    Unsubscribe();
    _channel = channel;
    if (listening_) Subscribe();
}

void VoidEventListener::OnEnable() {
    listening_ = true;
    Subscribe();
}

void VoidEventListener::OnDisable() {
    listening_ = false;
    Unsubscribe();
}

void VoidEventListener::Subscribe() {
    if (!_channel || subscribed_) return;
    _channel->OnEventRaised.Add<&VoidEventListener::Respond>(this);
    subscribed_ = _channel;
}

void VoidEventListener::Unsubscribe() {
    if (!subscribed_) return;
    subscribed_->OnEventRaised.Remove<&VoidEventListener::Respond>(this);
    subscribed_ = nullptr;
}

void VoidEventListener::Respond() {
    OnEventRaised.Invoke();
}
