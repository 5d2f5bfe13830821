#pragma once
// PLACEHOLDER until the glass lands: toppings dropped from the belt are parented under it.
#include "foundation/Delegate.h"
#include "foundation/Singleton.h"
#include "gameplay/TypeGlass.h"

class GlassController : public Singleton<GlassController> {
    ENGINE_COMPONENT(GlassController)
public:
    static inline Delegate<> OnChangeGlass;
    void Init(TypeGlass t) { cur_ = t; }
    TypeGlass CurGlass() const { return cur_; }
    bool IsFillIn() const { return false; }
    void ModeUp() {}
    void ResetGlass() {}

private:
    TypeGlass cur_ = TypeGlass::Glass_0;
};
