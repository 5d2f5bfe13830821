/*
 * Builds a path from the folder and the current game time on a key press, then hands it to the
 * renderer. The path is remembered even when no renderer is found.
 */
#include "debug/screenshot.h"

#include "engine/core/SceneObject.h"

#include <charconv>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"

std::string screenshot::ShotName() {
    // The game time's shortest text that reads back as the same number ("2.5", "0.0166667").
    char b[32];
    // to_chars writes no terminating zero, so the string is built from the range ending at
    // res.ptr.
    auto res = std::to_chars(b, b + sizeof b, engine::Time::time());
    return "shot_" + std::string(b, res.ptr) + ".png";
}

void screenshot::Update() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::Space)) return;
    TakeAShot = false;
    last_ = (folder.empty() ? std::string() : folder + "/") + ShotName();
    if (engine::Renderer* r = engine::Renderer::Find()) r->SaveScreenshotScaled(last_, 2);
}
