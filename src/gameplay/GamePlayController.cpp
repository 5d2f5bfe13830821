/*
 * Drives a round of play from menu events to per-frame checks. Init sets up the liquid, the glass
 * and the panel's boards for the chosen mode, then starts Task_Init, which shows the first-play
 * tutorial and, in Drink mode, hands over to Task_AutoFill. While _isPlay is set, Update steers
 * gravity and polls the glass; _isCanCheckDrinkDone links a full glass to the later empty one that
 * OnDrinkDone counts. SelectMode has to come before SelectCocktail, because Init branches on the
 * stored mode. BackToSelect cancels the fill and bumps gameSerial_, which is how suspended tasks
 * learn that their game is over.
 */
#include "gameplay/GamePlayController.h"

#include <cmath>
#include <string>
#include <vector>

#include "audio/HapticManager.h"
#include "audio/SoundManager.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/Preferences.h"
#include "foundation/FloatEventChannelSO.h"
#include "foundation/Static.h"
#include "foundation/VoidEventChannelSO.h"
#include "gameplay/AccelerationController.h"
#include "gameplay/CameraManager.h"
#include "gameplay/CocktailInfoSO.h"
#include "gameplay/ConveyorController.h"
#include "gameplay/GlassConfig.h"
#include "gameplay/GlassController.h"
#include "gameplay/StrawsConfig.h"
#include "gameplay/ToppingConfig.h"
#include "gameplay/ToppingController.h"
#include "gameplay/WaterController.h"
#include "services/AdsManager.h"
#include "services/PanelRating.h"
#include "startup/DataManager.h"
#include "startup/GamePlayManager.h"
#include "ui/ClickFeedback.h"
#include "ui/PanelHome.h"
#include "ui/PanelInGame.h"
#include "ui/PanelSelectCocktail.h"
#include "ui/UIGlassBoard.h"
#include "ui/UIManager.h"
#include "ui/UIStrawsBoard.h"
#include "ui/UIToppingBoard.h"

namespace {
constexpr char kFirstPlayKey[] = "IS_FIRST_PLAY";
constexpr float kZoomConveyor = 6.75f;
constexpr float kZoomNormal = 5.0f;
constexpr float kCameraYConveyor = 0.5f;
constexpr float kCameraMoveTime = 0.5f;
} // namespace

// The chosen mode is not carried over either; TypeMode_ goes back to its default.
GamePlayController::GamePlayController(const GamePlayController& other)
    : Singleton<GamePlayController>(other), _gravity(other._gravity), _onGameReady(other._onGameReady),
      _onChangeMusicVolume(other._onChangeMusicVolume), _isTest(other._isTest),
      _typeGameTest(other._typeGameTest), _cocktailInfoSO(other._cocktailInfoSO) {}

PanelInGame* GamePlayController::InGame() {
    UIManager* ui = UIManager::I();
    return ui ? ui->Get<PanelInGame>() : nullptr;
}

void GamePlayController::Start() {
    if (UIManager* ui = UIManager::I()) ui->Show<PanelHome>();
}

void GamePlayController::OnEnable() {
    if (_onGameReady) _onGameReady->OnEventRaised.Add<&GamePlayController::OnGameReady>(this);
    // The glass events are static and do not belong to one glass controller, so each handler added
    // here needs its removal in OnDisable.
    GlassController::OnChangeGlass.Add<&GamePlayController::OnChangeGlass>(this);
    GlassController::OnResetGlass.Add<&GamePlayController::OnResetGlass>(this);
}

void GamePlayController::OnDisable() {
    if (_onGameReady) _onGameReady->OnEventRaised.Remove<&GamePlayController::OnGameReady>(this);
    GlassController::OnChangeGlass.Remove<&GamePlayController::OnChangeGlass>(this);
    GlassController::OnResetGlass.Remove<&GamePlayController::OnResetGlass>(this);
}

void GamePlayController::SetMusicVolume(float scale) {
    if (!_onChangeMusicVolume) return;
    DataManager* data = DataManager::I();
    const float volume = data ? data->saveData().MusicVolume : 1.0f;
    // The scale applies on top of the player's setting: a saved 0.8 at scale 0.75 raises 0.6.
    // Without a DataManager the setting counts as 1.
    _onChangeMusicVolume->RaiseEvent(volume * scale);
}

void GamePlayController::OnGameReady() {
    // A test run goes straight into a game with the scene's mode and recipe, without the menu's
    // banner or music volume.
    if (_isTest) {
        TypeMode_ = _typeGameTest;
        Init();
        return;
    }
    // The banner and the cooldown belong to the menus: Init switches both off and BackToSelect
    // brings them back.
    if (AdsManager* ads = AdsManager::instance()) {
        ads->ShowBanner();
        ads->CooldownAdsIngame();
    }
    SetMusicVolume(1.0f);
}

void GamePlayController::SelectCocktail(CocktailInfoSO* levelInfoSO) {
    if (UIManager* ui = UIManager::I()) {
        ui->Hide<PanelSelectCocktail>();
        ui->Show<PanelInGame>();
    }
    // Has to be stored before Init, which takes the colours and the starting glass from it.
    _cocktailInfoSO = levelInfoSO;
    Init();
    RequestInterstitial("select_boba");
}

void GamePlayController::Init() {
    // A Task_Init still waiting out its tutorial sees the changed number and stops, so it cannot
    // start a fill in the new game.
    ++gameSerial_;
    _isPlay = true;
    SetMusicVolume(0.75f);
    CurStep_ = 0;

    // Stays in effect when a recipe mode has no recipe: the error is logged and the game starts in
    // this glass.
    TypeGlass glass = TypeGlass::Glass_1;
    WaterController* water = WaterController::I();
    if (TypeMode_ == TypeMode::Buffet) {
        if (water) water->Init(water->_allColors);
        glass = static_cast<TypeGlass>(engine::Random::Range(1, 11));
    } else {
        if (_cocktailInfoSO) {
            if (water) water->Init(_cocktailInfoSO->WaterColors);
            glass = _cocktailInfoSO->Glass;
        } else {
            engine::Debug::LogError("GamePlayController: a game started without a recipe");
        }
        // The topping board is filled only outside Buffet, where toppings come from the belt
        // instead.
        if (PanelInGame* panel = InGame())
            if (ToppingConfig* toppings = ToppingConfig::I())
                if (auto* board = panel->UIToppingBoard()) board->InitUI(toppings->GetAllTypes());
    }
    if (GlassController* glasses = GlassController::I()) glasses->Init(glass);

    if (PanelInGame* panel = InGame()) {
        if (GlassConfig* table = GlassConfig::I())
            if (auto* board = panel->UIGlassBoard()) board->InitUI(table->GetAll());
        if (StrawsConfig* table = StrawsConfig::I())
            if (auto* board = panel->UIStrawsBoard()) board->InitUI(table->GetAll());
        panel->InitMode(TypeMode_);
    }
    Task_Init().Forget();
    if (AdsManager* ads = AdsManager::instance()) {
        ads->HideBanner();
        ads->StopCooldownAdsIngame();
    }
}

engine::Task GamePlayController::Task_Init() {
    // The controller may be gone (scene reload) or on another game when a wait ends.
    engine::Ref<GamePlayController> self(this);
    const uint32_t game = gameSerial_;
    if (engine::Preferences::GetInt(kFirstPlayKey, 0) == 0) {
        // Saved before the wait, so quitting during the tutorial does not bring it up again.
        engine::Preferences::SetInt(kFirstPlayKey, 1);
        engine::Preferences::Save();
        if (PanelInGame* panel = InGame()) panel->SetActiveTutorial(true);
        co_await engine::Async::Delay(2000);
        // Has to precede the gameSerial_ and _isPlay checks, which read members of a controller
        // that may be destroyed.
        if (!self) co_return;
        // Hidden before the stale-game check, so the tutorial goes away even if the player has
        // left.
        if (PanelInGame* panel = InGame()) panel->SetActiveTutorial(false);
        // The player left (or started another game) during the tutorial: that game's buttons are gone.
        if (gameSerial_ != game || !_isPlay) co_return;
    }
    if (TypeMode_ == TypeMode::Drink) Task_AutoFill().Forget();
}

engine::Task GamePlayController::Task_AutoFill() {
    _cts.reset();
    _cts.emplace();
    const engine::CancellationToken ct = _cts->Token();
    // Copied so that a later recipe choice does not alter this fill. After the first wait the task
    // uses only locals and singletons looked up afresh, not members of the controller.
    CocktailInfoSO* recipe = _cocktailInfoSO;

    co_await engine::Async::Delay(500, ct);
    WaterController* water = WaterController::I();
    if (water) water->AutoSpawn();
    const int buttons = water ? water->GetWaterCount() : 0;
    const int pourMs = WaterController::AutoFillMs(buttons);
    co_await engine::Async::Delay(pourMs, ct);
    if ((water = WaterController::I())) water->StopSpawn();

    const int kinds = recipe ? static_cast<int>(recipe->Toppings.size()) : 0;
    if (kinds == 0) co_return;
    // Shares out about ten drops, rounded down: three kinds get 3 each (9 in all), four get 2 each
    // (8). More than ten kinds get 0, so nothing drops.
    const int each = static_cast<int>(10.0f / static_cast<float>(kinds));
    for (TypeTopping topping : recipe->Toppings)
        for (int i = 0; i < each; ++i) {
            if (ToppingController* toppings = ToppingController::I()) toppings->Spawn(topping);
            co_await engine::Async::Delay(500, ct);
        }
}

void GamePlayController::CancelAutoFill() {
    if (!_cts) return;
    _cts->Cancel();
    _cts.reset();
}

void GamePlayController::NextStep() {
    // The step being left picks the action: 0 to 1 starts the belt, 1 to 2 stops it, and later
    // calls only raise the counter.
    const int old = CurStep_;
    CurStep_ = old + 1;
    GlassController* glass = GlassController::I();
    const bool glassZero = glass && glass->CurGlass() == TypeGlass::Glass_0;
    if (old == 0) {
        if (WaterController* water = WaterController::I())
            if (glass) water->SetParentWater(glass->transform());
        if (!glassZero)
            if (CameraManager* camera = CameraManager::I()) {
                // Orthographic size is half the view's height, so going from 5 to 6.75 while
                // rising 0.5 lifts the top edge by 2.25 and lowers the bottom edge by 1.25.
                // Glass_0 skips this, as its belt runs lower.
                camera->DoZoom(kZoomConveyor, kCameraMoveTime);
                camera->DoMoveY(kCameraYConveyor, kCameraMoveTime);
            }
        if (ConveyorController* conveyor = ConveyorController::I()) conveyor->StartConveyor(glassZero);
        if (PanelInGame* panel = InGame()) panel->SetActiveBtnGlass(false);
    } else if (old == 1) {
        if (!glassZero)
            if (CameraManager* camera = CameraManager::I()) {
                camera->DoZoom(kZoomNormal, kCameraMoveTime);
                camera->DoMoveY(0.0f, kCameraMoveTime);
            }
        if (ConveyorController* conveyor = ConveyorController::I()) conveyor->StopConveyor();
        if (PanelInGame* panel = InGame()) panel->ShowHideBtnWhenDoneAllStep(false);
    }
}

void GamePlayController::ResetGame() {
    // Returns to the first step within the same game: gameSerial_, _isPlay and a running fill are
    // left alone.
    CurStep_ = 0;
    PanelInGame* panel = InGame();
    if (panel) panel->SetActiveBtnGlass(true);
    GlassController* glass = GlassController::I();
    if (glass) glass->ModeUp();
    // The camera also goes back when there is no glass controller; only a known Glass_0 skips it,
    // since NextStep did not move the camera for it.
    if (!(glass && glass->CurGlass() == TypeGlass::Glass_0))
        if (CameraManager* camera = CameraManager::I()) {
            camera->DoZoom(kZoomNormal, kCameraMoveTime);
            camera->DoMoveY(0.0f, kCameraMoveTime);
        }
    if (ConveyorController* conveyor = ConveyorController::I()) conveyor->StopConveyor();
    if (panel) {
        panel->ShowHideBtnWhenDoneAllStep(true);
        panel->SetActiveBtnNext(false, 0);
        panel->SetActiveBtnNext(false, 1);
    }
}

void GamePlayController::BackToSelect() {
    CancelAutoFill();
    ++gameSerial_;
    _isPlay = false;
    SetMusicVolume(1.0f);
    // Init does not clear this flag. Left set, it would make the next game's still empty glass
    // count as drunk.
    _isCanCheckDrinkDone = false;
    if (ToppingController* toppings = ToppingController::I()) toppings->ClearTopping();
    if (WaterController* water = WaterController::I()) water->RemoveWater();
    if (UIManager* ui = UIManager::I()) {
        ui->Hide<PanelInGame>();
        ui->Show<PanelSelectCocktail>();
    }
    if (AdsManager* ads = AdsManager::instance()) {
        ads->ShowBanner();
        ads->CooldownAdsIngame();
    }
}

void GamePlayController::ReloadGame() {
    // Task_AutoFill does not check that the controller still exists, so it is cancelled before the
    // reload.
    CancelAutoFill();
    if (GamePlayManager* manager = GamePlayManager::I()) manager->ReloadGame();
}

void GamePlayController::OnChangeGlass() {
    // A newly chosen glass has to read full once before an empty one counts as drunk.
    _isCanCheckDrinkDone = false;
}

// The glass was emptied by the settings' Reset, not drunk: the check waits for it to be full again.
void GamePlayController::OnResetGlass() {
    _isCanCheckDrinkDone = false;
}

void GamePlayController::Update() {
    if (!_isPlay) return;
    ApplyTiltGravity();
    if (engine::Time::frameCount() % 30 == 0) PeriodicChecks();
}

void GamePlayController::ApplyTiltGravity() {
    AccelerationController* tilt = AccelerationController::I();
    // Without a tilt source gravity points straight down at full strength.
    const engine::Vector2 a = tilt ? tilt->GetAccleration() : engine::Vector2{0.0f, -1.0f};
    if (!std::isfinite(a.x) || !std::isfinite(a.y)) {
        // A broken reading keeps the gravity as it was.
        if (!warnedBadTilt_)
            engine::Debug::LogWarning("GamePlayController: the tilt reading is not a number; it is ignored");
        // Stays set, so a sensor that keeps failing logs one warning rather than one per frame.
        warnedBadTilt_ = true;
        return;
    }
    // In double, so a huge reading still has a finite length; only the direction counts.
    const double length = std::hypot(static_cast<double>(a.x), static_cast<double>(a.y));
    // Scales the reading to length _gravity: (0.3, -0.4) has length 0.5 and, at 9.81, gives
    // (5.886, -7.848). A reading near zero has no usable direction, so gravity is switched off
    // instead of dividing by almost nothing.
    if (length > 1e-5)
        engine::Physics2D::setGravity(
            {static_cast<float>(a.x / length * _gravity), static_cast<float>(a.y / length * _gravity)});
    else
        engine::Physics2D::setGravity({0.0f, 0.0f});
}

void GamePlayController::PeriodicChecks() {
    WaterController* water = WaterController::I();
    GlassController* glass = GlassController::I();
    // The flag works as a latch: a full glass sets it, and only then can cleared liquid count as a
    // drink. Otherwise a glass that was never filled would count at once.
    if (_isCanCheckDrinkDone && water && water->IsClearAll()) {
        OnDrinkDone();
    } else if (!_isCanCheckDrinkDone && glass && glass->IsFillIn()) {
        _isCanCheckDrinkDone = true;
    }
    if (TypeMode_ == TypeMode::Buffet && CurStep_ == 0 && glass && glass->IsFillIn())
        if (PanelInGame* panel = InGame()) panel->SetActiveBtnNext(true, 0);
}

void GamePlayController::OnDrinkDone() {
    Static::CountDrinkBobaDone += 1;
    // Cleared so that the same empty glass is not counted again at the next check.
    _isCanCheckDrinkDone = false;
    if (SoundManager* sound = SoundManager::I()) sound->PlaySFX(TypeSound::SFX_DrinkDone);
    if (PanelInGame* panel = InGame()) panel->ShowUI();
    UIManager* ui = UIManager::I();
    PanelRating* rating = ui ? ui->Get<PanelRating>() : nullptr;
    // CheckShow runs after every drink, whatever the count. The ad request comes on even counts
    // (2, 4, 6) and gives way when the rating panel is shown.
    const bool ratingShown = rating && rating->CheckShow();
    if (!ratingShown && Static::CountDrinkBobaDone % 2 == 0) RequestInterstitial("drink_done");
    AdsManager::setIsDrinkDone(1);
}
