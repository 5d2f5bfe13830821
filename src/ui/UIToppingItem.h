#pragma once
// One tile of the topping picker: the fruit's or ice's picture; a tap drops one into the glass.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "foundation/Delegate.h"
#include "gameplay/TypeTopping.h"

namespace engine {
class Image;
}

class UIToppingItem : public engine::Behaviour {
    ENGINE_COMPONENT(UIToppingItem)
public:
    // Scene data.
    engine::Ref<engine::Image> _imgIcon;

    // Raised by any topping tile when the player drops a topping.
    static inline Delegate<> OnSelectTopping;

    TypeTopping typeTopping() const { return _typeTopping; }

    void Init(TypeTopping type);
    void Select_OnClick();

private:
    TypeTopping _typeTopping = TypeTopping::ananas;
};
