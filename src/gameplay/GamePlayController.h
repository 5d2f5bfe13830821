#pragma once
// The game loop: one glass of play at a time, from Init until the player leaves it. It starts a game in
// one of the three modes, fills the glass by itself in Drink mode, walks the Buffet through its steps,
// turns the device tilt into the physics gravity and notices, every 30th frame, when the glass has been
// full and is then drunk empty.
#include <cstdint>
#include <optional>

#include "engine/core/Task.h"
#include "foundation/Singleton.h"
#include "gameplay/TypeMode.h"

class CocktailInfoSO;
class FloatEventChannelSO;
class VoidEventChannelSO;
class PanelInGame;

class GamePlayController : public Singleton<GamePlayController> {
    ENGINE_COMPONENT(GamePlayController)
public:
    GamePlayController() = default;
    // A copy is a new controller: no game, no running fill.
    GamePlayController(const GamePlayController& other);

    // Scene data.
    float _gravity = 9.81f;
    VoidEventChannelSO* _onGameReady = nullptr;
    FloatEventChannelSO* _onChangeMusicVolume = nullptr;
    bool _isTest = false;
    TypeMode _typeGameTest = TypeMode::DIY;
    CocktailInfoSO* _cocktailInfoSO = nullptr;

    TypeMode typeMode() const { return TypeMode_; }
    int CurStep() const { return CurStep_; }
    bool isPlay() const { return _isPlay; }
    bool isCanCheckDrinkDone() const { return _isCanCheckDrinkDone; }

    void SelectMode(TypeMode typeMode) { TypeMode_ = typeMode; }
    void SelectCocktail(CocktailInfoSO* levelInfoSO);
    void Init();
    void NextStep();
    void ResetGame();
    void ReloadGame();
    void BackToSelect();
    void OnGameReady();
    void OnChangeGlass();
    void OnResetGlass();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    engine::Task Task_Init();
    engine::Task Task_AutoFill();
    void CancelAutoFill();
    void SetMusicVolume(float scale);
    void ApplyTiltGravity();
    void PeriodicChecks();
    void OnDrinkDone();
    static PanelInGame* InGame();

    TypeMode TypeMode_ = TypeMode::DIY;
    int CurStep_ = 0;
    bool _isCanCheckDrinkDone = false;
    bool _isPlay = false;
    std::optional<engine::CancellationTokenSource> _cts;
    // Counts games (each Init and each exit), so a task of an earlier game knows it is stale.
    uint32_t gameSerial_ = 0;
    bool warnedBadTilt_ = false;
};
