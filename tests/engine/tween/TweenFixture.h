#pragma once
// A headless engine at 60 frames a second, stepped frame by frame.
#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenRunner.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class TweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Debug::ClearRecent();
        engine_ = std::make_unique<engine::Engine>();
        engine_->setFrameDelta(1.0 / 60.0);
    }
    void TearDown() override { engine_.reset(); }

    void Frames(int n) { engine_->RunFrames(n); }
    static std::int64_t Frame() { return engine::Time::frameCount(); }

    std::unique_ptr<engine::Engine> engine_;
};
