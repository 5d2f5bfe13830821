/*
 * Builds one button per colour and passes game-wide orders on to each button's emitter. Init()
 * fills the list that the other methods walk; before it the list does not exist, and they do
 * nothing or return a default. Entries keep colour order, and an entry can be empty, so each loop
 * tests it. Init() replaces the list without destroying the buttons in it, so RemoveWater() comes
 * first when a game is already built.
 */
#include "gameplay/WaterController.h"

#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "gameplay/PourSpout.h"
#include "gameplay/UIWaterContain.h"
#include "gameplay/WaterSpawner.h"
#include "liquid/Brimflow_Spawner.h"

void WaterController::Init(const std::vector<engine::Color>& waterColors) {
    if (!_waterSpawmerTemplate || !_waterContain || !_waterContain->Cointain()) {
        engine::Debug::LogError("WaterController: the colour-button template or the pager is missing; no "
                                "colour buttons are built");
        return;
    }
    // The list gets its full size before any button is set up, because WaterSpawner::Init()
    // divides the drops by GetWaterCount().
    _waterSpawners.emplace(waterColors.size());
    _waterContain->InitUI();
    engine::SceneObject* parent = _waterContain->Cointain()->gameObject();
    for (std::size_t i = 0; i < waterColors.size(); ++i) {
        // The button is stored before its Init() runs, since that call looks up its own place
        // through IndexOf().
        WaterSpawner* button = engine::Instantiate(_waterSpawmerTemplate.get(), parent);
        (*_waterSpawners)[i] = button;
        if (!button) continue;
        button->Init(waterColors[i]);
        _waterContain->AddWater(button->transform());
    }
    _waterContain->SetUpUI();
}

void WaterController::InitAll() {
    Init(_allColors);
}

// The result is cut to whole milliseconds: 4 buttons give 250, 7 give 142. Zero buttons give 0
// instead of a division by zero.
int WaterController::AutoFillMs(int buttons) {
    return buttons > 0 ? static_cast<int>(1000.0f / static_cast<float>(buttons)) : 0;
}

void WaterController::AutoSpawn() {
    if (!_waterSpawners) return;
    const int count = static_cast<int>(_waterSpawners->size());
    const float pourSeconds = static_cast<float>(AutoFillMs(count)) / 1000.0f;
    for (int i = 0; i < count; ++i) {
        const auto& button = (*_waterSpawners)[static_cast<std::size_t>(i)];
        if (!button || !button->_spawner) continue;
        // The spout is placed before Spawn(), so the pour starts from its place in the stack.
        if (auto* spout = button->_spawner->GetComponent<PourSpout>())
            spout->PlaceForFill(i, count, pourSeconds);
        button->_spawner->Spawn();
    }
}

void WaterController::StopSpawn() {
    if (!_waterSpawners) return;
    const int count = static_cast<int>(_waterSpawners->size());
    for (int i = 0; i < count; ++i) {
        const auto& button = (*_waterSpawners)[static_cast<std::size_t>(i)];
        if (!button || !button->_spawner) continue;
        button->_spawner->StopSpawning();
        // The drops already poured keep falling; the next pour by hand leaves from above the glass.
        if (auto* spout = button->_spawner->GetComponent<PourSpout>()) spout->Place(i, count);
    }
}

void WaterController::ClearWater() {
    if (!_waterSpawners) return;
    for (const auto& button : *_waterSpawners)
        if (button && button->_spawner) button->_spawner->Restore();
}

void WaterController::RemoveWater() {
    if (!_waterSpawners) return;
    // The emitters live in the world, not under their buttons: they go in the same frame, so their
    // style slots are free before the next game's emitters start.
    for (const auto& button : *_waterSpawners) {
        if (!button) continue;
        if (button->_spawner) engine::Object::Destroy(button->_spawner->gameObject());
        engine::Object::Destroy(button->gameObject());
    }
    // The list is emptied but still exists, so IsClearAll() now returns true, not false as before
    // the first Init().
    _waterSpawners->clear();
}

bool WaterController::IsClearAll() const {
    if (!_waterSpawners) return false;
    for (const auto& button : *_waterSpawners)
        if (button && !button->IsClear()) return false;
    return true;
}

void WaterController::SetParentWater(engine::Transform* parent) {
    if (!_waterSpawners) return;
    for (const auto& button : *_waterSpawners)
        if (button) button->SetParentWater(parent);
}

int WaterController::GetWaterCount() const {
    return _waterSpawners ? static_cast<int>(_waterSpawners->size()) : 0;
}

int WaterController::IndexOf(const WaterSpawner* spawner) const {
    // A null spawner is turned away here because it would otherwise match an empty entry.
    if (!_waterSpawners || !spawner) return -1;
    for (std::size_t i = 0; i < _waterSpawners->size(); ++i)
        if ((*_waterSpawners)[i].get() == spawner) return static_cast<int>(i);
    return -1;
}

// Empty entries come out as null pointers, which keeps positions equal to those of IndexOf();
// callers test each one.
std::vector<WaterSpawner*> WaterController::waterSpawners() const {
    std::vector<WaterSpawner*> out;
    if (_waterSpawners)
        for (const auto& button : *_waterSpawners)
            out.push_back(button.get());
    return out;
}
