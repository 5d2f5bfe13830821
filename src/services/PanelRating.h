#pragma once
// The rating prompt offered after a finished drink, until the player has answered once: one to five
// stars, then Rate (five stars start the store's in-app review, fewer turn to a second page with No
// thanks and Give feedback), Later (comes back after a later drink) or Never. "IS_SHOW_RATE" = 1 marks
// the answer and is written through at once.
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "ui/PanelBase.h"

namespace engine {
class Button;
class SceneObject;
class Sprite;
} // namespace engine

class PanelRating : public PanelBase {
    ENGINE_COMPONENT(PanelRating)
public:
    static constexpr const char* IS_SHOW_RATE = "IS_SHOW_RATE";

    PanelRating() = default;
    PanelRating(const PanelRating& other) = default;

    // Scene data.
    engine::Ref<engine::SceneObject> _step1;
    engine::Ref<engine::SceneObject> _step2;
    std::vector<engine::Ref<engine::Button>> _btnArray;
    std::shared_ptr<engine::Sprite> _goldStar;
    std::shared_ptr<engine::Sprite> _silverStar;
    engine::Ref<engine::Button> _btnRate;
    engine::Ref<engine::Button> _btnLater;
    engine::Ref<engine::Button> _btnNever;
    engine::Ref<engine::Button> _btnNoThanks;
    engine::Ref<engine::Button> _btnGiveFeedback;

    int32_t rateCount() const { return _rateCount; }

    // Shows the panel unless the player has answered; answers whether it asked to show it.
    bool CheckShow();
    void Hide();
    void OnChooseStar(int32_t star);
    void RateForUs(int32_t rateCount);
    engine::Routine I_Choose();
    engine::Routine I_Rate(int32_t rateCount);

    void Start() override;

private:
    void OnShow();
    void SetStar(std::size_t index, bool gold);
    static void Answered();
    int32_t _rateCount = 0;
};
