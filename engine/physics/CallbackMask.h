#pragma once
// Which physics callbacks a component's class actually overrides, so that the world can skip calling
// the thousands of no-op stay callbacks a pile of drops would otherwise get every step.
#include <cstdint>

namespace engine {
class Component;
}

namespace engine::physics2d {

enum CallbackBits : uint8_t {
    kCollisionEnter = 1 << 0,
    kCollisionStay = 1 << 1,
    kCollisionExit = 1 << 2,
    kTriggerEnter = 1 << 3,
    kTriggerStay = 1 << 4,
    kTriggerExit = 1 << 5,
    kAllCallbacks = 0x3f
};

// `plain` is a component known to override none of them (an object's Transform). Where the compiler
// cannot tell overrides apart, every bit is set and every component is called.
uint8_t CallbackMask(Component* c, Component* plain);

} // namespace engine::physics2d
