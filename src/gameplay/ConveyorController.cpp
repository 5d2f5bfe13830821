/*
 * Runs a belt from two sides: a coroutine clones one topping per interval and sends it along the
 * path, while Update turns a held touch into a drop. StartConveyor places the belt and launches
 * the coroutine; StopConveyor ends both sides and does no harm when nothing runs. Each start makes
 * its own cancellation source, and cancelling it is what ends the endless loop.
 */
#include "gameplay/ConveyorController.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "gameplay/ToppingBase.h"
#include "gameplay/ToppingConfig.h"
#include "ui/PanelInGame.h"
#include "ui/UIManager.h"

using namespace engine;

namespace {

// The belt picture and the path ends, on the upper line (every glass but Glass_0) and the lower one.
constexpr Vector3 kRenderUpper{0.0f, 3.65f, 0.0f};
constexpr Vector3 kRenderLower{0.0f, 2.25f, 0.0f};
// Both lines keep the path 0.25 above the picture: 3.9 over 3.65 and 2.5 over 2.25.
constexpr Vector3 kStartUpper{-4.5f, 3.9f, 0.0f};
constexpr Vector3 kEndUpper{4.5f, 3.9f, 0.0f};
constexpr Vector3 kStartLower{-4.5f, 2.5f, 0.0f};
constexpr Vector3 kEndLower{4.5f, 2.5f, 0.0f};

std::string ToppingName(TypeTopping type) {
    for (const auto& [name, t] : TypeToppingNames())
        if (t == type) return name;
    return std::to_string(static_cast<int>(type));
}

} // namespace

void ConveyorController::StartConveyor(bool isGlassZero) {
    if (SceneObject* r = _render.get())
        r->transform()->setPosition(isGlassZero ? kRenderLower : kRenderUpper);
    if (Transform* s = _startPos.get()) s->setPosition(isGlassZero ? kStartLower : kStartUpper);
    if (Transform* e = _endPos.get()) e->setPosition(isGlassZero ? kEndLower : kEndUpper);
    _isActive = true;
    if (SceneObject* r = _render.get()) r->SetActive(true);
    Task_SpawnTopping().Forget();
}

void ConveyorController::CancelSpawner() {
    if (_cts) {
        _cts->Cancel();
        _cts.reset();
    }
}

Task ConveyorController::Task_SpawnTopping() {
    // A second start replaces the running belt task rather than running beside it, so one stop always
    // ends the spawning.
    CancelSpawner();
    _cts = std::make_shared<CancellationTokenSource>();
    // Held locally because CancelSpawner resets _cts while this coroutine is suspended.
    const CancellationToken token = _cts->Token();
    _curTopping = TypeTopping::krasnaya_smorodina;
    for (;;) {
        ToppingConfig* config = ToppingConfig::I();
        Ref<ToppingBase> original = config ? config->Get(_curTopping) : Ref<ToppingBase>();
        // Only the spawning ends here; _isActive stays set, so toppings already riding can still
        // be dropped.
        if (!original) {
            Debug::LogError("ConveyorController: no topping template for '" + ToppingName(_curTopping) +
                            "'; the belt stops putting toppings on");
            co_return;
        }
        ToppingBase* topping = Instantiate(original.get(), _contain ? _contain->gameObject() : gameObject());
        if (topping) {
            topping->SpawnInConveyor();
            const Vector3 start = _startPos ? _startPos->position() : transform()->position();
            const Vector3 end = _endPos ? _endPos->position() : transform()->position();
            topping->StartMove(start, end, kRideSeconds);
            _toppings.push_back(topping);
        }
        // The first topping goes on without a wait. With a 10 s ride and a 2 s gap, about five
        // ride at once.
        co_await Async::Delay(kSpawnIntervalMs, token);
        const int next = static_cast<int>(_curTopping) + 1;
        // Steps through the enum by number; after watermelon_piece it goes on from ananas, not
        // from the type the belt started with.
        _curTopping = next > static_cast<int>(TypeTopping::watermelon_piece) ? TypeTopping::ananas
                                                                             : static_cast<TypeTopping>(next);
    }
}

void ConveyorController::Update() {
    if (!_isActive || !Input::GetMouseButton(0)) return;
    Camera* camera = Camera::main();
    if (!camera) return;
    const Vector3 world = camera->ScreenToWorldPoint(Input::mousePosition());
    // The zero direction makes this a test of the touched point, limited to the topping layer.
    RaycastHit2D hit = Physics2D::Raycast({world.x, world.y}, {0.0f, 0.0f}, 1.0f, _layerTopping);
    if (!hit || !hit.transform) return;
    ToppingBase* topping = hit.transform->GetComponent<ToppingBase>();
    if (!topping) return;
    if (UIManager* ui = UIManager::I())
        if (PanelInGame* panel = ui->Get<PanelInGame>()) panel->SetActiveBtnNext(true, 1);
    topping->Drop();
}

void ConveyorController::StopConveyor() {
    _isActive = false;
    if (SceneObject* r = _render.get()) r->SetActive(false);
    CancelSpawner();
    // Toppings destroyed at the belt's end read null here, and dropped ones fail isInConveyor, so
    // neither is touched.
    for (const Ref<ToppingBase>& t : _toppings)
        if (ToppingBase* topping = t.get(); topping && topping->isInConveyor())
            Object::Destroy(topping->gameObject());
    _toppings.clear();
}

void ConveyorController::OnDisable() {
    // Ends only the spawning; the picture, the flag and the riding toppings are left to
    // StopConveyor.
    CancelSpawner();
}
