#pragma once
// A component that can be enabled and disabled, owns timed routines and can call its methods later.
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {

class Behaviour : public Component {
public:
    Behaviour() = default;
    Behaviour(const Behaviour& other);
    ~Behaviour() override;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool isBehaviour() const override { return true; }

    // Timed routines. Starting one on an inactive object logs an error and returns an invalid handle.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

    // Delayed calls of this behaviour's methods by name, on scaled time. The names a behaviour answers
    // to are those its CallMethodByName override knows.
    void Invoke(std::string_view method, float delay);
    void InvokeRepeating(std::string_view method, float delay, float rate);
    void CancelInvoke();
    void CancelInvoke(std::string_view method);
    bool IsInvoking() const;
    bool IsInvoking(std::string_view method) const;

    // Runs the named method; returns false when this behaviour has no method of that name.
    virtual bool CallMethodByName(std::string_view /*method*/) { return false; }

private:
    bool enabled_ = true;
};

} // namespace engine
