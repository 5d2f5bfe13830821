/*
 * Keeps a name-to-panel register and routes show and hide requests through it. Waking lists the
 * panels and then maps them by class name; after that a request looks its key up and moves its
 * callback on to the panel found.
 */
#include "ui/UIManager.h"

#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"

void UIManager::Awake() {
    Singleton::Awake();
    Init();
}

void UIManager::Init() {
    _panelBases.clear();
    for (PanelBase* panel : gameObject()->GetComponentsInChildren<PanelBase>(true))
        _panelBases.emplace_back(panel);
    _mapper.clear();
    for (const auto& ref : _panelBases) {
        PanelBase* panel = ref.get();
        std::string key(panel->TypeName());
        if (_mapper.count(key)) {
            engine::Debug::LogWarning(key + "has been register !");
            // The first panel of a class in hierarchy order keeps the key; a later one stays in
            // the list but cannot be reached by name.
            continue;
        }
        _mapper.emplace(std::move(key), ref);
    }
}

PanelBase* UIManager::Find(std::string_view key) const {
    // The map's transparent comparison lets a string_view be looked up without building a string.
    auto it = _mapper.find(key);
    // A key can be present while its panel is gone, so callers test the pointer.
    return it == _mapper.end() ? nullptr : it->second.get();
}

void UIManager::ShowPanel(std::string_view key, std::function<void()> callBack) {
    PanelBase* panel = Find(key);
    if (!panel) {
        engine::Debug::LogWarning(std::string(key) + " not register");
        return;
    }
    panel->ActiveMe(std::move(callBack));
}

void UIManager::HidePanel(std::string_view key, std::function<void()> callBack) {
    PanelBase* panel = Find(key);
    if (!panel) {
        engine::Debug::LogWarning(std::string(key) + "not register");
        return;
    }
    panel->DeActiveMe(std::move(callBack));
}

PanelBase* UIManager::GetPanel(std::string_view key) const {
    PanelBase* panel = Find(key);
    if (!panel)
        engine::Debug::LogError("UIManager: no panel of class " + std::string(key) + " is registered");
    return panel;
}
