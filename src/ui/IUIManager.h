#pragma once
// Shows and hides screens by their class. A screen class is a component class (ENGINE_COMPONENT) derived
// from PanelBase; its key is its own class name.
#include <concepts>
#include <functional>
#include <string_view>
#include <utility>

class PanelBase;

template <class T>
concept PanelClass = std::derived_from<T, PanelBase> && requires {
    { T::ClassTypeName() } -> std::convertible_to<std::string_view>;
};

class IUIManager {
public:
    virtual ~IUIManager() = default;

    template <PanelClass T> void Show(std::function<void()> callBack = {}) {
        ShowPanel(T::ClassTypeName(), std::move(callBack));
    }
    template <PanelClass T> void Hide(std::function<void()> callBack = {}) {
        HidePanel(T::ClassTypeName(), std::move(callBack));
    }

    // The same, by the panel's class name.
    virtual void ShowPanel(std::string_view key, std::function<void()> callBack) = 0;
    virtual void HidePanel(std::string_view key, std::function<void()> callBack) = 0;
};
