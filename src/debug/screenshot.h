#pragma once
// The screenshot key: Space saves "shot_<game time>.png", twice the screen's size, in the current folder
// (or `folder`).
#include <string>

#include "engine/core/Behaviour.h"

class screenshot : public engine::Behaviour {
    ENGINE_COMPONENT(screenshot)
public:
    bool TakeAShot = false;
    // Where the shots go (empty: the current folder).
    std::string folder;

    void Update() override;
    // The file name a shot taken now gets.
    static std::string ShotName();
    // The last shot's path (empty before the first).
    const std::string& lastShot() const { return last_; }

private:
    std::string last_;
};
