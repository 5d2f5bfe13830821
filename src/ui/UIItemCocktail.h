#pragma once
// One recipe tile of the selection screen: shows the recipe's icon and starts it when tapped.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class CocktailInfoSO;
namespace engine {
class Image;
}

class UIItemCocktail : public engine::Behaviour {
    ENGINE_COMPONENT(UIItemCocktail)
public:
    // Scene data.
    engine::Ref<engine::Image> _imgIcon;
    CocktailInfoSO* _infoSO = nullptr;

    void Init(CocktailInfoSO* infoSO);
    void Select_OnClick();
};
