/*
 * Keeps one glass of the table as the current one and passes tint, straw and fill requests on to
 * it. Init, ChangeGlass and ResetGlass switch what is shown and update the type and the reference
 * together. A move takes the physics stepping away in MoveTo, and EndMove gives it back, called by
 * the finished tween or by OnDestroy.
 */
#include "gameplay/GlassController.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics2D.h"
#include "engine/tween/Tweens.h"
#include "gameplay/GlassBase.h"
#include "gameplay/ToppingController.h"
#include "gameplay/WaterController.h"

namespace {
void ClearToppingsAndLiquid() {
    if (ToppingController* toppings = ToppingController::I()) toppings->ClearTopping();
    if (WaterController* water = WaterController::I()) water->ClearWater();
}

void Show(GlassBase* glass, bool shown) {
    if (glass && glass->gameObject()) glass->gameObject()->SetActive(shown);
}
} // namespace

GlassBase* GlassController::curGlass() const {
    return _curGlass.get();
}

GlassBase* GlassController::GlassOf(TypeGlass typeGlass) const {
    // A type absent from the table and an entry whose object is gone end the same way: null, with
    // an error logged.
    auto it = _glassDict.find(typeGlass);
    GlassBase* glass = it == _glassDict.end() ? nullptr : it->second.get();
    if (!glass)
        engine::Debug::LogError("GlassController: no glass object for Glass_" +
                                std::to_string(static_cast<int>(typeGlass)));
    return glass;
}

void GlassController::Init(TypeGlass typeGlass) {
    // Hides the whole table rather than just the current glass, so it does not matter which
    // glasses were shown before.
    for (const auto& entry : _glassDict)
        Show(entry.second.get(), false);
    // The type is stored even if no object is found for it, so CurGlass() can name a type while
    // curGlass() is null.
    _curGlassType = typeGlass;
    _curGlass = GlassOf(typeGlass);
    Show(_curGlass.get(), true);
}

void GlassController::ChangeGlass(TypeGlass typeGlass) {
    // The old glass must be hidden before _curGlass is replaced, as nothing here would reach it
    // afterwards.
    Show(_curGlass.get(), false);
    _curGlassType = typeGlass;
    _curGlass = GlassOf(typeGlass);
    Show(_curGlass.get(), true);
    if (GlassBase* glass = _curGlass.get()) glass->ChangeColor(engine::Color::white());
    ClearToppingsAndLiquid();
    // Raised last, so listeners already find the new glass shown and untinted.
    if (OnChangeGlass) OnChangeGlass.Invoke();
}

void GlassController::ChangeColor(float val) {
    if (GlassBase* glass = _curGlass.get()) glass->ChangeColor(_gradient.Evaluate(val));
}

void GlassController::ResetGlass() {
    Init(_curGlassType);
    ClearToppingsAndLiquid();
    if (OnResetGlass) OnResetGlass.Invoke();
}

bool GlassController::IsFillIn() const {
    const GlassBase* glass = _curGlass.get();
    return glass && glass->IsFillIn();
}

void GlassController::ChangeStraw(TypeStraws typeStraws) {
    if (GlassBase* glass = _curGlass.get()) glass->ChangeStraw(typeStraws);
}

void GlassController::ModeUp() {
    MoveTo(kUpY);
}

void GlassController::MoveDown() {
    MoveTo(kDownY);
}

void GlassController::MoveTo(float y) {
    engine::Transform* parent = _glassMoveParent.get();
    if (!parent) {
        engine::Debug::LogError("GlassController: no move parent; the glass stays where it is");
        return;
    }
    // A move started during another one takes over from where the glass is: the first one's end must
    // not hand the stepping back early.
    if (_move) _move.Kill();
    _moving = true;
    engine::Physics2D::setSimulationMode(engine::SimulationMode2D::Script);
    // The callback holds a bare this, so the tween must not outlive the controller; OnDestroy
    // kills it for that reason.
    _move = engine::Tweens::MoveY(parent, y, kMoveSeconds).OnComplete([this] { EndMove(); });
}

void GlassController::EndMove() {
    _moving = false;
    _move = {};
    engine::Physics2D::setSimulationMode(engine::SimulationMode2D::FixedUpdate);
}

void GlassController::OnDestroy() {
    // A glass that goes away mid-move must not leave the world standing still for good.
    if (_moving) {
        if (_move) _move.Kill();
        EndMove();
    }
    Singleton<GlassController>::OnDestroy();
}
