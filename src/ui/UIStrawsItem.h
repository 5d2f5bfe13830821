#pragma once
// One tile of the straws picker: the straw's or garnish's picture; a tap puts it on the glass.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "foundation/Delegate.h"
#include "gameplay/TypeStraws.h"

namespace engine {
class Image;
}

class UIStrawsItem : public engine::Behaviour {
    ENGINE_COMPONENT(UIStrawsItem)
public:
    // Scene data.
    engine::Ref<engine::Image> _imgIcon;

    // Raised by any straws tile when the player picks one.
    static inline Delegate<> OnStrawsSelect;

    TypeStraws typeStraws() const { return _typeStraws; }

    void Init(TypeStraws type);
    void Select_OnClick();

private:
    TypeStraws _typeStraws = TypeStraws::_1;
};
