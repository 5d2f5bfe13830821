#pragma once
// What the local ad backends show, drawn by our UI on top of everything: a shown full-screen test ad
// (a dark overlay with "Test ad", the unit kind and placement, and a close button that appears after
// the backend's close delay), the test banner strip at the bottom of the screen, and the latest system
// message as a small strip. Put it on an object that lives for the whole run (the services object); it
// makes its own canvas and children when it wakes and follows the backends every frame.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {

class Text;
class SceneObject;

class TestAdOverlay : public Behaviour {
    ENGINE_COMPONENT(TestAdOverlay)
public:
    TestAdOverlay() = default;
    // A copy builds its own children when it wakes.
    TestAdOverlay(const TestAdOverlay& other) : Behaviour(other) {}

    static constexpr int SortingOrder = 1000;
    // How long a system message stays up.
    static constexpr double MessageSeconds = 2.5;

    void Awake() override;
    void LateUpdate() override;

    // The player presses the close button (as the button does).
    void Close_OnClick();

    bool adShown() const;
    bool bannerShown() const;
    bool messageShown() const;
    SceneObject* adPanel() const { return ad_.get(); }

private:
    void Build();
    Ref<SceneObject> ad_;
    Ref<SceneObject> close_;
    Ref<Text> title_;
    Ref<Text> detail_;
    Ref<Text> timer_;
    Ref<SceneObject> banner_;
    Ref<SceneObject> message_;
    Ref<Text> messageText_;
};

} // namespace engine
