#pragma once
// One glass tile of the glass picker: the glass's icon, the selected mark over the glass on the counter
// and, while the glass is locked, the watch-an-ad badge. A tap on an unlocked glass puts it on the
// counter; a tap on a locked one asks for a rewarded ad, and the reward unlocks and selects it.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "foundation/Delegate.h"
#include "gameplay/TypeGlass.h"

class GlassInfoSO;
namespace engine {
class Image;
class SceneObject;
} // namespace engine

class UIGlassItem : public engine::Behaviour {
    ENGINE_COMPONENT(UIGlassItem)
public:
    // Scene data.
    engine::Ref<engine::Image> _imgIcon;
    engine::Ref<engine::Image> _imgSelected;
    engine::Ref<engine::SceneObject> _goAds;

    // Raised by any glass tile when the player picks a glass (after the reward, for a locked one).
    static inline Delegate<> OnSelectGlass;

    TypeGlass typeGlass() const { return _typeGlass; }
    GlassInfoSO* so() const { return _so; }

    // Shows the glass of that type: its icon, the mark when it is on the counter, the badge while locked.
    void Init(TypeGlass type);
    void Select_OnClick();

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnChangeGlass();
    void RefreshSelected();
    // What the rewarded ad grants.
    void UnlockAndSelect();

    TypeGlass _typeGlass = TypeGlass::Glass_0;
    GlassInfoSO* _so = nullptr;
};
