/*
 * Builds the game's four scenes in code and registers what they need at start-up.
 * RegisterGameScenes runs first, in a fixed order: asset types, asset files, recipe icons,
 * templates, scene builders, services object. The builders run later, as their scenes load,
 * creating objects and filling in component fields. Within a scene, components are joined by plain
 * pointers; across scenes they are joined by data assets fetched by name, mostly event channels,
 * so two components are connected when both hold the same asset. The gameplay builder hands one
 * rig from step to step, and the item tables take their entries from the loaded assets.
 */
#include "GameScenes.h"

#include "GameplayWorld.h"
#include "GlassContent.h"
#include "RecipeIcons.h"
#include "ScreensContent.h"
#include "ServicesContent.h"
#include "ToppingContent.h"
#include "UiBuild.h"
#include "WaterContent.h"

#include <string>

#include "audio/AudioCueSO.h"
#include "audio/AudioSetup.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/services/ServiceSettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "foundation/BoolEventChannelSO.h"
#include "foundation/FadeChannelSO.h"
#include "foundation/FoundationAssetTypes.h"
#include "foundation/LoadEventChannelSO.h"
#include "foundation/VoidEventChannelSO.h"
#include "gameplay/CocktailConfig.h"
#include "gameplay/CocktailInfoSO.h"
#include "gameplay/GameConfig.h"
#include "gameplay/GlassConfig.h"
#include "gameplay/GlassController.h"
#include "gameplay/ItemAssetTypes.h"
#include "gameplay/StrawsConfig.h"
#include "gameplay/StrawsInfoSO.h"
#include "gameplay/ToppingConfig.h"
#include "gameplay/UIWaterContain.h"
#include "gameplay/WaterConfig.h"
#include "services/NotificationConfig.h"
#include "startup/Bootstrapper.h"
#include "startup/DataManager.h"
#include "startup/FadeManager.h"
#include "startup/GamePlayManager.h"
#include "startup/GameSceneSO.h"
#include "startup/InitializationLoader.h"
#include "startup/LoadingScreenManager.h"
#include "startup/SaveSystem.h"
#include "startup/SceneLoader.h"
#include "startup/SpinningUI.h"
#include "ui/PanelInGame.h"

namespace app {

namespace {

using engine::Color;
using engine::Image;
using engine::RectTransform;
using engine::Scene;
using engine::SceneObject;
using engine::Vector2;

// A data asset the scenes are wired to; a missing one is named in the log and left unset.
template <class T> T* Wired(const char* scene, const char* name) {
    // The lookup goes by name and type among the loaded assets, so LoadGameAssets must have run
    // before a builder calls this. The scene name serves only the message. A null result does not
    // stop the build: the caller stores it and goes on to the next field.
    T* asset = engine::Assets::Get<T>(name);
    if (!asset)
        engine::Debug::LogError("Scene '" + std::string(scene) + "': the data asset '" + name +
                                "' is missing or of another type");
    return asset;
}

// --- scenes

void BuildInitialisation(Scene& scene) {
    auto* loader = scene.CreateObject("InitializationLoader")->AddComponent<InitializationLoader>();
    loader->_managersScene = Wired<GameSceneSO>(InitialisationSceneName, "PersistentManagersScene");
    loader->_gamePlayScene = Wired<GameSceneSO>(InitialisationSceneName, "GameplayScene");
    // SceneLoader in the persistent scene is given this same asset as _loadGamePlay. The shared
    // channel is the only link made here between the two scenes, so the name must match in both
    // builders.
    loader->_loadEventChannelSO = Wired<LoadEventChannelSO>(InitialisationSceneName, "LoadGameplayChannel");
}

// The full-screen black that covers scene changes.
void BuildFade(Scene& scene) {
    const char* s = PersistentManagersSceneName;
    SceneObject* canvasObject = scene.CreateObject("FadeCanvas");
    // Has to stay below the loading canvas's 200, or the black would cover the progress bar.
    canvasObject->AddComponent<engine::Canvas>()->sortingOrder = 100;
    SceneObject* imageObject = SceneObject::Create("FadeImage", canvasObject);
    StretchedRect(imageObject);
    // Black with alpha 0: the cover spans the screen from the start but shows nothing until its
    // alpha is raised.
    Image* image = UiImage(imageObject, nullptr, Color{0, 0, 0, 0});

    auto* fade = canvasObject->AddComponent<FadeManager>();
    fade->_fadeChannelSO = Wired<FadeChannelSO>(s, "FadeChannel");
    fade->_imageComponent = image;
}

// The loading screen, above the fade: a backdrop, the logo, a spinner and the bar that fills while the
// first scene loads.
void BuildLoadingScreen(Scene& scene) {
    const char* s = PersistentManagersSceneName;
    const Color ink = Color::FromBytes(0x5A, 0x24, 0x4A);
    SceneObject* canvasObject = scene.CreateObject("LoadingCanvas");
    canvasObject->AddComponent<engine::Canvas>()->sortingOrder = 200;

    SceneObject* root = SceneObject::Create("LoadingInterface", canvasObject);
    StretchedRect(root);

    SceneObject* backdrop = SceneObject::Create("Backdrop", root);
    StretchedRect(backdrop);
    UiImage(backdrop, "sprites/ui/loading_background.svg");

    SceneObject* logo = SceneObject::Create("Logo", root);
    UiRect(logo, {0.0f, 330.0f}, {560.0f, 700.0f});
    // Fits the logo inside its 560 by 700 box without stretching it when the picture has other
    // proportions.
    UiImage(logo, "sprites/ui/loading_logo.svg")->preserveAspect = true;

    SceneObject* title = SceneObject::Create("Title", root);
    UiRect(title, {0.0f, -170.0f}, {960.0f, 200.0f});
    UiText(title, "Brimful", 168.0f, ink);

    SceneObject* spinner = SceneObject::Create("Spinner", root);
    UiRect(spinner, {0.0f, -470.0f}, {150.0f, 150.0f});
    UiImage(spinner, "sprites/ui/loading_spinner.svg");
    spinner->AddComponent<SpinningUI>();

    SceneObject* frame = SceneObject::Create("ProgressFrame", root);
    UiRect(frame, {0.0f, -680.0f}, {780.0f, 76.0f});
    UiImage(frame, "sprites/ui/loading_bar_frame.svg");

    SceneObject* fill = SceneObject::Create("ProgressFill", frame);
    StretchedRect(fill, 10.0f);
    Image* bar = UiImage(fill, "sprites/ui/loading_bar_fill.svg");
    // The bar grows by showing a larger share of its picture, not by resizing its rect, so it must
    // be of the Filled type for the fill amount to count. It starts at 0, which is empty.
    bar->type = Image::Type::Filled;
    bar->fillMethod = Image::FillMethod::Horizontal;
    bar->fillOrigin = 0;
    bar->setFillAmount(0.0f);

    SceneObject* caption = SceneObject::Create("Caption", root);
    UiRect(caption, {0.0f, -790.0f}, {780.0f, 80.0f});
    UiText(caption, "Loading...", 52.0f, ink);

    // Hides the interface but not the canvas object above it. The manager sits on the canvas
    // object and stays active, so it can still switch the interface on through the pointer it is
    // given below.
    root->SetActive(false);

    auto* manager = canvasObject->AddComponent<LoadingScreenManager>();
    manager->_ToggleLoadingScreen = Wired<BoolEventChannelSO>(s, "ToggleLoadingScreenChannel");
    manager->loadingInterface = root;
    manager->_progressLoading = bar;
}

// The fade and the loading screen are built last and are not handed to the SceneLoader. It reaches
// them through FadeChannel and ToggleLoadingScreenChannel, which BuildFade and BuildLoadingScreen
// fetch by the same names; renaming one in a single place would cut the link.
void BuildPersistentManagers(Scene& scene) {
    const char* s = PersistentManagersSceneName;
    // The save record first: everything after may read it.
    auto* data = scene.CreateObject("DataManager")->AddComponent<DataManager>();
    data->_saveSystem = Wired<SaveSystem>(s, "SaveSystem");

    auto* loader = scene.CreateObject("SceneLoader")->AddComponent<SceneLoader>();
    loader->_gamecommonScene = Wired<GameSceneSO>(s, "GameCommonScene");
    loader->_loadGamePlay = Wired<LoadEventChannelSO>(s, "LoadGameplayChannel");
    loader->_loadMenu = Wired<LoadEventChannelSO>(s, "LoadMenuChannel");
    loader->_coldStartupLocation = Wired<LoadEventChannelSO>(s, "ColdStartupLocationChannel");
    loader->_fadeChannelSO = Wired<FadeChannelSO>(s, "FadeChannel");
    loader->_toggleLoadingScreen = Wired<BoolEventChannelSO>(s, "ToggleLoadingScreenChannel");
    // Must be set before AddAudioManagers below, which is passed this field's value. If the asset
    // is missing, the audio managers are passed null.
    loader->_onSceneReady = Wired<VoidEventChannelSO>(s, "SceneReadyChannel");

    // Sound: the music starts on scene-ready.
    AddAudioManagers(scene, loader->_onSceneReady);
    BuildFade(scene);
    BuildLoadingScreen(scene);
}

// Wires the game loop to its channels. They are shared assets, so a screen or gameplay object can
// listen to one without a pointer to GamePlayManager, which lives in another scene.
void BuildGameCommon(Scene& scene) {
    const char* s = GameCommonSceneName;
    auto* game = scene.CreateObject("GamePlayManager")->AddComponent<GamePlayManager>();
    game->_onLoadGamePlay = Wired<LoadEventChannelSO>(s, "LoadGameplayChannel");
    game->_gameplaySceneSO = Wired<GameSceneSO>(s, "GameplayScene");
    // The same asset the SceneLoader holds as _onSceneReady: the field names differ, but it is one
    // channel.
    game->_onGameReady = Wired<VoidEventChannelSO>(s, "SceneReadyChannel");
    game->_onGameInit = Wired<VoidEventChannelSO>(s, "GameInitChannel");
    game->_onGameActive = Wired<VoidEventChannelSO>(s, "GameActiveChannel");
    game->_onGameReload = Wired<VoidEventChannelSO>(s, "GameReloadChannel");
    game->_onGameWin = Wired<VoidEventChannelSO>(s, "GameWinChannel");
    game->_onGameLose = Wired<VoidEventChannelSO>(s, "GameLoseChannel");
    game->_onGameRevive = Wired<VoidEventChannelSO>(s, "GameReviveChannel");
    game->_onChangeCoin = Wired<VoidEventChannelSO>(s, "ChangeCoinChannel");
    game->_onGoToTestFW = Wired<VoidEventChannelSO>(s, "GoToTestFWChannel");
}

// The item tables the game loop, the glass, the toppings and the pickers read: recipes and straws from
// the item assets, the glass table from the glass entries whose glass object the scene holds;
// BuildToppings fills the topping table.
void BuildItemTables(Scene& scene, const GlassController& glasses) {
    // All the tables sit on one object. The glass table needs the finished GlassController, so the
    // glasses are built before this runs. The topping table is still empty when this returns.
    SceneObject* configs = scene.CreateObject("GameConfigs");
    configs->AddComponent<GameConfig>();
    configs->AddComponent<WaterConfig>();
    FillRecipeTable(*configs->AddComponent<CocktailConfig>());
    FillGlassTable(*configs->AddComponent<GlassConfig>(), glasses);
    configs->AddComponent<ToppingConfig>();
    FillStrawsTable(*configs->AddComponent<StrawsConfig>());
}

// The order matters. The glasses come before the item tables, which read them, and the tables come
// before BuildToppings, which fills the ToppingConfig added there. The in-game panel gets its
// pager reference only after the colour buttons are built.
void BuildGameplay(Scene& scene) {
    GameplayRig rig = BuildGameplayRig(scene);
    GlassController* glasses = BuildGlasses(scene, rig);
    BuildItemTables(scene, *glasses);
    BuildToppings(scene, rig);
    // The screens first: the colour-button pager lives on the in-game screen.
    ScreensRig screens = BuildScreens(scene, rig);
    // A copy of the rig in which only the canvas differs, so the colour buttons are built into the
    // in-game screen's pager slot. The original keeps its own canvas for BuildCameraUtilities.
    GameplayRig pagerRig = rig;
    pagerRig.canvas = screens.pagerSlot;
    BuildColourButtons(scene, pagerRig);
    // Without a PanelInGame on the in-game screen the lookup is skipped. The pager is searched for
    // under the slot because BuildColourButtons returns no pointer to it here; the true includes
    // inactive children.
    if (auto* panel = screens.inGame->GetComponent<PanelInGame>())
        panel->_uiWaterContain = screens.pagerSlot->GetComponentInChildren<UIWaterContain>(true);
    BuildCameraUtilities(scene, rig);
}

} // namespace

void FillRecipeTable(CocktailConfig& config) {
    // Clearing first means a second call rebuilds the list instead of doubling it. The entries are
    // pointers to the loaded assets, not copies, so a change to a recipe asset shows in the table
    // too.
    config._cocktailInfos.clear();
    for (CocktailInfoSO* recipe : engine::Assets::All<CocktailInfoSO>())
        if (recipe->IsPlayable()) config._cocktailInfos.push_back(recipe);
}

void FillStrawsTable(StrawsConfig& config) {
    config._strawsDict.keyData.clear();
    config._strawsDict.valueData.clear();
    for (StrawsInfoSO* info : engine::Assets::All<StrawsInfoSO>()) {
        // Skips before either push, because the two lists are matched by index: keyData[i] belongs
        // to valueData[i]. With three straws of which the second is unreadable, both lists end
        // with two entries, and the third straw sits at index 1 in each.
        if (info->typeUnreadable) continue;
        config._strawsDict.keyData.push_back(info->Type);
        config._strawsDict.valueData.push_back(info);
    }
    // The pairs were written straight into the lists, so the hook that follows loading is called
    // by hand to make the dictionary take them up. It must come after the loop.
    config._strawsDict.OnAfterDeserialize();
}

// FirstScene takes the front entry and RegisterGameContent appends the development scenes behind
// these, so Initialisation has to stay first. A scene added here also needs a builder in
// RegisterGameSceneBuilders under the same name.
std::vector<engine::BuildScene> GameBuildList() {
    return {
        {InitialisationSceneName}, {PersistentManagersSceneName}, {GameCommonSceneName}, {GameplaySceneName}};
}

// Must run before LoadGameAssets, since a file can only become an asset of a type that is already
// known. A new data asset type belongs in this list or in one of the functions it calls.
void RegisterGameAssetTypes() {
    engine::PhysicsMaterial2D::RegisterAssetType();
    RegisterFoundationAssetTypes();
    RegisterSceneDescriptorTypes();
    RegisterSoundCueAssetTypes();
    RegisterAudioContent();
    RegisterItemAssetTypes();
    SaveSystem::RegisterAssetType();
    engine::Assets::RegisterType<engine::ServiceSettings>("ServiceSettings");
    engine::Assets::RegisterType<NotificationConfig>(NotificationConfig::AssetName);
}

void LoadGameAssets() {
    engine::Assets::LoadDirectory(engine::Assets::DefaultFolder());
    // Checks the same folder that was just loaded, so both calls must keep using one path.
    CheckItemTables(engine::Assets::DefaultFolder());
}

void RegisterGameTemplates() {
    // The services object: the player services (ads, analytics, notifications...) go on it; it is made
    // before the first scene and kept for the whole run.
    engine::Resources::RegisterTemplate(Bootstrapper::ServicesTemplate, BuildServicesTemplate);
    RegisterToppingTemplates();
}

void RegisterGameSceneBuilders() {
    // Only the function is stored here; it runs when the scene is loaded. The name is the key, so
    // it uses the same constant as the build list.
    engine::SceneManager::RegisterBuilder(InitialisationSceneName, BuildInitialisation);
    engine::SceneManager::RegisterBuilder(PersistentManagersSceneName, BuildPersistentManagers);
    engine::SceneManager::RegisterBuilder(GameCommonSceneName, BuildGameCommon);
    engine::SceneManager::RegisterBuilder(GameplaySceneName, BuildGameplay);
}

// With no engine running, the UI module is skipped and the remaining steps still run.
void RegisterGameScenes() {
    // The loading screen and the fade are UI: the UI module lays out and draws every canvas.
    if (engine::Engine* running = engine::Engine::Current()) running->Module<engine::UISystem>();
    RegisterGameAssetTypes();
    LoadGameAssets();
    // Recipe icons are drawn from the glasses' pictures, once the recipes are loaded.
    ComposeRecipeIcons();
    // Has to come before Bootstrapper::Execute, which makes the services object from the template
    // registered here.
    RegisterGameTemplates();
    RegisterGameSceneBuilders();
    // Before the first scene loads, so the services wake before any scene object.
    Bootstrapper::Execute();
}

} // namespace app
