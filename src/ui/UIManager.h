#pragma once
// The one screen manager of the gameplay scene. When it wakes (before any start callback of the scene)
// it registers every PanelBase on its own object and below it, inactive ones included, in hierarchy
// order, each under its own class name; the register never changes afterwards.
//
//   UIManager::I()->Hide<PanelHome>();
//   UIManager::I()->Show<PanelSelectCocktail>();
//   if (PanelInGame* p = UIManager::I()->Get<PanelInGame>()) p->SetActiveBtnGlass(true);
//
// Show or Hide of a class without a registered panel logs a warning and does nothing (the callback never
// runs). Get of such a class logs an error naming the class and answers none: callers check.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "foundation/Singleton.h"
#include "ui/IUIManager.h"
#include "ui/PanelBase.h"

class UIManager : public Singleton<UIManager>, public IUIManager {
    ENGINE_COMPONENT(UIManager)
public:
    using IUIManager::Hide;
    using IUIManager::Show;

    template <PanelClass T> T* Get() const { return dynamic_cast<T*>(GetPanel(T::ClassTypeName())); }
    // The registered panel of that class name, or none (logged as an error).
    PanelBase* GetPanel(std::string_view key) const;

    void ShowPanel(std::string_view key, std::function<void()> callBack) override;
    void HidePanel(std::string_view key, std::function<void()> callBack) override;

    // Every panel found when the manager woke, in hierarchy order (duplicates included).
    const std::vector<engine::Ref<PanelBase>>& panelBases() const { return _panelBases; }

protected:
    void Awake() override;

private:
    void Init();
    // The live panel registered under the key, or none.
    PanelBase* Find(std::string_view key) const;

    std::vector<engine::Ref<PanelBase>> _panelBases;
    std::map<std::string, engine::Ref<PanelBase>, std::less<>> _mapper;
};
