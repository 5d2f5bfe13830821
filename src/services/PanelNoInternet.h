#pragma once
// Blocks play while the device is offline (when the remote "offline_play_on_off" allows it): checks the
// network every frame, shows its full-screen layer as soon as the network is lost, and hides it once the
// network is back, restarting the ad SDK and the loads that may have failed meanwhile. Its OK button
// opens the device's network settings; only the network's return hides the layer.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class SceneObject;
} // namespace engine

class PanelNoInternet : public engine::Behaviour {
    ENGINE_COMPONENT(PanelNoInternet)
public:
    PanelNoInternet() = default;
    PanelNoInternet(const PanelNoInternet& other)
        : engine::Behaviour(other), _content(other._content), btnOk(other.btnOk) {}

    // Scene data: the blocking layer (switched on and off) and its OK button.
    engine::Ref<engine::SceneObject> _content;
    engine::Ref<engine::Button> btnOk;

    bool isShow() const { return isShow_; }

    void Awake() override;
    void Update() override;
    void OnShow();
    void OnHide();

private:
    void OnBtnOkClicked();
    bool isShow_ = false;
};
