#pragma once
// The glass on the counter: which of the scene's glass objects is shown, its tint, whether it is full,
// its straw or garnish, and moving it up or down while the physics stands still. Toppings dropped into
// the glass are parented under this controller's object.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenHandle.h"
#include "foundation/Delegate.h"
#include "foundation/GlassDict.h"
#include "foundation/Singleton.h"
#include "gameplay/ColorGradient.h"
#include "gameplay/TypeGlass.h"
#include "gameplay/TypeStraws.h"

namespace engine {
class Transform;
}
class GlassBase;

class GlassController : public Singleton<GlassController> {
    ENGINE_COMPONENT(GlassController)
public:
    // Heights the move parent is taken to.
    static constexpr float kUpY = 0.0f;
    static constexpr float kDownY = -1.75f;
    static constexpr float kMoveSeconds = 0.5f;

    // Scene data.
    ColorGradient _gradient; // the tints offered by the glass board's slider
    GlassDict _glassDict;    // one glass object per type (fill, then OnAfterDeserialize)
    engine::Ref<engine::Transform> _glassMoveParent; // what ModeUp and MoveDown move

    // Raised after every ChangeGlass.
    static inline Delegate<> OnChangeGlass;
    // Raised after every ResetGlass: the glass was emptied, but no new glass was chosen (the glass
    // items keep their mark).
    static inline Delegate<> OnResetGlass;

    TypeGlass CurGlass() const { return _curGlassType; }
    GlassBase* curGlass() const;

    // Shows only the glass of that type. No event; the tint is left as it is.
    void Init(TypeGlass typeGlass);
    // Swaps to that glass (even the one shown): untinted, toppings and liquid cleared, event raised.
    void ChangeGlass(TypeGlass typeGlass);
    // The current glass takes the gradient's colour at `val` (0..1).
    void ChangeColor(float val);
    // Shows the current glass again and clears toppings and liquid; tint kept. Raises OnResetGlass, not
    // OnChangeGlass.
    void ResetGlass();
    // Every fill sensor of the current glass is wet (a glass without sensors counts as full); false
    // without a current glass.
    bool IsFillIn() const;
    void ChangeStraw(TypeStraws typeStraws);
    // Moves the glass to height 0 / -1.75 in 0.5 s with the physics held still meanwhile.
    void ModeUp();
    void MoveDown();
    bool isMoving() const { return _moving; }

    void OnDestroy() override;

private:
    void MoveTo(float y);
    void EndMove();
    GlassBase* GlassOf(TypeGlass typeGlass) const;

    engine::Ref<GlassBase> _curGlass;
    TypeGlass _curGlassType = TypeGlass::Glass_0;
    engine::TweenHandle _move;
    bool _moving = false;
};
